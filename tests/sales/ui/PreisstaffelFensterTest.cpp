// The tier editing page and the sales-price window on both engines.
#include "core/Ob_MessageController.h"
#include "dataentry/Ob_xDbMaskedit.h"
#include "platform/dataset/Table.h"
#include "sales/Orvo_Staffelpreis.h"
#include "sales/ui/Orvo_PreisstaffelFrameUnit.h"
#include "sales/ui/TTPreisFormUnit.h"
#include "tests/db/DbmTestSupport.h"
#include "tests/fixtures/Screenshots.h"

#include <QApplication>
#include <QTreeWidget>

using namespace orvo::test;
using orvo::db::DataSetState;

// Each test starts with two tier rows, 05 and A, with only the first slot filled, and frees the
// page, the price window and the service before the base fixture tears down.
class PreisstaffelFensterTest : public DbmTablesTest
{
protected:
    void SetUpDatabase() override
    {
        // The base creates the tables first; the rows below need the Preisstaffel table in place.
        DbmTablesTest::SetUpDatabase();
        // Article discount group 05: 10 % from 50 g; customer group A: 15 % from 1 g.
        staffel("05", 50, 10);
        staffel("A", 1, 15);
    }

    void TearDown() override
    {
        // The widgets and the service go before the base TearDown, while the tables they read
        // still exist.
        page.reset();
        vk.reset();
        dienst.reset();
        DbmTablesTest::TearDown();
    }

    // Appends and posts one row per call; the two calls in SetUpDatabase are why a third key later
    // gives a record count of 3.
    void staffel(const QString &key, double von, double rabatt)
    {
        orvo::db::Table &t = *dbm->Preisstaffel;
        t.append();
        t.fieldByName("Preisstaffel").setValue(key);
        t.fieldByName("Gewicht1Von").setValue(von);
        t.fieldByName("Einheit1").setValue("g");
        t.fieldByName("Rabatt1").setValue(rabatt);
        t.post();
    }

    // The service first, as at program start; the page registers after it.
    TOrvo_PreisstaffelFrame &makePage()
    {
        dienst = std::make_unique<TOrvo_Staffelpreis>(*dbm->MainDatabase(), orvo::sales::VerkaufEinstellungen());
        page.reset(static_cast<TOrvo_PreisstaffelFrame *>(CreatePreisstaffelTab(nullptr)));
        EXPECT_TRUE(page);
        page->resize(900, 640);
        // Showing the page and handling pending events lets its child edits exist and be laid out
        // before tests look them up or take screenshots.
        page->show();
        QApplication::processEvents();
        return *page;
    }

    // Typed into the field, which keeps the focus (a save from the tool bar takes none).
    void type(const QString &field, const QString &text)
    {
        auto *edit = page->findChild<TXDbMaskEdit *>("Edit_" + field);
        // An ASSERT in a void helper returns only from this helper; the test carries on after the
        // failure is recorded.
        ASSERT_TRUE(edit) << field.toStdString();
        edit->setFocus();
        edit->setText(text);
        // The text was set by code, so the edit is marked as changed, as typing would leave it.
        edit->setModified(true);
    }

    QString command(const QString &line)
    {
        QString result;
        // Runs one command line and hands back its result text, such as "TRUE" from LOCATEDATASET.
        ExecCommandLineResult(line, result);
        return result;
    }
    // Empty when no request was recorded, so a test clears the list before a step to read only
    // that step's message.
    QString lastBox() const { return folder->ui.requests.isEmpty() ? QString() : folder->ui.requests.last().text(); }

    std::unique_ptr<TOrvo_Staffelpreis> dienst;
    std::unique_ptr<TOrvo_PreisstaffelFrame> page;
    std::unique_ptr<TOrvo_VKPreisOeffner> vk;
};

TEST_P(PreisstaffelFensterTest, TheTierPageEditsASlotAndTheServiceAnswersWithTheNewValue)
{
    TOrvo_PreisstaffelFrame &p = makePage();
    EXPECT_EQ(p.HandlerName(), "Preisstaffel");
    // Moves the table to row A, whose Rabatt1 of 15 comes from SetUpDatabase.
    ASSERT_EQ(command("@Preisstaffel.LOCATEDATASET Preisstaffel=A"), "TRUE");
    EXPECT_EQ(p.findChild<TXDbMaskEdit *>("Edit_Rabatt1")->text().trimmed(), "15");
    SaveScreenshot(&p, QStringLiteral("preisstaffel"));

    command("@Preisstaffel.EDIT");
    EXPECT_EQ(dbm->Preisstaffel->state(), DataSetState::Edit);
    type("Rabatt1", "12");
    // Staffelpreis stays the service's; the page takes the frame's commands.
    command("@Preisstaffel.EDITPOST");
    // The post takes the typed 12 even though the edit still holds the focus.
    EXPECT_EQ(dbm->Preisstaffel->state(), DataSetState::Browse);
    EXPECT_EQ(dbm->Preisstaffel->fieldByName("Rabatt1").asFloat(), 12);
    EXPECT_EQ(dbm->Preisstaffel->fieldByName("GeaendertAm").asDate(), QDate::currentDate());
    // 100 g at 0.10 per g: article group 10 %, customer now 12 % -> 10 %.
    EXPECT_EQ(command("@Preisstaffel.Staffelpreis T1 A 05 g 1 100 0.10"), "9.00");
}

