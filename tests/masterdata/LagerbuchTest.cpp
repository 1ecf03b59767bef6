// The stock ledger on both engines: order bookings, receipts, the journals, failures and the
// commands about the current article. Expected figures follow the booking rules by hand.
#include "LagerDbTest.h"

#include "masterdata/Orvo_Lagerbuch.h"
#include "platform/dataset/DbError.h"
#include "platform/dataset/Table.h"

#include <QElapsedTimer>

using namespace orvo::masterdata;
using namespace orvo::test;

namespace {

LagerEinstellungen MitBestand()
{
    LagerEinstellungen e;
    e.keineBestandsfuehrung = false;
    return e;
}

} // namespace

class LagerbuchTest : public LagerDbTest
{
protected:
    void SetUpDatabase() override
    {
        LagerDbTest::SetUpDatabase();
        // A tin counted in pieces: slot 1 active (Teekontor), slot 2 Kräuterhof with 5 of its own.
        einfuegen("Lager", {{"Artikelnummer", "D1"}, {"Einheit", "ST"}, {"BestandEinheit", "ST"}, {"Bestandsfuehrung", true},
                            {"Lagerstatistik", true}, {"Bestandmenge", 50}, {"BestandMengeGesamt", 55},
                            {"Liefertermin", QDate(2024, 5, 1)}, {"Status", "01"}, {"DatumErnte", "2023"},
                            {"Lieferant", "Teekontor"}, {"LieferKundennummer", "20001"}, {"MengenEinheit", "12 ST"},
                            {"Einstandspreisohne", 2.0}, {"Einkaufspreisohne", 2.0}, {"Liefaktiv1", true},
                            {"Lieferant1", "Teekontor"}, {"LieferKundennummer1", "20001"}, {"MengenEinheit1", "12 ST"},
                            {"Einstandspreisohne1", 2.0}, {"Einkaufspreisohne1", 2.0}, {"BestandMenge1", 50},
                            {"Lieferant2", "Kräuterhof"}, {"LieferKundennummer2", "20002"}, {"MengenEinheit2", "6 ST"},
                            {"BestandMenge2", 5}});
        // Loose tea kept in kg, bought in 1 kg bags.
        einfuegen("Lager", {{"Artikelnummer", "T1"}, {"Einheit", "g"}, {"BestandEinheit", "kg"}, {"Bestandsfuehrung", true},
                            {"Lagerstatistik", true}, {"Bestandmenge", 10}, {"BestandMengeGesamt", 10},
                            {"Lieferant", "Teekontor"}, {"LieferKundennummer", "20001"}, {"MengenEinheit", "1 kg"},
                            {"Einstandspreisohne", 30.0}, {"Einkaufspreisohne", 30.0}, {"Liefaktiv1", true},
                            {"Lieferant1", "Teekontor"}, {"LieferKundennummer1", "20001"}, {"MengenEinheit1", "1 kg"},
                            {"Einstandspreisohne1", 30.0}, {"Einkaufspreisohne1", 30.0}, {"BestandMenge1", 10}});
    }

    void FreeHandlers() override
    {
        ledger.reset();
        bestellListe.reset();
        fenster.reset();
    }

    TOrvo_Lagerbuch &start(const LagerEinstellungen &e = MitBestand(), orvo::db::Table *artikelTabelle = nullptr)
    {
        ledger = std::make_unique<TOrvo_Lagerbuch>(db(), artikelTabelle, e);
        return *ledger;
    }

    std::unique_ptr<TOrvo_Lagerbuch> ledger;
    std::unique_ptr<RecordingHandler> bestellListe;
    std::unique_ptr<orvo::db::Table> fenster; // the table a window shows
};

