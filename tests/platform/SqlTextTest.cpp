// Engine-independent text work of the dataset layer: scripts, parameters, dialect, order, DDL.
#include "platform/dataset/DbError.h"
#include "platform/dataset/FilterParser.h"
#include "platform/dataset/GermanCollation.h"
#include "platform/dataset/SqlDialect.h"
#include "platform/dataset/SqlLexer.h"
#include "tests/fixtures/QtPrinters.h"

#include <gtest/gtest.h>

using namespace orvo::db;

TEST(SqlScript, SplitsOutsideQuotesAndComments)
{
    const QString script = QStringLiteral("INSERT INTO \"a;b\" VALUES ('x;y');\n"
                                          "-- comment; still comment\n"
                                          "UPDATE t SET s = 'it''s; fine' /* ; */ WHERE id = 1;;\n"
                                          "  ;\nDELETE FROM t");
    const QStringList parts = SplitSqlScript(script);
    ASSERT_EQ(parts.size(), 3);
    EXPECT_EQ(parts[0], QStringLiteral("INSERT INTO \"a;b\" VALUES ('x;y')"));
    EXPECT_TRUE(parts[1].endsWith(QStringLiteral("UPDATE t SET s = 'it''s; fine' /* ; */ WHERE id = 1")));
    EXPECT_EQ(parts[2], QStringLiteral("DELETE FROM t"));
}

TEST(SqlScript, NamedParametersBecomePositionalButQuotedTextStays)
{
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
    EXPECT_EQ(SqlDialect(Engine::Sqlite).translate(sql),
              QStringLiteral("SELECT * FROM \"Verkauf\" WHERE \"RechDatum\" >= '2024-01-31' "
                             "AND UPPER(\"KUNDENNUMMER\") = 'A' ORDER BY \"Name\" COLLATE ORVO_DE DESC"));
    EXPECT_EQ(SqlDialect(Engine::Postgres).translate(sql),
              QStringLiteral("SELECT * FROM \"verkauf\" WHERE \"rechdatum\" >= DATE'2024-01-31' "
                             "AND UPPER(\"kundennummer\") = 'A' ORDER BY \"name\" COLLATE orvo_de DESC"));
    // Text inside string literals is never touched.
    EXPECT_EQ(SqlDialect(Engine::Postgres).translate(QStringLiteral("SELECT 'DATE''x'' \"Q\" IGNORE CASE'")),
              QStringLiteral("SELECT 'DATE''x'' \"Q\" IGNORE CASE'"));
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
    EXPECT_EQ(words, (QStringList{"-x", "10", "apfel", "Äpfel", "Baer", "Bär", "ober", "Öl", "Ozean", "Zürich"}));
    EXPECT_EQ(CompareGerman(u"MÜLLER", u"müller"), 0);
    EXPECT_NE(CompareGerman(u"Müller", u"Muller"), 0);
    EXPECT_EQ(CompareGermanUtf8("Strasse", "STRASSE"), 0);
    EXPECT_LT(CompareGermanUtf8("Strasse", "Straße"), 0);
    EXPECT_EQ(UpperSimple(u"Grüße aus Zürich"), QStringLiteral("GRÜßE AUS ZÜRICH"));
}

TEST(FilterText, ParsedIntoBoundConditions)
{
    const SqlDialect dialect(Engine::Sqlite);
    const ColumnResolver columns = [](const QString &name) -> std::optional<FilterColumn> {
        const QString n = name.toLower();
        if (n == QLatin1String("name"))
            return FilterColumn{"\"Name\"", FieldKind::Text};
        if (n == QLatin1String("aktiv"))
            return FilterColumn{"\"Aktiv\"", FieldKind::Boolean};
        if (n == QLatin1String("betrag"))
            return FilterColumn{"\"Betrag\"", FieldKind::Float};
        return std::nullopt;
    };
    const SqlCondition c = ParseFilter(QStringLiteral("(Name = 'O''Brien' OR name = 'mü*') AND NOT Aktiv = false AND Betrag >= 1,5"),
                                       columns, dialect, true);
    EXPECT_EQ(c.sql, QStringLiteral("(((((\"Name\" COLLATE ORVO_DE = ?) OR (substr(\"Name\", 1, 2) COLLATE ORVO_DE = ?))) "
                                    "AND (NOT (\"Aktiv\" = ?))) AND (\"Betrag\" >= ?))"));
    EXPECT_EQ(c.binds, (QVariantList{QStringLiteral("O'Brien"), QStringLiteral("mü"), 0, 1.5}));

    struct Bad { const char *filter; };
    for (const Bad &bad : {Bad{"Unbekannt = 1"}, Bad{"Name = 'offen"}, Bad{"(Name = 'a'"}, Bad{"Aktiv = vielleicht"},
                           Bad{"Name 'a'"}, Bad{"Betrag = abc"}}) {
        try {
            ParseFilter(QString::fromUtf8(bad.filter), columns, dialect, true);
            ADD_FAILURE() << "accepted: " << bad.filter;
        } catch (const DbError &e) {
            EXPECT_EQ(e.code(), ErrSyntax) << bad.filter;
        }
    }
}

TEST(Ddl, GeneratedForBothEngines)
{
    TableDef def;
    def.name = QStringLiteral("Verkauf-Artikel");
    def.fields = {{kDatasetId, FieldKind::AutoInc, 0, true},
                  {QStringLiteral("AuftragNummer"), FieldKind::Text, 20, true},
                  {QStringLiteral("Menge"), FieldKind::Float},
                  {QStringLiteral("Offerte"), FieldKind::Boolean}};
    def.indexes = {{QStringLiteral("AuftragNummer"), {QStringLiteral("AuftragNummer")}, false}};
    EXPECT_EQ(SqlDialect(Engine::Sqlite).createTableSql(def),
              QStringLiteral("CREATE TABLE \"Verkauf-Artikel\" (\"DatasetID\" INTEGER PRIMARY KEY AUTOINCREMENT, "
                             "\"AuftragNummer\" VARCHAR(20) NOT NULL DEFAULT '', \"Menge\" DOUBLE PRECISION, \"Offerte\" BOOLEAN)"));
    EXPECT_EQ(SqlDialect(Engine::Postgres).createTableSql(def),
              QStringLiteral("CREATE TABLE \"verkauf-artikel\" (\"datasetid\" BIGINT GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY, "
                             "\"auftragnummer\" VARCHAR(20) NOT NULL DEFAULT '', \"menge\" DOUBLE PRECISION, \"offerte\" BOOLEAN)"));
    const QString index = SqlDialect(Engine::Postgres).createIndexSql(def, def.indexes[0]);
    EXPECT_TRUE(index.startsWith(QStringLiteral("CREATE INDEX \"ix_verkauf-artikel_auftragnummer_").replace('-', '_')))
        << index.toStdString();
    EXPECT_TRUE(index.endsWith(QStringLiteral(" ON \"verkauf-artikel\" (\"auftragnummer\" COLLATE orvo_de, \"datasetid\")")));
    EXPECT_NE(PhysicalIndexName("Lager", "ArtikelNummer;AuftragNummer"), PhysicalIndexName("Lager", "ArtikelNummer_AuftragNummer"));
    EXPECT_EQ(EngineTableName(QStringLiteral("Kunden. Liste (alt)")), QStringLiteral("KundenListealt"));
}
