// Pricing of order positions, their sums into the order, and the order totals. The expected
// amounts are computed by hand from the price formula (defaults: 0.10 rounding of the
// discounted single price) and the tier rows of StaffelFixture.h.
#include "sales/Orvo_Auftragssummen.h"
#include "sales/Orvo_Position.h"
#include "tests/sales/StaffelFixture.h"

#include <gtest/gtest.h>

using namespace orvo::sales;

// Each test builds a position with position(), adjusts its fields and prices it with rechne()
// against the tier rows of FillTierTable, a special price table that starts empty and the
// fixture's settings.
class PositionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        orvo::test::FillTierTable(table);
        // Set before every test; each expected amount in the test comments is computed with this
        // value.
        einstellungen.grundPreisEinheit = 100;
    }

    // Article T1 and customer 10001 are also the key under which SpecialPriceWinsOverTiers stores
    // its special price.
    Position position(const char *einheit, double menge, double gewicht, double preis)
    {
        Position p;
        p.artikelNummer = "T1";
        p.kundenNummer = "10001";
        p.einheit = einheit;
        p.menge = menge;
        p.gewicht = gewicht;
        p.einzelpreis = preis;
        return p;
    }

    void rechne(Position &p)
    {
        // The context is built anew from the fixture members at each call, so changes a test makes
        // between two calls reach the next calculation.
        PositionsKontext k(suche, sonderpreise, einstellungen);
        BerechnePosition(p, k);
    }

    // The recording table keeps every key asked for, so table.keys shows whether the tier search
    // ran at all.
    orvo::test::RecordingStaffelTabelle table;
    // suche takes table, so it must be declared after it; members are constructed in declaration
    // order.
    StaffelSuche suche{table, kStueckgutVorgabe};
    SonderpreisTabelle sonderpreise;
    VerkaufEinstellungen einstellungen;
};

TEST_F(PositionTest, WeightGoodsPerReferenceWeightWithTierDiscount)
{
    // 100g, 3 × 100 g at 4.50 per 100 g; group C / article group 08: 20 %.
    // 4.50 × 100 / 100 × 0.8 = 3.60 a piece, × 3 = 10.80. Cost 2.00 per 100 g: 6.00; margin 4.80.
    Position p = position("100g", 3, 100, 4.50);
    p.preisgruppe = "C";
    p.rabattGruppe = "08";
    p.staffelPreis = true;
    p.matEK = 2.00;
    rechne(p);
    EXPECT_EQ(p.rabatt, 20);
    EXPECT_DOUBLE_EQ(p.gesamtpreis, 10.80);
    EXPECT_DOUBLE_EQ(p.matEKErloes, 4.80);
    // For a weight unit the reference weight is left as it is, unlike a piece unit with weight 0.
    EXPECT_EQ(p.gewicht, 100);
}

TEST_F(PositionTest, PiecesAndKilograms)
{
    // ST with weight 0: the weight becomes 1, the amount is 3.40 × 4.
    Position stueck = position("ST", 4, 0, 3.40);
    rechne(stueck);
    EXPECT_EQ(stueck.gewicht, 1);
    EXPECT_DOUBLE_EQ(stueck.gesamtpreis, 13.60);
    // KG with 1.5: priced on 1500 with reference 1 (0.02 × 1500 = 30.00, × 2); the field keeps 1.5.
    Position kilo = position("KG", 2, 1.5, 0.02);
    rechne(kilo);
    EXPECT_DOUBLE_EQ(kilo.gesamtpreis, 60.00);
    EXPECT_EQ(kilo.gewicht, 1.5);
}