TEST_P(LagerbuchTest, OrderBookingsInPiecesAndGramsWriteStockAndMovementTogether)
{
    start();
    struct Case { const char *zeile, *artikel; double bestand, slot1, gesamt, warenwert; const char *bewegung, *einheit; };
    const Case cases[] = {
        // 3 pieces out of the active slot; the total and the stock value follow.
        {"D1; A-1; hans; 3;0;0; ST; Kunde", "D1", 47, 47, 52, 104, "A-1=-3", "ST"},
        // 2 bags of 250 g written as grams: 0.5 kg.
        {"T1; A-1; hans; 2;0.500;0; g; Kunde", "T1", 9.5, 9.5, 9.5, 285, "A-1=-0.5", "kg"},
    };
    for (const Case &c : cases) {
        command(QStringLiteral("@Lager.BUCHELAGER ") + c.zeile);
        EXPECT_DOUBLE_EQ(artikel(c.artikel, "Bestandmenge").toDouble(), c.bestand) << c.zeile;
        EXPECT_DOUBLE_EQ(artikel(c.artikel, "BestandMenge1").toDouble(), c.slot1) << c.zeile;
        EXPECT_DOUBLE_EQ(artikel(c.artikel, "BestandMengeGesamt").toDouble(), c.gesamt) << c.zeile;
        EXPECT_DOUBLE_EQ(artikel(c.artikel, "Warenwert").toDouble(), c.warenwert) << c.zeile;
        EXPECT_EQ(artikel(c.artikel, "BestandEinheit").toString(), c.einheit) << c.zeile;
        EXPECT_TRUE(artikel(c.artikel, "LetzteBewegung").toDate().isValid());
        EXPECT_EQ(journal(c.artikel), QStringList{c.bewegung}) << c.zeile;
        EXPECT_EQ(feld("LagerBewegung", "ArtikelNummer", c.artikel, "Bearbeiter").toString(), "hans/3");
        EXPECT_EQ(feld("LagerBewegung", "ArtikelNummer", c.artikel, "Einheit").toString(), c.einheit);
    }
    // The cancelled position books back and leaves no row.
    command("@Lager.BUCHELAGER D1; A-1; hans; -3;0;0; ST; Kunde");
    EXPECT_DOUBLE_EQ(artikel("D1", "Bestandmenge").toDouble(), 50);
    EXPECT_TRUE(journal("D1").isEmpty());
    EXPECT_TRUE(ui->requests.isEmpty());

    // By default order bookings keep the stock and only record the movement.
    ledger.reset();
    start(LagerEinstellungen());
    command("@Lager.BUCHELAGER D1; A-2; hans; 4;0;0; ST; Kunde");
    EXPECT_DOUBLE_EQ(artikel("D1", "Bestandmenge").toDouble(), 50);
    EXPECT_EQ(journal("D1"), QStringList{"A-2=-4"});
    // An unknown article is only traced; BUCHELAGERBEWEGUNG records without stock keeping.
    command("@Lager.BUCHELAGER X9; A-2; hans; 4;0;0; ST; Kunde");
    command("@Lager.BUCHELAGERBEWEGUNG T1; A-3; hans; 1;0.100;0; g; ; Herbst 2024");
    EXPECT_EQ(journal("T1"), (QStringList{"A-1=-0.5", "A-3=-0.1"}));
    EXPECT_EQ(feld("LagerBewegung", "AuftragNummer", "A-3", "DatumErnte").toString(), "Herbst 2024");
    EXPECT_DOUBLE_EQ(artikel("T1", "Bestandmenge").toDouble(), 9.5);
    EXPECT_TRUE(ui->requests.isEmpty());
}

