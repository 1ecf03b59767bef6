// The demo data generator on both engines: consistent, realistic and reproducible.
#include "db/Orvo_DemoData.h"
#include "platform/dataset/Query.h"
#include "platform/dataset/Table.h"
#include "tests/fixtures/DbTestEngines.h"

#include <QRegularExpression>

using namespace orvo::db;
using namespace orvo::test;

// Runs once per engine through ORVO_ON_BOTH_ENGINES; db() is the engine test's own database, which
// the generator fills directly.
class DemoDataTest : public DbEngineTest
{
protected:
    // Runs one statement and returns the first column of the first row as an integer, so it suits
    // COUNT(*) queries; it expects the result to have at least one field and does not check for
    // none.
    qint64 scalar(const QString &sql)
    {
        Query q(db());
        q.setSqlText(sql);
        q.open();
        return q.fields().first()->asInteger();
    }
};

TEST_P(DemoDataTest, FillsAConsistentFirm)
{
    orvo::demo::DemoOptions options;
    options.orders = 60;
    // The counts the generator returns are checked against the real row counts, so a count it
    // reports but does not write fails here.
    const orvo::demo::DemoCounts counts = orvo::demo::GenerateDemoData(db(), options);
    EXPECT_EQ(counts.orders, 60);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM \"Verkauf\""), 60);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM \"Adressen\""), counts.addresses);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM \"Verkauf-Artikel\""), counts.positions);
    // Each order has at least one position, so there can never be fewer positions than orders.
    EXPECT_GE(counts.positions, counts.orders);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM \"OPListe\""), counts.openItems);
    EXPECT_GT(counts.openItems, 0);

    // Every position, status row and open item belongs to an existing order.
    for (const char *detail : {"Verkauf-Artikel", "Verkauf-Status", "OPListe"})
        EXPECT_EQ(scalar(QStringLiteral("SELECT COUNT(*) FROM \"%1\" d WHERE NOT EXISTS "
                                        "(SELECT 1 FROM \"Verkauf\" v WHERE v.\"AuftragNummer\" = d.\"AuftragNummer\")")
                             .arg(detail)),
                  0)
            << detail;
    // Every order's customer number must exist in "Adressen"; the two tables spell the column
    // differently, and both names are quoted as they stand.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM \"Verkauf\" v WHERE NOT EXISTS "
                     "(SELECT 1 FROM \"Adressen\" a WHERE a.\"Kundennummer\" = v.\"KundenNummer\")"),
              0);
    // Totals add up: positions plus shipping give the gross amount.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM \"Verkauf\" v WHERE ABS(v.\"Brutto\" - v.\"Versand\" - "
                     "(SELECT SUM(p.\"Gesamtpreis\") FROM \"Verkauf-Artikel\" p WHERE p.\"AuftragNummer\" = v.\"AuftragNummer\")) > 0.051"),
              0);

    Table adressen(db(), "Adressen");
    adressen.open();
    // Four digits with no leading zero: 3000 and 8001 match, while 0300 and 30000 do not.
    const QRegularExpression plz(QStringLiteral("^[1-9][0-9]{3}$"));
    for (adressen.first(); !adressen.eof(); adressen.next())
        EXPECT_TRUE(plz.match(adressen.fieldByName("Plz").asString()).hasMatch()) << adressen.fieldByName("Plz").asString().toStdString();

    Table lager(db(), "Lager");
    lager.open();
    // "Lager" holds exactly one row per generated article; only the first row after open is
    // checked for weight, price and unit.
    EXPECT_EQ(lager.recordCount(), counts.articles);
    EXPECT_GT(lager.fieldByName("Gewicht").asFloat(), 0);
    EXPECT_GT(lager.fieldByName("ListenpreisMitMwst").asFloat(), 0);
    EXPECT_FALSE(lager.fieldByName("Einheit").asString().isEmpty());

}

// Creates the parameterized cases for SQLite and PostgreSQL.
ORVO_ON_BOTH_ENGINES(DemoDataTest);
