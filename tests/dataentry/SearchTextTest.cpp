// The search of the record frames: search texts read into criteria and criteria turned into SQL
// whose values are checked and quoted by the program.
#include "dataentry/Ob_SearchText.h"

#include <gtest/gtest.h>

using orvo::db::FieldKind;

namespace {

// Eight searchable fields, one for each kind the cases need; the text fields carry a nonzero third
// value, the others zero.
const QList<TSearchField> kFields{{"Name", FieldKind::Text, 40},      {"Ort", FieldKind::Text, 30},
                                  {"Umsatz", FieldKind::Currency, 0}, {"Menge", FieldKind::Integer, 0},
                                  {"Eintritt", FieldKind::Date, 0},   {"Gebucht", FieldKind::DateTime, 0},
                                  {"Aktiv", FieldKind::Boolean, 0},   {"Zeit", FieldKind::Time, 0}};

// A fixed date, time, user and station give the $ placeholders known values: $DATE -30 from 15
// March 2024 is 2024-02-14, $MONTHDAY31 is 2024-03-31, and $STATIONID-$USERID reads 3-hans,
// upper-cased to 3-HANS.
TSearchContext Context()
{
    TSearchContext c;
    c.today = QDate(2024, 3, 15);
    c.now = QTime(9, 5, 0);
    c.userId = "hans";
    c.station = 3;
    return c;
}

struct WhereCase
{
    const char *text;
    const char *where; // "" with error: refused
    bool error = false;
};

TEST(SearchText, SearchTextsBecomeConditionsWithCheckedValues)
{
    // Text criteria become upper-case prefix LIKEs with quotes doubled, ? turned into _ and a
    // trailing * dropped; for Müller, UPPER() stays around the literal. In an = criterion a ; or ~
    // splits the value into ORed terms, so the injection text yields three plain LIKEs, while with
    // ! the NOT terms are ANDed. Numbers accept a decimal comma, so 1000,50 becomes 1000.5. A
    // DateTime equal to $DATE covers the whole day. Values that do not read as their field's kind,
    // the unknown field and the trailing OR 1=1 are refused.
    const WhereCase cases[] = {
        {"Name=Mei", "UPPER(\"NAME\") LIKE 'MEI%'"},
        {"Name='Meier*'", "UPPER(\"NAME\") LIKE 'MEIER%'"},
        {"Name=O'Neil", "UPPER(\"NAME\") LIKE 'O''NEIL%'"},
        {"Name=x'); DELETE FROM Adressen; --",
         "(UPPER(\"NAME\") LIKE 'X'')%' OR UPPER(\"NAME\") LIKE 'DELETE FROM ADRESSEN%' OR UPPER(\"NAME\") LIKE '--%')"},
        {"Name=a?c", "UPPER(\"NAME\") LIKE 'A_C%'"},
        {"Name=Müller", "UPPER(\"NAME\") LIKE UPPER('Müller%')"},
        {"Name>K", "(UPPER(\"NAME\") >= 'K')"},
        // "to M" keeps every name that begins with M.
        {"Name<M", "((UPPER(\"NAME\") <= 'M') OR (UPPER(\"NAME\") LIKE 'M%'))"},
        {"Name!X", "NOT (UPPER(\"NAME\") LIKE 'X%')"},
        {"NOT (Ort=Bern)", "NOT (UPPER(\"ORT\") LIKE 'BERN%')"},
        {"Ort=Bern~Thun", "(UPPER(\"ORT\") LIKE 'BERN%' OR UPPER(\"ORT\") LIKE 'THUN%')"},
        {"Ort!Bern;Thun", "(NOT (UPPER(\"ORT\") LIKE 'BERN%') AND NOT (UPPER(\"ORT\") LIKE 'THUN%'))"},
        {"Umsatz>1000,50", "(\"Umsatz\" >= 1000.5)"},
        {"Menge=12 AND Ort=Bern", "(\"Menge\" = 12) AND UPPER(\"ORT\") LIKE 'BERN%'"},
        {"Menge=12 OR 1=1", "", true},
        {"Umsatz=1;DROP", "", true},
        {"Eintritt>$DATE -30", "(\"Eintritt\" >= DATE'2024-02-14')"},
        {"Eintritt=1.3.2024", "(\"Eintritt\" = DATE'2024-03-01')"},
        {"Eintritt<$MONTHDAY31", "(\"Eintritt\" <= DATE'2024-03-31')"},
        {"Eintritt!$YEARDAY1", "NOT (\"Eintritt\" = DATE'2024-01-01')"},
        {"Eintritt=gestern", "", true},
        {"Gebucht=$DATE", "(\"Gebucht\" >= DATE'2024-03-15' AND \"Gebucht\" < DATE'2024-03-16')"},
        {"Aktiv=true", "(\"Aktiv\" = TRUE)"},
        {"Aktiv=vielleicht", "", true},
        {"Zeit>8:30", "(\"Zeit\" >= TIME'08:30:00')"},
        {"Unbekannt=1", "", true},
        {"Ort=$STATIONID-$USERID", "UPPER(\"ORT\") LIKE '3-HANS%'"},
    };
    for (const WhereCase &c : cases) {
        const TSearchText parsed = ParseSearchText(c.text);
        QStringList errors;
        // false asks for prefix matching rather than full text; a non-empty errors list is what
        // marks a case as refused.
        const QString where = SearchWhere(kFields, parsed.criteria, false, Context(), errors);
        EXPECT_EQ(!errors.isEmpty(), c.error) << c.text << " errors: " << errors.join('|').toStdString();
        // For a refused case the WHERE text is not compared.
        if (!c.error)
            EXPECT_EQ(where, QString::fromUtf8(c.where)) << c.text;
    }
}

TEST(SearchText, FullTextAndControlTextsAndSortNames)
{
    QString error;
    const TSearchCriterion meier{"Name", TSearchOp::Equal, "mei"};
    // With full text on, the pattern gets % on both sides, so mei matches anywhere in the name and
    // not only at its start.
    EXPECT_EQ(SearchCondition(kFields[0], meier, true, Context(), error), "UPPER(\"NAME\") LIKE '%MEI%'");

    // A control's text carries its operator in front: >100 reads as From with value 100, and To is
    // written back as <M.
    const TSearchCriterion from = CriterionFromControlText("Umsatz", ">100");
    EXPECT_EQ(from.op, TSearchOp::From);
    EXPECT_EQ(from.value, "100");
    EXPECT_EQ(CriterionControlText(TSearchOp::To, "M"), "<M");
    // The trailing * that a prefix search implies anyway is dropped from the value.
    EXPECT_EQ(CriterionFromControlText("Name", "Meier*").value, "Meier");

    // The space inside $DATE -30 stays in the value, and SORT= is split off into the sort list
    // rather than read as a criterion.
    const TSearchText parsed = ParseSearchText("Eintritt>$DATE -30 SORT=Name,ort");
    ASSERT_EQ(parsed.criteria.size(), 1);
    EXPECT_EQ(parsed.criteria[0].value, "$DATE -30");
    QStringList errors;
    // Sort names are matched without regard to case and written in the field's own spelling, so
    // ort becomes "Ort".
    EXPECT_EQ(SearchOrderBy(kFields, parsed.sort, errors), "\"Name\",\"Ort\"");
    EXPECT_TRUE(errors.isEmpty());
    // A sort name must be a field: nothing of it reaches the statement.
    EXPECT_EQ(SearchOrderBy(kFields, ParseSearchText("SORT=Name;\"x\";DROP").sort, errors), "\"Name\"");
    // Both rejected names, the quoted x and DROP, are reported; errors was still empty before this
    // call.
    EXPECT_EQ(errors.size(), 2);
}

} // namespace
