// The article window on both engines: fields edited and left as the clerk does, the record rules
// it runs, the supplier slots and the actions that reach other windows by command.
#include "masterdata/ui/Orvo_ZeLagerFrameUnit.h"

#include "core/Ob_MessageController.h"
#include "core/ui/Ob_PickList.h"
#include "dataentry/Ob_DBControls.h"
#include "dataentry/Ob_xDbMaskedit.h"
#include "masterdata/Orvo_DbZeile.h"
#include "masterdata/ui/Orvo_LagerViewFrame.h"
#include "masterdata/ui/Orvo_ZeLagerZubereitungsFrame.h"
#include "platform/dataset/Table.h"
#include "tests/db/DbmTestSupport.h"
#include "tests/fixtures/Screenshots.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QScrollArea>

using namespace orvo::db;
using namespace orvo::test;

namespace {

class ArtikelFenster : public DbmTablesTest
{
protected:
    void SetUpDatabase() override
    {
        DbmTablesTest::SetUpDatabase();
        orvo::masterdata::DbZeile::Einfuegen(
            *dbm->MainDatabase(), "Lager",
            {{"Artikelnummer", "T1"}, {"Bezeichnung_D", "Darjeeling"}, {"Einheit", "g"}, {"BestandEinheit", "kg"},
             {"Gewicht", 0.1}, {"Mwst", 7.7}, {"ListenpreisMitMwst", 9.5}, {"VerpackungShop", "ca. 50g"},
             {"Preisstaffel", "01"}, {"AutoArtikelNr", "123.456.78"}, {"Liefaktiv1", true}, {"Lieferant1", "Teekontor, Hamburg"},
             {"LieferKundennummer1", "20001"}, {"MengenEinheit1", "250 g"}, {"EinstandspreisOhne1", 10},
             {"ZuschlagProzent1", 10}, {"Zuschlag2Prozent1", 5}, {"Zuschlag1", 1.5}, {"ZuschlagA1", 0.2},
             {"Lieferant2", "Kyoto Tea"}, {"LieferKundennummer2", "20002"}, {"MengenEinheit2", "12 ST"},
             {"EinstandspreisOhne2", 4}, {"Lieferant", "Teekontor, Hamburg"}, {"LieferKundennummer", "20001"}});
        dbm->Lager->refresh();
        // CreateLagerPage hands back a plain page pointer; the cast relies on the "Lager" page
        // being the article frame, which the fixture owns from here on.
        frame.reset(static_cast<TOrvo_ZeLagerFrame *>(CreateLagerPage(nullptr, "Lager")));
        frame->resize(1400, 900);
        frame->show();
        // Events are processed once so the shown window has built and laid out its controls before
        // a test looks them up by name.
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // The window goes first, while the fixture it was built on still stands.
        frame.reset();
        DbmTablesTest::TearDown();
    }
    QString run(const QString &line)
    {
        QString result;
        // Only the text answer is kept; whether a handler took the line is dropped.
        ExecCommandLineResult(line, result);
        return result;
    }
    QVariant gespeichert(const QString &feld)
    {
        // Reads T1's stored row straight from the database, so it sees only what was posted and
        // not pending edits in the window; a missing row gives an invalid QVariant.
        const auto z = orvo::masterdata::DbZeile::Lies(*dbm->MainDatabase(), "Lager", "Artikelnummer", "T1", {feld}, false);
        return z ? z->Wert(feld) : QVariant();
    }
    // Types a value into a field's edit and leaves the field.
    void tippen(const QString &feld, const QString &text)
    {
        auto *edit = frame->findChild<TXDbMaskEdit *>("Edit_" + feld);
        ASSERT_NE(edit, nullptr) << feld.toStdString();
        edit->setFocus();
        edit->setText(text);
        // Setting the text alone does not mark the edit as changed by the user, so the flag is set
        // by hand; LeaveField is what runs the field's rules.
        edit->setModified(true);
        frame->LeaveField(frame->ControlOf(feld));
    }
    void ankreuzen(const QString &feld, bool an)
    {
        auto *box = frame->findChild<TDBCheckBox *>("Check_" + feld);
        ASSERT_NE(box, nullptr) << feld.toStdString();
        box->setChecked(an);
        // As with typing, the tick alone changes nothing until the field is left and its rules
        // run.
        frame->LeaveField(frame->ControlOf(feld));
    }
    // GETFIELDVALUES answers "name=value"; the part after the '=' is the value, read from the
    // window's record rather than the database.
    QString wert(const QString &feld) { return run("@Lager.GETFIELDVALUES " + feld).section('=', 1); }

