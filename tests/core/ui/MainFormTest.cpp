// The main window: pages from the page list through the page registry, ACTIVATE_TS, the
// actions switched by ENABLEACTIONS and the administrator gate, scroll ranges, caption and close.
#include "ConfiguredWindowTest.h"
#include "core/Ob_CodePage.h"
#include "core/Ob_FileLogger.h"
#include "core/Ob_IniFiles.h"
#include "core/ui/Ob_BaseFrame.h"
#include "core/ui/Ob_MainForm.h"
#include "core/ui/Ob_PageRegistry.h"
#include "core/ui/Ob_ProgInfoForm.h"
#include "core/ui/Ob_TraceFrame.h"
#include "tests/fixtures/RecordingHandler.h"
#include "tests/fixtures/Screenshots.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// A data page that remembers what it was sent.
class RecordingPage : public TObBaseFrame
{
public:
    // Registers the given handler name and labels itself so screenshots tell the pages apart.
    RecordingPage(QWidget *parent, const QString &handler)
        : TObBaseFrame(parent, QStringLiteral("RecordingPage"))
    {
        RegisterNames(handler);
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(new QLabel(QStringLiteral("Seite ") + handler));
    }
    // Each command sent to the page is kept as "COMMAND params" and reported as handled.
    bool ExecCommand(const QString &command, const QString &params, QString &) override
    {
        received << command + ' ' + params;
        return true;
    }
    QStringList received;
};

RecordingPage *page(const TMainForm &main, int index)
{
    // Gives null for any page that is not a RecordingPage, such as the trace frame.
    return dynamic_cast<RecordingPage *>(main.pageFrame(index));
}

QStringList captions(const TMainForm &main)
{
    QStringList out;
    for (int i = 0; i < main.pages()->count(); ++i)
        out << main.pages()->tabText(i);
    return out;
}

class MainForm : public ConfiguredWindowTest
{
protected:
    // Codes 90 and 40 make recording pages and code 30 yields no page. The page list tests can
    // thus meet a code without a factory, one whose factory fails and two that work.
    void SetUp() override
    {
        ConfiguredWindowTest::SetUp();
        // The sales page registers under the table's name, the stock page's table is closed.
        RegisterMainPage(90, [](QWidget *parent, const QString &) { return new RecordingPage(parent, "Verkauf"); });
        RegisterMainPage(40, [](QWidget *parent, const QString &) { return new RecordingPage(parent, "Lager"); });
        RegisterMainPage(30, [](QWidget *, const QString &) { return nullptr; });
    }
    void TearDown() override
    {
        // Removing every registered code keeps this fixture's factories out of other tests that
        // use the registry.
        for (int code : RegisteredMainPages())
            UnregisterMainPage(code);
        ConfiguredWindowTest::TearDown();
    }
};

const QStringList kDataActions{"Action_Backup",  "Action_Restore",     "Action_Pack",      "Action_ShowHiddenFields",
                               "Action_Refresh", "Action_FR3Designer", "Action_PrintLabel"};
// These actions are enabled only for administrators. Backup, Restore and Pack are in both lists,
// so for them the administrator gate decides over tag 80.
const QStringList kAdminActions{"Action_Backup", "Action_Restore", "Action_Pack", "Action_ImportData", "Action_ShowlogFile"};

} // namespace

TEST_F(MainForm, PagesFollowThePageListWithTheTracePageLast)
{
    // The list pairs each tab caption with a page code, and TRACEFRAME=1 adds the trace page after
    // all listed pages.
    configure("[DEFAULT]\nTABSHEETORDER=Aufträge:20,ET-VERKAUF:90,Adressen:30,Lager:40,Doppelt:40x\n"
              "[DEBUG]\nTRACEFRAME=1\n");
    TMainForm main;
    // 20 has no page, 30 could not be created, "40x" is no code.
    EXPECT_EQ(captions(main), QStringList({"ET-VERKAUF", "Lager", "Trace"}));
    EXPECT_EQ(main.pages()->currentIndex(), 0);
    EXPECT_NE(qobject_cast<TTraceFrame *>(main.pageFrame(2)), nullptr);

    // Without a page list the default one holds, with the sales page.
    CloseMainConfiguration();
    // With no TABSHEETORDER, the default order puts Lager (40) before ET-VERKAUF (90), and
    // TRACEFRAME=0 leaves the trace page out.
    configure("[DEBUG]\nTRACEFRAME=0\n");
    TMainForm fresh;
    EXPECT_EQ(captions(fresh), QStringList({"Lager", "ET-VERKAUF"}));
}

