/*
 * Exercises the text helpers. In separator lists, runs of separators count as one; items are
 * numbered from 1, while character positions count from 0. The other tests cover word and
 * character edits, number and boolean parsing that falls back to a given default, CP1252
 * conversion, and references to objects that resolve only while the object lives. One test swaps
 * the program's global arguments and restores them afterwards.
 */
#include "core/Ob_CodePage.h"
#include "core/Ob_Globals.h"
#include "core/Ob_ObjectRefs.h"
#include "core/Ob_Strings.h"

#include <gtest/gtest.h>
#include <cmath>
#include <memory>
#include <utility>

TEST(SeparatorLists, RunsOfSeparatorsCountAsOneAndNoItemIsEmpty)
{
    EXPECT_EQ(ItemCount(",,a,,b,", ","), 2);
    EXPECT_EQ(ItemAt(2, ",,a,,b,", ","), "b");
    // Asking for an item past the last one gives an empty string rather than an error.
    EXPECT_EQ(ItemAt(3, ",,a,,b,", ","), "");
    EXPECT_EQ(ItemCount("", ","), 0);
    // Each character of the separator string separates on its own, so ';', '|' and the blank all
    // split here.
    EXPECT_EQ(ItemCount("a; b|c", ";| "), 3);
    EXPECT_EQ(ItemPosition(2, "  ab  cd", " "), 6);
    // ItemPosition returns -1 when there is no such item.
    EXPECT_EQ(ItemPosition(3, "  ab  cd", " "), -1);
    EXPECT_EQ(ItemAsInteger(2, "x,42", -1, ","), 42);
    // Item 1 is "x", which is not a number, so the default -1 comes back.
    EXPECT_EQ(ItemAsInteger(1, "x,42", -1, ","), -1);
}

TEST(SeparatorLists, Membership)
{
    // With the last argument true a whole item must match, with false a prefix is enough ("ED" in
    // "EDIT"); case is ignored, umlauts included.
    EXPECT_TRUE(InList("<NONE>", "<none>,<ohne>", ",", true));
    EXPECT_TRUE(InList("ED", "EDIT,DELETE", ",", false));
    EXPECT_FALSE(InList("ED", "EDIT,DELETE", ",", true));
    EXPECT_TRUE(InList("müller", "MÜLLER,Meier", ",", true));
    EXPECT_TRUE(AnyInList("x;delete", "EDIT,DELETE", ",", true));
    EXPECT_FALSE(AnyInList("x;y", "EDIT,DELETE", ",", true));
}

