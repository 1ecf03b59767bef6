// The stock booking line of an order position and the backorder from the answer.
#include "sales/Orvo_PositionsBuchung.h"

#include <gtest/gtest.h>

using namespace orvo::sales;

class PositionsBuchungTest : public ::testing::Test
{
protected:
    PositionsBuchung werte(const char *einheit, double menge, double gewicht)
    {
        PositionsBuchung w;
        w.artikelNummer = "T1001";
        w.auftragNummer = "1000001";
        w.einheit = einheit;
        w.menge = menge;
        w.gewicht = gewicht;
        w.buchung = "J";
        w.kundenNummer = "10001";
        w.kundenName = "Muster";
        return w;
    }
    std::optional<QString> zeile(int richtung, const PositionsBuchung &w, bool nurBewegung = false)
    {
        PositionsKontext k(suche, keineSonderpreise, einstellungen);
        return LagerbuchungsZeile(richtung, w, nurBewegung, anlass, k);
    }

    SonderpreisTabelle keineSonderpreise;
    StaffelTabelle table;
    StaffelSuche suche{table, kStueckgutVorgabe};
    VerkaufEinstellungen einstellungen;
    BuchungsAnlass anlass{"hans", "2023", false};
};

TEST_F(PositionsBuchungTest, WeightGoodsBookTheirTotalWeightInKilograms)
{
    // 3 × 100 g: 100 / 1000 × 3 = 0.300 kg.
    EXPECT_EQ(zeile(+1, werte("100g", 3, 100)), "BUCHELAGER ; T1001; 1000001; hans;3;0.300;0; 100g; , 2023");
    EXPECT_EQ(zeile(+1, werte("100g", 3, 100), true),
              "BUCHELAGERBEWEGUNG ; T1001; 1000001; hans;3;0.300;0; 100g; ; 2023");
    // Piece goods: pieces × weight; a kilogram unit counts as piece here.
    EXPECT_EQ(zeile(+1, werte("ST", 4, 1)), "BUCHELAGER ; T1001; 1000001; hans;4;4.000;0; ST; , 2023");
    EXPECT_EQ(zeile(+1, werte("KG", 2, 1.5)), "BUCHELAGER ; T1001; 1000001; hans;2;3.000;0; KG; , 2023");
    // No unit and a weight equal to the count: taken as pieces.
    EXPECT_EQ(zeile(+1, werte("", 5, 5)), "BUCHELAGER ; T1001; 1000001; hans;5;25.000;0; ; , 2023");
    // The firm's own customer number carries the customer name.
    PositionsBuchung intern = werte("ST", 1, 1);
    intern.kundenNummer = "1647";
    EXPECT_EQ(zeile(+1, intern), "BUCHELAGER ; T1001; 1000001; hans;1;1.000;0; ST; Muster, 2023");
}

TEST_F(PositionsBuchungTest, ReversalIsTheExactNegationOfTheBooking)
{
    // 10 were booked (backorder 4 included): the reversal gives back 10, not 6.
    PositionsBuchung alt = werte("100g", 10, 100);
    alt.rueckstand = 4;
    EXPECT_EQ(zeile(-1, alt), "BUCHELAGER ; T1001; 1000001; hans;-10;-1.000;-4; 100g; , 2023");
}

TEST_F(PositionsBuchungTest, OffersBookNothing)
{
    PositionsBuchung w = werte("ST", 2, 1);
    anlass.auftragIstOfferte = true;
    EXPECT_EQ(zeile(+1, w), std::nullopt);
    // The order just became an offer: what was booked before is given back.
    EXPECT_EQ(zeile(-1, w), "BUCHELAGER ; T1001; 1000001; hans;-2;-2.000;0; ST; , 2023");
    // The position was an offer: nothing had been booked, nothing is reversed.
    w.offerte = true;
    EXPECT_EQ(zeile(-1, w), std::nullopt);
    anlass.auftragIstOfferte = false;
    EXPECT_TRUE(zeile(+1, w).has_value()); // the order stopped being an offer: book now
}