TEST_F(MainForm, ActivateTsGoesToThePageFrameNotToAHandlerNamedLikeTheCaption)
{
    configure("[DEFAULT]\nTABSHEETORDER=Lager:40,ET-VERKAUF:90\n");
    // Registered under the sales page's caption, so the test can see that ACTIVATE_TS does not
    // reach it.
    RecordingHandler orderRules("ET-VERKAUF");
    TMainForm main;
    main.show();
    EXPECT_EQ(page(main, 0)->received, QStringList({"ACTIVATE_TS Lager"})); // shown: the active page

    QString result;
    // Captions match without regard to case, and the result holds the caption of the page now in
    // front.
    EXPECT_TRUE(ExecCommandLineResult("@MAIN.ACTIVATE_TS et-verkauf", result));
    EXPECT_EQ(result, "ET-VERKAUF");
    EXPECT_EQ(main.pages()->currentIndex(), 1);
    EXPECT_EQ(page(main, 1)->received, QStringList({"ACTIVATE_TS ET-VERKAUF"}));
    EXPECT_TRUE(orderRules.received.isEmpty());

    // A record count in the tab does not hide the page; an unknown caption changes nothing.
    main.pages()->setTabText(0, "Lager [ 1234 ]");
    // The result gives the caption without the bracketed count.
    EXPECT_TRUE(ExecCommandLineResult("@MAIN.ACTIVATE_TS Lager", result));
    EXPECT_EQ(result, "Lager");
    // The result is the caption of the page still in front.
    EXPECT_TRUE(ExecCommandLineResult("@MAIN.ACTIVATE_TS Kunden", result));
    EXPECT_EQ(result, "Lager");
    // A person's click on a tab, and the menu's page commands.
    main.pages()->setCurrentIndex(1);
    main.action("Action_Refresh")->trigger();
    main.action("Action_ShowHiddenFields")->trigger();
    main.action("Action_ShowHiddenFields")->trigger();
    main.action("Action_FilterBezahlt")->trigger();
    // mid(1) skips the ACTIVATE_TS from the command above, and the tab click adds its own. Refresh
    // sends an empty parameter, ShowHiddenFields toggles TRUE then FALSE, and FilterBezahlt sends
    // HIDEAUFTRAGDATA TRUE.
    EXPECT_EQ(page(main, 1)->received.mid(1),
              QStringList({"ACTIVATE_TS ET-VERKAUF", "REFRESH ", "SHOWHIDDENFIELDS TRUE", "SHOWHIDDENFIELDS FALSE",
                           "HIDEAUFTRAGDATA TRUE"}));
    EXPECT_TRUE(orderRules.received.isEmpty());
    SaveScreenshot(&main, "main-window-pages");
}