TEST_P(PreisstaffelFensterTest, ANewTierNeedsAKeyNoOtherRowHolds)
{
    makePage();
    struct Fall
    {
        const char *key;
        const char *refusal; // empty: stored
    };
    // Blank and all-space keys count as unset; "a" is refused because of the seeded "A", so the
    // key check ignores case.
    const Fall faelle[] = {{"", "Preisstaffel ist nicht gesetzt"},
                           {"   ", "Preisstaffel ist nicht gesetzt"},
                           {"a", "Preisstaffel a gibt es schon"},
                           {"Menge-B", ""}};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.key);
        command("@Preisstaffel.ADD");
        ASSERT_EQ(dbm->Preisstaffel->state(), DataSetState::Insert);
        EXPECT_EQ(dbm->Preisstaffel->fieldByName("AngelegtAm").asDate(), QDate::currentDate());
        type("Beschreibung", "Mengenrabatt B");
        type("Preisstaffel", f.key);
        // Cleared so lastBox shows only what this post raised.
        folder->ui.requests.clear();
        command("@Preisstaffel.EDITPOST");
        if (*f.refusal) {
            EXPECT_EQ(lastBox(), f.refusal);
            EXPECT_EQ(dbm->Preisstaffel->state(), DataSetState::Insert); // nothing typed is lost
            // Ends the refused insert so the next ADD in the loop starts from a fresh record.
            page->PostOrCancel(page->MainDataSet(), false, false, true);
        } else {
            EXPECT_TRUE(folder->ui.requests.isEmpty()) << lastBox().toStdString();
            EXPECT_EQ(dbm->Preisstaffel->state(), DataSetState::Browse);
        }
    }
    EXPECT_TRUE(dbm->Preisstaffel->locate("Preisstaffel", {"Menge-B"}));
    // Two seeded rows plus "Menge-B"; the refused keys left no rows.
    EXPECT_EQ(dbm->Preisstaffel->recordCount(), 3);
    // Its own key does not count against it.
    EXPECT_EQ(command("@Preisstaffel.SETFIELDVALUES Beschreibung=Mengenrabatt Gruppe B"), "TRUE");
    EXPECT_EQ(dbm->Preisstaffel->fieldByName("Beschreibung").asString(), "Mengenrabatt Gruppe B");
}

TEST_P(PreisstaffelFensterTest, TheSalesPriceTableShowsTheTierFigures)
{
    vk = std::make_unique<TOrvo_VKPreisOeffner>(*dbm->MainDatabase(), orvo::sales::VerkaufEinstellungen());
    // Loose tea at 0.10 per gram, discount group 05: the weight steps 25 to 1000 g.
    EXPECT_EQ(command("@VK-Preise.ZEIGEN T1;05;g;0.10"), "");
    TTPreisForm *form = TTPreisForm::Instance();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), "VK-Preise für Artikelnummer: T1");
    TOrvo_ZePreisFrameObBaseFrame *f = form->Frame();
    EXPECT_EQ(f->ListView->headerItem()->text(1), "25 g");
    // Row A traced: 25 g at 0.10 is 2.50 with no discount; from 50 g group 05 takes 10 %, so 5.00
    // gives 4.50, 100 g gives 9.00, 125 g gives 11.25 shown as 11.30, and 1000 g gives 90.00.
    const QStringList preise{"A;2.50;4.50;9.00;11.30;90.00", "B;2.50;5.00;10.00;12.50;100.00",
                             "C;2.50;5.00;10.00;12.50;100.00", "D;2.50;5.00;10.00;12.50;100.00",
                             "A02;2.50;5.00;10.00;12.50;100.00"};
    EXPECT_EQ(f->ShownLines(), preise);
    form->resize(620, 240);
    SaveScreenshot(form, QStringLiteral("vk-preise"));
    f->CB_Prozent->setChecked(true);
    EXPECT_EQ(f->ShownLines().first(), "A;0%;10%;10%;10%;10%");

    // A second request refills the one window; closing frees it.
    command("@VK-Preise.ZEIGEN T2;05;ST;3.00");
    EXPECT_EQ(TTPreisForm::Instance(), form);
    EXPECT_EQ(form->windowTitle(), "VK-Preise für Artikelnummer: T2");
    form->close();
    QApplication::processEvents();
    // Handling events alone does not run the deferred delete of the closed window; only after this
    // does Instance() return null.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(TTPreisForm::Instance(), nullptr);
    // AKTUALISIEREN only refreshes a window that is already open.
    EXPECT_EQ(command("@VK-Preise.AKTUALISIEREN T1;05;g;0.10"), ""); // nothing opens
    EXPECT_EQ(TTPreisForm::Instance(), nullptr);
}

// Runs each TEST_P of this fixture once per database engine.
ORVO_ON_BOTH_ENGINES(PreisstaffelFensterTest);
