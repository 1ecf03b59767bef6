/*
 * Tests how the process identity is built from the arguments and the account: station, program
 * name, work folder, configuration name and a user id made from the account name.
 * RestoreStartFolder must bring the current folder back to where it was before InitIdentity.
 */
#include "core/Ob_Globals.h"

#include <QDir>
#include <QTemporaryDir>
#include <pwd.h>
#include <unistd.h>
#include <gtest/gtest.h>

TEST(Identity, StationWorkpathAndConfigFromArguments)
{
    QTemporaryDir tmp;
    const QString before = QDir::currentPath();
    // Keys match without regard to case, and the configuration name gets the extension ".INI".
    InitIdentity({"/opt/orvo/OrvoWinZe.bin", "station=7", "WORKPATH=" + tmp.path(), "config=other.cfg"});
    EXPECT_EQ(Identity().stationNumber, 7);
    EXPECT_EQ(Identity().programName, "OrvoWinZe");
    EXPECT_EQ(Identity().workDir, QDir(tmp.path()).canonicalPath() + "/");
    EXPECT_EQ(Identity().configFileName, "other.INI");
    EXPECT_EQ(Identity().stationSuffix, "_7");
    RestoreStartFolder();
    EXPECT_EQ(QDir::currentPath(), before);
}

TEST(Identity, StationDefaultsToOneWhenNotNumeric)
{
    InitIdentity({"OrvoWinZe", "STATION=abc"});
    EXPECT_EQ(Identity().stationNumber, 1);
    EXPECT_EQ(Identity().stationText, "abc");
}

TEST(Identity, UserIdAndSuffixRules)
{
    EXPECT_EQ(MakeUserId("Jürg.Mü(ß)ller$"), "JRG.MLLER");
    EXPECT_EQ(MakeStationSuffix(true, 3, "HANS"), "_3");
    EXPECT_EQ(MakeStationSuffix(false, 3, "HANS"), "_HANS");
}

TEST(Identity, TheUserIsTheAccountOfTheProcessNotAnEnvironmentVariable)
{
    const passwd *pw = getpwuid(getuid());
    ASSERT_NE(pw, nullptr);
    const QByteArray user = qgetenv("USER"), logname = qgetenv("LOGNAME");
    qputenv("USER", "ADMIN");
    qputenv("LOGNAME", "ADMIN");
    InitIdentity({"OrvoWinZe"});
    // Restored before the checks, so a failing expectation cannot leave the environment changed.
    qputenv("USER", user);
    qputenv("LOGNAME", logname);
    EXPECT_EQ(Identity().userName, QString::fromLocal8Bit(pw->pw_name).remove(' '));
    EXPECT_EQ(Identity().userId, MakeUserId(Identity().userName));
}
