/*
 * Exercises the base window classes against a live message controller. It covers handler name
 * registration and per-class instance numbering, the trace line for a frame class without a
 * counter, caption translation and the table font floor. It also covers the main status bar
 * commands, centring with no stored placement, the exit countdown form, the startup form's log
 * lines and the pick list answer hook. Each test gets its own controller from the fixture and its
 * own temporary work folder.
 */
#include "core/Ob_Captions.h"
#include "core/Ob_CoreSettings.h"
#include "core/Ob_FileLogger.h"
#include "core/Ob_MessageController.h"
#include "core/Ob_Trace.h"
#include "core/ui/Ob_BaseFrame.h"
#include "core/ui/Ob_ExitForm.h"
#include "core/ui/Ob_MainForm.h"
#include "core/ui/Ob_PickList.h"
#include "core/ui/Ob_StartupForm.h"
#include "core/ui/Ob_StatusPanels.h"
#include "tests/fixtures/Screenshots.h"
#include "tests/fixtures/TempWorkDir.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QRegularExpression>
#include <QScreen>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Passing the static counter to the base makes each instance draw a number. InstanceName therefore
// gives EDITLAGER to the first live frame and EDITLAGER_2 to the second, and numbers are handed
// back when frames are destroyed.
class CountedFrame : public TObBaseFrame
{
public:
    CountedFrame() : TObBaseFrame(nullptr, QStringLiteral("CountedFrame"), &counter)
    {
        RegisterNames(InstanceName(QStringLiteral("EDITLAGER")));
    }
    static inline TInstanceCounter counter;
};

class BaseWindowsTest : public ::testing::Test
{
protected:
    // Windows register their names with the controller, so it has to exist before the first window
    // of a test is built.
    void SetUp() override { CreateMessageController(); }
    void TearDown() override { FreeMessageController(); }
    TempWorkDir work;
};

} // namespace

TEST_F(BaseWindowsTest, WindowsSkipKnownNamesFramesCountInstances)
{
    // Names may be separated by ';' or ',', and a name already registered is skipped.
    // FirstHandlerName gives the first name and HandlerName the last one added.
    TBaseForm form(nullptr, "Lagerfenster");
    form.RegisterNames("A;B");
    form.RegisterNames("B,C");
    EXPECT_EQ(form.RegisteredNameList(), "A;B;C");
    EXPECT_EQ(form.FirstHandlerName(), "A");
    EXPECT_EQ(form.HandlerName(), "C");

    CountedFrame first;
    auto second = std::make_unique<CountedFrame>();
    EXPECT_EQ(first.HandlerName(), "EDITLAGER");
    EXPECT_EQ(second->HandlerName(), "EDITLAGER_2");
    // The suffixed name stays registered with the controller only while the second frame lives.
    EXPECT_TRUE(MessageController()->RegisteredNames().contains("EDITLAGER_2"));
    second.reset();
    EXPECT_FALSE(MessageController()->RegisteredNames().contains("EDITLAGER_2"));
}

TEST_F(BaseWindowsTest, TheFrameBaseCountsInstancesAndTracesAClassWithoutCount)
{
    // Static so the capture-less sink lambda can append to it.
    static QStringList traced;
    traced.clear();
    SetTraceLevels("ALL");
    SetTraceSink([](const QString &line, tTraceLevel) { traced << line; });

    TObBaseFrame single(nullptr, "Einzelrahmen");
    EXPECT_EQ(single.instanceNumber(), 0);
    EXPECT_EQ(single.InstanceName("EINZEL"), "EINZEL");
    ASSERT_EQ(traced.size(), 1);
    EXPECT_TRUE(traced.first().contains(QRegularExpression(R"(^\[DEBUG    \]<Einzelrahmen *> no refcount for this class$)")))
        << traced.first().toStdString();

    traced.clear();
    {
        CountedFrame first, second;
        EXPECT_EQ(second.instanceNumber(), 2);
    }
    EXPECT_EQ(CountedFrame::counter.count(), 0); // the base gave both numbers back
    CountedFrame again;
    EXPECT_EQ(again.HandlerName(), "EDITLAGER");
    EXPECT_TRUE(traced.filter("refcount").isEmpty());
    SetTraceSink(nullptr);
}

