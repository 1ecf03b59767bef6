#include "core/Ob_CoreSettings.h"
#include "core/Ob_IniFiles.h"
#include "core/Ob_PasswordCheck.h"
#include "core/Ob_SettingCodec.h"
#include "core/ui/Ob_PasswordPrompt.h"
#include "tests/fixtures/RecordingUserInterface.h"
#include "tests/fixtures/TempWorkDir.h"

#include <deque>
#include <gtest/gtest.h>

TEST(PasswordPrompt, ExpectedPasswordIgnoresCaseMasterPasswordAlsoOpens)
{
    SetMasterPassword("Zelmar2Tee9");
    struct Case { const char *entry; bool accepted; bool master; };
    const Case cases[] = {
        {"geheim", true, false}, {"GEHEIM", true, false}, {"Zelmar2Tee9", true, true},
        {"zelmar2tee9", false, false}, // the master password's encoded form is compared exactly
        {"falsch", false, false},      {"", false, false},
    };
    for (const Case &c : cases) {
        const TPasswordVerdict v = CheckPassword(c.entry, "Geheim");
        EXPECT_EQ(v.accepted, c.accepted) << c.entry;
        EXPECT_EQ(v.master, c.master) << c.entry;
    }
    SetMasterPassword(QString()); // an empty setting disables it
    EXPECT_FALSE(CheckPassword("Zelmar2Tee9", "Geheim").accepted);
}

TEST(PasswordPrompt, MasterPasswordIsAnEncodedSetting)
{
    TempWorkDir work;
    tOb_MemIniFile ini(work.filePath("x.ini"));
    EXPECT_EQ(ReadMasterPassword(ini), "Zelmar2Tee9");
    const QString stored = ini.ReadString("SECURITY", "MASTERPW", QString());
    EXPECT_NE(stored, "Zelmar2Tee9");
    EXPECT_EQ(DecodeSetting(stored), "Zelmar2Tee9");
    ini.WriteString("SECURITY", "MASTERPW", "");
    EXPECT_EQ(ReadMasterPassword(ini), "");
}

TEST(PasswordPrompt, WrongEntryShowsMessageAndAsksAgainCancelEnds)
{
    TempWorkDir work;
    RecordingUserInterface ui;
    SetMasterPassword("Zelmar2Tee9");
    MutableCoreSettings().security.superUser = false;
    std::deque<std::pair<bool, QString>> answers{{true, "falsch"}, {true, "Zelmar2Tee9"}};
    SetPasswordPromptAnswer([&](QString &entry) {
        auto [ok, text] = answers.front();
        answers.pop_front();
        entry = text;
        return ok;
    });
    EXPECT_TRUE(PasswordPrompt(nullptr, "geheim", 0, "Bitte Passwort;eingeben"));
    ASSERT_EQ(ui.requests.size(), 1);
    EXPECT_EQ(ui.requests.first().number, 10010);
    EXPECT_TRUE(SuperUserSession());

    answers = {{true, "geheim"}};
    EXPECT_TRUE(PasswordPrompt(nullptr, "geheim", 0, "x"));
    EXPECT_FALSE(SuperUserSession());

    answers = {{false, "geheim"}};
    EXPECT_FALSE(PasswordPrompt(nullptr, "geheim", 0, "x")); // Cancel never accepts
    SetPasswordPromptAnswer(nullptr);
    SetMasterPassword(QString());
}
