// Cursor, order, ranges, searches and filters on both engines.
#include "TestTables.h"
#include "platform/dataset/DbError.h"
#include "platform/dataset/GermanCollation.h"
#include "tests/fixtures/DbTestEngines.h"

using namespace orvo::db;
using namespace orvo::test;

class NavigationTest : public DbEngineTest
{
protected:
    void SetUpDatabase() override
    {
        db().createTable(KundenDef());
        kunden = std::make_unique<Table>(db(), QStringLiteral("Kunden-Liste"));
        kunden->open();
    }

    void fill(const QStringList &names)
    {
        db().beginTransaction();
        // Numbers are given in list order and padded to four digits, so the third name gets
        // "K0003" and text order of the numbers matches insertion order; all rows go in one
        // transaction.
        int n = 0;
        for (const QString &name : names)
            AddKunde(*kunden, QStringLiteral("K%1").arg(++n, 4, 10, QLatin1Char('0')), name);
        db().commit();
    }

    std::unique_ptr<Table> kunden;
};

TEST_P(NavigationTest, WalksAcrossWindowsWithRecordNumbersAndBookmarks)
{
    QStringList names;
    // The names are "Name 1" to "Name 130", whose text order differs from insertion order ("Name
    // 10" comes before "Name 2"), so the walk below is checked against the KundenNummer index
    // instead.
    for (int i = 1; i <= 130; ++i)
        names.append(QStringLiteral("Name %1").arg(i));
    fill(names);
    kunden->setIndexName(QStringLiteral("KundenNummer"));
    EXPECT_EQ(kunden->recordCount(), 130);

    int seen = 0;
    // The forward walk checks every row against its expected number; it ends with eof set and the
    // cursor on row 130.
    for (kunden->first(); !kunden->eof(); kunden->next())
        EXPECT_EQ(kunden->fieldByName("Kundennummer").asString(), QStringLiteral("K%1").arg(++seen, 4, 10, QLatin1Char('0')));
    EXPECT_EQ(seen, 130);
    EXPECT_EQ(kunden->recNo(), 130);
    // Walking back from the last row counts down the same 130 rows and leaves the cursor on row 1.
    for (kunden->last(); !kunden->bof(); kunden->prior())
        --seen;
    EXPECT_EQ(seen, 0);
    EXPECT_EQ(kunden->recNo(), 1);

    kunden->setRecNo(75);
    EXPECT_EQ(kunden->fieldByName("Kundennummer").asString(), "K0075");
    // moveBy returns the distance it moved: 75 - 60 = 15, so the cursor lands on K0015.
    EXPECT_EQ(kunden->moveBy(-60), -60);
    EXPECT_EQ(kunden->fieldByName("Kundennummer").asString(), "K0015");
    EXPECT_EQ(kunden->recNo(), 15);

    // The bookmark survives moving away and back; once its row is removed the cursor shows the
    // next row, K0016, and the bookmark is no longer valid.
    const Bookmark mark = kunden->bookmark();
    kunden->last();
    ASSERT_TRUE(kunden->bookmarkValid(mark));
    kunden->gotoBookmark(mark);
    EXPECT_EQ(kunden->recNo(), 15);
    ASSERT_TRUE(kunden->remove());
    EXPECT_EQ(kunden->fieldByName("Kundennummer").asString(), "K0016");
    EXPECT_FALSE(kunden->bookmarkValid(mark));
    EXPECT_EQ(kunden->recordCount(), 129);

    // Refresh keeps the position and sees rows added by another connection.
    Session other;
    // The second connection inserts K0000, which sorts ahead of every row. After refresh the
    // cursor stays on K0016, but its record number moves from 15 to 16, and the count goes from
    // 129 to 130.
    auto second = openSecond(other);
    second->exec(QStringLiteral("INSERT INTO \"Kunden-Liste\" (\"Kundennummer\", \"Name\") VALUES ('K0000', 'Neu')"));
    kunden->refresh();
    EXPECT_EQ(kunden->fieldByName("Kundennummer").asString(), "K0016");
    EXPECT_EQ(kunden->recNo(), 16);
    EXPECT_EQ(kunden->recordCount(), 130);
}