TEST_F(BaseWindowsTest, CaptionsFromTheCommonSectionAndTablesAtLeastTheGlobalFontSize)
{
    // Speichern has a different translation in each section, which shows which section a caption
    // is taken from.
    work.writeFile("ENGLISH.RS", "[Default]\nSpeichern=Save\nLoeschen=Delete\n[Lagerfenster]\nSpeichern=Store\n");
    OpenResourceStrings(work.filePath("ENGLISH.RS"), true, false);
    // Tables with a smaller font are raised to this global size and larger ones keep theirs: 6
    // becomes 11, and 14 stays 14.
    MutableCoreSettings().globalFontSize = 11;

    TBaseForm form(nullptr, "Lagerfenster");
    auto *central = new QWidget;
    auto *layout = new QVBoxLayout(central);
    auto *save = new QPushButton("&Speichern");
    auto *frame = new TObBaseFrame(nullptr, "Lagerrahmen");
    auto *remove = new QPushButton("Loeschen", frame);
    auto *small = new QTableView;
    small->setFont(QFont(small->font().family(), 6));
    auto *large = new QTableView;
    large->setFont(QFont(large->font().family(), 14));
    for (QWidget *w : {static_cast<QWidget *>(save), static_cast<QWidget *>(frame), static_cast<QWidget *>(small),
                       static_cast<QWidget *>(large)})
        layout->addWidget(w);
    form.setCentralWidget(central);
    form.show();

    EXPECT_EQ(save->text(), "Save"); // not the window's own section
    EXPECT_EQ(remove->text(), "Delete");
    EXPECT_EQ(small->font().pointSize(), 11);
    EXPECT_EQ(large->font().pointSize(), 14);

    // Puts the font size back to 8 and closes the strings so later tests do not inherit them.
    MutableCoreSettings().globalFontSize = 8;
    CloseResourceStrings();
}

TEST_F(BaseWindowsTest, StatusAndProgressPanelsOfTheMainWindow)
{
    TMainForm main;
    TMainStatusBar *bar = main.MainStatusBar;
    // The commands below address the five panels by numbers 0 to 4.
    ASSERT_EQ(bar->panelCount(), 5);
    EXPECT_TRUE(ExecCommandLine("@MAIN.STATUS Backup &fertig"));
    EXPECT_EQ(bar->panelText(1), "Backup fertig");
    EXPECT_TRUE(ExecCommandLine("@MAIN.STATUS _;clYellow;2"));
    EXPECT_EQ(bar->panelText(2), "");
    EXPECT_EQ(bar->panelLabel(2)->palette().color(QPalette::Window), QColor(255, 255, 0));

    // A progress call with a non-zero maximum turns the panel into a bar, and a maximum of 0 turns
    // it back. A panel number beyond the last one is taken as panel 4.
    EXPECT_TRUE(ExecCommandLine("@MAIN.MAINPROGRESS 1,50,200"));
    EXPECT_TRUE(bar->panelIsProgress(1));
    EXPECT_EQ(bar->panelProgress(1)->value(), 50);
    ExecCommandLine("@MAIN.MAINPROGRESS 9,5,10"); // beyond the last panel: the last one
    EXPECT_TRUE(bar->panelIsProgress(4));
    ExecCommandLine("@MAIN.MAINPROGRESS 1,50,0");
    EXPECT_FALSE(bar->panelIsProgress(1));
}

TEST_F(BaseWindowsTest, WindowWithoutStoredPlacementOpensCentred)
{
    TBaseForm form(nullptr, "Neufenster");
    form.resize(300, 200);
    form.show();
    const QRect screen = QApplication::primaryScreen()->availableGeometry();
    // The window centre may lie at most 4 pixels, summed over both axes, from the centre of the
    // primary screen's free area.
    EXPECT_LE((form.geometry().center() - screen.center()).manhattanLength(), 4);
}

