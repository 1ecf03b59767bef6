#include "ProgramRun.h"
#include "core/Ob_CodePage.h"
#include "tests/fixtures/TempWorkDir.h"

#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QThread>
#include <gtest/gtest.h>

// Each test uses stations of its own: the single-instance rule holds per station on the machine
// and CTest runs the tests in parallel.

TEST(ProgramRun, BatchOnEmptyWorkFolderCreatesFilesAndListsModulesInStartOrder)
{
    TempWorkDir work;
    work.writeFile("OrvoWinZe.INI", "[DEBUG]\nLOGLEVEL=ALL\n");
    work.writeFile("job.txt", "HELP MSGCTRL\n\nSHOWHANDLERLIST\n@MAIN.STATUS Hallo\n@NOBODY.X\n");
    const ProgramResult run =
        runProgram(work.path(), {"STATION=21", "BATCH=" + work.filePath("job.txt"), "EXEC=@DLLController.DLLLIST"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(run.out, "0\t\n1\t\n1\t\n0\t\n1\t\n");

    // Handler list on stderr (trace lines), one per module that has a handler name.
    for (const char *name : {"MSGCTRL", "DLLController", "DBDATAMODUL", "Stammdaten", "Lager", "Preisstaffel", "Lagerzugang", "VK-Preise", "ET-VERKAUF",
                             "FASTREPORT", "WEBSHOP", "DBBACKUPDATAMODUL", "MAIN"})
        EXPECT_TRUE(run.err.contains(QRegularExpression(QStringLiteral("> %1\\n").arg(name)))) << name;
    EXPECT_TRUE(run.err.contains("DLL-List: 0 DLLs"));

    // The work folder got its configuration, message texts, desktop file and log.
    EXPECT_FALSE(work.readFile("OrvoWinZe.INI").isEmpty());
    EXPECT_FALSE(work.readFile("OrvoWinZe_21.DSK").isEmpty());
    const QStringList log = FromCp1252(work.readFile("Debug/OrvoWinZe_21.LOG")).split('\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(log.isEmpty());
    EXPECT_TRUE(log.first().contains("started       >>>>>>"));
    EXPECT_TRUE(log.last().contains("terminated    <<<<<<"));

    // Start order as the log tells it, and the shutdown in reverse.
    QStringList created;
    QStringList destroyed;
    for (const QString &line : log) {
        const QRegularExpressionMatch m = QRegularExpression(R"((\w+)::(-->|<--) (create|destroy)\(\))").match(line);
        if (m.hasMatch())
            (m.captured(2) == "-->" ? created : destroyed) << m.captured(1);
    }
    const QStringList order{"TICO_Modul",       "TDBM1",           "TOrvo_Stammdaten", "TOrvo_Lagerbuch",
                            "TOrvo_Staffelpreis", "TOrvo_LagerzugangOeffner", "TOrvo_VKPreisOeffner",
                            "TOb_Werkstatt_DM", "TETVerkauf",     "TFR3_DM",
                            "TOb_EMail",        "TZe_WebExportDM",  "TOb_UDP_DataModul", "TOb_DB_BackupDatamodul"};
    EXPECT_EQ(created, order);
    QStringList reversed(order.rbegin(), order.rend());
    EXPECT_EQ(destroyed, reversed);
    const int controller = log.indexOf(QRegularExpression(".*--> Ob_MessageController Unit init\\(\\)"));
    const int firstModule = log.indexOf(QRegularExpression(".*TICO_Modul::--> create\\(\\)"));
    EXPECT_GE(controller, 0);
    EXPECT_LT(controller, firstModule);
}

TEST(ProgramRun, SecondStartOnTheSameStationIsRefused)
{
    TempWorkDir work;
    QProcess *first = startProgram(work.path(), {"STATION=22", "EXEC=DELAY 3000"});
    ASSERT_TRUE(first->waitForStarted());
    // Wait until the first instance runs its batch (its log shows the main window).
    for (int i = 0; i < 100 && !work.readFile("Debug/OrvoWinZe_22.LOG").contains("<Version>"); ++i)
        QThread::msleep(50);
    const ProgramResult second = runProgram(work.path(), {"STATION=22", "EXEC=HELP"});
    EXPECT_EQ(second.exitCode, 3);
    EXPECT_TRUE(second.err.contains("[INFO 0] Das Programm ist bereits einmal gestartet"));
    EXPECT_TRUE(second.out.isEmpty());
    EXPECT_EQ(finish(first).exitCode, 0);

    // Another station may run at the same time.
    EXPECT_EQ(runProgram(work.path(), {"STATION=23", "EXEC=HELP"}).exitCode, 0);
}

TEST(ProgramRun, UnreadableBatchFileEndsWithError)
{
    TempWorkDir work;
    const ProgramResult run = runProgram(work.path(), {"STATION=24", "BATCH=" + work.filePath("missing.txt")});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_TRUE(run.err.contains("Batch-Datei kann nicht gelesen werden"));
}

TEST(ProgramRun, DatabaseModuleOpensTheTablesAndAnswersItsCommands)
{
    TempWorkDir work;
    work.writeFile("OrvoWinZe.INI", "[DEBUG]\nLOGLEVEL=STD,START\n[DATABASEENGINE]\nUseRemoteServer=0\n");
    const ProgramResult run = runProgram(work.path(), {"STATION=25", "CREATEDB=1", "EXEC=@DBDATAMODUL.BULKUPDATE TRUE",
                                                       "EXEC=@DBDATAMODUL.BACKUPDATABASE", "EXEC=@DBDATAMODUL.RESTOREDATABASE 1"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // BULKUPDATE is left for the other handlers; the backup commands are forwarded to the backup
    // module, which says that it cannot back up or restore yet.
    EXPECT_EQ(run.out, "0\t\n1\t\n1\tnot available\n");
    EXPECT_TRUE(run.err.contains("[INFO 0] Datenbank sichern Diese Funktion ist in dieser Version noch nicht verfügbar."));
    EXPECT_TRUE(run.err.contains("[INFO 0] Datenbank wiederherstellen"));
    const QString log = FromCp1252(work.readFile("Debug/OrvoWinZe_25.LOG"));
    EXPECT_TRUE(log.contains("CREATEDB: 19 tables created"));
    const QRegularExpressionMatch opened = QRegularExpression("OpenAllTables: 18 tables open: (Adressen, .*, EMailHistory)\\r?\\n").match(log);
    ASSERT_TRUE(opened.hasMatch()) << log.toStdString();
    EXPECT_FALSE(opened.captured(1).contains("Preisgruppen"));
    EXPECT_TRUE(log.contains("***** <nxServer> found: SQLite " + work.path() + "DataBase/OrvoWin.sqlite"));
    EXPECT_FALSE(run.err.contains("[ERROR"));

    // A second start finds the tables without being asked to create them.
    const ProgramResult again = runProgram(work.path(), {"STATION=25", "EXEC=HELP"});
    EXPECT_EQ(again.exitCode, 0);
    EXPECT_FALSE(again.err.contains("[ERROR")) << again.err.toStdString();
}

TEST(ProgramRun, ADatabaseThatCannotBeOpenedEndsTheProgram)
{
    TempWorkDir work;
    work.writeFile("OrvoWinZe.INI", "[DATABASEENGINE]\nUseRemoteServer=0\n");
    work.writeFile("DataBase/OrvoWin.sqlite", QByteArray(4096, 'x'));
    const ProgramResult run = runProgram(work.path(), {"STATION=26", "EXEC=HELP"});
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.err.contains("MainError")) << run.err.toStdString();
    EXPECT_TRUE(run.out.isEmpty());
}

TEST(ProgramRun, TerminationSignalShutsDownNormally)
{
    TempWorkDir work;
    work.writeFile("OrvoWinZe.INI", "[DATABASEENGINE]\nUseRemoteServer=0\n");
    QProcess *program = startProgram(work.path(), {"STATION=27", "CREATEDB=1"});
    ASSERT_TRUE(program->waitForStarted());
    for (int i = 0; i < 100 && !work.readFile("Debug/OrvoWinZe_27.LOG").contains("<Version>"); ++i)
        QThread::msleep(50);
    program->terminate(); // SIGTERM, as at log-out
    const ProgramResult run = finish(program);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(work.readFile("Debug/OrvoWinZe_27.LOG").contains("terminated    <<<<<<"));
    const QByteArray ini = work.readFile("OrvoWinZe.INI");
    EXPECT_TRUE(ini.contains("[STARTUPLOGO]")); // the configuration was written back
    // with the settled defaults of the stock and order rules
    EXPECT_TRUE(ini.contains("EinzelpreisRunden=1"));
    EXPECT_TRUE(ini.contains("ZugangStayonTop=1"));
    EXPECT_TRUE(ini.contains("ET-Status=Verkauf-Status"));
}

TEST(ProgramRun, TerminationSignalAlsoEndsAStartWaitingOnABox)
{
    TempWorkDir work; // no configuration: the start shows message 1002 and waits for a person
    QProcess *program = startProgram(work.path(), {"STATION=28"});
    ASSERT_TRUE(program->waitForStarted());
    for (int i = 0; i < 100 && !work.readFile("Debug/OrvoWinZe_28.LOG").contains("No:1002"); ++i)
        QThread::msleep(50);
    program->terminate();
    const ProgramResult run = finish(program);
    EXPECT_EQ(run.exitCode, 0);
    EXPECT_TRUE(work.readFile("Debug/OrvoWinZe_28.LOG").contains("terminated    <<<<<<"));
}