TEST(SeparatorLists, ReplaceEachTakeFirstAndSort)
{
    // Each '#' takes the next item; the ";;" run counts as one separator, so the second '#' gets
    // "C:" rather than an empty item.
    EXPECT_EQ(ReplaceEach("Datei # nicht in #", '#', "a.txt;;C:", ";"), "Datei a.txt nicht in C:");
    // With only one item, the later marks are replaced by nothing.
    EXPECT_EQ(ReplaceEach("# und # und #", '#', "1", ";"), "1 und  und ");
    QString rest = ";;eins;zwei;drei";
    // The leading separators and the first item are removed from rest, in place.
    EXPECT_EQ(TakeFirstItem(rest, ";"), "eins");
    EXPECT_EQ(rest, "zwei;drei");
    // Items are sorted without regard to case and joined with the first separator character.
    EXPECT_EQ(SortedItems("zeta,Alpha;beta", ",;"), "Alpha,beta,zeta");
    // Quoted items keep their blanks, and doubled quotes inside them become single ones.
    EXPECT_EQ(CommaTextToList(R"("a b",c,"d ""e""")", "|"), R"(a b|c|d "e")");
}

TEST(Words, CharactersAndWords)
{
    EXPECT_EQ(RemoveChars("a-b_c", "-_"), "abc");
    EXPECT_EQ(TranslateChars("a.b,c", ".,", ";;"), "a;b;c");
    // The two character sets differ in length, so nothing is translated.
    EXPECT_EQ(TranslateChars("abc", "ab", "x"), "abc");
    EXPECT_EQ(ReplaceText("Ab ab AB", "ab", "x"), "x x x");
    EXPECT_EQ(TrimTrailing("abc \t\r\n"), "abc");
    EXPECT_EQ(StripQuotes("''abc'"), "abc");
    // Blanks are dropped and lower-case umlauts and ß are folded into two letters, while the
    // capital Ö stays.
    EXPECT_EQ(FoldUmlauts("Grüner Tee süß Öl"), "GruenerTeesuessÖl");
    EXPECT_EQ(FirstWord("  \"a b\" c d "), "\"a b\"");
    EXPECT_EQ(RestAfterFirstWord("  STATUS   a.b c"), "a.b c");
    // std::exchange keeps the real arguments so they can be restored. With true,
    // RestAfterFirstWord returns those arguments joined by blanks instead of the rest of its
    // input.
    const QStringList arguments = std::exchange(MutableIdentity().arguments, {"STATION=4", "BATCH=Tagesabschluss"});
    EXPECT_EQ(RestAfterFirstWord("  STATUS   a.b c", true), "STATION=4 BATCH=Tagesabschluss"); // the program's own
    MutableIdentity().arguments = arguments;
    EXPECT_EQ(DosToAnsi(FromCp1252(QByteArray("\x81\x84\x94\xE1\xF8"))), "üäöß°");
}

TEST(Numbers, EitherDecimalNotationInAnyLocale)
{
    struct Case { const char *text; double expected; };
    const Case cases[] = {
        {"1,5", 1.5}, {"1.5", 1.5}, {"12,", 12}, {"1 234,50", 1234.5}, {"", 0}, {" -3,25 ", -3.25},
        {"1.234,50", -99}, {"1'234", -99}, {"abc", -99}, {"1,2,3", -99},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(TextToFloat(QString::fromUtf8(c.text), -99), c.expected) << c.text;
    EXPECT_EQ(TextToInt(" 42 ", 0), 42);
    // "4.2" is not an integer, so the default 7 is returned.
    EXPECT_EQ(TextToInt("4.2", 7), 7);
    EXPECT_EQ(FloatToText(1234.5), "1234.5");
    EXPECT_EQ(HexWord(0x1f), "001F");
}

TEST(Booleans, WordsAndDefaults)
{
    struct Case { const char *text; bool defaultValue; bool expected; };
    const Case cases[] = {
        {"ja", false, false}, {"ja", true, true}, {"J", false, true}, {"wahr", false, true},
        {" on ", false, true}, {"Falsch", true, false}, {"n", true, false}, {"0", true, false},
        {"vielleicht", true, true}, {"", false, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TextToBool(c.text, c.defaultValue), c.expected) << c.text;
}

TEST(CodePage, EuroAndUmlautsRoundTrip)
{
    const QByteArray bytes("Pr\xE4mie \x80 5 \x96 gr\xFC\x6E");
    const QString text = FromCp1252(bytes);
    EXPECT_EQ(text, QString::fromUtf8("Prämie € 5 – grün"));
    EXPECT_EQ(ToCp1252(text), bytes);
    // A character with no CP1252 code becomes '?'.
    EXPECT_EQ(ToCp1252(QString::fromUtf8("日")), "?");
}

TEST(ObjectReferences, LiveObjectsOnly)
{
    auto object = std::make_unique<QObject>();
    const QString ref = ObjectRef(object.get());
    // A reference is nine characters: ':' followed by eight upper-case hex digits, and it is the
    // same on each call for the same object.
    ASSERT_EQ(ref.size(), 9);
    EXPECT_EQ(ref.at(0), ':');
    EXPECT_EQ(ref, ref.toUpper());
    EXPECT_EQ(ObjectRef(object.get()), ref);
    EXPECT_EQ(RefToObject(ref), object.get());
    EXPECT_EQ(RefToObject(ref.toLower()), object.get());

    // A reference made elsewhere, garbage, or one whose object died yields none.
    const quint32 handle = ref.mid(1).toUInt(nullptr, 16);
    EXPECT_EQ(RefToObject(QStringLiteral(":%1").arg(handle ^ 0x80000000u, 8, 16, QLatin1Char('0'))), nullptr);
    EXPECT_EQ(RefToObject("12345678"), nullptr);
    EXPECT_EQ(RefToObject(":XYZ"), nullptr);
    object.reset();
    // Once the object is destroyed, the same reference no longer resolves.
    EXPECT_EQ(RefToObject(ref), nullptr);
}
