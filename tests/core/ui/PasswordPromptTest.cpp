/*
 * Tests of the password check and its prompt. CheckPassword compares an entry with an expected
 * password and with a global master password. PasswordPrompt gets its entries from an answer hook
 * and reports a wrong entry through the installed user interface. In a batch run, the console
 * interface cancels prompts and lists and writes their captions to standard error. The master
 * password, the superuser flag, the prompt hook and the user interface are process-wide, so each
 * test resets what it set before it ends.
 */
#include "core/Ob_CoreSettings.h"
#include "core/Ob_IniFiles.h"
#include "core/Ob_PasswordCheck.h"
#include "core/Ob_SettingCodec.h"
#include "core/ui/Ob_PasswordPrompt.h"
#include "core/ui/Ob_PickList.h"
#include "tests/fixtures/RecordingUserInterface.h"
#include "tests/fixtures/TempWorkDir.h"

#include <QTemporaryFile>
#include <cstdio>
#include <deque>
#include <unistd.h>
#include <gtest/gtest.h>

TEST(PasswordPrompt, ExpectedPasswordIgnoresCaseMasterPasswordAlsoOpens)
{
    // The master password stays set until the empty setting at the end of this test, so every case
    // below runs with it active.
    SetMasterPassword("Zelmar2Tee9");
    struct Case { const char *entry; bool accepted; bool master; };
    const Case cases[] = {
        {"geheim", true, false}, {"GEHEIM", true, false}, {"Zelmar2Tee9", true, true},
        {"zelmar2tee9", false, false}, // the master password's encoded form is compared exactly
        {"falsch", false, false},      {"", false, false},
    };
    // Each entry is checked against the expected password "Geheim": both spellings of it pass as
    // ordinary entries, only the exact master password reports master, and the lowercased master
    // password fails.
    for (const Case &c : cases) {
        const TPasswordVerdict v = CheckPassword(c.entry, "Geheim");
        // Streaming the entry names the failing case in the test output.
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
    // The fresh file has no MASTERPW key, yet a master password is returned, and the next lines
    // find it stored in encoded form, so reading a missing key fills it in.
    EXPECT_EQ(ReadMasterPassword(ini), "Zelmar2Tee9");
    const QString stored = ini.ReadString("SECURITY", "MASTERPW", QString());
    EXPECT_NE(stored, "Zelmar2Tee9");
    EXPECT_EQ(DecodeSetting(stored), "Zelmar2Tee9");
    // An explicitly empty value is kept and not replaced by the default, so an empty key switches
    // the master password off in a file.
    ini.WriteString("SECURITY", "MASTERPW", "");
    EXPECT_EQ(ReadMasterPassword(ini), "");
}

TEST(PasswordPrompt, WrongEntryShowsMessageAndAsksAgainCancelEnds)
{
    TempWorkDir work;
    RecordingUserInterface ui;
    SetMasterPassword("Zelmar2Tee9");
    MutableCoreSettings().security.superUser = false;
    // The hook pops one scripted answer per call: the wrong entry makes the prompt show message
    // 10010 and ask again, and the master password is then accepted.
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
    // Opening with the master password starts a superuser session; the next prompt, answered with
    // the ordinary password, ends it again.
    EXPECT_TRUE(SuperUserSession());

    answers = {{true, "geheim"}};
    EXPECT_TRUE(PasswordPrompt(nullptr, "geheim", 0, "x"));
    EXPECT_FALSE(SuperUserSession());

    answers = {{false, "geheim"}};
    EXPECT_FALSE(PasswordPrompt(nullptr, "geheim", 0, "x")); // Cancel never accepts
    // Clearing the hook and the master password keeps them from reaching later tests.
    SetPasswordPromptAnswer(nullptr);
    SetMasterPassword(QString());
}

namespace {

// What the code under test writes to standard error.
class StandardErrorCapture
{
public:
    // Flushes stderr before swapping so text buffered earlier still goes to the real stream, then
    // keeps a duplicate of descriptor 2 and points 2 at the temporary file.
    StandardErrorCapture()
    {
        file_.open();
        std::fflush(stderr);
        saved_ = ::dup(2);
        ::dup2(file_.handle(), 2);
    }
    ~StandardErrorCapture() { restore(); }
    QString text()
    {
        // Restoring first flushes everything written during the capture into the file before it is
        // read from the start.
        restore();
        file_.seek(0);
        return QString::fromLocal8Bit(file_.readAll());
    }

private:
    void restore()
    {
        // saved_ is -1 once restored, so the body runs only once, whether text() or the destructor
        // gets there first.
        if (saved_ < 0)
            return;
        std::fflush(stderr);
        ::dup2(saved_, 2);
        ::close(saved_);
        saved_ = -1;
    }
    QTemporaryFile file_;
    // -1 means nothing is redirected.
    int saved_ = -1;
};

} // namespace

// Batch mode installs the console service: a prompt or a list met by a command is cancelled at
// once and named on standard error, and the run goes on.
TEST(PasswordPrompt, ABatchRunMeetingAPromptOrAListGoesOnWithCancel)
{
    TempWorkDir work;
    TConsoleUserInterface batch;
    // The capture is created after the console service is installed and read before it is removed,
    // so it covers exactly the two calls.
    SetUserInterface(&batch);
    StandardErrorCapture err;
    EXPECT_FALSE(PasswordPrompt(nullptr, "geheim", 0, "Administrator Passwort:", "Passworteingabe"));
    QStringList items{"Tee", "Kaffee"};
    // -1 is what a cancelled pick returns.
    EXPECT_EQ(PickFromList(nullptr, items, 0, true, "Sorte wählen"), -1);
    const QString written = err.text();
    SetUserInterface(nullptr);
    // The prompt is named by its caption argument, not by its prompt text.
    EXPECT_TRUE(written.contains("[DIALOG 0] Passworteingabe\n")) << written.toStdString();
    EXPECT_TRUE(written.contains("[DIALOG 0] Sorte wählen\n")) << written.toStdString();
}