TEST_P(NavigationTest, GermanOrderRangesAndSearchesIgnoreCase)
{
    fill({"Zürich", "Öl", "Bär", "ober", "apfel", "Baer", "Äpfel", "Ozean"});
    kunden->setIndexName(QStringLiteral("Name"));
    // Case is ignored and ä, ö, ü sort with a, o, u rather than as "ae": "Baer" comes before "Bär"
    // because e < r, and "Öl" falls between "ober" and "Ozean". Where two names differ only in the
    // umlaut, the plain letter comes first.
    EXPECT_EQ(Column(*kunden, "Name"), (QStringList{"apfel", "Äpfel", "Baer", "Bär", "ober", "Öl", "Ozean", "Zürich"}));

    // Range bounds are compared ignoring case, and the record count follows the range.
    kunden->setRange({QStringLiteral("b")}, {QStringLiteral("BZ")});
    EXPECT_EQ(Column(*kunden, "Name"), (QStringList{"Baer", "Bär"}));
    EXPECT_EQ(kunden->recordCount(), 2);
    // Both bounds are inclusive: "Äpfel" and "Öl" are in the range, but "apfel" sorts before
    // "Äpfel" and stays out.
    kunden->setRange({QStringLiteral("äpfel")}, {QStringLiteral("ÖL")});
    EXPECT_EQ(Column(*kunden, "Name"), (QStringList{"Äpfel", "Baer", "Bär", "ober", "Öl"}));
    kunden->cancelRange();
    EXPECT_EQ(kunden->recordCount(), 8);

    EXPECT_TRUE(kunden->findKey({QStringLiteral("BÄR")}));
    EXPECT_EQ(kunden->fieldByName("Name").asString(), "Bär");
    kunden->next();
    EXPECT_EQ(kunden->fieldByName("Name").asString(), "ober");
    // findKey needs the whole key, so the prefix "Bä" finds nothing.
    EXPECT_FALSE(kunden->findKey({QStringLiteral("Bä")}));
    EXPECT_EQ(kunden->fieldByName("Name").asString(), "ober"); // a failed search does not move
    // No name starts with "p", so findNearest goes to the first name after it, "Zürich".
    kunden->findNearest({QStringLiteral("p")});
    EXPECT_EQ(kunden->fieldByName("Name").asString(), "Zürich");

    // With only the field and value given, the match ignores case, so "öL" finds "Öl".
    EXPECT_TRUE(kunden->locate("Name", {QStringLiteral("öL")}));
    EXPECT_EQ(kunden->fieldByName("Name").asString(), "Öl");
    // With both flags set, the prefix "OZ" matches "Ozean".
    EXPECT_TRUE(kunden->locate("Name", {QStringLiteral("OZ")}, true, true));
    EXPECT_EQ(kunden->fieldByName("Name").asString(), "Ozean");
    // Passing false as the third argument makes the comparison case sensitive, so "öl" misses
    // "Öl".
    EXPECT_FALSE(kunden->locate("Name", {QStringLiteral("öl")}, false));
}