TEST_F(PositionTest, BackorderIsLeftOutOfPriceAndTiers)
{
    // 10 with 4 on backorder: 6 pieces, Menge-E 6..9 gives 3 %: 10.00 × 0.97 = 9.70, × 6 = 58.20.
    Position p = position("ST", 10, 0, 10.00);
    // With 4 on backorder, only 10 - 4 = 6 pieces are priced and looked up in the tiers.
    p.rueckstand = 4;
    p.preisgruppe = "E";
    p.rabattGruppe = "01";
    p.staffelPreis = true;
    rechne(p);
    // 6 pieces fall into the Menge-E slot 6..9.
    EXPECT_EQ(p.rabatt, 3);
    EXPECT_DOUBLE_EQ(p.gesamtpreis, 58.20);
}

TEST_F(PositionTest, NotChargedStillCountsItsCost)
{
    // Not charged: 0, but the cost of 3 × 2.00 still leaves the margin at -6.00.
    Position p = position("ST", 3, 0, 5.00);
    // "N" marks the position as not charged.
    p.berechnen = "N";
    p.matEK = 2.00;
    rechne(p);
    EXPECT_EQ(p.gesamtpreis, 0);
    // The margin is the charged 0 less the cost of 3 × 2.00.
    EXPECT_DOUBLE_EQ(p.matEKErloes, -6.00);
}

TEST_F(PositionTest, SpecialPriceWinsOverTiers)
{
    // 7.25 from the special price list, no discount: 7.25 -> 7.30 (0.10), × 2 = 14.60.
    sonderpreise.Setze("T1", "10001", Sonderpreis{7.25, "K-77"});
    Position p = position("ST", 2, 0, 9.00);
    p.warengruppe = "Tee";
    p.preisgruppe = "C";
    p.rabattGruppe = "08";
    p.staffelPreis = true;
    // The preset 20 % must be cleared, because the special price replaces the discount.
    p.rabatt = 20;
    rechne(p);
    EXPECT_TRUE(p.sonderpreis);
    EXPECT_EQ(p.rabatt, 0);
    EXPECT_EQ(p.einzelpreis, 7.25);
    EXPECT_EQ(p.artikelNummer2, "K-77");
    EXPECT_DOUBLE_EQ(p.gesamtpreis, 14.60);
    // No tier key was asked for: a special price skips the tier search entirely.
    EXPECT_TRUE(table.keys.isEmpty());
}

TEST_F(PositionTest, OriginalGoodsAndPositionsWithoutTiersAreNotSearched)
{
    Position p = position("ST", 12, 0, 1.00);
    p.preisgruppe = "A";
    p.rabattGruppe = "01";
    p.staffelPreis = true;
    // Original goods are priced without a tier search.
    p.originalWare = true;
    rechne(p);
    EXPECT_EQ(p.rabatt, 0);
    p.originalWare = false;
    p.staffelPreis = false;
    rechne(p);
    EXPECT_EQ(p.rabatt, 0);
    // Neither of the two runs above asked the tier table for any key.
    EXPECT_TRUE(table.keys.isEmpty());
    p.staffelPreis = true;
    // With tiers on again, 12 pieces fall into the Menge-A slot 10..open.
    rechne(p);
    EXPECT_EQ(p.rabatt, 5); // Menge-A
}

TEST(PositionNumbers, PositionNumberAndEditor)
{
    // The index plus one, times ten, padded to three digits: 0 gives 010, 9 gives 100.
    EXPECT_EQ(PosNummer(0), "010");
    EXPECT_EQ(PosNummer(1), "020");
    EXPECT_EQ(PosNummer(9), "100");
    // Unlike HistorienBearbeiter, the spaces are kept and the name is shortened to "Hans-Peter M"
    // before "_3".
    EXPECT_EQ(PositionsBearbeiter("Hans-Peter Muster", 3), "Hans-Peter M_3");
}

