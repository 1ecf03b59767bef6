/*
 * Tests of the trace window. ShowTraceWindow creates one shared, reference-counted window whose
 * frame keeps a bounded list of the lines traced while it is open, and the window answers the
 * TRACE and TRACEFORM commands sent through the message controller. The controls send their
 * actions as those same commands, so a script and a click go the same way, which a recording
 * handler under TRACEFORM observes. Each test gets its own controller, and TearDown deletes the
 * window and clears the admin check before freeing it.
 */
#include "core/Ob_Globals.h"
#include "core/Ob_MessageController.h"
#include "core/Ob_Rights.h"
#include "core/Ob_Trace.h"
#include "core/ui/Ob_TraceForm.h"
#include "core/ui/Ob_TraceFrame.h"
#include "tests/fixtures/Screenshots.h"
#include "tests/fixtures/TempWorkDir.h"

#include <QApplication>
#include <QCheckBox>
#include <QPointer>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace {

// Sees the commands sent to a name without answering them, so the real handler still runs.
class RecordingHandler : public TAbstractHandler
{
public:
    explicit RecordingHandler(const QString &names) { RegisterNames(names); }
    // Returning false leaves the command unanswered, so the window's own handler still runs it.
    bool ExecCommand(const QString &command, const QString &params, QString &) override
    {
        received << command + ' ' + params;
        return false;
    }
    QString GetHandlerClassName() const override { return QStringLiteral("RecordingHandler"); }
    QStringList received;
};

class TraceWindowTest : public ::testing::Test
{
protected:
    void SetUp() override { CreateMessageController(); }
    void TearDown() override
    {
        // The window is deleted while the controller still exists, before FreeMessageController.
        delete TraceWindow();
        SetAdminCheck(nullptr);
        FreeMessageController();
    }

    TempWorkDir work;
};

} // namespace

TEST_F(TraceWindowTest, ShowsTraceLinesWhileOpenAndKeepsAtMostMaxItems)
{
    TTraceForm *form = ShowTraceWindow();
    EXPECT_EQ(ShowTraceWindow(), form); // only one window
    EXPECT_EQ(TraceWindowRefCount(), 1);
    TTraceFrame *frame = form->frame();
    frame->setMaxItems(5);
    for (int i = 0; i < 8; ++i)
        Trace(QStringLiteral("line %1\r\nwith\x1b").arg(i), "TEST", TRACE_INFO);
    frame->redraw();
    const QStringList lines = frame->lines();
    ASSERT_EQ(lines.size(), 5);
    // Time with milliseconds, then the level padded inside brackets, then the source padded inside
    // angle brackets.
    EXPECT_TRUE(lines.first().contains(QRegularExpression(R"(^\d\d:\d\d:\d\d\.\d{3}  \[INFO     \]<TEST *> line 3with<ESC>$)")))
        << lines.first().toStdString();
    EXPECT_EQ(frame->listWidget()->count(), 5);
    // The newest line is selected.
    EXPECT_EQ(frame->listWidget()->currentRow(), 4);
    SaveScreenshot(form, "trace-window");

    frame->setFilter("line 4 | line 6");
    frame->redraw();
    EXPECT_EQ(frame->shownLines().filter(QRegularExpression("<TEST *> line")).size(), 2);
    EXPECT_TRUE(frame->shownLines().last().endsWith("Filter:<line 4 | line 6>")); // the filter traces itself
    EXPECT_EQ(frame->listWidget()->count(), 3);

    // Parameter 0 disables the close button.
    ExecCommandLine("@TRACE.CLOSEBTN 0");
    EXPECT_FALSE(frame->closeButton()->isEnabled());
    ExecCommandLine("@TRACE.CLEAR");
    frame->redraw();
    EXPECT_EQ(frame->listWidget()->count(), 0);

    ExecCommandLine("@TRACEFORM.CAPTION  - Station 1");
    // The text after the command is appended to the fixed title with no separator added.
    EXPECT_EQ(form->windowTitle(), "OrvoWin Tracer- Station 1");
    delete form;
    // Deleting the form drops the reference count to 0.
    EXPECT_EQ(TraceWindowRefCount(), 0);
}

TEST_F(TraceWindowTest, StayOnTopAndCloseGoThroughTheWindowsCommands)
{
    RecordingHandler spy("TRACEFORM");
    TTraceForm *form = ShowTraceWindow();
    QCheckBox *onTop = form->frame()->stayOnTopCheck();
    ASSERT_TRUE(onTop->isVisibleTo(form));
    EXPECT_FALSE(onTop->isChecked());

    // A click sends ONTOP 1 through the command path; the window sets the flag and stays visible.
    onTop->click();
    EXPECT_TRUE(form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(spy.received, QStringList{"ONTOP 1"});
    Trace("Auftrag 4711 gebucht", "ET-VERKAUF", TRACE_INFO);
    form->frame()->redraw();
    SaveScreenshot(form, "trace-window-on-top");

    spy.received.clear();
    // A script command updates the box without the box sending a second command.
    ExecCommandLine("@TRACEFORM.ONTOP 0"); // from a script: the control follows
    EXPECT_FALSE(form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(onTop->isChecked());
    EXPECT_EQ(spy.received, QStringList{"ONTOP 0"}); // showing the state sends nothing more

    QPointer<TTraceForm> alive(form);
    // The close button also goes through the command, and the form is deleted later.
    form->frame()->closeButton()->click();
    EXPECT_TRUE(spy.received.contains("CLOSE "));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
    EXPECT_EQ(TraceWindowRefCount(), 0);
}

TEST_F(TraceWindowTest, CommandLineOnlyForDevelopersAndAdministrators)
{
    TTraceFrame *frame = ShowTraceWindow()->frame();
    // All levels are switched on first, so a refused command leaves them visibly unchanged.
    SetTraceLevels("ALL");
    frame->runCommandLine("TRACELEVEL -ALL,ERROR");
    // Without an admin check the command line is refused.
    EXPECT_EQ(TraceLevelsText(), "ERROR,WARNING,INFO,DEBUG,INVOC,FASTREPORT,CMD,"); // refused
    frame->setCommandLineVisible(true);
    // The command edit stays hidden as well.
    EXPECT_FALSE(frame->commandEdit()->isVisibleTo(frame));

    SetAdminCheck([] { return true; });
    frame->setCommandLineVisible(true);
    EXPECT_TRUE(frame->commandEdit()->isVisibleTo(frame));
    // '|' runs two commands in turn: the first clears all levels and sets ERROR, the second adds
    // WARNING.
    frame->runCommandLine("TRACELEVEL -ALL,ERROR|TRACELEVEL WARNING");
    EXPECT_EQ(TraceLevelsText(), "ERROR,WARNING,");
    // Switches all levels back on for later tests.
    SetTraceLevels("ALL");
}
