// The demo data generator on both engines: consistent, reproducible, and priced, summed and
// booked by the program's rules. The orders are priced once more here from what the database
// holds (tiers read through the database tier source) and must come out the same.
#include "app/demodata/Orvo_DemoData.h"
#include "masterdata/Orvo_ArtikelDaten.h"
#include "platform/dataset/Query.h"
#include "platform/dataset/Table.h"
#include "sales/Orvo_Auftragssummen.h"
#include "sales/Orvo_PreisstaffelQuelle.h"
#include "sales/Orvo_Zahlung.h"
#include "tests/fixtures/DbTestEngines.h"

#include <QHash>
#include <QRegularExpression>

using namespace orvo::db;
using namespace orvo::sales;
using namespace orvo::test;

class DemoDataTest : public DbEngineTest
{
protected:
    // Fills db() with demo data of 60 orders before each test. The generator's counts are kept for
    // comparison with the tables.
    void SetUpDatabase() override
    {
        orvo::demo::DemoOptions options;
        options.orders = 60;
        counts = orvo::demo::GenerateDemoData(db(), options);
    }

    // First field of the first row as an integer; meant for COUNT and MAX queries, which give
    // exactly one row.
    qint64 scalar(const QString &sql)
    {
        Query q(db());
        q.setSqlText(sql);
        q.open();
        return q.fields().first()->asInteger();
    }

    // Every row of a statement, field by field.
    template <typename F>
    void forEach(const QString &sql, F f)
    {
        Query q(db());
        q.setSqlText(sql);
        q.open();
        for (q.first(); !q.eof(); q.next())
            f(q);
    }

    // Value of one master-data key; empty when the key is missing. If several rows match, the last
    // one wins.
    QString stamm(const QString &key)
    {
        QString value;
        forEach("SELECT \"Wert\" FROM \"Stammdaten\" WHERE \"Schluessel\" = '" + key + "'",
                [&](Query &q) { value = q.fieldByName("Wert").asString(); });
        return value;
    }

    orvo::demo::DemoCounts counts;
};

TEST_P(DemoDataTest, FillsAConsistentFirm)
{
    EXPECT_EQ(counts.orders, 60);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM \"Verkauf\""), 60);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM \"Adressen\""), counts.addresses);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM \"Verkauf-Artikel\""), counts.positions);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM \"Preisstaffel\""), counts.tierRows);
    // Every order needs at least one position, so there are at least as many positions as orders.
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
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM \"Verkauf\" v WHERE NOT EXISTS "
                     "(SELECT 1 FROM \"Adressen\" a WHERE a.\"Kundennummer\" = v.\"KundenNummer\")"),
              0);
    // Four or five digits, the first not 0.
    const QRegularExpression plz(QStringLiteral("^[1-9][0-9]{3,4}$"));
    forEach("SELECT * FROM \"Adressen\"", [&](Query &a) {
        EXPECT_TRUE(plz.match(a.fieldByName("Plz").asString()).hasMatch()) << a.fieldByName("Plz").asString().toStdString();
        EXPECT_FALSE(a.fieldByName("Name2").asString().isEmpty());
        EXPECT_FALSE(a.fieldByName("Matchcode").asString().isEmpty());
        // Each address bills itself.
        EXPECT_EQ(a.fieldByName("RechAn").asString(), a.fieldByName("Kundennummer").asString());
    });
}

TEST_P(DemoDataTest, MasterDataKeysAndCountersThatContinue)
{
    for (const char *key : {"KundenNr", "VerkaufAuftragNr", "EAN1", "EAN2", "EAN3", "Mwst1", "Mwst2", "Skonto", "ZAHLZIEL",
                            "ZAHLZIELSKONTO"})
        EXPECT_FALSE(stamm(key).isEmpty()) << key;
    // These keys must be absent.
    for (const char *old : {"AuftragNr", "RechnungNr", "MwstSatz"})
        EXPECT_TRUE(stamm(old).isEmpty()) << old;
    // The next numbers handed out are free.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM \"Adressen\" WHERE \"Kundennummer\" = '" + stamm("KundenNr") + "'"), 0);
    // Numbers are stored as text, so the CAST makes MAX compare numerically ("9999" would
    // otherwise beat "10010"). The counter must be exactly one past the highest number.
    EXPECT_EQ(scalar("SELECT MAX(CAST(\"Kundennummer\" AS INTEGER)) FROM \"Adressen\"") + 1, stamm("KundenNr").toLongLong());
    EXPECT_EQ(scalar("SELECT MAX(CAST(\"AuftragNummer\" AS INTEGER)) FROM \"Verkauf\"") + 1,
              stamm("VerkaufAuftragNr").toLongLong());
    // The next code handed out is the three parts joined, with a check digit, and no article may
    // already have it.
    const QString nextEan = orvo::masterdata::EanMitPruefziffer(stamm("EAN1") + stamm("EAN2") + stamm("EAN3"));
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM \"Lager\" WHERE \"EANCode\" = '" + nextEan + "'"), 0);
}

