// Article prices, shop price, order data from the pack size, dates, EAN codes and the automatic
// article number. Expected figures are worked out by hand from the article rules.
#include "core/Ob_DateTime.h"
#include "masterdata/Orvo_ArtikelDaten.h"
#include "masterdata/Orvo_ArtikelPreise.h"

#include <gtest/gtest.h>

using namespace orvo::masterdata;

TEST(ArtikelPreise, PurchasePriceOfASlot)
{
    // 10.00 × 1.10 × 1.05 = 11.55, + 1.50 + 0.20 = 13.25.
    LieferantSlot s;
    s.einstandspreisOhne = 10;
    s.zuschlagProzent = 10;
    s.zuschlag2Prozent = 5;
    s.zuschlag = 1.50;
    s.zuschlagA = 0.20;
    EXPECT_DOUBLE_EQ(SlotEinkaufspreis(s), 13.25);
    s.einstandspreisOhne = 0; // no landed cost: 0 despite the surcharges
    EXPECT_EQ(SlotEinkaufspreis(s), 0);
}

TEST(ArtikelPreise, RecomputeWithTheSlots)
{
    LagerEinstellungen e;
    ArtikelPreise a;
    a.listenpreisMitMwst = 10.77;
    a.mwst = 7.7;
    a.bestandEinheit = "kg";
    // Slot 0 is not active, but its stock still adds up: 3 + 4 = 7 in the total.
    a.lieferanten[0].bestandMenge = 3;
    // Slot 1 is active, so its supplier number and purchase price become the current ones.
    LieferantSlot &aktiv = a.lieferanten[1];
    aktiv.lieferKundennummer = "20001";
    aktiv.liefaktiv = true;
    aktiv.einstandspreisOhne = 10;
    aktiv.zuschlagProzent = 10;
    aktiv.zuschlag2Prozent = 5;
    aktiv.zuschlag = 1.50;
    aktiv.zuschlagA = 0.20;
    // "250 g" against stock in kg gives order unit g, order weight 250 and a stock value factor of
    // 1000.
    aktiv.mengenEinheit = "250 g";
    aktiv.bestandMenge = 4;
    BerechnePreise(a, e, true);
    EXPECT_DOUBLE_EQ(a.listenPreisOhneMwst, 10.0); // 10.77 × 100 / 107.7
    EXPECT_DOUBLE_EQ(a.aktuell.einkaufspreisOhne, 13.25);
    EXPECT_EQ(a.aktuell.lieferKundennummer, "20001");
    // The raw 14.27025 is compared as 14.2703, so the price is rounded to four decimals.
    EXPECT_DOUBLE_EQ(a.einkaufspreisMitMwst, 14.2703); // 107.7 × 13.25 / 100 = 14.270 25
    EXPECT_DOUBLE_EQ(a.bestandMengeGesamt, 7);
    EXPECT_DOUBLE_EQ(a.warenwert, 92750); // 13.25 × 7 × 1000 (pack in g, stock in kg)
    EXPECT_EQ(a.bestellEinheit, "g");
    EXPECT_EQ(a.bestellgewicht, 250);
}

TEST(ArtikelPreise, StockValueFactorAndOrderData)
{
    // The factor is 1000 only when the pack is in g or ml and the stock in kg or Liter; case and
    // the space before the unit do not matter, and pieces on either side give 1.
    EXPECT_EQ(Warenwertfaktor("250 g", "kg"), 1000);
    EXPECT_EQ(Warenwertfaktor("250g", "KG"), 1000);
    EXPECT_EQ(Warenwertfaktor("500 ml", "Liter"), 1000);
    EXPECT_EQ(Warenwertfaktor("ST", "kg"), 1);
    EXPECT_EQ(Warenwertfaktor("250 g", "ST"), 1);

    const EinheitenListe stueck;
    struct Case { const char *packung, *einheit; double gewicht; };
    // "ST" and a zero count ("0 Sack") give weight 1, while an empty pack gives no unit and weight
    // 0.
    const Case cases[] = {{"250 g", "g", 250}, {"ST", "ST", 1}, {"1.5 kg", "kg", 1.5}, {"6 Stk", "Stk", 6},
                          {"0 Sack", "Sack", 1}, {"", "", 0}};
    for (const Case &c : cases) {
        const BestellDaten d = BestellDatenAusPackung(c.packung, stueck);
        EXPECT_EQ(d.einheit, c.einheit) << c.packung;
        EXPECT_EQ(d.gewicht, c.gewicht) << c.packung;
    }
}

