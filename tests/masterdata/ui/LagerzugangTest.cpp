// The stock receipt window on both engines: lines entered as the clerk types them, booked
// through the stock ledger's LAGERZUGANG, ticked by the ledger's answer.
#include "tests/masterdata/LagerDbTest.h"

#include "masterdata/Orvo_Lagerbuch.h"
#include "masterdata/ui/ORVO_LagerzugangForm.h"
#include "tests/fixtures/Screenshots.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTreeWidget>

using namespace orvo::masterdata;
using namespace orvo::test;

class LagerzugangTest : public LagerDbTest
{
protected:
    void SetUpDatabase() override
    {
        LagerDbTest::SetUpDatabase();
        einfuegen("Lager", {{"Artikelnummer", "D1"}, {"Einheit", "ST"}, {"BestandEinheit", "ST"}, {"Bestandsfuehrung", true},
                            {"Lagerstatistik", true}, {"Bestandmenge", 50}, {"BestandMengeGesamt", 50},
                            {"Lieferant", "Teekontor"}, {"LieferKundennummer", "20001"}, {"MengenEinheit", "12 ST"},
                            {"Liefaktiv1", true}, {"Lieferant1", "Teekontor"}, {"LieferKundennummer1", "20001"},
                            {"MengenEinheit1", "12 ST"}, {"BestandMenge1", 50}});
        einfuegen("Lager", {{"Artikelnummer", "T1"}, {"Einheit", "g"}, {"BestandEinheit", "kg"}, {"Bestandsfuehrung", true},
                            {"Lagerstatistik", true}, {"Bestandmenge", 10}, {"BestandMengeGesamt", 10},
                            {"Lieferant", "Teekontor"}, {"LieferKundennummer", "20001"}, {"MengenEinheit", "1 kg"},
                            {"Liefaktiv1", true}, {"Lieferant1", "Teekontor"}, {"LieferKundennummer1", "20001"},
                            {"MengenEinheit1", "1 kg"}, {"BestandMenge1", 10}});
        // Stock keeping is on, so bookings change Bestandmenge.
        LagerEinstellungen e;
        e.keineBestandsfuehrung = false;
        // The ledger exists for the window's bookings and is freed after the window.
        ledger = std::make_unique<TOrvo_Lagerbuch>(db(), nullptr, e);
        frame = std::make_unique<TOrvo_LagerzugangFrameZe>(db());
        frame->resize(820, 600);
        frame->show();
    }
    void FreeHandlers() override
    {
        frame.reset();
        ledger.reset();
    }

    // Fills the entry fields as a command would and adds them as a line, always under order B-30.
    void line(const QString &artikel, int anzahl, double gewicht = 0, const QString &einheit = QString())
    {
        TZugangsAufruf a;
        a.artikelNummer = artikel;
        a.anzahl = anzahl;
        a.gewicht = gewicht;
        a.einheit = einheit;
        a.bestellNr = QStringLiteral("B-30");
        frame->Fill(a);
        frame->Btn_AddClick();
    }
    // The last box's text, its lines trimmed and joined by ';' as the sender wrote them.
    QString lastBox() const
    {
        QStringList lines;
        for (const QString &l : ui->requests.last().lines)
            lines << l.trimmed();
        return lines.join(';');
    }
    // A line counts as booked when its first column is checked.
    bool ticked(int row) const { return frame->ListView1->topLevelItem(row)->checkState(0) == Qt::Checked; }

    std::unique_ptr<TOrvo_Lagerbuch> ledger;
    std::unique_ptr<TOrvo_LagerzugangFrame> frame;
};

TEST_P(LagerzugangTest, TwoLinesAreBookedTickedAndTheStockGrows)
{
    frame->ED_LiefNr->setText(QStringLiteral("LS-77"));
    line("D1", 10);
    line("T1", 2, 500, "GR"); // typed in grams, booked as 2 × 0.5 kg
    // T1's 500 GR becomes weight 0.500 in kg, the article's stock unit.
    ASSERT_EQ(frame->Zeilen(), (QStringList{"0|D1|10|-1.00|0.000| | | ", "0|T1|2|-1.00|0.500|kg| | "}));
    EXPECT_TRUE(frame->Btn_zugang->isEnabled());
    SaveScreenshot(frame.get(), QStringLiteral("lagerzugang"));

    frame->Btn_zugangClick();
    EXPECT_TRUE(ticked(0));
    EXPECT_TRUE(ticked(1));
    // With every line ticked there is nothing left to book.
    EXPECT_FALSE(frame->Btn_zugang->isEnabled());
    EXPECT_DOUBLE_EQ(artikel("D1", "Bestandmenge").toDouble(), 60);
    // T1: 10 + 2 × 0.5 kg = 11; D1: 50 + 10 = 60.
    EXPECT_DOUBLE_EQ(artikel("T1", "Bestandmenge").toDouble(), 11);
    EXPECT_EQ(journal("D1"), QStringList{"B-30/Zugang=10"});
    // Each journal row carries the order number with /Zugang and the quantity in stock units.
    EXPECT_EQ(journal("T1"), QStringList{"B-30/Zugang=1"});
    ASSERT_FALSE(boxes(0).isEmpty());
    // No delivery notes were updated, both articles were.
    EXPECT_EQ(lastBox(),
              "Zugangsbuchung abgeschlossen;;0 von 2 Lieferscheinen aktualisiert;2 von 2 Lagerartikeln (Bestände) aktualisiert");

    // Booked lines are not booked again; an unticked one is.
    frame->ListView1->topLevelItem(0)->setCheckState(0, Qt::Unchecked);
    // Unticking a line makes booking possible again.
    EXPECT_TRUE(frame->Btn_zugang->isEnabled());
    frame->Btn_zugangClick();
    // Only D1's line goes again: 60 + 10 = 70, while T1 stays at 11.
    EXPECT_DOUBLE_EQ(artikel("D1", "Bestandmenge").toDouble(), 70);
    EXPECT_DOUBLE_EQ(artikel("T1", "Bestandmenge").toDouble(), 11);
}