    std::unique_ptr<TOrvo_ZeLagerFrame> frame;
};

TEST_P(ArtikelFenster, EditingTheListPriceRecomputesThePricesAndDatesTheChange)
{
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->HandlerName(), "Lager");
    ASSERT_EQ(run("@Lager.LOCATEDATASET Artikelnummer=T1"), "TRUE");
    // The typed changes below need the record in edit state; nothing is stored until EDITPOST.
    ASSERT_TRUE(frame->EditDataSet(frame->MainDataSet()));
    tippen("ListenpreisMitMwst", "10.77");
    // 10.77 without 7.7 % VAT; the shop price of 50 g of a tea kept in kg; the slot's purchase
    // price 10 × 1.1 × 1.05 + 1.50 + 0.20, mirrored into the current supplier.
    EXPECT_EQ(wert("ListenPreisOhneMwst").toDouble(), 10.0);
    // 538.5 is 10.77 × 50, the 50 g of the shop packaging priced per gram.
    EXPECT_DOUBLE_EQ(wert("EndpreisShop").toDouble(), 538.5);
    EXPECT_DOUBLE_EQ(wert("EinkaufspreisOhne1").toDouble(), 13.25);
    EXPECT_DOUBLE_EQ(wert("EinkaufspreisOhne").toDouble(), 13.25);
    // The edit on screen shows the recomputed net price too, not just the dataset.
    EXPECT_EQ(frame->findChild<TXDbMaskEdit *>("Edit_ListenPreisOhneMwst")->text().toDouble(), 10.0);
    // An empty answer means the post went through and the dataset is back in browse state.
    EXPECT_EQ(run("@Lager.EDITPOST"), "");
    EXPECT_EQ(frame->MainDataSet()->state(), DataSetState::Browse);
    // Posting after a list-price change stamps today's date.
    EXPECT_EQ(gespeichert("LetztePreisaenderung").toDate(), QDate::currentDate());
    EXPECT_DOUBLE_EQ(gespeichert("ListenPreisOhneMwst").toDouble(), 10.0);

    // Storing without a price change leaves the date alone.
    ASSERT_EQ(run("@Lager.SETFIELDVALUES LetztePreisaenderung=01.02.2024"), "TRUE");
    const QVariant datum = gespeichert("LetztePreisaenderung");
    EXPECT_EQ(datum.toDate(), QDate(2024, 2, 1));
    EXPECT_EQ(run("@Lager.SETFIELDVALUES Bezeichnung_D=Darjeeling FF"), "TRUE");
    // Posting a change to the description only keeps the earlier date.
    EXPECT_EQ(gespeichert("LetztePreisaenderung"), datum);
    // Screenshots are taken only when ORVO_SCREENSHOTS names a folder.
    if (!qEnvironmentVariableIsEmpty("ORVO_SCREENSHOTS")) {
        frame->PageControl_A->setCurrentIndex(0);
        QApplication::processEvents();
        SaveScreenshot(frame.get(), QStringLiteral("artikel-preise"));
    }
}

TEST_P(ArtikelFenster, ATierPriceNeedsAWeightAboveAHundredthOfAUnit)
{
    struct Fall
    {
        double gewicht;
        bool bleibt;
    };
    // The limit is strict: 0.01 itself is refused like 0.005 and 0; only 0.02 keeps the tier
    // price.
    for (const Fall &f : {Fall{0.005, false}, Fall{0.01, false}, Fall{0, false}, Fall{0.02, true}}) {
        // Old requests are cleared so each case counts only its own message boxes.
        folder->ui.requests.clear();
        ASSERT_EQ(run("@Lager.LOCATEDATASET Artikelnummer=T1"), "TRUE");
        EXPECT_EQ(run(QStringLiteral("@Lager.SETFIELDVALUES Gewicht=%1;Staffelpreis=1").arg(f.gewicht)), "TRUE");
        EXPECT_EQ(gespeichert("Staffelpreis").toBool(), f.bleibt) << f.gewicht;
        // A refused tier price shows message 20010 once, naming the article; a kept one shows
        // none.
        ASSERT_EQ(folder->boxes(20010).size(), f.bleibt ? 0 : 1) << f.gewicht;
        if (!f.bleibt)
            EXPECT_TRUE(folder->boxes(20010).first().text().contains("T1"));
        // The check box follows the stored value, so a refused tick is also unticked on screen.
        EXPECT_EQ(frame->findChild<TDBCheckBox *>("Check_Staffelpreis")->isChecked(), f.bleibt);
    }
}