TEST(Auftragssummen, PositionsSumIntoGoodsSecondRateShippingAndMargin)
{
    // Builds a summed position from its amount, tax rate, margin, goods group and booking flag;
    // the flag is "J" unless given.
    auto pos = [](double betrag, double satz, double marge, const char *wg = "", const char *buchung = "J") {
        Position p;
        p.gesamtpreis = betrag;
        p.steuersatz = satz;
        p.matEKErloes = marge;
        p.warengruppe = wg;
        p.buchung = buchung;
        return p;
    };
    // A position that is not charged adds 0 to the goods, but its margin of -6 still counts.
    Position nichtBerechnet = pos(0, 2.6, -6);
    nichtBerechnet.berechnen = "N";
    const QList<Position> positionen{pos(100, 2.6, 40), pos(50, 8.1, 20), pos(8.50, 8.1, 8.5, "Versand"),
                                     nichtBerechnet, pos(20, 2.6, 5, "", "B")};
    // Order rate 2.6: goods 100 + 20; other rate 50; shipping 8.50; margin 40+20+8.5-6+5.
    const PositionsSummen s = SummiereAuftrag(positionen, 2.6, "Versand,VER");
    // The position booked "B" also counts as goods at the order rate: 100 + 20.
    EXPECT_DOUBLE_EQ(s.material, 120);
    EXPECT_DOUBLE_EQ(s.material2, 50);
    // Goods group "Versand" is in the list "Versand,VER", so its 8.50 goes to shipping instead of
    // goods.
    EXPECT_DOUBLE_EQ(s.versand, 8.50);
    EXPECT_DOUBLE_EQ(s.rohErtrag, 67.50);
    // Set by the position booked "B"; the single "J" position summed further down has none.
    EXPECT_TRUE(s.rueckstand);
    // Numbers are written without trailing zeros, as in 67.5 and 8.5.
    EXPECT_EQ(SummenZuweisung(s), "Material=120;Material2=50;RohErtrag=67.5;Versand=8.5");

    const VerkaufEinstellungen e;
    // With a backorder, AN moves to ET; FE, RE and ET itself are left alone.
    EXPECT_EQ(StatusNachRueckstand(s, "AN", e), std::optional<QString>("ET"));
    EXPECT_EQ(StatusNachRueckstand(s, "FE", e), std::nullopt); // finished
    EXPECT_EQ(StatusNachRueckstand(s, "RE - Rechnung", e), std::nullopt);
    EXPECT_EQ(StatusNachRueckstand(s, "ET", e), std::nullopt);
    EXPECT_EQ(StatusNachRueckstand(SummiereAuftrag({pos(1, 2.6, 0)}, 2.6, "Versand"), "AN", e), std::nullopt);
}

TEST(Auftragssummen, TotalsWithOneRate)
{
    // 107.70 at 7.7 %: VAT 107.70 / 107.7 × 7.7 = 7.70, gross 107.70, net 100.00.
    AuftragsBetraege a;
    a.material = 107.70;
    a.mwstSatz = 7.7;
    a.mwstSatz2 = 2.6;
    // The master-data rate of 3 is not used, because the cash discount is off.
    const AuftragsTotale t = BerechneAuftragsTotale(a, 3, VerkaufEinstellungen());
    EXPECT_DOUBLE_EQ(t.mwstBetrag, 7.70);
    EXPECT_DOUBLE_EQ(t.brutto, 107.70);
    // Net is gross less VAT: 107.70 - 7.70.
    EXPECT_DOUBLE_EQ(t.netto, 100.00);
    EXPECT_EQ(t.skontoProzent, 0);
    // An empty price group comes back as "VK2".
    EXPECT_EQ(t.preisgruppe, "VK2");
}