TEST_P(DemoDataTest, ArticlesInGramsAndPiecesWithTiersOfEveryKeyForm)
{
    int lose = 0, stueck = 0;
    forEach("SELECT * FROM \"Lager\"", [&](Query &a) {
        const QString ean = a.fieldByName("EANCode").asString();
        if (!ean.isEmpty()) {
            // Each stored EAN must come back unchanged from EanMitPruefziffer.
            EXPECT_EQ(orvo::masterdata::EanMitPruefziffer(ean), ean);
        }
        // The VERSAND article is left out of the stock checks and of both counters.
        if (a.fieldByName("Artikelnummer").asString() == "VERSAND")
            return;
        EXPECT_TRUE(a.fieldByName("Bestandsfuehrung").asBoolean());
        EXPECT_TRUE(a.fieldByName("Lagerstatistik").asBoolean());
        EXPECT_GT(a.fieldByName("Bestandmenge").asFloat(), 0);
        EXPECT_FALSE(a.fieldByName("Preisstaffel").asString().isEmpty());
        (a.fieldByName("Einheit").asString() == "g" ? lose : stueck)++;
    });
    EXPECT_GT(lose, 0);
    EXPECT_GT(stueck, 0);
    // "C-T%" matches by prefix; the other keys have no wildcard and so match exactly.
    for (const char *key : {"Menge-C", "C-T%", "01", "B01", "B"})
        EXPECT_GT(scalar(QStringLiteral("SELECT COUNT(*) FROM \"Preisstaffel\" WHERE \"Preisstaffel\" LIKE '%1'").arg(key)), 0)
            << key;
    EXPECT_GT(scalar("SELECT COUNT(*) FROM \"Sonderpreisliste\""), 0);
    // Every stocked article came in by a receipt.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM \"LagerBewegung\" WHERE \"AuftragNummer\" LIKE '%/Zugang'"), lose + stueck);
}

TEST_P(DemoDataTest, OrdersFollowThePricingAndTotalRules)
{
    // The tier source reads from the database and counts its reads in Lesungen.
    DbStaffelQuelle tiers(db());
    const VerkaufEinstellungen settings; // the demo is priced with the defaults
    StaffelSuche search(tiers, settings.stueckgut);
    SonderpreisTabelle special;
    forEach("SELECT * FROM \"Sonderpreisliste\"", [&](Query &s) {
        special.Setze(s.fieldByName("ArtikelNummer").asString(), s.fieldByName("Kundennummer").asString(),
                      {s.fieldByName("Sonderpreis").asFloat(), s.fieldByName("KundenArtikelNummer").asString()});
    });
    // Brings together the tier search, the special prices and the settings that BerechnePosition
    // prices with.
    PositionsKontext context(search, special, settings);

    QHash<QString, QList<Position>> byOrder;
    int discounted = 0, special_ = 0;
    // Ordering by order and position number keeps each order's list in position order for the
    // totals.
    forEach("SELECT * FROM \"Verkauf-Artikel\" ORDER BY \"AuftragNummer\", \"Posnummer\"", [&](Query &r) {
        Position p;
        p.artikelNummer = r.fieldByName("Artikelnummer").asString();
        p.einheit = r.fieldByName("Einheit").asString();
        p.warengruppe = r.fieldByName("Warengruppe").asString();
        p.preisgruppe = r.fieldByName("Preisgruppe").asString();
        p.rabattGruppe = r.fieldByName("Rabattgruppe").asString();
        p.kundenNummer = r.fieldByName("KundenNummer").asString();
        p.buchung = r.fieldByName("Buchung").asString();
        p.menge = r.fieldByName("Menge").asFloat();
        p.rueckstand = r.fieldByName("Rueckstand").asFloat();
        p.gewicht = r.fieldByName("Gewicht").asFloat();
        p.matEK = r.fieldByName("MatEK").asFloat();
        p.steuersatz = r.fieldByName("Steuersatz").asFloat();
        p.staffelPreis = r.fieldByName("Staffelpreis").asBoolean();
        // The list price of the article, as the data link of a new position brings it.
        Query artikel(db());
        artikel.setSqlText("SELECT \"ListenpreisMitMwst\" FROM \"Lager\" WHERE \"Artikelnummer\" = '" + p.artikelNummer + "'");
        artikel.open();
        p.einzelpreis = artikel.fields().first()->asFloat();
        BerechnePosition(p, context);
        // EXPECT_DOUBLE_EQ allows only a few units in the last place, so stored and recomputed
        // amounts must be rounded the same way.
        EXPECT_DOUBLE_EQ(p.gesamtpreis, r.fieldByName("Gesamtpreis").asFloat()) << p.artikelNummer.toStdString();
        EXPECT_DOUBLE_EQ(p.rabatt, r.fieldByName("Rabatt").asFloat()) << p.artikelNummer.toStdString();
        EXPECT_DOUBLE_EQ(p.matEKErloes, r.fieldByName("MatEK_Erloes").asFloat());
        EXPECT_EQ(p.sonderpreis, r.fieldByName("Sonderpreis").asBoolean());
        discounted += p.rabatt > 0;
        special_ += p.sonderpreis;
        byOrder[r.fieldByName("AuftragNummer").asString()].append(p);
    });
    EXPECT_GT(discounted, 0);

    forEach("SELECT * FROM \"Verkauf\"", [&](Query &v) {
        const QString nr = v.fieldByName("AuftragNummer").asString();
        // Sums the order's recomputed positions with the order's VAT rate and the settings'
        // shipping goods group.
        const PositionsSummen s = SummiereAuftrag(byOrder.value(nr), v.fieldByName("MwstSatz").asFloat(), settings.versandWG);
        EXPECT_DOUBLE_EQ(s.material, v.fieldByName("Material").asFloat()) << nr.toStdString();
        EXPECT_DOUBLE_EQ(s.material2, v.fieldByName("Material2").asFloat()) << nr.toStdString();
        EXPECT_DOUBLE_EQ(s.versand, v.fieldByName("Versand").asFloat()) << nr.toStdString();
        // The backlog flag must be true exactly when the order's status is ET.
        EXPECT_EQ(s.rueckstand, v.fieldByName("RepStatus").asString() == "ET") << nr.toStdString();
        AuftragsBetraege a;
        a.material = s.material;
        a.material2 = s.material2;
        a.versand = s.versand;
        a.mwstSatz = v.fieldByName("MwstSatz").asFloat();
        a.mwstSatz2 = v.fieldByName("MwstSatz2").asFloat();
        a.skonto = v.fieldByName("Skonto").asBoolean();
        a.preisgruppe = v.fieldByName("Preisgruppe").asString();
        const AuftragsTotale t = BerechneAuftragsTotale(a, 2, settings);
        EXPECT_DOUBLE_EQ(t.brutto, v.fieldByName("Brutto").asFloat()) << nr.toStdString();
        EXPECT_DOUBLE_EQ(t.netto, v.fieldByName("Netto").asFloat()) << nr.toStdString();
        EXPECT_DOUBLE_EQ(t.mwstBetrag2, v.fieldByName("MwstBetrag2").asFloat()) << nr.toStdString();
        EXPECT_DOUBLE_EQ(t.skontoBetrag, v.fieldByName("SkontoBetrag").asFloat()) << nr.toStdString();
    });
    // Tier rows were read once each, not once per position.
    EXPECT_LE(tiers.Lesungen(), 200);
}

