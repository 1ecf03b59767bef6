// The program-wide progress window of long runs.
#include "core/Ob_MessageTexts.h"
#include "db/ui/Ob_ProgressForm.h"
#include "tests/fixtures/Screenshots.h"
#include "tests/fixtures/TempWorkDir.h"

#include <QApplication>
#include <QPushButton>
#include <QRegularExpression>
#include <QThread>
#include <gtest/gtest.h>

namespace {

// Each test starts with no progress window, runs its steps against the single program-wide window
// through ShowProgress, StepProgress and ProgressForm, and relies on TearDown to leave no window
// behind for the next test.
class ProgressFormTest : public ::testing::Test
{
protected:
    void TearDown() override
    {
        // Closes a window that an ASSERT leaving a test early would otherwise keep open, so the
        // next test again starts with ProgressForm() returning null.
        CloseProgress();
        // Lets Qt handle the events still pending for the closed window before the next test
        // creates a new one.
        QApplication::processEvents();
    }
    TempWorkDir work;
};

TEST_F(ProgressFormTest, NothingToCountShowsNothing)
{
    // A maximum of 0 opens no window, and a step without a window returns true, meaning the run
    // goes on.
    ShowProgress("Packen", 0);
    EXPECT_EQ(ProgressForm(), nullptr);
    EXPECT_TRUE(StepProgress(5));
}

TEST_F(ProgressFormTest, CountsWithRateTimesAndStatusAndClosesWhenDone)
{
    ShowProgress("Packing Table: Verkauf", 200, "Die Tabelle wird neu geschrieben");
    TOb_ProgressForm *form = ProgressForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), "Packing Table: Verkauf");
    // The counter shows the position, then the maximum in parentheses; there is no rate before the
    // first step.
    EXPECT_EQ(form->counterText(), "Records: 0 (200)");
    EXPECT_FALSE(form->secondCounterVisible());
    EXPECT_FALSE(form->closeButton()->isEnabled());
    EXPECT_EQ(form->remainingText(), "");

    QThread::msleep(20);
    EXPECT_TRUE(StepProgress(5, "Verkauf")); // 2.5 %: too early to tell the time left
    EXPECT_EQ(form->remainingText(), "");
    QThread::msleep(20);
    // 50 of 200 is 25 %, enough for the time left to appear; the step's text replaces the status
    // text.
    EXPECT_TRUE(StepProgress(50, "Verkauf-Artikel"));
    // The rate follows the counter with two decimals, e.g. "Records: 50 (200) 12.34/sec".
    EXPECT_TRUE(QRegularExpression(R"(^Records: 50 \(200\) \d+\.\d\d/sec$)").match(form->counterText()).hasMatch())
        << form->counterText().toStdString();
    EXPECT_TRUE(QRegularExpression(R"(^\d\d:\d\d:\d\d$)").match(form->remainingText()).hasMatch());
    EXPECT_TRUE(QRegularExpression(R"(^\d\d:\d\d:\d\d$)").match(form->elapsedText()).hasMatch());
    EXPECT_EQ(form->statusText(), "Verkauf-Artikel");
    SaveScreenshot(form, "progress-window");

    EXPECT_FALSE(StepProgress(200)); // done: the run stops and the window goes
    EXPECT_EQ(ProgressForm(), nullptr);
}

TEST_F(ProgressFormTest, TwoCountersAMessageTextAndAWindowThatStaysOpen)
{
    SetMessageText(4711, "Import der Zahlungen");
    // Title, maximum 100, no status text, a second counter "Dateien" with maximum 2, message 4711,
    // the label of the first counter, and true so that the window stays open when the counts are
    // full.
    ShowProgress("Import", 100, "", "Dateien", 2, 4711, "Zahlungen", true);
    TOb_ProgressForm *form = ProgressForm();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->secondCounterVisible());
    EXPECT_EQ(form->counterText(), "Zahlungen: 0 (100)");
    EXPECT_EQ(form->secondCounterText(), "Dateien: 0 (2)");
    // The third argument is the position of the second counter: 1 of 2 is not full, so the step
    // returns true.
    EXPECT_TRUE(StepProgress(100, "", 1)); // the second counter is not full yet
    QThread::msleep(10);
    EXPECT_TRUE(StepProgress(100, "", 2)); // full, but the window is to stay open
    EXPECT_EQ(form->counterText(), "Zahlungen: 100 (100)"); // a maximum of 100 counts percent, without rate
    EXPECT_FALSE(form->closeButton()->isEnabled());
    EXPECT_EQ(ProgressForm(), form);
    SaveScreenshot(form, "progress-window-two-counters");
    // The window stays open after the counts are full, so it has to be closed here.
    CloseProgress();
    EXPECT_EQ(ProgressForm(), nullptr);
}

TEST_F(ProgressFormTest, AbbrechenStopsTheRun)
{
    ShowProgress("Export", 1000);
    EXPECT_TRUE(StepProgress(10));
    ProgressForm()->abortButton()->click();
    // After the abort button is clicked, the next step returns false and the window is gone.
    EXPECT_FALSE(StepProgress(11));
    EXPECT_EQ(ProgressForm(), nullptr);
    EXPECT_TRUE(StepProgress(12)); // no window any more: nothing to stop
}

} // namespace
