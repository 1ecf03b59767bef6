// The tier search over the small tier table of StaffelFixture.h. Every expected discount is
// worked out by hand from those rows: which slots pass, which one comes first, and which of
// the article and customer discounts is smaller.
#include "core/Ob_Trace.h"
#include "sales/Orvo_StaffelSuche.h"
#include "tests/sales/StaffelFixture.h"

#include <gtest/gtest.h>

using namespace orvo::sales;
using namespace orvo::test;

class StaffelSucheTest : public ::testing::Test
{
protected:
    void SetUp() override { FillTierTable(table); }

    RecordingStaffelTabelle table;
    StaffelSuche suche{table, kStueckgutVorgabe};
};

TEST_F(StaffelSucheTest, UnitClasses)
{
    EXPECT_TRUE(suche.IstStueckgut("st"));
    EXPECT_TRUE(suche.IstStueckgut("Stück"));
    EXPECT_TRUE(suche.IstStueckgut("KG")); // kilograms count as pieces for the tiers
    EXPECT_FALSE(suche.IstStueckgut("g"));
    EXPECT_FALSE(suche.IstStueckgut(""));  // taken as "g"
    StaffelSuche eigene(table, "Dose, Beutel");
    EXPECT_TRUE(eigene.IstStueckgut("BEUTEL"));
    EXPECT_FALSE(eigene.IstStueckgut("ST"));
}

TEST_F(StaffelSucheTest, NewRuleSlotsBoundsAndUnitClass)
{
    // Menge-B: slot 1 starts at 0.5 (never used); 1..10 gives 2; 10..20 gives 3; 5..open gives 4.
    struct Case { double menge; bool found; double value; };
    const Case cases[] = {{0.7, false, 0}, {1, true, 2}, {10, true, 2}, {11, true, 3}, {20, true, 3}, {21, true, 4},
                          {100000, true, 4}};
    for (const Case &c : cases) {
        const StaffelTreffer t = suche.FindStaffelrabatt_neu("Menge-B", "ST", c.menge);
        EXPECT_EQ(t.gefunden, c.found) << c.menge;
        EXPECT_EQ(t.wert, c.value) << c.menge;
    }
    // The key is found without regard to case; a weight article does not match a piece slot.
    EXPECT_EQ(suche.FindStaffelrabatt_neu("menge-a", "ST", 12).wert, 5);
    EXPECT_FALSE(suche.FindStaffelrabatt_neu("Menge-A", "g", 12).gefunden);
    EXPECT_FALSE(suche.FindStaffelrabatt_neu("Menge-X", "ST", 12).gefunden);
}

TEST_F(StaffelSucheTest, OldRuleWeightAndQuantityPasses)
{
    struct Case { const char *key; const char *einheit; double menge, gewicht; const char *grp; bool found; double value; };
    const Case cases[] = {
        // Group 01, 500 g × 4: weight slot 1..999 gives 10, the quantity pass (2..open) 12: the larger.
        {"01", "g", 4, 500, "01", true, 12},
        {"01", "g", 1, 500, "01", true, 10},   // quantity 1 is below the quantity slot
        {"01", "g", 4, 1500, "01", true, 14},  // above 1000.001: weight pass only (slot 1000..open)
        {"01", "g", 4, 500, "03", true, 10},   // other groups have no quantity pass
        // Group 02: weight tier from 50 only; the quantity pass runs at exactly 30.
        {"02", "g", 2, 30, "02", false, 9},    // the value of the quantity pass alone: not "found"
        {"02", "g", 2, 31, "02", false, 0},
        // Piece article by weight: 3 × 100 = 300; slot 2 is a weight unit, so slot 3 (STK) wins; no
        // quantity pass for piece goods.
        {"P", "ST", 3, 100, "01", true, 5},
        {"P", "ST", 2, 100, "01", true, 3},    // 200 falls in 1..299
        {"A05", "g", 4, 500, "05", false, 30}, // quantity slots only
        {"nix", "g", 4, 500, "01", false, 0},
    };
    for (const Case &c : cases) {
        const StaffelTreffer t = suche.FindStaffelrabatt_Alt(c.key, c.einheit, c.menge, c.gewicht, c.grp);
        EXPECT_EQ(t.gefunden, c.found) << c.key << " " << c.gewicht;
        EXPECT_EQ(t.wert, c.value) << c.key << " " << c.gewicht;
    }
}

