// Formats of values in report texts (#N, #D, #B) and the translation of expressions.
#include "ReportTestKit.h"
#include "platform/report/Expressions.h"
#include "platform/report/ValueFormat.h"

#include <QDate>

using namespace orvo::report;
using namespace orvo::test;

namespace {

// One row of the format table: the input value, the format string with its #N, #D or #B prefix,
// and the exact text expected under the Swiss settings.
struct FormatCase
{
    QVariant value;
    // Both strings are raw UTF-8 literals, and the loop converts them with QString::fromUtf8 so
    // that texts such as "März" compare correctly.
    const char *format;
    const char *expected;
};

} // namespace

// Each case runs FormatValue with the same Swiss settings. The table covers printf-style
// specifiers (%f, %n, %m and %d with width and left alignment), picture patterns, numeric text,
// dates and times, and boolean word pairs. In the pattern "0.00;(0.00);null", the second section
// is used for -3.0, giving "(3.00)", and the third for 0.0, giving "null".
TEST(ValueFormatTest, FormatsWithSwissSeparators)
{
    const FormatSettings swiss = SwissFormats();
    // Hour 18, minute 7 and second 9 are all different, so the expected text shows which value hh,
    // nn, mm and ss each picked up.
    const QDateTime evening(QDate(2024, 3, 5), QTime(18, 7, 9));
    const FormatCase cases[] = {
        {1234.5, "#N%2.2f", "1234.50"},
        {1234.5, "#n%0.2n", "1'234.50"},
        {-1234567.891, "#N%0.2n", "-1'234'567.89"},
        {-0.004, "#N%0.2f", "0.00"},             // no minus for a zero after rounding
        {2.5, "#N%d", "3"},                      // half away from zero
        {12.5, "#N%0.2m", "12.50 CHF"},
        {7, "#N%5d", "    7"},
        {7, "#N%-5d|", "7    |"},
        {1234.5, "#N#,##0.00", "1'234.50"},
        {0.5, "#N0.0#", "0.5"},
        {-3.0, "#N0.00;(0.00);null", "(3.00)"},
        {0.0, "#N0.00;(0.00);null", "null"},
        {12.0, "#N%0.2f KHz", "12.00 KHz"},
        {"3.25", "#N%0.1f", "3.3"},              // numeric text is a number
        {"kein Wert", "#N%0.2f", "kein Wert"},
        {QDate(2024, 3, 5), "#Ddd.mm.yyyy", "05.03.2024"},
        {QDate(2024, 3, 5), "#Dd. mmmm yyyy", "5. März 2024"},
        {QDate(2024, 3, 5), "#Dddd, dd.mm.yy", "Di, 05.03.24"},
        {evening, "#Ddd.mm.yyyy hh:nn:ss", "05.03.2024 18:07:09"},
        {evening, "#Dhh:mm 'Uhr'", "18:07 Uhr"},  // "mm" after hours is minutes
        {"2024-03-05", "#Ddd.mm.yyyy", "05.03.2024"},
        {true, "#BNein,Ja", "Ja"},
        {0, "#B-,X", "-"},
        {QVariant(), "#B-,X", ""},
    };
    // The streamed format and value name the failing row, because a table loop would otherwise
    // report only the shared EXPECT expression.
    for (const FormatCase &c : cases)
        EXPECT_EQ(FormatValue(c.value, QString::fromUtf8(c.format), swiss), QString::fromUtf8(c.expected))
            << c.format << " with " << c.value.toString().toStdString();
}

// DefaultText is the text a value gets without any format. 0.1 + 0.2 must print as "0.3" rather
// than its full binary expansion 0.30000000000000004. False prints as the settings' word "Nein",
// and a null QVariant gives an empty text.
TEST(ValueFormatTest, DefaultTextsFollowTheSettings)
{
    const FormatSettings swiss = SwissFormats();
    EXPECT_EQ(DefaultText(12.5, swiss), "12.5");
    EXPECT_EQ(DefaultText(0.1 + 0.2, swiss), "0.3");
    EXPECT_EQ(DefaultText(42, swiss), "42");
    EXPECT_EQ(DefaultText(QDate(2024, 12, 24), swiss), "24.12.2024");
    EXPECT_EQ(DefaultText(QDateTime(QDate(2024, 12, 24), QTime(9, 30)), swiss), "24.12.2024 09:30");
    EXPECT_EQ(DefaultText(false, swiss), "Nein");
    EXPECT_EQ(DefaultText(QVariant(), swiss), "");
}

// The test program runs under the C and the German locale: without settings of the program
// the separators follow the locale, and explicit settings hold under both.
TEST(ValueFormatTest, SeparatorsFollowTheLocaleUnlessGiven)
{
    // Only LC_ALL is consulted. Any value not starting with "de", the C locale included, selects
    // the non-German expectations.
    const bool german = qEnvironmentVariable("LC_ALL").startsWith(QLatin1String("de"));
    // fromSystemLocale takes its separators and month names from the running locale. For example,
    // 1234.5 with %0.2n gives "1.234,50" under German and "1,234.50" under C.
    const FormatSettings system = FormatSettings::fromSystemLocale();
    EXPECT_EQ(FormatValue(1234.5, "#N%0.2n", system), german ? "1.234,50" : "1,234.50");
    EXPECT_EQ(DefaultText(2.5, system), german ? "2,5" : "2.5");
    EXPECT_EQ(FormatValue(QDate(2024, 5, 1), "#Dmmmm", system), german ? "Mai" : "May");
    // Explicit Swiss settings keep the apostrophe grouping whatever LC_ALL says.
    EXPECT_EQ(FormatValue(1234.5, "#N%0.2n", SwissFormats()), "1'234.50");
}

