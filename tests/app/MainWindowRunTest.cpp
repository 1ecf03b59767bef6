// The main window of the running program, driven in batch runs: its pages, its log line at
// show time and the backup on exit.
#include "ProgramRun.h"
#include "core/Ob_CodePage.h"
#include "tests/fixtures/TempWorkDir.h"

#include <QRegularExpression>
#include <gtest/gtest.h>

TEST(MainWindowRun, PagesAnswerActivateTsAndTheLogHasTheDiskFreeLine)
{
    TempWorkDir work;
    work.writeFile("OrvoWinZe.INI", "[DEBUG]\nTRACEFRAME=1\nLOGLEVEL=STD\n[DATABASEENGINE]\nUseRemoteServer=0\n");
    const ProgramResult run = runProgram(work.path(), {"STATION=41", "CREATEDB=1", "EXEC=@MAIN.ACTIVATE_TS trace",
                                                       "EXEC=@MAIN.ACTIVATE_TS Adressen", "EXEC=@MAIN.ENABLEACTIONS 80;0",
                                                       "EXEC=@MAIN.MAINTABODER Lager:40"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The trace page and the address page are there.
    EXPECT_EQ(run.out, "1\tTrace\n1\tAdressen\n0\t\n0\t\n");
    const QString log = FromCp1252(work.readFile("Debug/OrvoWinZe_41.LOG"));
    EXPECT_TRUE(log.contains(QRegularExpression(
        R"(\*\*\*\*\* <Version>: OrvoWin \(V[\d.]+\)     Station: 41    User: \S+   DiskFree: \d+\.\d{3} MByte)")))
        << log.toStdString();
    // The page list of a fresh configuration, and the edition's topic of the settings.
    const QString ini = FromCp1252(work.readFile("OrvoWinZe.INI"));
    EXPECT_TRUE(ini.contains("TABSHEETORDER=Aufträge:20,Adressen:30,Lager:40,FestTexte:50,Stammdaten:60,OP-Liste:80,ET-VERKAUF:90"));
    EXPECT_TRUE(ini.contains("ITEM2=OrvoWin(0\\0\\0\\-1),+Allgemeines(1010\\4)"));
    EXPECT_LT(ini.indexOf("ITEM1="), ini.indexOf("ITEM2="));
}

TEST(MainWindowRun, TheBackupOnExitRunsOnTheFirstStationOnly)
{
    TempWorkDir work;
    struct Case { const char *autoBackupExit; int station; bool asked; };
    const Case cases[] = {{"1", 1, true}, {"1", 2, false}, {"0", 1, false}};
    for (const Case &c : cases) {
        work.writeFile("OrvoWinZe.INI", QByteArray("[DATABASEENGINE]\nUseRemoteServer=0\n[DATABASEBACKUP]\nAutoBackupExit=")
                                            + c.autoBackupExit + "\n");
        const ProgramResult run =
            runProgram(work.path(), {"STATION=" + QString::number(c.station), "CREATEDB=1", "EXEC=HELP MAIN"});
        ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
        // The backup module says it cannot back up yet; what counts is that it was asked.
        EXPECT_EQ(run.err.contains("[INFO 0] Datenbank sichern"), c.asked)
            << "station " << c.station << " AutoBackupExit=" << c.autoBackupExit << '\n' << run.err.toStdString();
    }
}