TEST_P(ArtikelFenster, TheActiveSlotIsMirroredAndASlotIsClearedAfterTheQuestion)
{
    ASSERT_EQ(run("@Lager.LOCATEDATASET Artikelnummer=T1"), "TRUE");
    ASSERT_TRUE(frame->EditDataSet(frame->MainDataSet()));
    // The purchasing actions and the clear buttons work only while editing.
    EXPECT_TRUE(frame->Action_Bestellen->isEnabled());

    // Ticking slot 2 unticks slot 1 and copies slot 2's supplier into the current-supplier fields.
    ankreuzen("Liefaktiv2", true);
    EXPECT_EQ(wert("Liefaktiv1"), "False");
    EXPECT_EQ(wert("Lieferant"), "Kyoto Tea");
    EXPECT_EQ(wert("LieferKundennummer"), "20002");
    // "12 ST" in MengenEinheit2 splits into the order unit ST and the weight 12, with one unit
    // ordered.
    EXPECT_EQ(wert("BestellEinheit"), "ST");
    EXPECT_DOUBLE_EQ(wert("Bestellgewicht").toDouble(), 12);
    EXPECT_DOUBLE_EQ(wert("Bestellmenge").toDouble(), 1);
    // The active slot's panel is coloured differently from the others.
    EXPECT_NE(frame->SlotPanel(2)->palette().color(QPalette::Window), frame->SlotPanel(1)->palette().color(QPalette::Window));

    // A slot without a supplier number cannot become active: none is.
    ankreuzen("Liefaktiv3", true);
    // Slot 3 has no supplier number, so ticking it leaves every slot unticked, slot 2 included.
    for (int slot = 1; slot <= 5; ++slot)
        EXPECT_EQ(wert(QStringLiteral("Liefaktiv%1").arg(slot)), "False") << slot;

    // A current-supplier field goes into the active slot.
    ankreuzen("Liefaktiv1", true);
    EXPECT_EQ(wert("Lieferant"), "Teekontor, Hamburg");
    // Slot 1 is active again, so the value typed into the current-supplier field lands in slot 1.
    tippen("MengenEinheit", "500 g");
    EXPECT_EQ(wert("MengenEinheit1"), "500 g");

    // Answered No, the clear is refused, returns false and leaves the slot; the question names the
    // supplier.
    folder->ui.answers = {TMsgButton::No};
    EXPECT_FALSE(frame->Action_DeleteLieferantExecute(2));
    EXPECT_EQ(wert("Lieferant2"), "Kyoto Tea");
    EXPECT_TRUE(folder->boxes(20004).first().text().contains("Kyoto Tea"));
    folder->ui.answers = {TMsgButton::Yes};
    // With Yes every field of slot 2 is cleared; numeric ones read 0 rather than empty.
    EXPECT_TRUE(frame->Action_DeleteLieferantExecute(2));
    for (const QString &feld : {"Lieferant2", "LieferKundennummer2", "MengenEinheit2", "EinstandspreisOhne2"})
        EXPECT_TRUE(wert(feld).isEmpty() || wert(feld).toDouble() == 0) << feld.toStdString();
    EXPECT_EQ(run("@Lager.EDITPOST"), "");
    EXPECT_TRUE(gespeichert("Lieferant2").toString().isEmpty());
    // The post keeps the edit made through the current-supplier field in slot 1.
    EXPECT_EQ(gespeichert("MengenEinheit1").toString(), "500 g");
    // Out of edit state the purchasing action is disabled again.
    EXPECT_FALSE(frame->Action_Bestellen->isEnabled());
    if (!qEnvironmentVariableIsEmpty("ORVO_SCREENSHOTS")) {
        frame->PageControl_A->setCurrentIndex(1);
        QApplication::processEvents();
        SaveScreenshot(frame.get(), QStringLiteral("artikel-lieferanten"));
    }
}