// Both engines must order text exactly like CompareGerman, or paging would skip or repeat rows.
TEST_P(NavigationTest, EngineOrderMatchesTheGermanCompare)
{
    // The parts mix each vowel with its umlaut in both cases, along with ss and ß, a space and
    // digits, so the generated words contain many near-ties.
    const QStringList parts{"a", "ä", "A", "Ä", "o", "ö", "Ö", "u", "ü", "Ü", "ss", "ß", "e", "z", "Z", " ", "1", "9"};
    QStringList words;
    for (int i = 0; i < 300; ++i) {
        QString w;
        // Each word has 2 + (i*7) % 5 parts, between 2 and 6; for i = 1 that is 2 + 7 % 5 = 4. The
        // choice of parts is fixed by i and k, so every run builds the same list.
        for (int k = 0, n = 2 + (i * 7) % 5; k < n; ++k)
            w += parts[(i * 31 + k * 17 + k * k * i) % parts.size()];
        // Outer spaces are trimmed, and a word made only of spaces is replaced by "x".
        words.append(w.trimmed().isEmpty() ? QStringLiteral("x") : w.trimmed());
    }
    fill(words);
    QStringList expected = words;
    std::stable_sort(expected.begin(), expected.end(), [](const QString &a, const QString &b) { return CompareGerman(a, b) < 0; });
    kunden->setIndexName(QStringLiteral("Name"));
    const QStringList actual = Column(*kunden, "Name");
    ASSERT_EQ(actual.size(), expected.size());
    // Rows are compared with CompareGerman rather than with ==, because words that differ only in
    // case compare equal and may come back in either order.
    for (int i = 0; i < actual.size(); ++i)
        EXPECT_EQ(CompareGerman(actual[i], expected[i]), 0) << i << ": " << actual[i].toStdString() << " / " << expected[i].toStdString();
    // Paging backwards meets every row once.
    QStringList backwards;
    // Prepending during the backward walk must rebuild exactly the forward list.
    for (kunden->last(); !kunden->bof(); kunden->prior())
        backwards.prepend(kunden->fieldByName("Name").asString());
    EXPECT_EQ(backwards, actual);

    // Keys that differ only in case are one key; "ß" and "ss" stay two, on both engines.
    AddKunde(*kunden, "STRASSE", "a");
    // The unique key ignores case, so "strasse" collides with "STRASSE". cancel discards the
    // record that was being inserted, and "Straße" is then accepted because ß and ss are different
    // keys.
    EXPECT_THROW(AddKunde(*kunden, "strasse", "b"), DbError);
    kunden->cancel();
    EXPECT_NO_THROW(AddKunde(*kunden, "Straße", "c"));
}

TEST_P(NavigationTest, KeySearchOnTwoFields)
{
    db().beginTransaction();
    AddKunde(*kunden, "K1", "Müller", "Bern");
    AddKunde(*kunden, "K2", "Müller", "Zürich");
    AddKunde(*kunden, "K3", "Meier", "Bern");
    db().commit();
    // findKey takes one value per index field, in the order of the names in this list.
    kunden->setIndexFieldNames(QStringLiteral("Name;Ort"));
    ASSERT_TRUE(kunden->findKey({QStringLiteral("MÜLLER"), QStringLiteral("zürich")}));
    EXPECT_EQ(kunden->fieldByName("Kundennummer").asString(), "K2");
    ASSERT_TRUE(kunden->locate("Name;Ort", {QStringLiteral("meier"), QStringLiteral("BERN")}));
    EXPECT_EQ(kunden->fieldByName("Kundennummer").asString(), "K3");
    // locate lands on K3, which is the first row in Name;Ort order because "Meier" sorts before
    // "Müller".
    EXPECT_EQ(kunden->recNo(), 1);
}