TEST_F(StaffelSucheTest, EffectiveDiscount)
{
    struct Case { const char *artikel, *kdGrp, *artGrp, *einheit; double menge, gewicht; double rabatt; };
    const Case cases[] = {
        {"T1", "A", "01", "g", 1, 500, 10},  // article 10, customer A01 15: the article caps it
        {"T1", "A", "01", "g", 4, 500, 12},  // article 12 (quantity pass), customer 15
        {"T1", "A", "07", "g", 1, 500, 0},   // no row for group 07: 0 although A07 gives 15
        {"T1", "A", "05", "g", 4, 500, 6},   // A05 not found (quantity only): row A decides, 6 < 20
        {"T1", "C", "08", "g", 3, 125, 20},  // no C08: row C gives 25, article 08 gives 20
        {"T1", "A", "01", "ST", 12, 0, 5},   // new rule: Menge-A for 12 pieces
    };
    for (const Case &c : cases) {
        double preis = 9.99;
        EXPECT_EQ(suche.BestimmeStaffelRabatt(c.artikel, c.kdGrp, c.artGrp, c.einheit, c.menge, c.gewicht, false, preis),
                  c.rabatt)
            << c.artikel << " " << c.kdGrp << c.artGrp;
        EXPECT_EQ(preis, 9.99);
    }
}

TEST_F(StaffelSucheTest, NewRuleStopsTheSearch)
{
    double preis = 1;
    EXPECT_EQ(suche.BestimmeStaffelRabatt("4711", "A", "02", "ST", 12, 1, false, preis), 5);
    EXPECT_EQ(table.keys, QStringList{"Menge-A"});
}

TEST_F(StaffelSucheTest, CustomerArticlePriceReplacesTheUnitPrice)
{
    // 3 pieces of 1: below the Menge-A slot; A-4711 has a weight slot 1..open with 12.50.
    double preis = 20;
    EXPECT_EQ(suche.BestimmeStaffelRabatt("4711", "A", "02", "ST", 3, 1, false, preis), 0);
    EXPECT_EQ(preis, 12.50);
    EXPECT_EQ(table.keys, (QStringList{"Menge-A", "A-4711"}));
}

TEST_F(StaffelSucheTest, NoSearchForNoQuantityOrWhenSwitchedOff)
{
    double preis = 7;
    EXPECT_EQ(suche.BestimmeStaffelRabatt("4711", "A", "01", "ST", 0, 1, false, preis), 0);
    EXPECT_EQ(suche.BestimmeStaffelRabatt("4711", "A", "01", "ST", -2, 1, false, preis), 0);
    EXPECT_EQ(suche.BestimmeStaffelRabatt("4711", "A", "01", "ST", 12, 1, true, preis), 0);
    EXPECT_EQ(preis, 7);
    EXPECT_TRUE(table.keys.isEmpty());
}

namespace {
QStringList g_traceLines;
void CollectTrace(const QString &line, tTraceLevel) { g_traceLines.append(line); }
} // namespace

TEST_F(StaffelSucheTest, TraceLinesOfTheSearch)
{
    g_traceLines.clear();
    SetTraceSink(CollectTrace);
    double preis = 1;
    suche.BestimmeStaffelRabatt("4711", "A", "02", "ST", 12, 0, false, preis);
    suche.BestimmeStaffelRabatt("T1", "C", "08", "g", 3, 125, false, preis);
    SetTraceSink(nullptr);
    const QString all = g_traceLines.join('\n');
    for (const char *expected : {"Rabattsuche: ArtikelNr:4711  KdPreisGrp=A   ArtPreisGrp=02   Einheit=ST    Menge=12.00    "
                                 "Gewicht=0.00",
                                 "Mengenrabatt (neue Regel): Index=Menge-A  Zeile=1   Einheit=ST  Rabatt=5.00",
                                 "10ner Regel effektiver Rabatt=5.00    Kunde=5.00",
                                 "Gewichtsrabatt gefunden: Index= 08  Zeile=1  Rabatt=20.00",
                                 "Effektiver Rabatt=20.00    Kunde=25.00   Artikel=20.00"})
        EXPECT_TRUE(all.contains(expected)) << expected << "\n" << qPrintable(all);
}