TEST_P(DemoDataTest, MovementsAndOpenItems)
{
    // One row per article and order; no row that adds up to nothing.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM (SELECT \"ArtikelNummer\", \"AuftragNummer\" FROM \"LagerBewegung\" "
                     "GROUP BY \"ArtikelNummer\", \"AuftragNummer\" HAVING COUNT(*) > 1) d"),
              0);
    // The 0.0005 threshold also catches quantities that only round to zero.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM \"LagerBewegung\" WHERE ABS(\"Menge\") < 0.0005"), 0);
    // At least one outgoing booking must exist.
    EXPECT_GT(scalar("SELECT COUNT(*) FROM \"LagerBewegung\" WHERE \"Menge\" < 0"), 0);
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM \"LagerBewegung\""), counts.movements);

    // The status of each open item is what the status rules make of it.
    forEach("SELECT * FROM \"OPListe\"", [&](Query &o) {
        OpPosten p;
        p.brutto = o.fieldByName("Brutto").asFloat();
        p.skontoProzent = o.fieldByName("SkontoProzent").asFloat();
        p.skontoBetrag = o.fieldByName("SkontoBetrag").asFloat();
        p.skontoZahlziel = o.fieldByName("SkontoZahlziel").asDate().startOfDay();
        p.bezahltDatum = o.fieldByName("BezahltDatum").asDate().startOfDay();
        p.zahlbetrag = o.fieldByName("Zahlbetrag").asString();
        const QString stored = o.fieldByName("ZahlStatus").asString();
        // The rules run with the current time, so the stored status must match what they give for
        // today's date.
        WendeOpStatusRegelnAn(p, {}, QDateTime::currentDateTime());
        EXPECT_EQ(p.zahlStatus, stored) << o.fieldByName("RechnungNr").asString().toStdString();
        EXPECT_DOUBLE_EQ(p.restbetrag, o.fieldByName("Restbetrag").asFloat());
    });
    EXPECT_GT(scalar("SELECT COUNT(*) FROM \"OPListe\" WHERE \"ZahlStatus\" = 'BE'"), 0);
    // A paid invoice marks its order paid.
    EXPECT_EQ(scalar("SELECT COUNT(*) FROM \"OPListe\" o JOIN \"Verkauf\" v ON v.\"AuftragNummer\" = o.\"AuftragNummer\" "
                     "WHERE o.\"ZahlStatus\" = 'BE' AND (v.\"Zahlstatus\" <> 'BE' OR v.\"BezahltAm\" IS NULL)"),
              0);
}

ORVO_ON_BOTH_ENGINES(DemoDataTest);
