// The tier price service over the demo firm's tier table, on both engines: the figures are the
// tier rules worked by hand (the price is given with each request).
#include "app/demodata/Orvo_DemoData.h"
#include "core/Ob_MessageController.h"
#include "sales/Orvo_Staffelpreis.h"
#include "tests/fixtures/DbTestEngines.h"
#include "tests/fixtures/RecordingUserInterface.h"
#include "tests/fixtures/TempWorkDir.h"

using namespace orvo::test;

class DemoStaffelpreisTest : public DbEngineTest
{
protected:
    void SetUpDatabase() override
    {
        orvo::demo::DemoOptions options;
        options.orders = 10;
        orvo::demo::GenerateDemoData(db(), options);
        CreateMessageController();
        dienst = std::make_unique<TOrvo_Staffelpreis>(db(), orvo::sales::VerkaufEinstellungen());
    }

    void TearDown() override
    {
        dienst.reset();
        FreeMessageController();
        DbEngineTest::TearDown();
    }

    TempWorkDir work;
    RecordingUserInterface ui;
    std::unique_ptr<TOrvo_Staffelpreis> dienst;
};

TEST_P(DemoStaffelpreisTest, AnswersTheTierPricesOfTheDemoFirm)
{
    struct Case { const char *params, *betrag; };
    const Case cases[] = {
        // Resellers' own price of the first tin from 24 pieces (B-T1002: 16.10): 30 × 16.10.
        {"T1002 B 05 ST 30 1 21.50", "483.00"},
        // Tins for resellers: group 05 gives 5 % from 12 pieces, B05 gives 10 %: the smaller, 5 %.
        {"T1004 B 05 ST 12 1 10.00", "114.00"},
        // Gastronomy's quantity rule (Menge-C): 10 % from 50 pieces, nothing else is searched.
        {"T1004 C 05 ST 50 1 10.00", "450.00"},
        // Loose tea, 6 bags of 250 g at 0.148 per g: 01 gives 6 % (6 bags), B01 15 %: 6 %,
        // the single price 37.00 less 6 % is 34.78, rounded 34.80, times 6.
        {"T1001 B 01 g 6 250 0.148", "208.80"},
        // Gastronomy's own price of the first loose tea from 1000 g (C-T1001: 0.1184 per g).
        {"T1001 C 01 g 1 1000 0.148", "118.40"},
    };
    for (const Case &c : cases) {
        QString result;
        EXPECT_TRUE(ExecCommandLineResult(QStringLiteral("@Preisstaffel.Staffelpreis ") + c.params, result));
        EXPECT_EQ(result, c.betrag) << c.params;
    }
    EXPECT_TRUE(ui.requests.isEmpty());
}

ORVO_ON_BOTH_ENGINES(DemoStaffelpreisTest);
