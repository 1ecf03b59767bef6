// Engine-independent text work of the dataset layer: scripts, parameters, dialect, order, DDL.
#include "platform/dataset/DbError.h"
#include "platform/dataset/FilterParser.h"
#include "platform/dataset/GermanCollation.h"
#include "platform/dataset/SqlDialect.h"
#include "platform/dataset/SqlLexer.h"
#include "tests/fixtures/QtPrinters.h"

#include <gtest/gtest.h>
#include <limits>

using namespace orvo::db;

TEST(SqlScript, SplitsOutsideQuotesAndComments)
{
    const QString script = QStringLiteral("INSERT INTO \"a;b\" VALUES ('x;y');\n"
                                          "-- comment; still comment\n"
                                          "UPDATE t SET s = 'it''s; fine' /* ; */ WHERE id = 1;;\n"
                                          "  ;\nDELETE FROM t");
    // Semicolons inside quoted names, strings, line comments and block comments do not split. The
    // empty statements from ";;" and "  ;" are dropped, and the final statement needs no
    // semicolon.
    const QStringList parts = SplitSqlScript(script);
    ASSERT_EQ(parts.size(), 3);
    EXPECT_EQ(parts[0], QStringLiteral("INSERT INTO \"a;b\" VALUES ('x;y')"));
    // endsWith is used because the comment line that precedes the UPDATE stays at the front of its
    // part.
    EXPECT_TRUE(parts[1].endsWith(QStringLiteral("UPDATE t SET s = 'it''s; fine' /* ; */ WHERE id = 1")));
    EXPECT_EQ(parts[2], QStringLiteral("DELETE FROM t"));
}

TEST(SqlScript, NamedParametersBecomePositionalButQuotedTextStays)
{
    // Each named marker becomes ? and its name is recorded in order, with an empty name for a
    // plain ?. The time literal, the :: cast and the quoted ':no' are left as they are.
    const PositionalSql p = ToPositionalParameters(
        QStringLiteral("UPDATE \"T\" SET \"A\" = :A, \"B\" = ? WHERE \"DatasetID\" = :old$DatasetID "
                       "AND t = TIME'12:30:00' AND x::text = ':no'"));
    EXPECT_EQ(p.names, (QStringList{"A", "", "old$DatasetID"}));
    EXPECT_EQ(p.sql, QStringLiteral("UPDATE \"T\" SET \"A\" = ?, \"B\" = ? WHERE \"DatasetID\" = ? "
                                    "AND t = TIME'12:30:00' AND x::text = ':no'"));
}

TEST(SqlDialectTest, TranslatesLiteralsIgnoreCaseAndQuotedNames)
{
    const QString sql = QStringLiteral("SELECT * FROM \"Verkauf\" WHERE \"RechDatum\" >= DATE'2024-01-31' "
                                       "AND UPPER(\"KUNDENNUMMER\") = 'A' ORDER BY \"Name\" IGNORE CASE DESC");
    // For SQLite the DATE'…' literal becomes a plain string and IGNORE CASE becomes COLLATE
    // ORVO_DE. For PostgreSQL the quoted names are lowercased, the literal is kept and the
    // collation is orvo_de.
    EXPECT_EQ(SqlDialect(Engine::Sqlite).translate(sql),
              QStringLiteral("SELECT * FROM \"Verkauf\" WHERE \"RechDatum\" >= '2024-01-31' "
                             "AND UPPER(\"KUNDENNUMMER\") = 'A' ORDER BY \"Name\" COLLATE ORVO_DE DESC"));
    EXPECT_EQ(SqlDialect(Engine::Postgres).translate(sql),
              QStringLiteral("SELECT * FROM \"verkauf\" WHERE \"rechdatum\" >= DATE'2024-01-31' "
                             "AND UPPER(\"kundennummer\") = 'A' ORDER BY \"name\" COLLATE orvo_de DESC"));
    // Text inside string literals is never touched.
    EXPECT_EQ(SqlDialect(Engine::Postgres).translate(QStringLiteral("SELECT 'DATE''x'' \"Q\" IGNORE CASE'")),
              QStringLiteral("SELECT 'DATE''x'' \"Q\" IGNORE CASE'"));
    // A DECLARE statement is rejected with ErrSyntax.
    try {
        SqlDialect(Engine::Sqlite).translate(QStringLiteral("DECLARE x INTEGER"));
        FAIL() << "DECLARE accepted";
    } catch (const DbError &e) {
        EXPECT_EQ(e.code(), ErrSyntax);
    }
}

