/*
 * Tests the main configuration in the fresh work folder that WorkFolderTest prepares for station
 * 3. Each test writes or leaves out OrvoWinZe.INI, calls OpenMainConfiguration, checks
 * CoreSettings and the boxes the recording user interface caught, then calls
 * CloseMainConfiguration and reads the written file back with tOb_MemIniFile. The fixture's
 * TearDown closes the configuration again and resets the log, the trace and the start folder, so
 * each test starts from the same state.
 */
#include "ConfigTestSupport.h"

#include "core/Ob_CoreSettings.h"
#include "core/Ob_IniFiles.h"
#include "core/Ob_SettingCodec.h"

#include <QDateTime>
#include <QFileInfo>

namespace {

class ConfigurationTest : public WorkFolderTest
{
};

// The "#" in message text 1002 is replaced by the file name; the box comes as an error even though
// opening succeeds.
TEST_F(ConfigurationTest, ANewMainFileIsReportedAndWrittenWithItsDefaultsAtShutdown)
{
    SetMessageText(1002, "Konfigurationsdatei # neu angelegt");
    ASSERT_TRUE(OpenMainConfiguration());
    ASSERT_EQ(ui.requests.size(), 1);
    EXPECT_EQ(ui.requests.first().kind, TMsgKind::Error);
    EXPECT_TRUE(ui.requests.first().text().contains("OrvoWinZe.INI neu angelegt"));

    const TCoreSettings &s = CoreSettings();
    EXPECT_EQ(s.language, 1);
    EXPECT_TRUE(s.configByStationNr);
    EXPECT_EQ(s.dataDir, "ORVODATA/");
    EXPECT_EQ(s.globalFontSizeText, "<Default>");
    EXPECT_EQ(s.globalFontSize, 8);
    EXPECT_EQ(s.security.adminPassword, "ZeTee-Admin");
    EXPECT_EQ(s.security.adminStations, QStringList({"1"}));
    EXPECT_FALSE(s.security.superUser);
    EXPECT_EQ(s.credentials.user, "orvo");
    EXPECT_EQ(s.credentials.password, "OrvoWin-DB");
    EXPECT_EQ(s.credentials.transportPassword, "OrvoWin-TP");
    EXPECT_EQ(s.credentials.blowFish, "OrvoWin-BF");
    EXPECT_EQ(StationSuffix(), "_3");
    ASSERT_NE(DesktopConfiguration(), nullptr);
    EXPECT_EQ(DesktopConfiguration()->FileName(), WorkDir() + "OrvoWinZe_3.DSK");
    // Opening without a file only fills defaults in memory; nothing is on disk until the close.
    EXPECT_FALSE(QFileInfo::exists(path("OrvoWinZe.INI")));

    CloseMainConfiguration();
    // Below, the mask 0x0777 keeps the user, group and other bits of the Qt flags and drops the
    // owner bits, so the expectation is read-write for user and group and nothing for others.
    const QFileInfo info(path("OrvoWinZe.INI"));
    ASSERT_TRUE(info.exists());
    // The stations of the firm share it, perhaps as different users of one group.
    EXPECT_EQ(info.permissions() & 0x0777, QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup | QFile::WriteGroup);
    tOb_MemIniFile written(path("OrvoWinZe.INI"));
    EXPECT_EQ(written.ReadString("DEFAULT", "ConfigByStationNr", ""), "1");
    EXPECT_EQ(written.ReadString("DEFAULT", "SAVEDESKTOP", ""), "1");
    EXPECT_EQ(written.ReadString("DEBUG", "LOGLEVEL", ""), "STD,DELETE");
    // The code key goes into CODEKEYS, and DBP is stored only in encoded form; decoding it with
    // the key read from the file gives the plain value again.
    EXPECT_EQ(written.ReadString("CODEKEYS", "DEFAULT", ""), BuiltInSettingKey());
    const QString encoded = written.ReadString("DATABASE", "DBP", "");
    EXPECT_NE(encoded, "OrvoWin-DB");
    EXPECT_EQ(DecodeSetting(encoded, written.ReadString("CODEKEYS", "DBP", "")), "OrvoWin-DB");
}

TEST_F(ConfigurationTest, ReadsTheCoreKeysAndWritesTheSessionValuesBack)
{
    const QString key = QStringLiteral("k9L2p");
    // Edge cases: "2nd" reads as language 2, the backslash in DATADIR becomes a slash with a
    // trailing slash added, an empty ADMINSTATION falls back to {"1"}, the three UFA flags fill
    // only the first three of five, and the misspelled SECURITTY section is dropped in memory and
    // on disk.
    writeFile("OrvoWinZe.INI", ("[DEFAULT]\n"
                                "LANGUAGE=2nd\n"
                                "DATADIR=Daten\\Firma\n"
                                "Enable_F1=0\n"
                                "RSDefaultSection=1\n"
                                "ShortDateFormat=dd.mm.yyyy\n"
                                "[STYLE]\n"
                                "GlobalFontSize=11\n"
                                "[SECURITTY]\n"
                                "ADMINPW=old\n"
                                "[CODEKEYS]\n"
                                "DEFAULT=" + key + "\n"
                                "[SECURITY]\n"
                                "ADMINNAME=" + EncodeSetting("HANS,ERNA", key) + "\n"
                                "ADMINSTATION=\n"
                                "UFA=" + EncodeSetting("UFA:1,0,1", key) + "\n"
                                "PSU=" + EncodeSetting("SUPERUSER", key) + "\n").toLatin1());
    QStringList dates;
    // The handler gets the short date format and two empty formats; it is cleared at once because
    // the lambda captures a local.
    SetDateSettingsHandler([&](const QString &d, const QString &t, const QString &dt) { dates = {d, t, dt}; });
    ASSERT_TRUE(OpenMainConfiguration());
    SetDateSettingsHandler(nullptr);
    EXPECT_TRUE(ui.requests.isEmpty());
    EXPECT_EQ(dates, QStringList({"dd.mm.yyyy", "", ""}));

    TCoreSettings &s = MutableCoreSettings();
    EXPECT_EQ(s.language, 2);
    EXPECT_EQ(s.dataDir, "Daten/Firma/");
    EXPECT_FALSE(s.enableF1);
    EXPECT_EQ(s.globalFontSize, 11);
    EXPECT_TRUE(s.rsDefaultSection);
    EXPECT_EQ(s.security.adminNames, QStringList({"HANS", "ERNA"}));
    EXPECT_EQ(s.security.adminStations, QStringList({"1"}));
    EXPECT_EQ(s.security.functionAccess, (std::array<bool, 5>{true, false, true, false, false}));
    EXPECT_TRUE(s.security.superUser);
    EXPECT_FALSE(MainConfiguration()->SectionExists("SECURITTY"));
    EXPECT_EQ(DefaultSettingKey(), key);

    // Changes made through MutableCoreSettings during the session are what the close writes back.
    s.enableF1 = true;
    s.cancelEmptyInsert = true;
    s.currency = "CHF";
    s.configByStationNr = false;
    CloseMainConfiguration();
    EXPECT_EQ(DefaultSettingKey(), BuiltInSettingKey());

    tOb_MemIniFile written(path("OrvoWinZe.INI"));
    EXPECT_EQ(written.ReadString("DEFAULT", "Enable_F1", ""), "1");
    EXPECT_EQ(written.ReadString("DATABASE", "CancelEmptyInsert", ""), "1");
    EXPECT_EQ(written.ReadString("DEFAULT", "Currency", ""), "CHF");
    EXPECT_EQ(written.ReadString("DEFAULT", "ConfigByStationNr", ""), "0");
    EXPECT_FALSE(written.SectionExists("SECURITTY"));
}

TEST_F(ConfigurationTest, StationFileFollowsTheStationNumberOrTheUserId)
{
    // SetUp already ran InitIdentity, so the start folder is restored first; with CONFIG=X.cfg the
    // main file becomes X.INI.
    RestoreStartFolder(); // a second start in the same process
    InitIdentity({"OrvoWinZe", "STATION=3", "WORKPATH=" + folder.path(), "CONFIG=X.cfg"});
    MutableIdentity().userName = "hans.(müller)";
    MutableIdentity().userId = MakeUserId(UserName());
    struct Case
    {
        const char *byStation;
        QString stationFile;
    };
    // The user id comes from "hans.(müller)" as upper case with the parentheses and the non-ASCII
    // letter dropped and the dot kept, giving HANS.MLLER.
    const Case cases[] = {{"1", "X_3.INI"}, {"0", "X_HANS.MLLER.INI"}};
    for (const Case &c : cases) {
        writeFile("X.INI", QByteArray("[DEFAULT]\nConfigByStationNr=") + c.byStation + "\nSAVEDESKTOP=0\n");
        ASSERT_TRUE(OpenMainConfiguration());
        ASSERT_NE(StationConfiguration(), nullptr);
        EXPECT_EQ(StationConfiguration()->FileName(), WorkDir() + c.stationFile);
        EXPECT_EQ(DesktopConfiguration(), nullptr); // SAVEDESKTOP off
        CloseMainConfiguration();
    }
    // The file name is cut at its first dot and the suffix plus ".INI" is appended; dots in the
    // folder part stay.
    EXPECT_EQ(StationConfigurationName("/a.b/X.y.INI", "_7"), "/a.b/X_7.INI");
}

TEST_F(ConfigurationTest, CoreVariablesLiveInTheMainAndStationFiles)
{
    writeFile("OrvoWinZe.INI",
              "[DEFAULT]\nEnableClock=0\nLOGPATHNAME=Protokoll\n[DEBUG]\nProgramLog=1\nLOGLEVEL=ALL\n");
    ASSERT_TRUE(OpenMainConfiguration());
    ASSERT_NE(CoreVariables(), nullptr);
    EXPECT_FALSE(CoreVariables()->enableClock.Value());
    CoreVariables()->traceFrame.SetValue(true);
    tBoolean stationFlag(nullptr, true, true, true, "", "0", "StationFlag", "DEFAULT");
    stationFlag.SetValue(true);

    // LOGPATHNAME puts the log under the work folder, named after the program plus the station
    // suffix.
    WriteLog(0, "hello", LOG_INFO); // the log takes its settings from the configuration
    EXPECT_TRUE(readFile("Protokoll/OrvoWinZe_3.LOG").contains("hello"));

    CloseMainConfiguration();
    EXPECT_EQ(tOb_MemIniFile(path("OrvoWinZe.INI")).ReadString("DEBUG", "TRACEFRAME", ""), "1");
    EXPECT_EQ(tOb_MemIniFile(path("OrvoWinZe_3.INI")).ReadString("DEFAULT", "StationFlag", ""), "1");
    EXPECT_EQ(stationFlag.Owner(), nullptr);
}

TEST_F(ConfigurationTest, AnUnreadableMainFileGivesDefaultsAndStaysUntouched)
{
    // A directory in place of the file makes it unreadable: opening returns false with one box,
    // the defaults stay in use, and the close does not replace the directory.
    QDir(folder.path()).mkdir("OrvoWinZe.INI");
    EXPECT_FALSE(OpenMainConfiguration());
    ASSERT_EQ(ui.requests.size(), 1);
    EXPECT_TRUE(ui.requests.first().text().contains("kann nicht gelesen werden"));
    EXPECT_EQ(CoreSettings().dataDir, "ORVODATA/");
    CloseMainConfiguration();
    EXPECT_TRUE(QFileInfo(path("OrvoWinZe.INI")).isDir());
}

TEST_F(ConfigurationTest, SavesLeftHalfWayByAKilledProgramAreRemovedAtStart)
{
    // Half-written saves are named dot, target file name, dot, six characters; those five minutes
    // old count as stale.
    const QDateTime old = QDateTime::currentDateTime().addSecs(-300);
    const QStringList stale{".OrvoWinZe.INI.aB3dE9", ".OrvoWinZe_3.INI.Zz0011", ".OrvoWinZe_3.DSK.q1W2e3"};
    // Kept: the first has a fresh time, as a save in progress; "toolong7" has seven characters;
    // ".Other" belongs to another file; and the last lacks the leading dot.
    const QStringList kept{".OrvoWinZe.INI.Fresh1", ".OrvoWinZe.INI.toolong7", ".Other.INI.aB3dE9", "OrvoWinZe.INI.aB3dE9"};
    for (const QString &name : stale + kept) {
        writeFile(name, "[DATABASE]\nDBP=secret copy\n");
        QFile file(path(name));
        if (name != kept.first()) {
            ASSERT_TRUE(file.open(QIODevice::ReadWrite) && file.setFileTime(old, QFileDevice::FileModificationTime));
        }
    }
    ASSERT_TRUE(OpenMainConfiguration());
    for (const QString &name : stale)
        EXPECT_FALSE(QFileInfo::exists(path(name))) << name.toStdString();
    for (const QString &name : kept) // a save running right now, or not ours
        EXPECT_TRUE(QFileInfo::exists(path(name))) << name.toStdString();
}

TEST_F(ConfigurationTest, AMainFileReadableByOthersIsClosedWhenWritten)
{
    // The group-read and other-read bits set here are narrowed at write time to read-write for
    // user and group only.
    writeFile("OrvoWinZe.INI", "[DEFAULT]\nEnable_F1=1\n");
    QFile::setPermissions(path("OrvoWinZe.INI"), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser
                                                     | QFile::ReadGroup | QFile::ReadOther);
    ASSERT_TRUE(OpenMainConfiguration());
    MutableCoreSettings().enableF1 = false;
    CloseMainConfiguration();
    EXPECT_EQ(QFileInfo(path("OrvoWinZe.INI")).permissions() & 0x0777,
              QFile::ReadUser | QFile::WriteUser | QFile::ReadGroup | QFile::WriteGroup);
}

TEST_F(ConfigurationTest, TheUtcOffsetIsReadAndWrittenBack)
{
    // The bias is minus the local UTC offset in minutes plus the configured offset; at UTC+1 that
    // is -60 + 30 = -30.
    writeFile("OrvoWinZe.INI", "[DEFAULT]\nUTC_TIMEOFFSET=30\n");
    ASSERT_TRUE(OpenMainConfiguration());
    EXPECT_EQ(CoreSettings().utcTimeOffset, 30);
    EXPECT_EQ(CoreSettings().utcBiasMinutes, -QDateTime::currentDateTime().offsetFromUtc() / 60 + 30);
    MutableCoreSettings().utcTimeOffset = -60;
    CloseMainConfiguration();
    EXPECT_EQ(tOb_MemIniFile(path("OrvoWinZe.INI")).ReadString("DEFAULT", "UTC_TIMEOFFSET", ""), "-60");

    // A missing key reads as 0 and is still written back as "0".
    writeFile("OrvoWinZe.INI", "[DEFAULT]\n");
    ASSERT_TRUE(OpenMainConfiguration());
    EXPECT_EQ(CoreSettings().utcTimeOffset, 0);
    CloseMainConfiguration();
    EXPECT_EQ(tOb_MemIniFile(path("OrvoWinZe.INI")).ReadString("DEFAULT", "UTC_TIMEOFFSET", ""), "0");
}

// Another station changes the shared main configuration while this program runs.
TEST_F(ConfigurationTest, ShutdownKeepsWhatAnotherStationChangedMeanwhile)
{
    // The file is changed on disk after opening; the close merges the session's currency into what
    // is on disk now, so the other station's ServerName survives.
    writeFile("OrvoWinZe.INI", "[DEFAULT]\nEnable_F1=1\nTABSHEETS=Aufträge:20\n[DATABASEENGINE]\nServerName=alt\n");
    ASSERT_TRUE(OpenMainConfiguration());
    writeFile("OrvoWinZe.INI", readFile("OrvoWinZe.INI").replace("ServerName=alt", "ServerName=neu"));
    MutableCoreSettings().currency = "CHF";
    CloseMainConfiguration();
    tOb_MemIniFile written(path("OrvoWinZe.INI"));
    EXPECT_EQ(written.ReadString("DATABASEENGINE", "ServerName", ""), "neu");
    EXPECT_EQ(written.ReadString("DEFAULT", "Currency", ""), "CHF");
}

} // namespace
