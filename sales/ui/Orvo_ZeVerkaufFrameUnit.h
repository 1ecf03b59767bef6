#pragma once
// The sales order window (table Verkauf, main page 90): the order with its three addresses,
// its positions (page "Material"), status and print history, payment, shipping and web-shop
// data, and its totals. The rules come from the order rules handler; the window applies them
// after every change and keeps only what belongs to the window (pages, questions, messages).
//
// Commands besides the record frame's: SELECT_TS_C <page>, SENDEMAIL <key recipient customer
// options>, BEZAHLT <order>[|date|type], PRINT [document], NEUBERECHNEN (all positions priced
// again).

#include "dataentry/Ob_DB_MaskInputFrameUnit.h"
#include "sales/Orvo_VerkaufFensterRegeln.h"

class QComboBox;
class QLabel;
class QPushButton;
class TETVerkauf;
struct TDataLink;
class TORVO_ZeAuftragPosFrame;

namespace orvo::db {
class Table;
}

class TORVO_ZeVerkaufFrame : public TOb_DB_MaskInputFrame
{
    Q_OBJECT
public:
    // auftraege: the source of Verkauf; positionen: of Verkauf-Artikel, linked to it.
    TORVO_ZeVerkaufFrame(QWidget *parent, orvo::db::DataSource *auftraege, orvo::db::DataSource *positionen,
                         TETVerkauf *regeln);
    ~TORVO_ZeVerkaufFrame() override;

    bool ExecCommand(const QString &command, const QString &params, QString &result) override;
    QString GetHelpText() const override;

    void ActivateFame(const QString &name) override;
    void BeginInsert(orvo::db::DataSet *dataSet) override;
    void BeforePost(orvo::db::DataSet *dataSet) override;
    void AfterPost(orvo::db::DataSet *dataSet, orvo::db::DataSetState previous) override;
    void AfterFieldChange(IDBControl *control, int key = 0) override;
    int DataLinkLookup(IDBControl *control, const QString &value, int key) override;
    void Dataset_DeleteCleanup(orvo::db::DataSet *dataSet) override;
    QString GetAccessAnswer(orvo::db::DataSet *dataSet) override;

    // "Status speichern": the status choice applied to the order.
    void StatusSpeichern();
    // An address block emptied while the order is edited: 0 invoice, 1 delivery, 2 ordering
    // party (after the question when fragen), -1 all three without asking.
    void AdressenLoeschen(int block, bool fragen);
    // The second name line of the block whose name field is given, in a pop-up editor below it.
    void Name2Bearbeiten(const QString &namensFeld);
    // The remark (Bemerkung) of the delivery customer's address in a pop-up editor.
    void InfoKundeBearbeiten();
    // The default print document of the current order ("" for the print menu).
    QString StandardDokument() const;
    // Marked for pricing the positions again after the post.
    bool NeuberechnungMarkiert() const { return m_neuberechnen; }

    TORVO_ZeAuftragPosFrame *ETMaterialFrame1 = nullptr;
    QTabWidget *PageControl_Auftrag = nullptr; // the group "Auftrag": Auftrag-Info, Status, Lager
    QComboBox *CB_Status = nullptr;
    QPushButton *Btn_StatusSpeichern = nullptr;
    QLabel *Label_InfoKunde = nullptr;
    QAction *Action_EMail = nullptr;
    QAction *Action_Bezahlt = nullptr;
    QAction *Action_WebShop = nullptr;

protected:
    void hideEvent(QHideEvent *event) override;
    // Double click and Ctrl+Enter on a name field, a click on the label "Info Kunde".
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BaueSeiten();
    void BaueAuftragsGruppe();
    void VerbindePopups(orvo::db::DataSource *auftraege);
    void BauePositionen(orvo::db::DataSource *positionen);
    void FuelleStatusListe();
    void LeseEinstellungen();
    orvo::db::DataSet *Auftrag() const;
    void setzeRechnungsEmpfaenger(orvo::db::DataSet *auftrag);
    // The address typed into the link's fields does not exist: offered (10150) and entered in the
    // address window by command; its values come back into the order. True when it was created.
    bool AdresseAnlegen(orvo::db::DataSet *auftrag, const TDataLink &link, const QString &wert);
    void PruefeKundenAuftragNr(orvo::db::DataSet *auftrag, const QString &feld);
    void MwstSaetzeLaden(orvo::db::DataSet *auftrag);
    void SummenRechnen(orvo::db::DataSet *auftrag);
    orvo::sales::AuftragsKopf Kopf(const orvo::db::DataSet *auftrag) const;
    orvo::sales::AuftragsKopf KopfBeiBeginn() const;
    bool SendeEMail(const QString &params);
    bool Bezahlt(const QString &params);
    void BezahltMarkierte();
    void Drucke(const QString &dokument);
    QString Stammwert(const QString &schluessel, bool zaehler = false) const;

    TETVerkauf *m_regeln;
    orvo::db::Table *m_lagerAnsicht = nullptr; // a cursor of its own for the stock page
    QString m_internetKey = QStringLiteral("Internet");
    QString m_letzterDatenLink;
    QString m_gespeichert; // the order being posted
    bool m_neuberechnen = false;
    bool m_loescht = false;
};

// The page of the main window (code 90): none when the order tables are not open.
TObBaseFrame *CreateVerkaufPage(QWidget *parent, const QString &caption);