TEST(GermanOrder, UmlautsBesideTheirLettersAndCaseIgnored)
{
    QStringList words{"Zürich", "Öl", "Bär", "ober", "apfel", "Baer", "Äpfel", "Ozean", "10", "-x"};
    std::sort(words.begin(), words.end(), [](const QString &a, const QString &b) { return CompareGerman(a, b) < 0; });
    // The punctuation and digit entries sort before the letters.
    EXPECT_EQ(words, (QStringList{"-x", "10", "apfel", "Äpfel", "Baer", "Bär", "ober", "Öl", "Ozean", "Zürich"}));
    EXPECT_EQ(CompareGerman(u"MÜLLER", u"müller"), 0);
    EXPECT_NE(CompareGerman(u"Müller", u"Muller"), 0);
    EXPECT_EQ(CompareGermanUtf8("Strasse", "STRASSE"), 0);
    // "Strasse" sorts before "Straße", so ß is not treated as ss.
    EXPECT_LT(CompareGermanUtf8("Strasse", "Straße"), 0);
    // UpperSimple leaves ß as it is instead of turning it into SS.
    EXPECT_EQ(UpperSimple(u"Grüße aus Zürich"), QStringLiteral("GRÜßE AUS ZÜRICH"));
}

namespace {

// This resolver maps field names to quoted columns and their kinds, ignoring case. An unknown name
// returns nullopt, which the tests below expect to come back as ErrSyntax.
std::optional<FilterColumn> FilterColumns(const QString &name)
{
    const QString n = name.toLower();
    if (n == QLatin1String("name"))
        return FilterColumn{"\"Name\"", FieldKind::Text};
    if (n == QLatin1String("aktiv"))
        return FilterColumn{"\"Aktiv\"", FieldKind::Boolean};
    if (n == QLatin1String("betrag"))
        return FilterColumn{"\"Betrag\"", FieldKind::Float};
    if (n == QLatin1String("zahlziel"))
        return FilterColumn{"\"Zahlziel\"", FieldKind::Integer};
    return std::nullopt;
}

// The error code of a filter text, 0 when it is accepted.
int FilterError(const QString &filter)
{
    try {
        ParseFilter(filter, FilterColumns, SqlDialect(Engine::Sqlite), true);
        return 0;
    } catch (const DbError &e) {
        return e.code();
    }
}

} // namespace

TEST(FilterText, ParsedIntoBoundConditions)
{
    const SqlDialect dialect(Engine::Sqlite);
    const SqlCondition c = ParseFilter(QStringLiteral("(Name = 'O''Brien' OR name = 'mü*') AND NOT Aktiv = false AND Betrag >= 1,5"),
                                       FilterColumns, dialect, true);
    // The prefix match 'mü*' compares the first 2 characters. false binds as 0, and "1,5" binds as
    // 1.5; the text values are passed as binds, not placed in the SQL.
    EXPECT_EQ(c.sql, QStringLiteral("((((\"Name\" COLLATE ORVO_DE = ?) OR (substr(\"Name\", 1, 2) COLLATE ORVO_DE = ?))) "
                                    "AND (NOT (\"Aktiv\" = ?)) AND (\"Betrag\" >= ?))"));
    EXPECT_EQ(c.binds, (QVariantList{QStringLiteral("O'Brien"), QStringLiteral("mü"), 0, 1.5}));

    for (const char *bad : {"Unbekannt = 1", "Name = 'offen", "(Name = 'a'", "Aktiv = vielleicht", "Name 'a'", "Betrag = abc"})
        EXPECT_EQ(FilterError(QString::fromUtf8(bad)), ErrSyntax) << bad;
}

TEST(FilterText, DeepNestingIsASyntaxErrorNotACrash)
{
    // Ten thousand nested brackets and a hundred thousand NOTs are rejected with ErrSyntax, while
    // 50 levels are accepted.
    EXPECT_EQ(FilterError(QString(10000, '(') + "Name = 'a'" + QString(10000, ')')), ErrSyntax);
    EXPECT_EQ(FilterError(QStringLiteral("NOT ").repeated(100000) + "Name = 'a'"), ErrSyntax);
    EXPECT_EQ(FilterError(QString(50, '(') + "NOT Name = 'a'" + QString(50, ')')), 0);
    // A long chain is no nesting: accepted, and built in one pass.
    EXPECT_EQ(FilterError(QStringLiteral("Zahlziel = 1 AND ").repeated(20000) + "Name = 'a'"), 0);
}

