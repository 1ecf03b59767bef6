/*
 * Tests for the ini-variable layer. Typed variables (tNumber, tInteger, tdouble, tASCII, tBoolean)
 * attach to a tIniVarFile, which reads their text from a main ini file and, when station support
 * is on, from a station file. Values are written back by SaveIniVars or when a variable is
 * destroyed. As these tests use it, a variable's constructor takes the owner file, then three
 * flags: station-specific, load at once, and save without being asked. After those come the
 * separator, the default text, the key, the section and, for numbers, the decimal places. Each
 * test works in the fixture's folder, and mainText rereads the file from disk.
 */
#include "ConfigTestSupport.h"

#include "core/Ob_IniFiles.h"
#include "core/Ob_iniVars.h"

namespace {

class IniVarsTest : public WorkFolderTest
{
protected:
    // Opens a fresh memory ini file on each call, so the result shows what a save really put on
    // disk rather than any cached state; a missing key gives an empty string.
    QString mainText(const QString &section, const QString &key)
    {
        return tOb_MemIniFile(path("vars.ini")).ReadString(section, key, QString());
    }
};

TEST_F(IniVarsTest, ItemsAreParsedFormattedAndWrittenBackAsDefaults)
{
    tIniVarFile file(path("vars.ini"), 10, false, true);
    // With one decimal place, "1,5" is read with a decimal comma as 1.5 and " 2.26 " is trimmed
    // and rounded to 2.3. "x" cannot be read and becomes 0.0, so the list keeps three items.
    tNumber number(&file, false, true, false, "|", "1,5| 2.26 |x", "N", "S", 1);
    // An empty separator falls back to commas; the empty piece between ",," is dropped, so the
    // list holds three items (see Count below).
    tInteger integer(&file, false, true, false, "", "1, 2,,3", "I", "S");
    tdouble real(&file, false, true, false, "", "0.1", "D", "S");
    tASCII text(&file, false, true, false, "", "a|b|c", "T", "S");

    EXPECT_EQ(number.GetCommaText(), "1.5|2.3|0.0"); // decimal comma, rounding, unreadable piece
    // Item 0 is 1.5 and comes back as 2, so the integer view does not truncate.
    EXPECT_EQ(number.AsInteger(0), 2);
    EXPECT_DOUBLE_EQ(number.AsFloat(1), 2.3);
    EXPECT_FALSE(number.AsBool(2));
    EXPECT_EQ(integer.GetCommaText(), "1,2,3");
    EXPECT_DOUBLE_EQ(real.Value(), 0.1);
    EXPECT_EQ(real.GetCommaText(), "0.1");

    // Outside the list: neutral values; writing needs growth.
    EXPECT_EQ(integer.AsInteger(7), 0);
    EXPECT_EQ(number.AsText(7), "");
    EXPECT_EQ(text.AsText(7), "");
    // Index 4 lies beyond the three items, so plain SetInteger refuses. With growth allowed, the
    // gap at index 3 is filled with 0, giving "1,2,3,0,9".
    EXPECT_FALSE(integer.SetInteger(4, 9));
    EXPECT_EQ(integer.Count(), 3);
    EXPECT_TRUE(integer.SetInteger(4, 9, true));
    EXPECT_EQ(integer.GetCommaText(), "1,2,3,0,9");

    // An empty text item keeps its position.
    text.SetText(1, "");
    // Unlike the dropped empty integer piece, an empty text item is written as a single blank so
    // both separators survive and "c" stays at index 2 after a reread.
    EXPECT_EQ(text.GetCommaText(), "a| |c");
    text.SetCommaText(text.GetCommaText());
    EXPECT_EQ(text.AsText(2), "c");

    // Defaults reach the main file as written.
    file.SaveIniVars();
    // The file holds the default text exactly as passed to the constructor, not the formatted
    // "1.5|2.3|0.0".
    EXPECT_EQ(mainText("S", "N"), "1,5| 2.26 |x");
    EXPECT_EQ(mainText("S", "I"), "1, 2,,3");
}

TEST_F(IniVarsTest, AValueMarksTheVariableChangedOnlyWhenItDiffersAfterRounding)
{
    tIniVarFile file(path("vars.ini"), 10, false, true);
    // Two decimal places: the default "1" is shown as "1.00", and later values are compared after
    // rounding to two places.
    tNumber price(&file, false, true, true, "", "1", "Price", "S", 2);
    tBoolean flag(&file, false, true, true, "", "0", "Flag", "S");
    EXPECT_EQ(price.GetCommaText(), "1.00");
    // 1.001 rounds to 1.00, the same as the current value, so the variable stays unchanged; 1.01
    // differs and marks it.
    price.SetFloat(0, 1.001);
    EXPECT_FALSE(price.Changed());
    price.SetFloat(0, 1.01);
    EXPECT_TRUE(price.Changed());
    flag.SetValue(false);
    EXPECT_FALSE(flag.Changed());
    flag.SetValue(true);
    EXPECT_TRUE(flag.Changed());
    // " 1 " sets the flag; after clearing the mark, "1" yields the same value, so it is not marked
    // again.
    flag.SetCommaText(" 1 ");
    flag.SetChanged(false);
    flag.SetCommaText("1");
    EXPECT_FALSE(flag.Changed());
}

TEST_F(IniVarsTest, StationSpecificVariablesPreferANonEmptyStationValue)
{
    writeFile("vars.ini", "[S]\nA=main\nB=main\n");
    writeFile("vars_3.ini", "[S]\nA=station\nB=\n");
    {
        // The third argument turns on station files; the station file name is the main name with
        // the "_3" suffix that the fixture's station number gives.
        tIniVarFile file(path("vars.ini"), 10, true, true);
        tASCII a(&file, true, true, false, "", "", "A", "S");
        tASCII b(&file, true, true, false, "", "", "B", "S");
        tASCII plain(&file, false, true, false, "", "", "A", "S");
        EXPECT_EQ(a.Value(), "station");
        // The station file has B present but empty, so the non-empty main value is used instead.
        EXPECT_EQ(b.Value(), "main"); // empty station value
        EXPECT_EQ(plain.Value(), "main");

        a.SetText(0, "new");
        // Only A is station-specific and changed, so the save goes to the station file and the
        // main file keeps "main".
        file.SaveIniVars("S");
    }
    EXPECT_EQ(mainText("S", "A"), "main");
    EXPECT_EQ(tOb_MemIniFile(path("vars_3.ini")).ReadString("S", "A", ""), "new");

    // Without station support, a variable created as station-specific reports false and reads the
    // main file.
    tIniVarFile withoutStation(path("vars.ini"), 10, false, true);
    tASCII a(&withoutStation, true, true, false, "", "", "A", "S");
    EXPECT_FALSE(a.StationSpecific());
    EXPECT_EQ(a.Value(), "main");
}

TEST_F(IniVarsTest, SavingWritesVariablesThatSaveOnDestroyOrWhoseSectionIsAsked)
{
    tIniVarFile file(path("vars.ini"), 10, false, true);
    // Kept has the save-without-asking flag, so a plain SaveIniVars writes it; Asked lacks it and
    // waits until its section is named.
    tInteger kept(&file, false, true, true, "", "1", "Kept", "S");
    tInteger asked(&file, false, true, false, "", "1", "Asked", "T");
    kept.SetValue(2);
    asked.SetValue(2);
    file.SaveIniVars();
    EXPECT_EQ(mainText("S", "Kept"), "2");
    EXPECT_EQ(mainText("T", "Asked"), "1");
    // The section list is comma-separated and compared ignoring case: "t" reaches section T, and
    // the unknown X is skipped.
    file.SaveIniVars("X,t");
    EXPECT_EQ(mainText("T", "Asked"), "2");

    // The last argument false keeps the file from being written at all; the test checks that the
    // file is not even created.
    tIniVarFile readOnly(path("other.ini"), 10, false, false);
    tInteger never(&readOnly, false, true, true, "", "1", "N", "S");
    never.SetValue(5);
    readOnly.SaveIniVars();
    EXPECT_FALSE(QFile::exists(path("other.ini")));
}

TEST_F(IniVarsTest, LoadingRulesAndMisuse)
{
    writeFile("vars.ini", "[S]\nLate=5\nEarly=6\n");
    tIniVarFile file(path("vars.ini"), 10, false, true);
    // Created without autoload, the variable keeps its default until LoadIniVars reads the file.
    tInteger early(&file, false, false, false, "", "1", "Early", "S");
    EXPECT_EQ(early.Value(), 1); // waits for LoadIniVars
    EXPECT_TRUE(file.LoadIniVars());
    EXPECT_EQ(early.Value(), 6);

    // Created after LoadIniVars without autoload, this variable would never be loaded. It still
    // registers (Count is 2) and leaves one trace line.
    tInteger late(&file, false, false, false, "", "1", "Late", "S");
    EXPECT_EQ(late.Value(), 1); // would never be loaded: keeps its default
    EXPECT_EQ(file.Count(), 2);
    ASSERT_EQ(CapturedTrace().size(), 1);
    EXPECT_TRUE(CapturedTrace().first().contains("ITEM= Late Create ohne Autoload, nach LoadIniVars"));

    try {
        // An empty key throws std::out_of_range from the constructor, and the variable is not
        // added to the file.
        tInteger nameless(&file, false, true, false, "", "1", "", "S");
        FAIL() << "a variable without key was created";
    } catch (const std::out_of_range &error) {
        EXPECT_STREQ(error.what(), "Section=S, der Name der INI-Variablen ist nicht gesetzt");
    }
    EXPECT_EQ(file.Count(), 2);
}

TEST_F(IniVarsTest, ReassignDeleteAndLifetimes)
{
    writeFile("vars.ini", "[S]\nA=1\nB=2\n");
    auto file = std::make_unique<tIniVarFile>(path("vars.ini"), 10, false, true);
    tInteger var(file.get(), false, true, false, "", "0", "A", "S");
    var.SetValue(10);
    // The unsaved 10 is written to A before the variable switches to key B and loads its value 2.
    var.Reassign("S", "B"); // the pending change goes to A first
    EXPECT_EQ(var.Value(), 2);
    EXPECT_EQ(file->MainFile()->ReadString("S", "A", ""), "10");

    // DeleteKey removes B from the main file and empties the variable's list.
    var.DeleteKey();
    EXPECT_EQ(var.Count(), 0);
    EXPECT_FALSE(file->MainFile()->ValueExists("S", "B"));

    {
        // Save-on-destroy writes 3 when the scope ends, and the destructor unregisters the
        // variable, so the count drops back to 1.
        tInteger shortLived(file.get(), false, true, true, "", "0", "C", "S");
        shortLived.SetValue(3);
    }
    EXPECT_EQ(file->MainFile()->ReadString("S", "C", ""), "3");
    EXPECT_EQ(file->Count(), 1);

    logEverything();
    FreeIniVars(); // the process-wide file; this one is still alive
    // The log file name carries the fixture's station number 3; the orphan count is 1 because this
    // test's file is still alive.
    EXPECT_TRUE(readFile("Debug/OrvoWinZe_3.LOG").contains("Orphan VarInifiles #: 1"));

    // Once its file is freed, the variable has no owner and keeps working in memory only, so the
    // value 4 never reaches disk.
    file.reset(); // freed before its variable, which keeps its value
    EXPECT_EQ(var.Owner(), nullptr);
    var.SetValue(4);
    EXPECT_EQ(var.Value(), 4);
    EXPECT_EQ(mainText("S", "C"), "3");
}

} // namespace
