// The tier price service on both engines: the command reads the tier rows as they are now,
// warns about a weight of a few hundredths and answers nothing when the tiers cannot be read.
#include "core/Ob_MessageController.h"
#include "db/Orvo_ZeSchema.h"
#include "platform/dataset/Table.h"
#include "sales/Orvo_Staffelpreis.h"
#include "tests/fixtures/DbTestEngines.h"
#include "tests/fixtures/RecordingUserInterface.h"
#include "tests/fixtures/TempWorkDir.h"

using namespace orvo::test;

class StaffelpreisTest : public DbEngineTest
{
protected:
    void SetUpDatabase() override
    {
        work = std::make_unique<TempWorkDir>();
        ui = std::make_unique<RecordingUserInterface>();
        CreateMessageController();
        orvo::schema::CreateMissingTables(db());
        setzeRabatt(5);
        dienst = std::make_unique<TOrvo_Staffelpreis>(db(), orvo::sales::VerkaufEinstellungen());
    }

    void TearDown() override
    {
        dienst.reset();
        FreeMessageController();
        ui.reset();
        work.reset();
        DbEngineTest::TearDown();
    }

    // Customer group C: 5 % (or the given discount) from 10 pieces on, through a second station.
    void setzeRabatt(double rabatt)
    {
        orvo::db::Session andere;
        auto station = openSecond(andere);
        orvo::db::Table t(*station, "Preisstaffel");
        t.open();
        if (t.locate("Preisstaffel", {"Menge-C"}))
            t.edit();
        else
            t.insert();
        t.fieldByName("Preisstaffel").setValue("Menge-C");
        t.fieldByName("Mengenstaffel1").setValue(true);
        t.fieldByName("Gewicht1Von").setValue(10);
        t.fieldByName("Einheit1").setValue("ST");
        t.fieldByName("Rabatt1").setValue(rabatt);
        t.post();
    }

    QString staffelpreis(const QString &params)
    {
        QString result;
        EXPECT_TRUE(ExecCommandLineResult("@Preisstaffel.Staffelpreis " + params, result));
        return result;
    }

    std::unique_ptr<TempWorkDir> work;
    std::unique_ptr<RecordingUserInterface> ui;
    std::unique_ptr<TOrvo_Staffelpreis> dienst;
};

TEST_P(StaffelpreisTest, EachRequestReadsTheTiersAsTheyAreNow)
{
    EXPECT_EQ(staffelpreis("T1 C 05 ST 20 1 10.00"), "190.00"); // 9.50 × 20
    setzeRabatt(10);
    EXPECT_EQ(staffelpreis("T1 C 05 ST 20 1 10.00"), "180.00");
    EXPECT_EQ(staffelpreis("T1 C 05 ST 9 1 10.00"), "90.00"); // below the tier
    EXPECT_TRUE(ui->requests.isEmpty());
    QString result;
    EXPECT_FALSE(dienst->ExecCommand("CHECKACCESS", "", result)); // for the tier page
}

TEST_P(StaffelpreisTest, AWeightOfAFewHundredthsIsWarnedAbout)
{
    EXPECT_EQ(staffelpreis("T1 C 05 ST 20 0 10.00"), "190.00"); // no weight: no weight factor
    EXPECT_TRUE(ui->requests.isEmpty());
    staffelpreis("T7 C 05 ST 20 0.005 10.00");
    ASSERT_EQ(ui->requests.size(), 1);
    EXPECT_EQ(ui->requests.first().number, 20010);
    EXPECT_TRUE(ui->requests.first().text().contains("T7"));
}

TEST_P(StaffelpreisTest, WithoutTheTierTableTheAnswerIsEmpty)
{
    db().exec("DROP TABLE \"Preisstaffel\"");
    db().forgetMetadata();
    EXPECT_EQ(staffelpreis("T1 C 05 ST 20 1 10.00"), "");
    ASSERT_EQ(ui->requests.size(), 1);
    EXPECT_EQ(ui->requests.first().number, 2008);
}

ORVO_ON_BOTH_ENGINES(StaffelpreisTest);