TEST_P(LagerbuchTest, ReceiptsIntoTheActiveSlotAndIntoAGivenSlot)
{
    start();
    bestellListe = std::make_unique<RecordingHandler>("LagerLieferschein");
    bestellListe->answer = "true,20001";

    // Slot 0: the active slot 1 takes the receipt, and keeps it when it is active again.
    EXPECT_EQ(command("@Lager.LAGERZUGANG D1 ;10 ;5.00 ;0 ;ST ;0 ; Lieferung ;LS-1 ;01.03.2024; B-17"), "TRUE;TRUE");
    EXPECT_EQ(bestellListe->received, QStringList{"LAGERZUGANG D1;LS-1 ;01.03.2024 ;B-17 ;10; 0.000; Lieferung; 0"});
    EXPECT_DOUBLE_EQ(artikel("D1", "Bestandmenge").toDouble(), 60);
    EXPECT_DOUBLE_EQ(artikel("D1", "BestandMenge1").toDouble(), 60);
    EXPECT_DOUBLE_EQ(artikel("D1", "BestandMengeGesamt").toDouble(), 65);
    EXPECT_EQ(artikel("D1", "Status").toString(), "00");
    EXPECT_FALSE(artikel("D1", "Liefertermin").toDate().isValid());
    EXPECT_TRUE(artikel("D1", "Ankunft1").toDate().isValid());
    EXPECT_TRUE(artikel("D1", "LetzterZugang").toDate().isValid());
    EXPECT_EQ(journal("D1"), QStringList{"B-17/Zugang=10"});
    EXPECT_EQ(feld("LagerBewegung", "AuftragNummer", "B-17/Zugang", "Lieferant").toString(), "Teekontor");

    // Slot 2 given: its own stock, the article's stays; the name is the slot's supplier.
    EXPECT_EQ(command("@Lager.LAGERZUGANG D1 ;4 ;0 ;0 ;ST ;2 ; ;LS-2 ; ; B-18"), "TRUE;TRUE");
    EXPECT_DOUBLE_EQ(artikel("D1", "BestandMenge2").toDouble(), 9);
    EXPECT_DOUBLE_EQ(artikel("D1", "Bestandmenge").toDouble(), 60);
    EXPECT_DOUBLE_EQ(artikel("D1", "BestandMengeGesamt").toDouble(), 69);
    EXPECT_TRUE(artikel("D1", "Ankunft2").toDate().isValid());
    EXPECT_EQ(feld("LagerBewegung", "AuftragNummer", "B-18/Zugang", "Lieferant").toString(), "Kräuterhof");

    // A call-off goes to the call-off list (none here: not accepted) and out of slot 2.
    EXPECT_EQ(command("@Lager.LAGERZUGANG D1 ;-3 ;0 ;0 ;ST ;2 ; LagerAbruf ;LS-3 ; ; B-19"), "FALSE;TRUE");
    EXPECT_EQ(bestellListe->received.size(), 2);
    EXPECT_DOUBLE_EQ(artikel("D1", "BestandMenge2").toDouble(), 6);
    EXPECT_EQ(journal("D1"), (QStringList{"B-17/Zugang=10", "B-18/Zugang=4", "B-19/Abgang=-3"}));

    // Loose tea in grams: 2 × 500 g is 1 kg.
    EXPECT_EQ(command("@Lager.LAGERZUGANG T1 ;2 ;0 ;500 ;GR ;0 ; ;LS-4 ; ; B-20"), "TRUE;TRUE");
    EXPECT_DOUBLE_EQ(artikel("T1", "Bestandmenge").toDouble(), 1010);
    EXPECT_TRUE(ui->requests.isEmpty());

    // An unknown article: a warning, nothing booked and nothing forwarded.
    EXPECT_EQ(command("@Lager.LAGERZUGANG X9 ;1 ;0 ;0 ;ST ;0 ; ;LS-5 ; ; B-21"), "FALSE");
    ASSERT_EQ(boxes(0).size(), 1);
    EXPECT_TRUE(boxes(0).first().text().contains("Artikelnummer:<X9> nicht gefunden"));
    EXPECT_EQ(bestellListe->received.size(), 3);
}

TEST_P(LagerbuchTest, OutsideStoreMovementsGoToTheInternalJournal)
{
    LagerEinstellungen e = MitBestand();
    e.statistikIntern = true;
    start(e);
    command("@Lager.BUCHELAGER D1; A-1; hans; 2;0;0; ST; LagerAbruf 4");
    command("@Lager.BUCHELAGER D1; A-2; hans; 1;0;0; ST; Kunde");
    EXPECT_EQ(journal("D1", "LagerBewegungIntern"), QStringList{"A-1=-2"});
    EXPECT_EQ(journal("D1"), QStringList{"A-2=-1"});
    EXPECT_DOUBLE_EQ(artikel("D1", "Bestandmenge").toDouble(), 47);
}

TEST_P(LagerbuchTest, ABookingWhoseMovementRowFailsLeavesTheStockUnchanged)
{
    start();
    bestellListe = std::make_unique<RecordingHandler>("LagerLieferschein");
    bestellListe->answer = "true,20001";
    db().exec("DROP TABLE \"LagerBewegung\"");
    // The sender learns that nothing was booked, so it can undo its own part.
    EXPECT_EQ(command("@Lager.BUCHELAGER D1; A-1; hans; 3;0;0; ST; Kunde"), "FALSE");
    EXPECT_EQ(boxes(20017).size(), 1);
    EXPECT_DOUBLE_EQ(artikel("D1", "Bestandmenge").toDouble(), 50);
    EXPECT_DOUBLE_EQ(artikel("D1", "BestandMenge1").toDouble(), 50);
    EXPECT_FALSE(artikel("D1", "LetzteBewegung").toDate().isValid());

    // The receipt is not reported as a stock change.
    EXPECT_EQ(command("@Lager.LAGERZUGANG D1 ;10 ;0 ;0 ;ST ;0 ; ;LS-1 ; ; B-17"), "TRUE");
    EXPECT_EQ(boxes(20017).size(), 2);
    EXPECT_DOUBLE_EQ(artikel("D1", "Bestandmenge").toDouble(), 50);
    EXPECT_EQ(artikel("D1", "Status").toString(), "01");
}