TEST_P(ArtikelFenster, ActionsReachTheirWindowsByCommandAndPurchasingWaitsForItsLists)
{
    RecordingHandler vkPreise("VK-Preise");
    ASSERT_EQ(run("@Lager.LOCATEDATASET Artikelnummer=T1"), "TRUE");
    // The action sends its command to the handler named VK-Preise: article, price tier 01, unit g
    // and list price 9.5 from the seed row.
    frame->Action_ShowVKPreise->trigger();
    EXPECT_EQ(vkPreise.received.last(), "ZEIGEN T1;01;g;9.5000");

    // Without the supplier order list an order says so and changes nothing.
    ASSERT_TRUE(frame->EditDataSet(frame->MainDataSet()));
    // No handler named LagerLieferschein exists yet, so the order fails, a message names it and
    // status and active slot stay as they were.
    EXPECT_EQ(run("@Lager.BESTELLEN"), "FALSE");
    EXPECT_TRUE(folder->ui.requests.last().text().contains("LagerLieferschein"));
    EXPECT_EQ(wert("Status"), "");
    EXPECT_EQ(wert("Liefaktiv1"), "True");

    // With the list the order line goes to it and the article is stored with its status.
    RecordingHandler bestellungen("LagerLieferschein");
    folder->ui.answers = {TMsgButton::Yes};
    // The pick list is answered in code: it must offer two entries with the marked slot 1
    // preselected, its supplier name showing the comma as a blank.
    SetPickListAnswer([](QStringList &items, int selected) {
        EXPECT_EQ(items.size(), 2);
        EXPECT_TRUE(items[selected].startsWith("* 20001 / [1] / Teekontor  Hamburg"));
        return selected;
    });
    // The quantity dialog is switched off so the Bestellmenge set below is ordered as is.
    MainConfiguration()->WriteBool("Lager", "BestellungMengeDialog", false);
    frame->MainDataSet()->fieldByName("Bestellmenge").setValue(3);
    EXPECT_EQ(run("@Lager.BESTELLEN"), "TRUE");
    // The pick list answer is taken away again so it reaches no later list.
    SetPickListAnswer(nullptr);
    ASSERT_FALSE(bestellungen.received.isEmpty());
    // 3 is the Bestellmenge set above and 250.000 g comes from slot 1's MengenEinheit "250 g".
    EXPECT_EQ(bestellungen.received.last(), "BUCHELAGERLEFERSCHEIN T1;20001; ;3;250.000;g ;13.2500; ; ;1;");
    // A successful order stores the article with status 01 and today's order date.
    EXPECT_EQ(gespeichert("Status").toString(), "01");
    EXPECT_EQ(gespeichert("Bestelldatum").toDate(), QDate::currentDate());
}

TEST_P(ArtikelFenster, ThePreparationRanksMakeTheFieldAndTheViewSharesTheRecord)
{
    ASSERT_EQ(run("@Lager.LOCATEDATASET Artikelnummer=T1"), "TRUE");
    ASSERT_TRUE(frame->EditDataSet(frame->MainDataSet()));
    TOrvo_ZeLagerZubereitungsFrame *z = frame->Zubereitung();
    const int chai = int(z->Namen().indexOf("Chai")), maccha = int(z->Namen().indexOf("Maccha"));
    z->Box(chai)->setCurrentIndex(1);
    // Setting the index alone does not reach the frame; the activated signal is what it reacts to.
    emit z->Box(chai)->activated(1);
    z->Box(maccha)->setCurrentIndex(1); // the same rank: Chai loses it
    emit z->Box(maccha)->activated(1);
    // The field lists names in rank order separated by '~'; with three ranks, Maccha alone at rank
    // 1 gives "Maccha~~".
    EXPECT_EQ(wert("Zubereitung"), "Maccha~~");
    z->Box(chai)->setCurrentIndex(3);
    emit z->Box(chai)->activated(3);
    // Chai at rank 3 fills the third place: "Maccha~~Chai".
    EXPECT_EQ(wert("Zubereitung"), "Maccha~~Chai");
    EXPECT_EQ(run("@Lager.EDITPOST"), "");
    // Once posted, the rank boxes are disabled.
    EXPECT_FALSE(z->Box(0)->isEnabled());

    // The view shows the same article and leaves the rules to the article window.
    TOrvo_LagerViewFrame view;
    EXPECT_EQ(view.HandlerName(), "Lager_View");
    // Entering the view shows the article the article window stands on.
    view.Betreten();
    EXPECT_EQ(view.findChild<TXDbMaskEdit *>("Edit_Artikelnummer")->text(), "T1");
    EXPECT_EQ(run("@Lager_View.SETFIELDVALUES ListenpreisMitMwst=21.54"), "TRUE");
    // The rule still runs through the view's handler: 21.54 without 7.7 % VAT is 20.0, and the
    // change date is stamped.
    EXPECT_DOUBLE_EQ(gespeichert("ListenPreisOhneMwst").toDouble(), 20.0);
    EXPECT_EQ(gespeichert("LetztePreisaenderung").toDate(), QDate::currentDate());
}

} // namespace

ORVO_ON_BOTH_ENGINES(ArtikelFenster);
