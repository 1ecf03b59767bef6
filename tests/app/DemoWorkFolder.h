#pragma once
// A work folder whose configuration opens the engine test's database (the SQLite file or the
// server's database), filled by the demo generator, with order bookings that change the stock.

#include "core/Ob_CodePage.h"
#include "core/Ob_IniFiles.h"
#include "core/Ob_SecuritySettings.h"
#include "tests/fixtures/DbTestEngines.h"
#include "tests/fixtures/TempWorkDir.h"

#include <QFileInfo>
#include <QProcess>
#include <gtest/gtest.h>

inline void MakeDemoWorkFolder(const TempWorkDir &work, bool postgres, const QString &location, int orders)
{
    const QString pg = qEnvironmentVariable("ORVO_TEST_PG");
    const QString datenbank =
        postgres ? "[DATABASEENGINE]\nUseRemoteServer=1\nServerName=pg@" + pg.section("host=", 1).section(' ', 0, 0) + ':'
                       + pg.section("port=", 1).section(' ', 0, 0) + "\n[DATABASE]\nAliasName="
                       + location.section("dbname=", 1).section(' ', 0, 0) + '\n'
                 : "[DATABASEENGINE]\nUseRemoteServer=0\n[DATABASE]\nDataPath=" + QFileInfo(location).absolutePath()
                       + "\nAliasName=" + QFileInfo(location).completeBaseName() + '\n';
    QProcess demo;
    demo.start(QStringLiteral(ORVO_DEMODATA_TOOL),
               QStringList{postgres ? "--pg" : "--sqlite", location, "--orders", QString::number(orders)});
    ASSERT_TRUE(demo.waitForFinished(120000));
    ASSERT_EQ(demo.exitCode(), 0) << demo.readAllStandardError().toStdString();
    // Order bookings change the stock in this firm.
    work.writeFile("OrvoWinZe.INI", ToCp1252("[DEBUG]\nLOGLEVEL=STD\n[Lager]\nkeineBestandsführung=0\n" + datenbank));
    if (postgres) {
        tOb_MemIniFile ini(work.filePath("OrvoWinZe.INI"));
        ASSERT_TRUE(WriteDatabaseCredentials(ini, location.section("user=", 1).section(' ', 0, 0), "egal").isEmpty());
        ASSERT_TRUE(ini.UpdateFile());
    }
}