TEST(Auftragssummen, TotalsWithTwoRatesAndCashDiscount)
{
    // Goods 107.70 at 7.7 %, second rate 2.6 %: goods 20.50 + shipping 10.25 = 30.75.
    // Gross 138.45: to 0.10 138.50, to 0.05 138.45. VAT 7.70 and 30.75 / 102.6 × 2.6 = 0.78.
    // Payable with 2 %: (107.70 + 20.50) × 0.98 = 125.636 -> 125.60 / 125.65, + shipping 10.25.
    AuftragsBetraege a;
    a.material = 107.70;
    a.material2 = 20.50;
    a.versand = 10.25;
    a.mwstSatz = 7.7;
    a.mwstSatz2 = 2.6;
    a.skonto = true;
    a.skontoProzent = 2;
    VerkaufEinstellungen zehner, fuenfer;
    fuenfer.rundung.roundto10 = false;
    // Both calls use the same amounts and differ only in rounding to 0.10 or to 0.05.
    const AuftragsTotale t10 = BerechneAuftragsTotale(a, 3, zehner);
    const AuftragsTotale t05 = BerechneAuftragsTotale(a, 3, fuenfer);
    EXPECT_DOUBLE_EQ(t10.brutto, 138.50);
    EXPECT_DOUBLE_EQ(t05.brutto, 138.45);
    EXPECT_DOUBLE_EQ(t10.mwstBetrag2, 0.78);
    // The payable amount plus shipping: 125.60 + 10.25 = 135.85, and 125.65 + 10.25 = 135.90.
    EXPECT_DOUBLE_EQ(t10.skontoBetrag, 135.85);
    EXPECT_DOUBLE_EQ(t05.skontoBetrag, 135.90);
    // Gross less both VAT amounts, 7.70 + 0.78 = 8.48: 138.50 gives 130.02 and 138.45 gives
    // 129.97.
    EXPECT_DOUBLE_EQ(t10.netto, 130.02);
    EXPECT_DOUBLE_EQ(t05.netto, 129.97);
    // Cash discount on without a rate takes the master-data rate; off forces 0.
    a.skontoProzent = 0;
    EXPECT_EQ(BerechneAuftragsTotale(a, 3, zehner).skontoProzent, 3);
    a.skonto = false;
    a.skontoProzent = 2;
    EXPECT_EQ(BerechneAuftragsTotale(a, 3, zehner).skontoProzent, 0);
}

TEST(Auftragssummen, InvoiceWithoutVatPaysShippingInFull)
{
    // Goods 107.75 incl. 7.70 VAT: net 100.05 (0.10: 100.10, 0.05: 100.05). Second-rate goods
    // 20.52 / 1.026 = 20.00; other costs 5.13 / 1.026 = 5.00 plus shipping 10.00 in full = 15.00.
    // 0.98 × (100.10 + 20) + 15 = 132.698 -> 132.70; 0.98 × (100.05 + 20) + 15 = 132.649 -> 132.65.
    AuftragsBetraege a;
    a.material = 107.75;
    a.material2 = 20.52;
    a.versand = 10.00;
    a.sonstigeKosten = 5.13;
    a.mwstSatz = 7.7;
    a.mwstSatz2 = 2.6;
    a.skonto = true;
    a.skontoProzent = 2;
    a.rechnungKeineMwst = true;
    a.preisgruppe = "A";
    VerkaufEinstellungen zehner, fuenfer;
    fuenfer.rundung.roundto10 = false;
    // The master rate here is 0, but the order's own 2 % applies.
    const AuftragsTotale t10 = BerechneAuftragsTotale(a, 0, zehner);
    EXPECT_DOUBLE_EQ(t10.skontoBetrag, 132.70);
    EXPECT_DOUBLE_EQ(BerechneAuftragsTotale(a, 0, fuenfer).skontoBetrag, 132.65);
    // Gross 107.75 + 35.65 = 143.40; VAT 7.70 and 35.65 / 102.6 × 2.6 = 0.90; net 134.80.
    EXPECT_DOUBLE_EQ(t10.brutto, 143.40);
    EXPECT_DOUBLE_EQ(t10.netto, 134.80);
    // A price group given on the order is kept.
    EXPECT_EQ(t10.preisgruppe, "A");
    EXPECT_EQ(TotaleZuweisung(t10), "SkontoProzent=2;Preisgruppe=A;Brutto=143.4;MwstBetrag=7.7;MwstBetrag2=0.9;"
                                    "SkontoBetrag=132.7;Netto=134.8");
}