TEST_P(LagerbuchTest, AnArticleAnotherStationEditsIsNotBookedButItsMovementIsRecorded)
{
    start();
    orvo::db::Session andere;
    andere.station = "7";
    auto station = openSecond(andere);
    orvo::db::Table bearbeitet(*station, "Lager");
    bearbeitet.open();
    ASSERT_TRUE(bearbeitet.locate("Artikelnummer", {"D1"}));
    ASSERT_TRUE(bearbeitet.edit());

    QElapsedTimer dauer;
    dauer.start();
    command("@Lager.BUCHELAGER D1; A-1; hans; 3;0;0; ST; Kunde");
    EXPECT_GE(dauer.elapsed(), kSperreWartenMs); // waited for a short edit to end
    ASSERT_EQ(boxes(20017).size(), 1);
    EXPECT_DOUBLE_EQ(artikel("D1", "Bestandmenge").toDouble(), 50);
    EXPECT_EQ(command("@Lager.BUCHELAGERBEWEGUNG D1; A-2; hans; 1;0;0; ST; Kunde; 2023"), "");
    EXPECT_EQ(journal("D1"), QStringList{"A-2=-1"});
    bearbeitet.cancel();

    command("@Lager.BUCHELAGER D1; A-1; hans; 3;0;0; ST; Kunde");
    EXPECT_DOUBLE_EQ(artikel("D1", "Bestandmenge").toDouble(), 47);
}

TEST_P(LagerbuchTest, CommandsAboutTheCurrentArticleWorkOnTheWindowsTable)
{
    fenster = std::make_unique<orvo::db::Table>(db(), "Lager");
    fenster->setIndexFieldNames("Artikelnummer");
    fenster->setFilter("Artikelnummer = 'D1'");
    fenster->setFiltered(true);
    fenster->open();
    TOrvo_Lagerbuch &l = start(MitBestand(), fenster.get());

    // LOCATEARTIKEL searches the whole table when the article is not in the selection.
    command("@Lager.LOCATEARTIKEL T1");
    EXPECT_FALSE(fenster->filtered());
    EXPECT_EQ(fenster->fieldByName("Artikelnummer").asString(), "T1");

    // A booking of the shown article shows the new stock; the cursor stays.
    command("@Lager.BUCHELAGER T1; A-1; hans; 1;1.000;0; kg; Kunde");
    EXPECT_DOUBLE_EQ(fenster->fieldByName("Bestandmenge").asFloat(), 9);

    // BerechnePreise in the caller's edit: the buffer gets the prices, the caller stores.
    ASSERT_TRUE(fenster->edit());
    fenster->fieldByName("Einstandspreisohne1").setValue(40.0);
    fenster->fieldByName("ZuschlagProzent1").setValue(10.0);
    command("@Lager.BerechnePreise");
    EXPECT_EQ(fenster->state(), orvo::db::DataSetState::Edit);
    EXPECT_DOUBLE_EQ(fenster->fieldByName("Einkaufspreisohne1").asFloat(), 44);
    EXPECT_DOUBLE_EQ(fenster->fieldByName("Einkaufspreisohne").asFloat(), 44);
    EXPECT_DOUBLE_EQ(fenster->fieldByName("Warenwert").asFloat(), 396);
    fenster->post();
    EXPECT_DOUBLE_EQ(artikel("T1", "Warenwert").toDouble(), 396);

    // SETKONTRAKTNR: the slot's supplier must match (20029 otherwise).
    command("@Lager.SETKONTRAKTNR D1;K-7;20002;2");
    EXPECT_EQ(artikel("D1", "KontraktNr2").toString(), "K-7");
    EXPECT_EQ(artikel("D1", "KontraktNr").toString(), "");
    command("@Lager.SETKONTRAKTNR D1;K-8;20002;0");
    EXPECT_EQ(artikel("D1", "KontraktNr1").toString(), "");
    ASSERT_EQ(boxes(20029).size(), 1);
    EXPECT_TRUE(boxes(20029).first().text().contains("LieferKundennummer1")) << boxes(20029).first().text().toStdString();

    // UpdateLieferant mirrors the active slot into the current supplier.
    db().exec("UPDATE \"Lager\" SET \"Lieferant\" = 'alt', \"MengenEinheit\" = '' WHERE \"Artikelnummer\" = 'D1'");
    command("@Lager.UpdateLieferant");
    EXPECT_EQ(artikel("D1", "Lieferant").toString(), "Teekontor");
    EXPECT_EQ(artikel("D1", "BestellEinheit").toString(), "ST");
    EXPECT_DOUBLE_EQ(artikel("D1", "Bestellgewicht").toDouble(), 12);

    // LAGERBESTELLUNG is kept for the window; the table events go on to it.
    command("@Lager.LAGERBESTELLUNG OFF");
    EXPECT_FALSE(l.BestellungFreigegeben());
    QString result;
    EXPECT_FALSE(l.ExecCommand("CHECKACCESS", "", result));
    EXPECT_EQ(ui->requests.size(), 1);
}

ORVO_ON_BOTH_ENGINES(LagerbuchTest);
