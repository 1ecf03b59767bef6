// What the settings dialog writes: the configuration editor's rules (no secret shown, only the
// changed values written, comments kept), the security values and the language switch.
#include "ConfigTestSupport.h"
#include "core/Ob_IniFiles.h"
#include "core/Ob_IniSectionEdit.h"
#include "core/Ob_Language.h"
#include "core/Ob_SecuritySettings.h"
#include "core/Ob_SettingCodec.h"

namespace {

class SettingsEdit : public WorkFolderTest
{
};

// Collects the row keys in order, so expectations can compare names alone.
QStringList keysOf(const QList<TIniRow> &rows)
{
    QStringList keys;
    for (const TIniRow &row : rows)
        keys << row.key;
    return keys;
}

} // namespace

TEST_F(SettingsEdit, TheEditorNeverShowsASecret)
{
    // SECURITY and CODEKEYS are kept out of the editor entirely, while DATABASE, DATABASEENGINE,
    // EMailSettings and WEBLogin lose only their password-like keys. Security2 is there to show
    // that exclusion compares the whole section name.
    writeFile("OrvoWinZe.INI", "[SECURITY]\nADMINPW=0A1B\n[CODEKEYS]\nDBU=Ab1Cd\n[DATABASE]\nDBU=11\nDBP=22\nTPW=33\n"
                               "AliasName=OrvoWin\n[DATABASEENGINE]\nBlowFish=44\nServerName=zelmar\n"
                               "[EMailSettings]\nSendAccount=tee\nSendPassword=55\n[WEBLogin]\nPassword=66\n"
                               "[debug]\nTRACEFRAME=1\n[Security2]\nx=1\n");
    tOb_MemIniFile ini(path("OrvoWinZe.INI"));
    // The list comes back sorted without regard to case, so debug sorts between DATABASEENGINE and
    // EMailSettings, and Security2 stays because it is not exactly SECURITY.
    EXPECT_EQ(EditableSections(ini, "*", "SECURITY"),
              QStringList({"DATABASE", "DATABASEENGINE", "debug", "EMailSettings", "Security2", "WEBLogin"}));
    EXPECT_EQ(EditableSections(ini, "", ""), EditableSections(ini, "*", "")); // the secret ones never
    EXPECT_EQ(keysOf(ReadEditableRows(ini, "DATABASE")), QStringList({"AliasName"}));
    EXPECT_EQ(keysOf(ReadEditableRows(ini, "DATABASEENGINE")), QStringList({"ServerName"}));
    EXPECT_EQ(keysOf(ReadEditableRows(ini, "EMailSettings")), QStringList({"SendAccount"}));
    // WEBLogin holds only its password key, so nothing in it is left to edit.
    EXPECT_TRUE(ReadEditableRows(ini, "WEBLogin").isEmpty());
    EXPECT_TRUE(ReadEditableRows(ini, "security").isEmpty());

    // Neither can a row written back reach one.
    const QStringList written = WriteChangedRows(ini, "DATABASE", {{"DBP", "geknackt"}, {"AliasName", "Neu"}});
    // Only AliasName is reported as written; the DBP row is dropped without error and the stored
    // 22 stays.
    EXPECT_EQ(written, QStringList({"AliasName"}));
    EXPECT_EQ(ini.ReadString("DATABASE", "DBP", ""), "22");
}

TEST_F(SettingsEdit, OnlyChangedValuesAreWrittenAndCommentsStay)
{
    // Two values carry trailing "; ..." comments after padding, and a comment line sits among the
    // keys; all of these must survive a write.
    writeFile("OrvoWinZe.INI", "[DATABASEENGINE]\n"
                               "Port=5432        ; Standard des Servers\n"
                               "ServerName=zelmar ; Hauptserver\n"
                               "; eine Notiz\n"
                               "ServerList=\n");
    tOb_MemIniFile ini(path("OrvoWinZe.INI"));
    QList<TIniRow> rows = ReadEditableRows(ini, "DATABASEENGINE");
    ASSERT_EQ(keysOf(rows), QStringList({"Port", "ServerName", "ServerList"}));
    EXPECT_EQ(rows.at(0).value, "5432"); // the editor shows the value, not the comment
    // The new value brings its own comment, yet the expected file line keeps the padding and the
    // comment already there, and only the part before ';' replaces the value.
    rows[0].value = "5433 ; vom Benutzer";
    // The surrounding blanks are trimmed before writing, so the file gets "ServerList=a@b:1".
    rows[2].value = "  a@b:1  ";
    // ServerName is unchanged, so it is neither written nor reported; the result lists changed
    // keys in row order.
    EXPECT_EQ(WriteChangedRows(ini, "DATABASEENGINE", rows), QStringList({"Port", "ServerList"}));
    // The checks below read the file from disk, so UpdateFile must succeed first.
    ASSERT_TRUE(ini.UpdateFile());
    const QString text = QString::fromLatin1(readFile("OrvoWinZe.INI"));
    EXPECT_TRUE(text.contains("Port=5433        ; Standard des Servers")) << text.toStdString();
    EXPECT_TRUE(text.contains("ServerName=zelmar ; Hauptserver"));
    EXPECT_TRUE(text.contains("; eine Notiz"));
    EXPECT_TRUE(text.contains("ServerList=a@b:1"));
}