TEST_F(MainForm, EnableActionsNeverOpensWhatTheAdministratorGateHolds)
{
    configure("[DEFAULT]\nTABSHEETORDER=Lager:40\n");
    for (bool admin : {false, true}) {
        setAdmin(admin);
        TMainForm main;
        main.show();
        for (const QString &name : kAdminActions)
            EXPECT_EQ(main.action(name)->isEnabled(), admin) << name.toStdString() << " admin=" << admin;

        QString result;
        // Value 0 disables every data action, and the command still reports not handled.
        EXPECT_FALSE(ExecCommandLineResult("@MAIN.ENABLEACTIONS 80;0", result)); // the others may want it too
        for (const QString &name : kDataActions)
            EXPECT_FALSE(main.action(name)->isEnabled()) << name.toStdString();
        EXPECT_TRUE(main.action("Action_Setup")->isEnabled()); // tag 0 is no data action

        // What the data pages send on every return to browsing.
        ExecCommandLine("@MAIN.EnableActions 80;true");
        for (const QString &name : kDataActions) {
            const bool gated = kAdminActions.contains(name);
            EXPECT_EQ(main.action(name)->isEnabled(), !gated || admin) << name.toStdString() << " admin=" << admin;
        }
        ExecCommandLine("@MAIN.ENABLEACTIONS 80;0");
        // A tag with no value enables its actions, as the states after the preceding 80;0 show.
        ExecCommandLine("@MAIN.ENABLEACTIONS 80");
        EXPECT_EQ(main.action("Action_Backup")->isEnabled(), admin);
        EXPECT_TRUE(main.action("Action_Refresh")->isEnabled());
        // Tags outside 1 to 199 are not considered.
        ExecCommandLine("@MAIN.ENABLEACTIONS 0,200;0");
        EXPECT_TRUE(main.action("Action_Setup")->isEnabled());
        EXPECT_EQ(main.action("Action_ImportData")->isEnabled(), admin);
    }
}

TEST_F(MainForm, ScrollRangesAreKeptInTheDesktopFile)
{
    // SAVEDESKTOP=1 makes the window keep its scroll ranges in the desktop file, so a second
    // window reads back what the first was given.
    configure("[DEFAULT]\nSAVEDESKTOP=1\n");
    {
        TMainForm main;
        EXPECT_EQ(main.scrollRanges(), QSize(0, 0));
        QString result;
        EXPECT_FALSE(ExecCommandLineResult("@MAIN.HORIZSCROLLBAR 1490", result));
        EXPECT_FALSE(ExecCommandLineResult("@MAIN.VERTSCROLLBAR 800", result));
        EXPECT_EQ(main.scrollRanges(), QSize(1490, 800));
    }
    TMainForm again;
    EXPECT_EQ(again.scrollRanges(), QSize(1490, 800));
    again.resize(1000, 700);
    again.action("Action_SetScrollBars")->trigger();
    // The ranges come from the window size less 29 across and 37 down: 1000 − 29 = 971 and 700 −
    // 37 = 663. The width is stored as HorizScrollRange in the window's placement section.
    EXPECT_EQ(again.scrollRanges(), QSize(1000 - 29, 700 - 37));
    EXPECT_EQ(DesktopConfiguration()->ReadInteger(again.placementSection(), "HorizScrollRange", 0), 971);
}

// A tall page scrolls on its own: the other pages keep the window's height.
TEST_F(MainForm, OnlyThePageInFrontSetsTheScrolledHeight)
{
    configure("[DEFAULT]\nTABSHEETORDER=Lager:40,ET-VERKAUF:90\n");
    TMainForm main;
    auto *tall = new QWidget;
    tall->setMinimumHeight(3000);
    main.pageFrame(1)->layout()->addWidget(tall);
    main.show();
    const QSize viewport = main.findChild<QScrollArea *>()->viewport()->size();
    EXPECT_LT(main.pages()->minimumSizeHint().height(), 3000);
    EXPECT_LE(main.pages()->height(), viewport.height());

    main.pages()->setCurrentIndex(1);
    QApplication::processEvents();
    // Once the second page is in front and events have run, the tab widget's minimum height grows
    // to take the tall widget.
    EXPECT_GE(main.pages()->minimumSizeHint().height(), 3000);
}

namespace {

// An edition window with a database server and a database to close.
class EditionMain : public TMainForm
{
public:
    int closed = 0;

protected:
    QString databaseServerName() const override { return QStringLiteral("PostgreSQL orvo@server1:5432"); }
    // Counts calls so the test can check that closing twice closes the database only once.
    void closeDatabase() override { ++closed; }
};

} // namespace