TEST(ArtikelPreise, ShopEndPrice)
{
    const EinheitenListe stueck;
    // The number in the pack text times the list price: 50 × 0.25 = 12.50.
    EXPECT_EQ(ShopEndpreis("ca. 50g", 0.25, "kg", stueck), 12.50);
    EXPECT_EQ(ShopEndpreis("ca. 50g", 0.25, "ST", stueck), 0.25);  // piece goods keep the list price
    // Without a list price there is no shop price.
    EXPECT_EQ(ShopEndpreis("ca. 50g", 0, "kg", stueck), std::nullopt);
    EXPECT_EQ(ShopEndpreis("Dose", 4.90, "kg", stueck), 4.90);    // no number: the list price
    // A decimal pack size keeps its decimal point: 1.5 × 10.00, not 15 × 10.00.
    EXPECT_EQ(ShopEndpreis("ca. 1.5 kg", 10, "kg", stueck), 15.00);
    // A decimal comma counts like a point: "1,5kg" is 1.5 × 10.00.
    EXPECT_EQ(ShopEndpreis("1,5kg", 10, "kg", stueck), 15.00);
}

TEST(ArtikelDaten, BestBeforeAndDeliveryDates)
{
    const QDate bestellt(2024, 1, 15);
    // Zero or negative months mean no limit. Six months after 15 Jan 2024 is 15 Jul 2024 as date
    // text, and an invalid order date gives nullopt.
    EXPECT_EQ(Verfalldatum(bestellt, 0), "unbegrenzt");
    EXPECT_EQ(Verfalldatum(bestellt, -1), "unbegrenzt");
    EXPECT_EQ(Verfalldatum(bestellt, 6), DateToText(DayNumberFromQDate(QDate(2024, 7, 15))));
    EXPECT_EQ(Verfalldatum(QDate(), 6), std::nullopt);

    const QDate bisher(2024, 2, 1);
    // Order date plus 10 days is 25 Jan. Zero days keeps the previous date, and an invalid order
    // date gives an invalid date.
    EXPECT_EQ(Liefertermin(bestellt, 10, bisher), QDate(2024, 1, 25));
    EXPECT_EQ(Liefertermin(bestellt, 0, bisher), bisher);
    EXPECT_FALSE(Liefertermin(QDate(), 10, bisher).isValid());
}

TEST(ArtikelDaten, Ean13CheckDigit)
{
    // 4006381333931: 4+0+0+18+3+24+1+9+3+9+9+9 = 89, check (10 - 9) % 10 = 1.
    EXPECT_EQ(EanPruefziffer("400638133393"), 1);
    EXPECT_EQ(EanMitPruefziffer("400638133393"), "4006381333931");
    // Only the first 12 digits count: 590123412345 has check digit 7, so the given 0 is replaced.
    EXPECT_EQ(EanMitPruefziffer("5901234123450"), "5901234123457"); // a wrong check digit is replaced
    EXPECT_EQ(EanMitPruefziffer("40063813339"), "40063813339");     // 11 characters stay
    EXPECT_EQ(EanMitPruefziffer("40063813339X"), "40063813339X");   // no digits, no check digit
    // A sum of 0 gives (10 - 0) % 10 = 0, not 10.
    EXPECT_EQ(EanPruefziffer("000000000000"), 0);
    // A scan is valid only with exactly 13 characters and a matching check digit; 12 or 14
    // characters fail.
    EXPECT_TRUE(EanScanGueltig("4006381333931"));
    EXPECT_FALSE(EanScanGueltig("400638133393"));
    EXPECT_FALSE(EanScanGueltig("40063813339310"));
}

TEST(ArtikelDaten, AutomaticArticleNumberFromClockAndRandomSource)
{
    // Builds a random source that returns the listed values in order and checks each one against
    // the limit the code asks with. The shared vector keeps the position when the lambda is
    // copied.
    auto folge = [](std::initializer_list<int> werte) {
        auto rest = std::make_shared<std::vector<int>>(werte);
        return [rest](int grenze) {
            const int w = rest->front();
            rest->erase(rest->begin());
            EXPECT_LT(w, grenze);
            return w;
        };
    };
    // a = 10000: (30000 × 0.5) = 15000 ms -> 000 and 15; the number 7 is padded with zeros.
    EXPECT_EQ(AutoArtikelNummer(0.5, folge({10000, 7})), "007.000.15");
    // a = 66399: 86399 × 0.999 = 86312.6 -> 86312: 312 and 86.
    EXPECT_EQ(AutoArtikelNummer(0.999, folge({66399, 998})), "998.312.86");
}

TEST(ArtikelDaten, StockCodesAndStockUnit)
{
    // The status code is the text before the dash, with or without spaces around it.
    EXPECT_EQ(LagerStatusCode("AUS - ausverkauft"), "AUS");
    EXPECT_EQ(LagerStatusCode("LI-Lieferung"), "LI");
    // A pack weight such as "250 g" or "Gramm" gives stock unit kg, while " ST " is trimmed to
    // "ST".
    EXPECT_EQ(BestandEinheitVorgabe("250 g"), "kg");
    EXPECT_EQ(BestandEinheitVorgabe("Gramm"), "kg");
    EXPECT_EQ(BestandEinheitVorgabe(" ST "), "ST");
}
