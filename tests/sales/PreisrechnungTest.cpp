// Price rounding, the price formula and the tier page's price answer. Expected amounts are
// worked out by hand from the rounding rules (0.10, or 0.05 as half of 2x rounded to 0.10,
// after a nudge of 0.0000001) and the formula.
#include "sales/Orvo_Preisrechnung.h"
#include "sales/Orvo_VKPreise.h"
#include "tests/sales/StaffelFixture.h"

#include <gtest/gtest.h>

using namespace orvo::sales;

namespace {

PreisRundung Rundung(bool to05, bool to10, bool einzelpreis)
{
    return PreisRundung{to05, to10, einzelpreis};
}

} // namespace

TEST(Preisrechnung, PriceRounding)
{
    const PreisRundung zehner = Rundung(true, true, true), fuenfer = Rundung(true, false, true);
    EXPECT_DOUBLE_EQ(RundePreis(2.025, zehner), 2.00);
    EXPECT_DOUBLE_EQ(RundePreis(2.025, fuenfer), 2.05); // 4.05 + nudge rounds to 4.1
    EXPECT_DOUBLE_EQ(RundePreis(2.024, zehner), 2.00);
    EXPECT_DOUBLE_EQ(RundePreis(2.024, fuenfer), 2.00);
    EXPECT_DOUBLE_EQ(RundePreis(-2.025, fuenfer), -2.05);
    // The price rounding ignores Roundto05; the formula's rounding does not.
    EXPECT_DOUBLE_EQ(RundePreis(2.024, Rundung(false, false, true)), 2.00);
    EXPECT_DOUBLE_EQ(RundeBetrag(2.024, Rundung(false, false, true)), 2.02);
}

TEST(Preisrechnung, SinglePriceRoundingAndReferenceWeight)
{
    // Roundto05 off: 3.333 rounds to 3.33 before × 3 (9.99), or 9.999 rounds to 10.00.
    EXPECT_DOUBLE_EQ(BerechneGesamtpreis(3.333, 3, 0, 0, 1, Rundung(false, false, true)), 9.99);
    EXPECT_DOUBLE_EQ(BerechneGesamtpreis(3.333, 3, 0, 0, 1, Rundung(false, false, false)), 10.00);
    // 4.50 per 100 g, 250 g, 10 % off: 4.5 × 250 / 100 × 0.9 = 10.125 -> 10.10 (to 0.10) × 2 = 20.20.
    EXPECT_DOUBLE_EQ(BerechneGesamtpreis(4.50, 2, 250, 10, 100, Rundung(true, true, true)), 20.20);
    // Reference weight 0 is 1.
    EXPECT_DOUBLE_EQ(BerechneGesamtpreis(0.05, 2, 100, 0, 0, Rundung(true, true, true)),
                     BerechneGesamtpreis(0.05, 2, 100, 0, 1, Rundung(true, true, true)));
}

TEST(Preisrechnung, StaffelpreisAnswerWithBothRoundingsAndSinglePriceRounding)
{
    // Article group 08 for customer group C: 20 % (row C gives 25, row 08 caps it at 20).
    // 0.0923 × 125 g × 0.8 = 9.23 per piece; × 3 = 27.69.
    orvo::test::RecordingStaffelTabelle table;
    orvo::test::FillTierTable(table);
    StaffelSuche suche(table, kStueckgutVorgabe);
    const QString params = "T9 C 08 g 3 125 0.0923";
    struct Case { bool to10, einzelpreis; const char *expected; };
    const Case cases[] = {
        {true, true, "27.60"},   // 9.23 -> 9.20, × 3
        {false, true, "27.75"},  // 9.23 -> 9.25, × 3
        {true, false, "27.70"},  // 27.69 -> 27.70
        {false, false, "27.70"}, // 27.69 -> 2 × 27.69 = 55.38 -> 55.4 / 2
    };
    for (const Case &c : cases)
        EXPECT_EQ(Staffelpreis(suche, Rundung(true, c.to10, c.einzelpreis), params), c.expected)
            << c.to10 << c.einzelpreis;
    // A customer-and-article price is taken as the unit price: 12.50 × 3 pieces of 1.
    EXPECT_EQ(Staffelpreis(suche, Rundung(true, true, true), "4711 A 02 ST 3 1 20.00"), "37.50");
}

TEST(Preisrechnung, SalesPriceTableOfOneArticle)
{
    orvo::test::RecordingStaffelTabelle table;
    orvo::test::FillTierTable(table);
    StaffelSuche suche(table, kStueckgutVorgabe);
    VerkaufEinstellungen e;
    e.vkKundenGruppen = "C,D";
    // Group C: min(08 gives 20, C gives 25) = 20; group D has no row: 0.
    // 100 g: 0.0923 × 100 = 9.23, × 0.8 = 7.384 -> 7.40; without discount 9.23 -> 9.20.
    // 125 g: 11.5375 × 0.8 = 9.23 -> 9.20; without discount 11.5375 -> 11.50.
    const VKPreisTabelle t = ErzeugeVKPreisTabelle(suche, e, "08", "g", "100,125", 0.0923);
    EXPECT_EQ(t.preise, (QStringList{"Kundengrp:80;100 g:70;125 g:70;", "C; 7.40; 9.20", "D; 9.20;11.50"}));
    EXPECT_EQ(t.prozente, (QStringList{"Kundengrp:80;100 g:70;125 g:70;", "C;   20%;   20%", "D;    0%;    0%"}));
    // Without steps a weight article takes the weight steps of the settings.
    EXPECT_EQ(ErzeugeVKPreisTabelle(suche, e, "08", "g", "", 1).preise.first(),
              "Kundengrp:80;25 g:70;50 g:70;100 g:70;125 g:70;1000 g:70;");
}