TEST(FilterText, NumbersAreNeverCutOrWrapped)
{
    const SqlDialect dialect(Engine::Sqlite);
    struct Case
    {
        const char *filter;
        QVariant bound; // invalid: a syntax error
    };
    // Integer values beyond the qint64 range are rejected, but the minimum itself is accepted.
    // Fractions are refused for the integer column unless the fraction is ",0", and the quoted
    // '12' is converted to an integer. The float column takes 1e20 and ".5" but refuses "-,5".
    const Case cases[] = {
        {"Zahlziel > 99999999999999999999", {}},
        {"Zahlziel = 9223372036854775808", {}},
        {"Zahlziel = -9223372036854775808", QVariant(qint64(std::numeric_limits<qint64>::min()))},
        {"Zahlziel = 30,9", {}},
        {"Zahlziel = 30.9", {}},
        {"Zahlziel = 30,0", QVariant(qint64(30))},
        {"Zahlziel = 1.2.3", {}},
        {"Zahlziel = '12'", QVariant(qint64(12))},
        {"Betrag = 30,9", QVariant(30.9)},
        {"Betrag < 99999999999999999999", QVariant(1e20)},
        {"Betrag = -,5", {}},
        {"Betrag = .5", QVariant(0.5)},
    };
    for (const Case &c : cases) {
        const QString filter = QString::fromUtf8(c.filter);
        if (!c.bound.isValid()) {
            EXPECT_EQ(FilterError(filter), ErrSyntax) << c.filter;
            continue;
        }
        const SqlCondition condition = ParseFilter(filter, FilterColumns, dialect, true);
        ASSERT_EQ(condition.binds.size(), 1) << c.filter;
        EXPECT_EQ(condition.binds[0], c.bound) << c.filter;
        // The type is checked as well, so 30 must bind as qint64 and not as a double.
        EXPECT_EQ(condition.binds[0].typeId(), c.bound.typeId()) << c.filter;
    }
}

TEST(Ddl, GeneratedForBothEngines)
{
    TableDef def;
    def.name = QStringLiteral("Verkauf-Artikel");
    // The text key field must become NOT NULL with an empty-string default on both engines.
    def.fields = {{kDatasetId, FieldKind::AutoInc, 0, true},
                  {QStringLiteral("AuftragNummer"), FieldKind::Text, 20, true},
                  {QStringLiteral("Menge"), FieldKind::Float},
                  {QStringLiteral("Offerte"), FieldKind::Boolean}};
    def.indexes = {{QStringLiteral("AuftragNummer"), {QStringLiteral("AuftragNummer")}, false}};
    EXPECT_EQ(SqlDialect(Engine::Sqlite).createTableSql(def),
              QStringLiteral("CREATE TABLE \"Verkauf-Artikel\" (\"DatasetID\" INTEGER PRIMARY KEY AUTOINCREMENT, "
                             "\"AuftragNummer\" VARCHAR(20) NOT NULL DEFAULT '', \"Menge\" DOUBLE PRECISION, \"Offerte\" BOOLEAN)"));
    // PostgreSQL lowercases every quoted name and uses an identity column for the key.
    EXPECT_EQ(SqlDialect(Engine::Postgres).createTableSql(def),
              QStringLiteral("CREATE TABLE \"verkauf-artikel\" (\"datasetid\" BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY, "
                             "\"auftragnummer\" VARCHAR(20) NOT NULL DEFAULT '', \"menge\" DOUBLE PRECISION, \"offerte\" BOOLEAN)"));
    const QString index = SqlDialect(Engine::Postgres).createIndexSql(def, def.indexes[0]);
    // The index name replaces '-' with '_', and DatasetID is added as the last indexed column.
    EXPECT_TRUE(index.startsWith(QStringLiteral("CREATE INDEX \"ix_verkauf-artikel_auftragnummer_").replace('-', '_')))
        << index.toStdString();
    EXPECT_TRUE(index.endsWith(QStringLiteral(" ON \"verkauf-artikel\" (\"auftragnummer\" COLLATE orvo_de, \"datasetid\")")));
    // Different field lists must give different names, even where joining the fields with '_'
    // would make them equal.
    EXPECT_NE(PhysicalIndexName("Lager", "ArtikelNummer;AuftragNummer"), PhysicalIndexName("Lager", "ArtikelNummer_AuftragNummer"));
    // Dots, spaces and brackets are removed from the table name.
    EXPECT_EQ(EngineTableName(QStringLiteral("Kunden. Liste (alt)")), QStringLiteral("KundenListealt"));
}