// One row of the translation table: the source expression, the Translation::Kind expected for it,
// and the exact JavaScript it must become.
struct TranslationCase
{
    const char *expression;
    Translation::Kind kind;
    const char *javaScript;
};

// Dotted names whose first part is a listed data set become field calls. The set name keeps the
// case it was written in, so "verkauf.Brutto" stays lowercase. "x.Page" is left alone because x is
// no data set. A lone reference gives the Field or Variable kind; anything with operators around
// it gives Script.
TEST(ExpressionTest, DataFieldsVariablesAndBuiltinsAreRewritten)
{
    ExpressionTranslator t;
    t.dataSets = {"Verkauf", "Verkauf-Artikel"};
    // isVariable selects the names that become variable calls. "Parameter" matches in any case,
    // and " Fest" only with its leading space, which the "< Fest>" row relies on. Page#, Line# and
    // TotalPages# are recognised without this callback.
    t.isVariable = [](const QString &name) { return name.compare("Parameter", Qt::CaseInsensitive) == 0 || name == " Fest"; };
    const TranslationCase cases[] = {
        {"<Verkauf.\"Brutto\">", Translation::Field, R"(__orvo.field("Verkauf","Brutto"))"},
        {"<Verkauf-Artikel.\"Menge\"> * 2", Translation::Script, R"(__orvo.field("Verkauf-Artikel","Menge") * 2)"},
        {"verkauf.Brutto", Translation::Field, R"(__orvo.field("verkauf","Brutto"))"},
        {"Verkauf-Artikel.Menge+1", Translation::Script, R"(__orvo.field("Verkauf-Artikel","Menge")+1)"},
        {"Page#", Translation::Variable, R"(__orvo.variable("Page#"))"},
        {"<TotalPages#>", Translation::Variable, R"(__orvo.variable("TotalPages#"))"},
        {"parameter + ' ' + <Line#>", Translation::Script, R"(__orvo.variable("parameter") + ' ' + __orvo.variable("Line#"))"},
        {"< Fest>", Translation::Variable, R"(__orvo.variable(" Fest"))"},
        {"'Verkauf.Brutto <Date>'", Translation::Script, "'Verkauf.Brutto <Date>'"}, // text stays text
        {"a<b && c>d", Translation::Script, "a<b && c>d"},
        {"new Date().getFullYear()", Translation::Script, "new Date().getFullYear()"},
        {"x.Page", Translation::Script, "x.Page"},
    };
    // Both the JavaScript and the kind are compared, so a field read on its own must come out as
    // Field and not as Script.
    for (const TranslationCase &c : cases) {
        const Translation out = t.translateExpression(QString::fromUtf8(c.expression));
        EXPECT_EQ(out.javaScript, QString::fromUtf8(c.javaScript)) << c.expression;
        EXPECT_EQ(out.kind, c.kind) << c.expression;
    }
}

// Aggregate calls are cut out of the expression. Each one goes to addAggregate and is replaced by
// __orvo.aggregate(n), where n is the index the callback returns.
TEST(ExpressionTest, AggregatesScriptsAndFormatsAreFound)
{
    ExpressionTranslator t;
    t.dataSets = {"Pos"};
    QList<AggregateCall> calls;
    // Returning size()-1 hands back the index of the call just stored: 0 for SUM and 1 for COUNT,
    // the numbers that appear in the rewritten text.
    t.addAggregate = [&](const AggregateCall &c) {
        calls << c;
        return int(calls.size()) - 1;
    };
    // The lowercase "count( Positionen )" with inner spaces still yields the function "COUNT" and
    // the band "Positionen", so function names are upper-cased and arguments trimmed.
    EXPECT_EQ(t.translateExpression("SUM(<Pos.\"Betrag\"> * 1.077, Positionen, 1) - count( Positionen )").javaScript,
              "__orvo.aggregate(0) - __orvo.aggregate(1)");
    ASSERT_EQ(calls.size(), 2);
    EXPECT_EQ(calls[0].function, "SUM");
    // The aggregate's argument is itself translated, so the angle-bracket field inside SUM is
    // already a __orvo.field call.
    EXPECT_EQ(calls[0].argument, R"(__orvo.field("Pos","Betrag") * 1.077)");
    EXPECT_EQ(calls[0].band, "Positionen");
    EXPECT_EQ(calls[0].flags, 1);
    EXPECT_EQ(calls[1].function, "COUNT");
    EXPECT_EQ(calls[1].band, "Positionen");

    // In scripts only the <…> forms change; strings and comments stay as written.
    EXPECT_EQ(t.translateScript("var s = 'Pos.Betrag'; // don't <Pos.\"X\">\nx = <Pos.\"Betrag\">;"),
              "var s = 'Pos.Betrag'; // don't <Pos.\"X\">\nx = __orvo.field(\"Pos\",\"Betrag\");");

    // The text splits into five parts: "Total ", the bracketed expression, " CHF ", "a[0]" and "
    // [unclosed". A format after the expression goes into format. Inner brackets stay inside their
    // expression. An unclosed "[" is kept as literal text together with the space before it.
    const QList<TextPart> parts = SplitExpressions("Total [<Pos.\"Betrag\"> #N%0.2f] CHF [a[0]] [unclosed");
    ASSERT_EQ(parts.size(), 5);
    EXPECT_EQ(parts[1].text, "<Pos.\"Betrag\">");
    EXPECT_EQ(parts[1].format, "#N%0.2f");
    EXPECT_EQ(parts[3].text, "a[0]");
    EXPECT_FALSE(parts[4].expression);
    EXPECT_EQ(parts[4].text, " [unclosed");
    EXPECT_EQ(SplitFormat("Page#").text, "Page#"); // '#' of a built-in is no format
}
