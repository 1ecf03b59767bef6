// The master-data window: its list, the registered tabs in the stored order, and the counters
// still answered by the master-data service while the window is open.
#include "masterdata/ui/Orvo_StammdatenFrameUnit.h"

#include "core/Ob_MessageController.h"
#include "masterdata/Orvo_Stammdaten.h"
#include "core/ui/Ob_StammdatenTabs.h"
#include "db/Ob_DB_DataModul.h"
#include "masterdata/ui/Orvo_PostleitFrame.h"
#include "platform/dataset/Table.h"
#include "tests/db/DbmTestSupport.h"
#include "tests/fixtures/Screenshots.h"

#include <QApplication>
#include <QTabWidget>

using namespace orvo::db;
using namespace orvo::test;

namespace {

// Fixture on the DbmTablesTest data module. It fills the master-data and postal-code tables,
// registers the postal-code tab, and owns both the master-data service and the window, so a test
// can drive the window by command lines and check the result through the service.
class StammdatenFenster : public DbmTablesTest
{
protected:
    void SetUpDatabase() override
    {
        DbmTablesTest::SetUpDatabase();
        // These are two key/value rows. "KundenNr" is read back by GETSTAMMDATA, and "Mwst1" is
        // located, rewritten and then read as a number from the service.
        for (const auto &[key, value] : {std::pair{"KundenNr", "10044"}, {"Mwst1", "8.1"}}) {
            dbm->Stammdaten->append();
            dbm->Stammdaten->fieldByName("Schluessel").setValue(key);
            dbm->Stammdaten->fieldByName("Wert").setValue(value);
            dbm->Stammdaten->post();
        }
        dbm->Postleitzahl->append();
        dbm->Postleitzahl->fieldByName("Postleitzahl").setValue("3000");
        dbm->Postleitzahl->fieldByName("Ort").setValue("Bern");
        dbm->Postleitzahl->post();
        // The factory builds the postal-code frame on the data source named "Postleitzahlen". It
        // has to be registered before open(), which is when the window builds its tabs.
        RegisterStammdatenTab("Postleitzahlen", [](QWidget *parent) -> TObBaseFrame * {
            return new TORVO_PostleitFrame(parent, DBM()->FindDataSource("Postleitzahlen"));
        });
        // The service sits on the same main database as the window, so a row the window posts is
        // what ReadNumber sees.
        service = std::make_unique<TOrvo_Stammdaten>(*dbm->MainDatabase());
    }
    void TearDown() override
    {
        // The window is destroyed first, while its tab registration and the service still exist.
        // The registrations are then cleared so the next test starts without the tab, and the
        // database is torn down last.
        frame.reset();
        ClearStammdatenTabs();
        service.reset();
        DbmTablesTest::TearDown();
    }
    void open()
    {
        // The page is created without a parent, so the unique_ptr owns it. The cast relies on the
        // "Stammdaten" page being a TOrvo_StammdatenFrame, which the ASSERT after it only checks
        // for non-null.
        frame.reset(static_cast<TOrvo_StammdatenFrame *>(CreateStammdatenPage(nullptr, "Stammdaten")));
        ASSERT_TRUE(frame);
        frame->resize(1000, 640);
        frame->show();
        // This lets the pending show and layout events run, so the visibility checks below see the
        // shown state.
        QApplication::processEvents();
    }
    // Runs one command line through the message controller and hands back its text answer; callers
    // ignore it when there is nothing to check.
    QString run(const QString &line)
    {
        QString result;
        ExecCommandLineResult(line, result);
        return result;
    }

    std::unique_ptr<TOrvo_Stammdaten> service;
    std::unique_ptr<TOrvo_StammdatenFrame> frame;
};

TEST_P(StammdatenFenster, RegisteredTabsFollowThePageOrderAndTheServiceKeepsCounting)
{
    // The stored order names only the postal-code tab, so the window's own "Stammdaten" tab is
    // missing from it.
    MainConfiguration()->WriteString("StammDaten", "PageOrder", "Postleitzahlen,");
    open();
    EXPECT_EQ(frame->TabCaptions(), (QStringList{"Postleitzahlen", "Stammdaten"}));
    // The tab that was missing is appended to the stored list.
    EXPECT_EQ(MainConfiguration()->ReadString("StammDaten", "PageOrder", ""), "Postleitzahlen,Stammdaten,");

    // The postal codes are a window of their own on their tab.
    auto *postleit = qobject_cast<TORVO_PostleitFrame *>(frame->TabFrame("Postleitzahlen"));
    ASSERT_TRUE(postleit);
    EXPECT_EQ(postleit->HandlerName(), "Postleitzahlen");
    EXPECT_EQ(run("@Postleitzahlen.GETFIELDVALUES Postleitzahl,Ort"), "Postleitzahl=3000\nOrt=Bern");
    run("@Stammdaten.ACTIVATE_TS Stammdaten");
    // The tab text may carry a bracketed suffix, so only the trimmed part before '[' is compared.
    EXPECT_EQ(frame->PageControl_B->tabText(frame->PageControl_B->currentIndex()).section('[', 0, 0).trimmed(), "Stammdaten");
    EXPECT_EQ(frame->ActiveHandlerName(), "Stammdaten");
    // isVisibleTo judges the list relative to the window, so the result does not depend on the
    // top-level window being mapped.
    EXPECT_TRUE(frame->PageControl_A->isVisibleTo(frame.get()));
    run("@Stammdaten.ACTIVATE_TS Postleitzahlen");
    EXPECT_EQ(frame->ActiveHandlerName(), "Postleitzahlen");
    EXPECT_FALSE(frame->PageControl_A->isVisibleTo(frame.get())); // the list's fields go with its tab

    // The service still hands out numbers; the window edits the rows.
    EXPECT_EQ(run("@Stammdaten.GETSTAMMDATA KundenNr,1"), "10044");
    // LOCATEDATASET moves the window's table to the row keyed Mwst1, and the following
    // SETFIELDVALUES writes into that row.
    EXPECT_EQ(run("@Stammdaten.LOCATEDATASET Schluessel=Mwst1"), "TRUE");
    EXPECT_EQ(run("@Stammdaten.SETFIELDVALUES Wert=8.2"), "TRUE");
    // The value is read through the service rather than the window, so it must have reached the
    // database.
    EXPECT_DOUBLE_EQ(service->ReadNumber("Mwst1"), 8.2);

    // A new order takes effect at once.
    MainConfiguration()->WriteString("StammDaten", "PageOrder", "Stammdaten,Postleitzahlen,");
    // SETSTAMMDATTABORDER re-reads the stored order and reorders the open tabs without reopening
    // the window.
    run("@Stammdaten.SETSTAMMDATTABORDER");
    EXPECT_EQ(frame->TabCaptions(), (QStringList{"Stammdaten", "Postleitzahlen"}));
    run("@Stammdaten.ACTIVATE_TS Stammdaten");
    EXPECT_TRUE(frame->PageControl_A->isVisibleTo(frame.get()));
    SaveScreenshot(frame.get(), QStringLiteral("stammdaten"));
}

// Runs the parameterized fixture once on each database engine.
ORVO_ON_BOTH_ENGINES(StammdatenFenster);

} // namespace