TEST_P(LagerzugangTest, AnUnknownArticleStaysUntickedAndTheOthersAreBooked)
{
    line("X9", 3);
    line("D1", 1);
    frame->Btn_zugangClick();
    // X9 is not in Lager, so only D1 is booked; the unticked line keeps the button enabled.
    EXPECT_FALSE(ticked(0));
    EXPECT_TRUE(ticked(1));
    EXPECT_TRUE(frame->Btn_zugang->isEnabled());
    EXPECT_EQ(lastBox(),
              "Zugangsbuchung abgeschlossen;;0 von 2 Lieferscheinen aktualisiert;1 von 2 Lagerartikeln (Bestände) aktualisiert");
}

TEST_P(LagerzugangTest, IncompleteLinesAreRefusedWithAWarning)
{
    struct Fall
    {
        QString artikel, menge, warnung;
    };
    // A quantity that does not parse counts as 0 and gets the same warning as 0.
    for (const Fall &f : {Fall{"", "5", "ArtikelNr ist nicht gesetzt"}, Fall{"D1", "0", "Zugangsmenge ist =0"},
                          Fall{"D1", "x", "Zugangsmenge ist =0"}}) {
        frame->ED_ArtikelNr->setText(f.artikel);
        frame->ED_Menge->setText(f.menge);
        frame->Btn_AddClick();
        EXPECT_EQ(frame->ListView1->topLevelItemCount(), 0) << f.warnung.toStdString();
        // Each refusal adds no line and shows exactly the warning text.
        EXPECT_EQ(lastBox(), f.warnung);
    }
}

TEST_P(LagerzugangTest, EditingDeletingAndANewDeliveryNote)
{
    line("D1", 4);
    line("T1", 1, 1, "kg");
    frame->ListView1->setCurrentItem(frame->ListView1->topLevelItem(0));
    // A click on a line copies it back into the entry fields.
    emit frame->ListView1->itemClicked(frame->ListView1->topLevelItem(0), 1); // fills the fields
    EXPECT_EQ(frame->ED_ArtikelNr->text(), "D1");
    frame->ED_Menge->setText(QStringLiteral("6"));
    // Edit replaces the selected line's quantity 4 by 6.
    frame->Btn_EditClick();
    EXPECT_EQ(frame->Zeilen().first(), "0|D1|6|-1.00|0.000| | | ");
    EXPECT_EQ(frame->ListView1->currentItem(), frame->ListView1->topLevelItem(1)); // the last line is selected

    // Delete removes the selected line, here the T1 line.
    frame->BT_deleteClick();
    EXPECT_EQ(frame->Zeilen(), QStringList{"0|D1|6|-1.00|0.000| | | "});

    // Unbooked lines: the question decides.
    ui->answers = {TMsgButton::No};
    // BitBtn5Click starts a new delivery note; with unbooked lines it asks first, and No keeps
    // them.
    EXPECT_FALSE(frame->BitBtn5Click());
    EXPECT_EQ(frame->Zeilen().size(), 1);
    ui->answers = {TMsgButton::Yes};
    EXPECT_TRUE(frame->BitBtn5Click());
    EXPECT_TRUE(frame->Zeilen().isEmpty());
    EXPECT_TRUE(frame->ED_ArtikelNr->text().isEmpty());
    EXPECT_TRUE(frame->MayClose()); // nothing left to book: no question
}

TEST_P(LagerzugangTest, TheCommandPathOpensFillsAndBooks)
{
    // The fixture's window is dropped so the one the command opens is the only one.
    frame.reset();
    TOrvo_LagerzugangOeffner opener(db());
    // ZUGANG takes ';'-separated values: article, quantity, blank fields, the order number and a
    // text, which ends the line.
    EXPECT_EQ(command("@Lagerzugang.ZUGANG D1;5; ; ; ;B-31; Lieferung"), "TRUE");
    ASSERT_NE(TORVO_LagerzugangForm::Instance(), nullptr);
    // LIEFERSCHEIN sets number, date and order and answers empty.
    EXPECT_EQ(command("@Lagerzugang.LIEFERSCHEIN LS-80;01-03-2024;B-31"), "");
    // HINZUFUEGEN adds the filled fields as a line, as the add button does.
    command("@Lagerzugang.HINZUFUEGEN");
    EXPECT_EQ(command("@Lagerzugang.ZEILEN"), "0|D1|5|-1.00|0.000| | |Lieferung");
    EXPECT_EQ(command("@Lagerzugang.BUCHEN"), "TRUE");
    // D1 had 50, so 50 + 5 = 55.
    EXPECT_DOUBLE_EQ(artikel("D1", "Bestandmenge").toDouble(), 55);
    EXPECT_EQ(journal("D1"), QStringList{"B-31/Zugang=5"});
    // The second call refills the one window.
    TORVO_LagerzugangForm *form = TORVO_LagerzugangForm::Instance();
    command("@Lagerzugang.ZUGANG T1;2");
    EXPECT_EQ(TORVO_LagerzugangForm::Instance(), form);
    EXPECT_EQ(form->Frame()->ED_ArtikelNr->text(), "T1");
}

ORVO_ON_BOTH_ENGINES(LagerzugangTest);