TEST_F(SettingsEdit, SecurityValuesAreWrittenEncodedWithAllFiveFunctionFlags)
{
    writeFile("OrvoWinZe.INI", "");
    tOb_MemIniFile ini(path("OrvoWinZe.INI"));
    // The flags are stored encoded, as "UFA:" followed by five comma-separated digits; the fifth
    // one is checked next.
    ini.WriteString("SECURITY", "UFA", EncodeSetting("UFA:0,1,0,0,1"));
    TSecuritySettings s = ReadSecuritySettings(ini);
    EXPECT_TRUE(s.functionAccess[4]);
    // Only the first flag changes, so the encoded string written back differs from the one read
    // only in that digit.
    s.functionAccess[0] = true;
    s.adminPassword = "Neu-9";
    s.adminNames = {"HANS", "vreni"};
    s.adminStations = {"1", "3"};
    s.superUser = true;
    WriteSecuritySettings(ini, s);
    EXPECT_EQ(DecodeSetting(ini.ReadString("SECURITY", "UFA", "")), "UFA:1,1,0,0,1");
    EXPECT_NE(ini.ReadString("SECURITY", "ADMINPW", ""), "Neu-9"); // never in the clear
    // Reading back decodes the password and keeps the order and case of both lists, so "vreni"
    // stays in lower case.
    const TSecuritySettings back = ReadSecuritySettings(ini);
    EXPECT_EQ(back.adminPassword, "Neu-9");
    EXPECT_EQ(back.adminNames, QStringList({"HANS", "vreni"}));
    EXPECT_EQ(back.adminStations, QStringList({"1", "3"}));
    EXPECT_TRUE(back.superUser);
    EXPECT_EQ(back.functionAccess, s.functionAccess);

    // The transport password and BlowFish are written by their own function and come back through
    // ReadDatabaseCredentials.
    WriteConnectionSecrets(ini, "Trans-1", "Fisch-2");
    const TDatabaseCredentials credentials = ReadDatabaseCredentials(ini);
    EXPECT_EQ(credentials.transportPassword, "Trans-1");
    EXPECT_EQ(credentials.blowFish, "Fisch-2");
}

TEST_F(SettingsEdit, TheLanguageSwitchCopiesTheTextsIntoTheWorkFolder)
{
    writeFile("OrvoWinZe.INI", "");
    // The work folder's text file holds the German words and the _English file the English ones;
    // the switch copies one over the other.
    writeFile("OrvoWinZe.ASC", "1181 Deutsch,Englisch\n");
    writeFile("OrvoWinZe_English.ASC", "1181 German,English\n");
    tOb_MemIniFile ini(path("OrvoWinZe.INI"));
    // The 1181 line has only two words, so index 3 finds none and not even Language is written.
    EXPECT_FALSE(ApplyLanguage(ini, 3)); // no language word: nothing changes
    EXPECT_FALSE(ini.ValueExists("DEFAULT", "Language"));

    // Index 2 selects English: the resource strings, the language number and the FastReport
    // resource file are set, and the English text file replaces OrvoWinZe.ASC.
    ASSERT_TRUE(ApplyLanguage(ini, 2));
    EXPECT_EQ(ini.ReadString("DEFAULT", "RESOURESTRINGS", ""), "English.RS");
    EXPECT_EQ(ini.ReadInteger("DEFAULT", "Language", 0), 2);
    EXPECT_EQ(ini.ReadString("FASTREPORT", "ResourceFile", ""), "English.frc");
    EXPECT_EQ(readFile("OrvoWinZe.ASC"), "1181 German,English\n");

    // Without a German text file the texts in use stay.
    ASSERT_TRUE(ApplyLanguage(ini, 1));
    // The setting names German.RS even though OrvoWinZe.ASC keeps its English content.
    EXPECT_EQ(ini.ReadString("DEFAULT", "RESOURESTRINGS", ""), "German.RS");
    EXPECT_EQ(readFile("OrvoWinZe.ASC"), "1181 German,English\n");
}