TEST_P(NavigationTest, FiltersWithQuotesUmlautsAndLogic)
{
    db().beginTransaction();
    AddKunde(*kunden, "K1", "O'Brien", "Genf", true, 10);
    AddKunde(*kunden, "K2", "Müller", "Bern", false, 20.5);
    AddKunde(*kunden, "K3", "MÜLLERS", "Basel", true, 30);
    AddKunde(*kunden, "K4", "Mueller", "Bern", true, 40);
    AddKunde(*kunden, "K5", "Meier", "", true, 50);
    db().commit();
    kunden->setIndexName("KundenNummer");
    kunden->filterCaseInsensitive = true;
    // filterCaseInsensitive is set before filtering is switched on, so every case below is matched
    // without regard to case.
    kunden->setFiltered(true);

    struct Case { const char *filter; QStringList expected; };
    // A trailing * matches a prefix, and "mü" does not match "Mueller". <> negates the whole
    // prefix match. Double quotes also delimit text, and "30,0" uses a comma as the decimal
    // separator. 'k1' matches K1 because case is ignored. Under "Name < 'müller'", only Meier and
    // Mueller sort before Müller.
    const Case cases[] = {
        {"Name = 'O''Brien'", {"K1"}},
        {"Name = 'mü*'", {"K2", "K3"}},
        {"Name <> 'mü*'", {"K1", "K4", "K5"}},
        {"Name = \"müller\"", {"K2"}},
        {"Ort = 'Bern' AND NOT (Aktiv = false)", {"K4"}},
        {"(Betrag > 20 AND Betrag <= 40) OR Kundennummer = 'k1'", {"K1", "K2", "K3", "K4"}},
        {"Aktiv = true AND Betrag >= 30,0", {"K3", "K4", "K5"}},
        {"Ort = ''", {"K5"}},
        {"Name < 'müller'", {"K4", "K5"}},
    };
    for (const Case &c : cases) {
        kunden->setFilter(QString::fromUtf8(c.filter));
        EXPECT_EQ(Column(*kunden, "Kundennummer"), c.expected) << c.filter;
        // recordCount must follow the filter as well as the visible rows.
        EXPECT_EQ(kunden->recordCount(), c.expected.size()) << c.filter;
    }
    // Now case counts: 'mü*' matches nothing, and 'Mü*' matches "Müller" but not "MÜLLERS".
    kunden->filterCaseInsensitive = false;
    kunden->setFilter(QStringLiteral("Name = 'mü*'"));
    EXPECT_EQ(Column(*kunden, "Kundennummer"), QStringList());
    kunden->setFilter(QStringLiteral("Name = 'Mü*'"));
    EXPECT_EQ(Column(*kunden, "Kundennummer"), (QStringList{"K2"}));
    kunden->setFiltered(false);
    EXPECT_EQ(kunden->recordCount(), 5);
    // On an unfiltered table setFilter takes the broken text without complaint; the error only
    // comes when setFiltered(true) parses it.
    kunden->setFilter(QStringLiteral("Name = 'offen"));
    EXPECT_THROW(kunden->setFiltered(true), DbError);
}