TEST(PositionsBuchung, BookingKindAndBackorderAnswer)
{
    EXPECT_TRUE(IstBestandsbuchung("J"));
    EXPECT_TRUE(IstBestandsbuchung("b"));
    EXPECT_FALSE(IstBestandsbuchung("N"));
    EXPECT_FALSE(IstBestandsbuchung(""));
    EXPECT_EQ(RueckstandZuweisung("", "J"), "Rueckstand=0;Buchung=J");
    EXPECT_EQ(RueckstandZuweisung("0", "N"), "Rueckstand=0");
    EXPECT_EQ(RueckstandZuweisung(" 2", "J"), "Rueckstand=2;Buchung=B");
}

TEST_F(PositionsBuchungTest, StoringRebooksExactlyTheDifference)
{
    PositionsKontext k(suche, keineSonderpreise, einstellungen);
    struct Fall
    {
        const char *name;
        PositionsBuchung vorher, jetzt;
        int offertenWechsel;
        bool geaendert;
        QStringList zeilen; // the counts booked, with the backorder flag
    };
    PositionsBuchung neu = werte("ST", 3, 1);
    PositionsBuchung keine; // a position just started has no booking yet
    PositionsBuchung bewegung = werte("ST", 3, 1);
    bewegung.buchung = "N";
    PositionsBuchung anderer = werte("ST", 5, 1);
    anderer.artikelNummer = "T2002";
    const QList<Fall> faelle = {
        {"new position", keine, neu, 0, true, {"+3 R"}},
        {"quantity 5 -> 3", werte("ST", 5, 1), neu, 0, true, {"-5 R", "+3 R"}},
        {"other article", anderer, neu, 0, true, {"-5 T2002 R", "+3 R"}},
        {"nothing of the stock changed", werte("ST", 5, 1), neu, 0, false, {}},
        {"movement only", bewegung, bewegung, 0, true, {"-3 M", "+3 M"}},
        {"order stopped being an offer", keine, neu, +1, true, {"+3"}},
        {"order became an offer", werte("ST", 5, 1), neu, -1, true, {"-5"}},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        QStringList zeilen;
        for (const LagerAuftrag &a : BuchungenBeimSpeichern(f.vorher, f.jetzt, f.offertenWechsel, f.geaendert, anlass, k)) {
            const QStringList teile = a.zeile.split(';');
            const int anzahl = teile[4].toInt();
            QString z = (anzahl > 0 ? "+" : "") + QString::number(anzahl);
            if (teile[1].trimmed() != "T1001")
                z += ' ' + teile[1].trimmed();
            if (a.zeile.startsWith("BUCHELAGERBEWEGUNG"))
                z += " M";
            if (a.rueckstandNachfuehren)
                z += " R";
            zeilen << z;
        }
        EXPECT_EQ(zeilen, f.zeilen);
    }
    // A deleted position gives back what it booked.
    EXPECT_EQ(StornoZeile(werte("100g", 2, 100), anlass, k), "BUCHELAGER ; T1001; 1000001; hans;-2;-0.200;0; 100g; , 2023");
    EXPECT_EQ(StornoZeile(keine, anlass, k), std::nullopt);
}

TEST(PositionsBuchung, APositionTakesOverTheOrdersData)
{
    AuftragsDaten auftrag{"1000001", "B", "10001", "Muster AG", false};
    struct Fall
    {
        const char *preisgruppeVorher;
        bool positionOfferte, auftragOfferte;
        const char *preisgruppe;
        int richtung;
    };
    const QList<Fall> faelle = {
        {"A", false, false, "B", 0},
        {"0", false, false, "0", 0}, // a position priced by hand keeps "0"
        {"A", true, false, "B", +1}, // no longer an offer: book now
        {"A", false, true, "B", -1}, // became an offer: give back
    };
    for (const Fall &f : faelle) {
        Position p;
        p.preisgruppe = f.preisgruppeVorher;
        p.offerte = f.positionOfferte;
        auftrag.offerte = f.auftragOfferte;
        EXPECT_EQ(UebernehmeAuftragsdaten(p, auftrag), f.richtung) << f.preisgruppeVorher;
        EXPECT_EQ(p.preisgruppe, f.preisgruppe);
        EXPECT_EQ(p.kundenNummer, "10001");
        EXPECT_EQ(p.kundenName, "Muster AG");
        EXPECT_EQ(p.offerte, f.auftragOfferte);
    }
}