TEST_F(BaseWindowsTest, ExitCountdownFixedOrCancelled)
{
    TMainForm main;
    // A negative count opens the countdown form with 30 seconds and Cancel disabled, and each tick
    // takes one second off.
    EXPECT_TRUE(ExecCommandLine("@MAIN.CLOSEORVO -30"));
    TOb_ExitForm *form = ExitForm();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->countdownText(), "00:30");
    EXPECT_FALSE(form->cancelEnabled());
    form->tick();
    EXPECT_EQ(form->countdownText(), "00:29");
    SaveScreenshot(form, "exit-countdown");

    ExecCommandLine("@MAIN.CLOSEORVO CANCEL");
    QTest::qWait(10);
    EXPECT_EQ(ExitForm(), nullptr);
    ExecCommandLine("@MAIN.CLOSEORVO CANCEL"); // nothing open: nothing happens
    EXPECT_EQ(MessageController()->QueueLength(), 0);

    ExecCommandLine("@MAIN.EXIT 0");
    EXPECT_EQ(MessageController()->QueueLength(), 1); // EXIT posted at once
}

TEST_F(BaseWindowsTest, ExitCountdownEndsWithPostedExit)
{
    TOb_ExitForm *form = OpenExitForm(2, true);
    EXPECT_TRUE(form->cancelEnabled());
    // With 2 seconds, the first tick posts nothing and the second posts one message to the
    // controller queue.
    form->tick();
    EXPECT_EQ(MessageController()->QueueLength(), 0);
    form->tick();
    EXPECT_EQ(MessageController()->QueueLength(), 1);
}

TEST_F(BaseWindowsTest, StartupWindowShowsAndLogsStatusLines)
{
    // Logging at every level makes the startup form's create entry and its status line reach the
    // station 1 log file under Debug.
    SetLogSettingsProvider([] { TLogSettings s; s.logLevels = "ALL"; return s; });
    ResetProgramLog();
    TOb_StartupForm *form = ShowStartupForm("Programm für Teehandel", "Version 1.0.0.0  /  14.12.2026", 0);
    EXPECT_TRUE(ExecCommandLine("@STARTUP.STATUS Nexus Database ..."));
    EXPECT_EQ(form->statusText(), "Nexus Database ...");
    EXPECT_TRUE(work.readFile("Debug/OrvoWinZe_1.LOG").contains("[CREATE ]"));
    EXPECT_TRUE(work.readFile("Debug/OrvoWinZe_1.LOG").contains("TOb_StartupForm::Nexus Database ..."));
    SaveScreenshot(form, "startup-window");
    EXPECT_TRUE(ExecCommandLine("@STARTUP.CLOSEFORM"));
    QTest::qWait(10);
    EXPECT_EQ(StartupForm(), nullptr);
    SetLogSettingsProvider(nullptr);
}

TEST_F(BaseWindowsTest, PickListDeletionsPersist)
{
    // The answer hook replaces the interactive choice. It gets the list, which it may change, and
    // the start index, and it returns the chosen index. Its changes stay in the caller's list.
    SetPickListAnswer([](QStringList &items, int) {
        items.removeAt(0); // the user pressed Delete on the first entry
        return 1;
    });
    QStringList items{"Assam", "Darjeeling", "Sencha"};
    EXPECT_EQ(PickFromList(nullptr, items, 0), 1);
    EXPECT_EQ(items, (QStringList{"Darjeeling", "Sencha"}));
    QStringList none;
    EXPECT_EQ(PickFromList(nullptr, none, 0), -1);
    EXPECT_EQ(PickFromCommaList(nullptr, "a&b,c", 0, "&"), ""); // "c" is left alone, index 1 no longer exists
    SetPickListAnswer([](QStringList &, int) { return 0; });
    // With index 0 chosen, the entry a&b comes back with the given '&' removed, giving ab.
    EXPECT_EQ(PickFromCommaList(nullptr, "a&b,c", 0, "&"), "ab");
    SetPickListAnswer(nullptr);
}