TEST_P(NavigationTest, QueriesWithParametersWindowsAndScripts)
{
    QStringList names;
    // Odd numbers give "Ära n" and even numbers give "berg n", so the sort order has to set Ä
    // beside A and ignore case against b.
    for (int i = 1; i <= 120; ++i)
        names.append(i % 2 ? QStringLiteral("Ära %1").arg(i) : QStringLiteral("berg %1").arg(i));
    fill(names);
    // Only K0001 to K0010 get a date, which gives the dated query below its 10 rows.
    db().exec(QStringLiteral("UPDATE \"Kunden-Liste\" SET \"Datum\" = DATE'2024-03-01' WHERE \"Kundennummer\" <= 'K0010'"));

    Query q(db());
    // The statement mixes a named marker with a positional one, and paramNames reports the
    // positional one as an empty name.
    q.setSqlText(QStringLiteral("SELECT \"Kundennummer\", \"Name\", \"Datum\" FROM \"Kunden-Liste\"\n"
                                "WHERE \"Kundennummer\" > :von AND \"Name\" <> ? ORDER BY \"Name\" IGNORE CASE, \"Kundennummer\""));
    EXPECT_EQ(q.paramNames(), (QStringList{"von", ""}));
    q.setParamByName("von", QStringLiteral("K0020"));
    q.setParam(1, QStringLiteral("x"));
    q.open();
    // K0021 to K0120 pass the first condition and no name equals "x", so 100 rows come back.
    EXPECT_EQ(q.recordCount(), 100);
    EXPECT_EQ(q.fieldByName("Name").asString(), "Ära 101"); // Ä sorts as A, before b
    q.setRecNo(100);
    // The last row is the highest even number in text order among 22 to 120, which is "berg 98".
    EXPECT_EQ(q.fieldByName("Name").asString(), "berg 98");
    int n = 0;
    for (q.last(); !q.bof(); q.prior())
        ++n;
    EXPECT_EQ(n, 100);
    // The query result cannot be edited or appended to, and a refused call leaves it in Browse
    // state.
    EXPECT_THROW(q.edit(), DbError);
    EXPECT_THROW(q.insert(), DbError);
    EXPECT_EQ(q.state(), DataSetState::Browse);

    Query dated(db());
    dated.setSqlText(QStringLiteral("SELECT * FROM \"Kunden-Liste\" WHERE \"Datum\" = DATE'2024-03-01'"));
    dated.open();
    EXPECT_EQ(dated.recordCount(), 10);
    EXPECT_EQ(dated.fieldByName("Datum").asDate(), QDate(2024, 3, 1));

    Query change(db());
    change.setSqlText(QStringLiteral("UPDATE \"Kunden-Liste\" SET \"Ort\" = 'Chur' WHERE \"Kundennummer\" <= ?"));
    change.setParam(0, QStringLiteral("K0005"));
    // execSql returns the number of rows changed: K0001 to K0005 compare <= 'K0005', so 5.
    EXPECT_EQ(change.execSql(), 5);
    // The semicolons inside the string literal and the comment do not split the script. It runs as
    // two statements, which keep "a;b" intact and delete K0002, leaving 119 rows.
    change.setSqlText(QStringLiteral("UPDATE \"Kunden-Liste\" SET \"Bemerkung\" = 'a;b' WHERE \"Kundennummer\" = 'K0001';\n"
                                     "-- zweite Anweisung;\nDELETE FROM \"Kunden-Liste\" WHERE \"Kundennummer\" = 'K0002';"));
    change.execScript();
    kunden->refresh();
    EXPECT_EQ(kunden->recordCount(), 119);
    ASSERT_TRUE(kunden->locate("Kundennummer", {QStringLiteral("K0001")}));
    EXPECT_EQ(kunden->fieldByName("Bemerkung").asString(), "a;b");

    // The editable-result templates: ":field" and ":old$field" markers, bound by name.
    change.setSqlText(QStringLiteral("UPDATE \"Kunden-Liste\" SET \"Name\" = :Name WHERE (\"DatasetID\"=:old$DatasetID)"));
    change.setParamByName("Name", QStringLiteral("Geändert"));
    // Parameter names match without regard to case, so "OLD$DATASETID" binds the :old$DatasetID
    // marker to the current row, K0001.
    change.setParamByName("OLD$DATASETID", kunden->fieldByName("DatasetID").value());
    EXPECT_EQ(change.execSql(), 1);
    kunden->refresh();
    EXPECT_EQ(kunden->fieldByName("Name").asString(), "Geändert");
}