TEST_F(MainForm, CaptionLogLineActionsAndTheDatabaseClosedOnce)
{
    configure("[DEBUG]\nLOGLEVEL=STD\n");
    RecordingHandler startup("STARTUP");
    EditionMain main;
    main.show();
    EXPECT_TRUE(main.windowTitle().startsWith("OrvoWin (V"));
    // The title is the program name with its version, then five blanks and the server description.
    EXPECT_TRUE(main.windowTitle().endsWith("     Server: PostgreSQL orvo@server1:5432"));
    EXPECT_TRUE(startup.received.contains("CLOSEFORM "));
    const QString log = FromCp1252(work.readFile("Debug/OrvoWinZe_1.LOG"));
    // The log line holds version, station, user and free disk space in megabytes with three
    // decimals.
    const QRegularExpression line(R"(\*\*\*\*\* <Version>: OrvoWin \(V[^)]*\)     Station: 1    User: \S+   DiskFree: \d+\.\d{3} MByte\r?\n)");
    EXPECT_TRUE(log.contains(line)) << log.toStdString();
    EXPECT_FALSE(log.contains("Server:")); // the server is no part of the log line

    // The command reports not handled. The new caption replaces the program name while the server
    // part stays.
    EXPECT_FALSE(ExecCommandLine("@MAIN.SETMAINCAPTION Testfirma"));
    EXPECT_TRUE(main.windowTitle().startsWith("Testfirma (V"));
    EXPECT_TRUE(main.windowTitle().endsWith("Server: PostgreSQL orvo@server1:5432"));

    // The window's own actions: the database module's commands and the program information.
    setAdmin(true);
    // Called after the administrator check changes, so the gated actions are judged again before
    // they are triggered.
    main.applyAdministratorGate();
    // The database actions send their commands, with empty parameters, to the handler registered
    // as DBDATAMODUL.
    RecordingHandler database("DBDATAMODUL");
    for (const char *name : {"Action_Backup", "Action_Restore", "Action_Pack", "Action_ShowDBInfo"})
        main.action(name)->trigger();
    EXPECT_EQ(database.received,
              QStringList({"BACKUPDATABASE ", "RESTOREDATABASE ", "PACKDATABASE ", "DBSHOWINFO "}));
    main.action("Action_ShowProgInfo")->trigger();
    ASSERT_FALSE(ui.dialogs.isEmpty());
    // The recording interface keeps dialog titles, and the program information dialog is titled
    // after the window.
    EXPECT_EQ(ui.dialogs.last(), "Info über " + main.windowTitle());
    QStringList rows;
    for (const TProgramInfoRow &row : ProgramInfoRows())
        rows << row.caption + ": " + row.value;
    EXPECT_TRUE(rows.contains("Stations-Nr.: 1"));
    // The configuration row lists the main file and the station 1 file, separated by a comma.
    EXPECT_TRUE(rows.contains("Konfigdateien: " + work.filePath("OrvoWinZe.INI") + ',' + work.filePath("OrvoWinZe_1.INI")))
        << rows.join('\n').toStdString();

    TBaseForm trace(nullptr, "Nebenfenster"); // closing the main window ends the program
    trace.show();
    // The second close must not close the database again, and closing the main window also hides
    // the other open window.
    main.close();
    main.close();
    EXPECT_EQ(main.closed, 1);
    EXPECT_FALSE(trace.isVisible());
    EXPECT_TRUE(main.GetHelpText().endsWith("|VERTSCROLLBAR   <Pixel>|"));
}

TEST_F(MainForm, WithoutPagesTheWindowSaysSo)
{
    // Code 20 has no registered page, so the window ends up with no page at all.
    configure("[DEFAULT]\nTABSHEETORDER=Aufträge:20\n");
    TMainForm main;
    main.resize(900, 560);
    main.show();
    QApplication::processEvents();
    EXPECT_EQ(main.pages()->count(), 0);
    const QWidget *empty = main.findChild<QWidget *>("NoPagesView");
    ASSERT_NE(empty, nullptr);
    EXPECT_TRUE(empty->isVisible());
    // With no page in front, a command has nowhere to go and reports false.
    EXPECT_FALSE(main.sendToActivePage("REFRESH"));
    SaveScreenshot(&main, "main-window-empty");
}
