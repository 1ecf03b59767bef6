// Administrator rights, station lists and the functions reserved for administrators.
#include "core/Ob_CoreSettings.h"
#include "core/Ob_PasswordCheck.h"
#include "core/Ob_PasswordRequest.h"
#include "core/Ob_Rights.h"
#include "core/Ob_Trace.h"
#include "tests/fixtures/RecordingUserInterface.h"
#include "tests/fixtures/TempWorkDir.h"

#include <gtest/gtest.h>

// The rows show that a list item must match the whole station number, so "3" misses station 13 and
// "13" misses station 3. Semicolons and blanks separate items as commas do, a name matches the
// user name or the id without regard to case, "hansi" does not match "hans", and "0" lists every
// station only while zeroMeansAll is set.
TEST(Rights, AStationListNamesWholeItemsOnlyWithoutRegardToCase)
{
    struct Case { const char *list; int station; const char *user; const char *id; bool zeroMeansAll; bool listed; };
    const Case cases[] = {
        {"2,5", 5, "hans", "HANS", true, true},     {"2,5", 3, "hans", "HANS", true, false},
        {"3", 13, "", "", true, false},             {"13", 3, "", "", true, false},
        {"2; Hans", 3, "hans", "HANS", true, true}, {"2 hans", 3, "Hans", "", true, true},
        {"müller", 3, "Müller", "MLLER", true, true}, {"MLLER", 3, "Müller", "MLLER", true, true},
        {"0", 7, "", "", true, true},               {"0", 7, "", "", false, false},
        {"", 1, "hans", "HANS", true, false},       {" , ;", 1, "", "", true, false},
        {"hansi", 1, "hans", "HANS", true, false},
    };
    // The table carries no index, so the list, station and user are streamed to identify a failing
    // row.
    for (const Case &c : cases)
        EXPECT_EQ(ListNamesStation(c.list, c.station, c.user, c.id, c.zeroMeansAll), c.listed)
            << c.list << " / " << c.station << " / " << c.user;
}

TEST(Rights, AdministratorsByStationByUserOrEverybodyWithStationZero)
{
    TSecuritySettings s;
    s.adminStations = {"1", "4"};
    s.adminNames = {"CHEF"};
    // Station 4 is listed, so any user qualifies; station 14 below fails because "4" must match
    // the whole item.
    EXPECT_TRUE(IsAdministrator(s, 4, "anna", "ANNA"));
    EXPECT_FALSE(IsAdministrator(s, 14, "anna", "ANNA"));
    // Station 2 is not listed, but the lower-case user name still matches the name list entry
    // "CHEF".
    EXPECT_TRUE(IsAdministrator(s, 2, "chef", "CHEF"));
    s.adminNames = {"0"}; // only the stations know "everybody"
    EXPECT_FALSE(IsAdministrator(s, 2, "anna", "ANNA"));
    // With "0" in the station list every station counts, here station 9 for a user who is not in
    // the name list.
    s.adminStations = {"0"};
    EXPECT_TRUE(IsAdministrator(s, 9, "anna", "ANNA"));
}

TEST(Rights, TheInstalledCheckFollowsTheSecuritySettingsOfThisStation)
{
    // The work folder gets the argument STATION=4, and that number is what the installed check
    // compares with adminStations.
    TempWorkDir work({"STATION=4"});
    TSecuritySettings &s = MutableCoreSettings().security;
    // The settings are global, so they are saved here and put back at the end, so that later tests
    // see them unchanged.
    const TSecuritySettings saved = s;
    s.adminStations = {"1"};
    InstallAdminCheck();
    EXPECT_FALSE(IsAdmin());
    // The list is changed after InstallAdminCheck and IsAdmin follows it, so the check reads the
    // settings on every call rather than copying them when it is installed.
    s.adminStations = {"1", "4"};
    EXPECT_TRUE(IsAdmin());
    EXPECT_TRUE(IsStationListed("4"));
    EXPECT_FALSE(IsStationListed("14"));
    // Once the check is cleared, IsAdmin returns false even though station 4 is still listed.
    SetAdminCheck(nullptr);
    EXPECT_FALSE(IsAdmin());
    s = saved;
}

// Flags "UFA:1,0,0,0": the settings dialog is open to everybody, the print menus need an
// administrator or the administrator password; the password itself never reaches the trace.
TEST(Rights, CheckFunctionAccessAsATable)
{
    TempWorkDir work;
    RecordingUserInterface ui;
    QStringList traced;
    // The sink lambda captures nothing, so it reaches the local list through this static pointer.
    static QStringList *sink = &traced;
    SetTraceSink([](const QString &line, tTraceLevel) { sink->append(line); });
    // Every trace level is on, so any line that could carry the password reaches the list checked
    // at the end.
    SetTraceLevels("ALL");
    TSecuritySettings &s = MutableCoreSettings().security;
    const TSecuritySettings saved = s;
    s.functionAccess = ParseFunctionAccess("UFA:1,0,0,0");
    s.adminPassword = "Geheim-17";

    // Each row gives the function, the testOnly switch, the result of the installed admin check,
    // the prompt's answer (nullptr for none), the expected result and the expected number of
    // prompts.
    struct Case { int function; bool testOnly; bool admin; const char *answer; bool allowed; int prompts; };
    const Case cases[] = {
        {FUNC_SETUP, true, false, nullptr, true, 0},          {FUNC_SETUP, false, false, nullptr, true, 0},
        {FUNC_PRINTMENUS, true, true, nullptr, false, 0},     {FUNC_PRINTMENUS, false, true, nullptr, true, 0},
        {FUNC_PRINTMENUS, false, false, "geheim-17", true, 1}, {FUNC_PRINTMENUS, false, false, "falsch", false, 2},
        {FUNC_PRINTMENUS, false, false, "", false, 1},        {9, false, false, "Geheim-17", true, 1},
    };
    for (const Case &c : cases) {
        // The lambda holds a reference to the loop element, which stays alive through the call to
        // CheckFunctionAccess.
        SetAdminCheck([&c] { return c.admin; });
        int prompts = 0;
        // A wrong entry is asked again: the second answer cancels.
        SetPasswordPromptAnswer([&](QString &entry) {
            ++prompts;
            entry = c.answer ? QString::fromUtf8(c.answer) : QString();
            // The prompt confirms only on its first call and only with a non-empty answer. An
            // empty answer therefore cancels at once, with one prompt, and "geheim-17" is accepted
            // for "Geheim-17", which shows that the comparison ignores case.
            return prompts == 1 && c.answer && *c.answer;
        });
        EXPECT_EQ(CheckFunctionAccess(c.function, c.testOnly), c.allowed) << c.function << " " << c.answer;
        EXPECT_EQ(prompts, c.prompts) << c.function << " " << c.answer;
    }
    SetPasswordPromptAnswer(nullptr);

    // Without an answer the prompt goes to the user-interface service, which cancels.
    SetAdminCheck(nullptr);
    // With no admin check and no prompt answer installed, the request reaches the recording user
    // interface, which records the dialog title checked next.
    EXPECT_FALSE(CheckFunctionAccess(FUNC_PRINTMENUS));
    EXPECT_EQ(ui.dialogs, QStringList({"Passworteingabe"}));
    // The search ignores case, so the lower-case spelling used in one row is caught as well.
    EXPECT_TRUE(traced.filter("Geheim-17", Qt::CaseInsensitive).isEmpty()) << traced.join('\n').toStdString();
    SetTraceSink(nullptr);
    s = saved;
}
