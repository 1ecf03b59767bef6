/*
 * Tests plugin loading through tDLLController, including refusals and listing, and the system
 * power and restart functions. A recording ISystemControl and a replaceable administrator check
 * are installed as process-wide hooks; each test resets them at its end so later tests see none.
 */
#include "core/Ob_DllController.h"
#include "core/Ob_MessageController.h"
#include "core/Ob_Rights.h"
#include "core/Ob_SystemControl.h"
#include "core/Ob_Trace.h"
#include "tests/fixtures/RecordingUserInterface.h"
#include "tests/fixtures/TempWorkDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

TEST(Plugins, ValidOnesRegisterOthersAreRefusedWithMessages)
{
    TempWorkDir work;
    CreateMessageController();
    RecordingUserInterface ui;
    const QString folder = work.filePath("Plugins");
    QDir().mkpath(folder);
    // ORVO_TEST_PLUGINS holds the built test libraries separated by '|'; they are copied next to a
    // file that is not a library at all.
    for (const QString &library : QString(ORVO_TEST_PLUGINS).split('|'))
        QFile::copy(library, folder + '/' + QFileInfo(library).fileName());
    QFile broken(folder + "/kaputt.so");
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("no library");
    broken.close();

    {
        tDLLController plugins;
        // Only one library registers. Each refused library raises a message, and the numbers are
        // sorted because the load order is not fixed.
        EXPECT_EQ(plugins.LoadPlugins(folder), 1);
        ASSERT_EQ(plugins.Plugins().size(), 1);
        EXPECT_EQ(plugins.Plugins().first()->key(), "TESTGROUP=Rezepte");
        QList<int> numbers;
        for (const TMessageRequest &r : ui.requests)
            numbers << r.number;
        std::sort(numbers.begin(), numbers.end());
        EXPECT_EQ(numbers, (QList<int>{2085, 2086})); // the broken file is skipped silently

        // A header with the plugin count, then one line per plugin with group, version, module
        // name and path.
        const QStringList lines = plugins.ListLines();
        ASSERT_EQ(lines.size(), 2);
        EXPECT_EQ(lines[0], "DLL-List: 1 DLLs GroupName : ModulName : PathName");
        EXPECT_TRUE(lines[1].startsWith("   TESTGROUP: (V1.2) Rezepte         : ")) << lines[1].toStdString();
        EXPECT_TRUE(ExecCommandLine("@DLLController.DLLLIST"));

        // The group pattern "*" matches any group, and the module name is compared ignoring case.
        plugins.Unload("*", "rezepte");
        EXPECT_TRUE(plugins.Plugins().isEmpty());
    }
    FreeMessageController();
}

namespace {
// Records every request, always gives "inhibited" as the reason, and returns the configurable
// answer.
class RecordingSystemControl : public ISystemControl
{
public:
    bool restartProgram(const QStringList &commandLine, int) override
    {
        restarted = commandLine;
        return true;
    }
    bool requestPower(TPowerAction action, QString &reason) override
    {
        requested << action;
        reason = "inhibited";
        return answer;
    }
    void quitApplication() override {}
    QList<TPowerAction> requested;
    QStringList restarted;
    bool answer = true;
};
} // namespace

TEST(SystemPower, OnlyAdministratorsAndOnlyWhereAllowed)
{
    TempWorkDir work;
    RecordingUserInterface ui;
    RecordingSystemControl system;
    SetSystemControl(&system);

    // Without an administrator check the request is refused before the system is asked; with it,
    // the second argument false still refuses.
    EXPECT_FALSE(RequestSystemPower(TPowerAction::Reboot, true)); // no administrator
    SetAdminCheck([] { return true; });
    EXPECT_FALSE(RequestSystemPower(TPowerAction::Shutdown, false)); // not allowed here
    EXPECT_TRUE(system.requested.isEmpty());

    EXPECT_TRUE(RequestSystemPower(TPowerAction::Reboot, true));
    system.answer = false;
    EXPECT_FALSE(RequestSystemPower(TPowerAction::Shutdown, true));
    EXPECT_EQ(system.requested, (QList<TPowerAction>{TPowerAction::Reboot, TPowerAction::Shutdown}));
    // Only the system's refusal produces a message, and it carries the returned reason.
    ASSERT_EQ(ui.requests.size(), 1); // the refusal is shown
    EXPECT_TRUE(ui.requests.first().text().contains("inhibited"));

    SetAdminCheck(nullptr);
    SetSystemControl(nullptr);
}

TEST(SystemPower, ARestartOfABatchRunStartsTheProgramWithoutTheBatch)
{
    TempWorkDir work;
    RecordingSystemControl system;
    SetSystemControl(&system);
    // The batch= and EXEC= arguments are dropped ignoring case, so "Exec=HELP" goes too; the other
    // arguments keep their order.
    EXPECT_TRUE(RestartProgram({"/opt/orvo/OrvoWinZe", "STATION=3", "batch=/tmp/job.txt", "EXEC=RESTART", "Exec=HELP",
                                "WORKPATH=/srv/orvo"},
                               0));
    EXPECT_EQ(system.restarted, (QStringList{"/opt/orvo/OrvoWinZe", "STATION=3", "WORKPATH=/srv/orvo"}));
    SetSystemControl(nullptr);
}