TEST_P(NavigationTest, QueryResultsAreFilteredLikeTables)
{
    db().beginTransaction();
    AddKunde(*kunden, "K1", "Müller", "Bern", true, 10);
    AddKunde(*kunden, "K2", "MÜLLERS", "Basel", false, 20);
    AddKunde(*kunden, "K3", "Meier", "Bern", true, 30);
    // K4 to K80 get an amount equal to their number, so the amount of each row can be read from
    // its number.
    for (int i = 4; i <= 80; ++i)
        AddKunde(*kunden, QStringLiteral("K%1").arg(i), QStringLiteral("Zoller %1").arg(i), "Chur", true, i);
    db().commit();

    Query q(db());
    // Betrag < 79 drops K79 and K80, which leaves 78 rows in order of amount. The filters below
    // refer to the alias Summe.
    q.setSqlText(QStringLiteral("SELECT \"Kundennummer\", \"Name\", \"Aktiv\", \"Betrag\" AS Summe FROM \"Kunden-Liste\"\n"
                                "WHERE \"Betrag\" < ? ORDER BY \"Betrag\""));
    q.setParam(0, 79);
    q.filterCaseInsensitive = true;
    q.setFilter(QStringLiteral("Name = 'mü*' OR Summe >= 70"));
    q.setFiltered(true); // applies when the query opens
    q.open();
    // "mü*" picks K1 and K2, and Summe >= 70 picks K70 to K78, which makes 11 rows.
    EXPECT_EQ(Column(q, "Kundennummer"), (QStringList{"K1", "K2", "K70", "K71", "K72", "K73", "K74", "K75", "K76", "K77", "K78"}));
    EXPECT_EQ(q.recordCount(), 11);
    q.last();
    EXPECT_EQ(q.recNo(), 11);

    // The parameters of the statement and the values of the filter stay apart.
    q.setFilter(QStringLiteral("Aktiv = false OR (Name = 'meier' AND Summe > 20,5)"));
    // Aktiv = false picks K2, and "meier" with 30 > 20,5 picks K3; the bound 79 is unaffected.
    EXPECT_EQ(Column(q, "Kundennummer"), (QStringList{"K2", "K3"}));

    // Filtering several windows deep: rows beyond the first window of the result.
    q.setFilter(QStringLiteral("Name = 'Zoller*' AND Summe > 60"));
    // The filter keeps K61 to K78, 18 rows, so row 15 is K75.
    q.setRecNo(15);
    EXPECT_EQ(q.fieldByName("Kundennummer").asString(), "K75");
    EXPECT_EQ(q.recordCount(), 18);

    // When filtering is on, setFilter parses at once and throws; the previous filter and its count
    // stay in force.
    EXPECT_THROW(q.setFilter(QStringLiteral("Name = 'offen")), DbError);
    EXPECT_EQ(q.filter(), "Name = 'Zoller*' AND Summe > 60"); // nothing lost
    EXPECT_EQ(q.recordCount(), 18);
    // An unknown field name is rejected in the same way.
    EXPECT_THROW(q.setFilter(QStringLiteral("Unbekannt = 1")), DbError);

    q.setFiltered(false);
    EXPECT_EQ(q.recordCount(), 78);
}

TEST_P(NavigationTest, TableListHidesLayerTablesAndKnowsItsObjects)
{
    db().createTable(PositionenDef());
    QStringList names = db().tableNames();
    names.sort(Qt::CaseInsensitive);
    // Only the two created tables are listed; the result is sorted because the engines may return
    // the names in any order.
    EXPECT_EQ(names, (QStringList{"Kunden-Liste", "Positionen"}));
    EXPECT_TRUE(db().dataSets().contains(kunden.get()));
    // The sequential index comes first, followed by the three declared indexes.
    EXPECT_EQ(kunden->indexNames(), (QStringList{Table::kSequentialIndex, "KundenNummer", "Name", "NameOrt"}));
    EXPECT_EQ(kunden->fieldByName("kundennummer").name(), "Kundennummer"); // declared spelling on both engines
    if (!isPostgres()) {
        EXPECT_TRUE(db().usesWal()); // a local folder
        QTemporaryDir dir;
        Session s;
        Database shared(s, Engine::Sqlite, dir.filePath("share.sqlite"));
        // With the rollback journal, SQLite reports the journal mode as "delete".
        shared.journal = Database::Journal::Rollback; // what a network share gets
        shared.open();
        EXPECT_FALSE(shared.usesWal());
        QSqlQuery mode = shared.exec("PRAGMA journal_mode");
        ASSERT_TRUE(mode.next());
        EXPECT_EQ(mode.value(0).toString(), "delete");
    }
}

ORVO_ON_BOTH_ENGINES(NavigationTest);
