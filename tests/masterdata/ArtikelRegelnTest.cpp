// The article window's record rules: leaving a price field recomputes the derived prices and
// the shop price; storing clears a tier price flag without weight and dates a list price change.
#include "masterdata/Orvo_ArtikelRegeln.h"
#include "tests/masterdata/MapFelder.h"

#include <gtest/gtest.h>

using namespace orvo::masterdata;

TEST(ArtikelRegeln, LeavingAPriceFieldRecomputesTheDerivedPrices)
{
    LagerEinstellungen e;
    MapFelder a{{"ListenpreisMitMwst", 10.77}, {"Mwst", 7.7},          {"VerpackungShop", "ca. 50g"},
                {"BestandEinheit", "kg"},      {"Liefaktiv1", true},   {"LieferKundennummer1", "20001"},
                {"EinstandspreisOhne1", 10.0}, {"ZuschlagProzent1", 10}, {"Zuschlag2Prozent1", 5},
                {"Zuschlag1", 1.5},            {"ZuschlagA1", 0.2},    {"BestandMenge1", 2}};
    EXPECT_TRUE(ArtikelPreisfeldVerlassen(a, "ListenPreisMitMwst", e));
    EXPECT_DOUBLE_EQ(a.Zahl("ListenPreisOhneMwst"), 10.0);
    EXPECT_DOUBLE_EQ(a.Zahl("EinkaufspreisOhne1"), 13.25);
    EXPECT_DOUBLE_EQ(a.Zahl("EinkaufspreisOhne"), 13.25); // the active slot's mirror
    EXPECT_DOUBLE_EQ(a.Zahl("EndpreisShop"), 538.5);      // 50 × 10.77

    // A numbered surcharge field recomputes too; a field outside the list does nothing.
    a.Setze("Zuschlag1", 0.5);
    EXPECT_TRUE(ArtikelPreisfeldVerlassen(a, "Zuschlag1", e));
    EXPECT_DOUBLE_EQ(a.Zahl("EinkaufspreisOhne"), 12.25);
    EXPECT_FALSE(ArtikelPreisfeldVerlassen(a, "Bezeichnung_D", e));
    e.berechneShopPreis = false;
    a.Setze("EndpreisShop", 1.0);
    ArtikelPreisfeldVerlassen(a, "VerpackungShop", e);
    EXPECT_DOUBLE_EQ(a.Zahl("EndpreisShop"), 1.0);
}

TEST(ArtikelRegeln, BeforeStoring)
{
    const QDateTime jetzt(QDate(2024, 3, 7), QTime(9, 30));
    struct Fall
    {
        bool staffelpreis;
        double gewicht, preisVorher, preisJetzt;
        bool warnung, flagDanach, datiert;
    };
    const Fall faelle[] = {
        {true, 0.01, 5, 5, true, false, false},  // tier price without weight: warned and cleared
        {true, 0, 5, 5, true, false, false},
        {true, 0.011, 5, 5, false, true, false}, // a real weight keeps it
        {false, 0, 5, 5, false, false, false},
        {false, 1, 5, 5.5, false, false, true},  // a changed list price is dated
    };
    for (const Fall &f : faelle) {
        MapFelder a{{"Staffelpreis", f.staffelpreis}, {"Gewicht", f.gewicht}, {"ListenpreisMitMwst", f.preisJetzt}};
        const VorSpeichern r = ArtikelVorDemSpeichern(a, f.preisVorher, jetzt);
        EXPECT_EQ(r.staffelpreisOhneGewicht, f.warnung) << f.gewicht;
        EXPECT_EQ(a.Flag("Staffelpreis"), f.flagDanach) << f.gewicht;
        EXPECT_EQ(r.preisGeaendert, f.datiert);
        EXPECT_EQ(a.Wert("LetztePreisaenderung").toDateTime(), f.datiert ? jetzt : QDateTime());
    }
}
