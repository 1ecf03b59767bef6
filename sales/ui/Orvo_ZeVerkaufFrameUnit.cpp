/*
 * Runs the sales order window: it builds the pages, binds them to the orders and embeds the
 * position frame, then handles a new order, its post, field changes, address links, status,
 * payment, printing, mail and commands. The order rules object TETVerkauf does the business work,
 * and the frame hands it the current record together with payment dialogs passed as callbacks. A
 * field change that alters the header values compared by PositionenNeuBerechnen sets
 * m_neuberechnen. BeforePost then computes the sums, and AfterPost reprices every position through
 * the position frame before the post completes. On delete, the position frame is told to skip its
 * sums while the base class removes the positions.
 */
#include "sales/ui/Orvo_ZeVerkaufFrameUnit.h"

#include "core/Ob_Configuration.h"
#include "core/Ob_IniFiles.h"
#include "core/Ob_MessageBoxes.h"
#include "core/Ob_MessageController.h"
#include "core/Ob_MessageTexts.h"
#include "core/Ob_Strings.h"
#include "core/Ob_Trace.h"
#include "core/ui/Ob_ModalDialog.h"
#include "dataentry/Ob_DBControls.h"
#include "dataentry/Ob_DataLinkLookup.h"
#include "dataentry/Ob_DataLinks.h"
#include "dataentry/Ob_FieldProperties.h"
#include "dataentry/Ob_XDGridEditFrame.h"
#include "db/Ob_DB_DataModul.h"
#include "db/Ob_DB_FieldCopy.h"
#include "db/Ob_DB_FieldValues.h"
#include "db/Ob_DB_Navigation.h"
#include "db/Ob_DB_SQL.h"
#include "dataentry/Ob_DBGridModel.h"
#include "db/Ob_DB_Selection.h"
#include "db/Ob_DB_Utils.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/Query.h"
#include "platform/dataset/Table.h"
#include "sales/Orvo_AuftragStatus.h"
#include "sales/Orvo_ETVerkauf.h"
#include "sales/Orvo_HandlerRuf.h"
#include "sales/ui/Orvo_ZeAuftragPosFrameUnit.h"

#include <QAction>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QInputDialog>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QSqlQuery>
#include <QToolBar>
#include <QVBoxLayout>

using orvo::db::DataSet;
using orvo::db::DataSetState;
using orvo::db::Table;
using namespace orvo::sales;

namespace {

// This is the instance counter handed to the base class for this window type.
TInstanceCounter g_verkaufCount;

// The orders marked in the window's list.
class MarkierteAuftraege : public IRowSelection
{
public:
    // Exposes the grid's shown dataset and the bookmarks of its selected rows to the rules'
    // payment booking.
    explicit MarkierteAuftraege(TXDGridEditFrame *liste) : m_liste(liste) {}
    DataSet *SelectionDataSet() const override { return m_liste->ShownDataSet(); }
    QList<orvo::db::Bookmark> SelectedRows() const override { return m_liste->Model()->selection().bookmarks(); }

private:
    TXDGridEditFrame *m_liste;
};

const QString kAuftragNummer = QStringLiteral("AuftragNummer");

// Message 2301: the payment date, today proposed.
std::optional<QDate> FrageZahlungsdatum(QWidget *owner, const QDate &vorschlag)
{
    // The dialog lives on the stack, and the widgets parented to it are destroyed with it.
    QDialog dialog(owner);
    dialog.setWindowTitle(QStringLiteral("Zahlung buchen"));
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(MessageText(2301), &dialog));
    auto *datum = new QDateEdit(vorschlag, &dialog);
    datum->setCalendarPopup(true);
    datum->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
    layout->addWidget(datum);
    auto *knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QObject::connect(knoepfe, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(knoepfe, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(knoepfe);
    // Cancel returns no date, so the caller can stop the booking.
    if (!ExecDialog(dialog))
        return std::nullopt;
    return datum->date();
}

// Message 2308: an entry of the payment types; -1 cancels.
int FrageZahlart(QWidget *owner, const QStringList &zahlarten, int vorauswahl)
{
    // The combo is not editable, so the text read back is always one of the offered entries.
    QInputDialog dialog(owner);
    dialog.setWindowTitle(QStringLiteral("Zahlung buchen"));
    dialog.setLabelText(MessageText(2308));
    dialog.setComboBoxItems(zahlarten);
    dialog.setComboBoxEditable(false);
    // A preselection outside the list is ignored, and the dialog shows its default entry.
    if (vorauswahl >= 0 && vorauswahl < zahlarten.size())
        dialog.setTextValue(zahlarten[vorauswahl]);
    if (!ExecDialog(dialog))
        return -1;
    // The chosen text is mapped back to its index, for example "Bar" in {"Rechnung","Bar"} gives
    // 1.
    return int(zahlarten.indexOf(dialog.textValue()));
}

} // namespace

// The build order matters. The pages and sub-tables must exist before InitFrame binds the DB_
// controls to the orders, and the positions come after it so their controls are not bound to the
// order source.
TORVO_ZeVerkaufFrame::TORVO_ZeVerkaufFrame(QWidget *parent, orvo::db::DataSource *auftraege, orvo::db::DataSource *positionen,
                                           TETVerkauf *regeln)
    : TOb_DB_MaskInputFrame(parent, QStringLiteral("TORVO_ZeVerkaufFrame"), &g_verkaufCount)
    , m_regeln(regeln)
{
    BaueSeiten();
    BaueAuftragsGruppe();
    AddSubTable(QStringLiteral("Verkauf-Artikel"));
    AddSubTable(QStringLiteral("Verkauf-Status"));
    AddSubTable(QStringLiteral("Verkauf-DruckStatus"));
    InitFrame(auftraege);
    VerbindePopups(auftraege);
    // The window's own captions of its switches, and room for a dozen orders in the list.
    for (TDBCheckBox *check : findChildren<TDBCheckBox *>())
        if (check->property("orvoCaption").isValid())
            check->setText(check->property("orvoCaption").toString());
    // Gives the list part 260 pixels and the pages 600 when PageControl_B sits in a splitter.
    if (auto *teilung = qobject_cast<QSplitter *>(PageControl_B->parentWidget()))
        teilung->setSizes({260, 600});
    BauePositionen(positionen);
    // This runs after the positions are built. The status combo is filled once here and not
    // refilled on activation.
    FuelleStatusListe();

    Action_EMail = new QAction(QStringLiteral("E-Mail"), this);
    connect(Action_EMail, &QAction::triggered, this, [this] { SendeEMail(QString()); });
    Action_Bezahlt = new QAction(QStringLiteral("Bezahlt"), this);
    connect(Action_Bezahlt, &QAction::triggered, this, [this] { BezahltMarkierte(); });
    Action_WebShop = new QAction(QStringLiteral("WebShop"), this);
    connect(Action_WebShop, &QAction::triggered, this, [] {
        if (!SendeAnHandler(QStringLiteral("WEBSHOP"), QStringLiteral("WEBIMPORT"), QStringLiteral("Orders,PROGRESS")))
            ShowInfoBox(0, QStringLiteral("Web-Shop;Der Auftragsimport ist in dieser Version nicht verfügbar."));
    });
    // Each action is registered with the frame in group 20 and also shown on the toolbar.
    for (QAction *action : {Action_EMail, Action_Bezahlt, Action_WebShop}) {
        AddFrameAction(action, 20);
        ToolBar()->addAction(action);
    }
    // Every existing connection of the print action is removed, so a trigger only prints this
    // order's standard document.
    disconnect(Action_PrintForm, nullptr, nullptr, nullptr);
    connect(Action_PrintForm, &QAction::triggered, this, [this] { Drucke(StandardDokument()); });
    EnableActionsForMode(Mode());

    // The payment dialogs reach the rules as callbacks bound to this frame. The destructor clears
    // them again, so the shared rules object never calls into a destroyed window.
    if (m_regeln) {
        m_regeln->BindeDatenquelle(auftraege);
        TZahlungsFragen fragen;
        fragen.datum = [this](const QDate &vorschlag) { return FrageZahlungsdatum(this, vorschlag); };
        fragen.zahlart = [this](const QStringList &arten, int vorauswahl) { return FrageZahlart(this, arten, vorauswahl); };
        m_regeln->SetZahlungsFragen(std::move(fragen));
    }
    // Runs last, because it also configures ETMaterialFrame1, which exists only after
    // BauePositionen.
    LeseEinstellungen();
}

TORVO_ZeVerkaufFrame::~TORVO_ZeVerkaufFrame()
{
    if (m_regeln)
        m_regeln->SetZahlungsFragen({});
    if (m_lagerAnsicht && DBM())
        DBM()->FreeClone(m_lagerAnsicht);
}

// The commands handled in ExecCommand are appended to the base help, one per "|"-separated entry.
QString TORVO_ZeVerkaufFrame::GetHelpText() const
{
    return TOb_DB_MaskInputFrame::GetHelpText()
           + QStringLiteral("|SELECT_TS_C <Seite>  Seite der Gruppe Auftrag zeigen"
                            "|SENDEMAIL <Textschlüssel Empfänger Kundennummer Optionen>"
                            "|BEZAHLT <Auftrag>[|Datum|Zahlart]  Auftrag als bezahlt buchen"
                            "|PRINT [Dokument]  drucken (ohne Dokument: das Standarddokument)"
                            "|NEUBERECHNEN  alle Positionen neu berechnen");
}

// ---- settings ----

void TORVO_ZeVerkaufFrame::LeseEinstellungen()
{
    tOb_MemIniFile *ini = MainConfiguration();
    if (!ini)
        return;
    if (m_regeln) {
        const VerkaufEinstellungen gelesen = LeseVerkaufEinstellungen(*ini);
        // Only the two rounding flags are taken from the freshly read settings; all other settings
        // of the rules object stay as they are.
        m_regeln->Einstellungen().rundung.roundto05 = gelesen.rundung.roundto05;
        m_regeln->Einstellungen().rundung.roundto10 = gelesen.rundung.roundto10;
    }
    // The internet key defaults to "Internet" and is compared by IstInternetEingang in
    // PruefeKundenAuftragNr.
    m_internetKey = ini->ReadString(QStringLiteral("ET-Verkauf"), QStringLiteral("InternetKey"), QStringLiteral("Internet"));
    if (ETMaterialFrame1)
        ETMaterialFrame1->LeseEinstellungen(); // the colour of special-price rows among them
}

void TORVO_ZeVerkaufFrame::FuelleStatusListe()
{
    CB_Status->clear();
    if (!DBM() || !DBM()->MainDatabase())
        return;
    // The codes with their fixed remarks ("FE - fertig zum Versand").
    try {
        // This selects fixed texts whose upper-cased key starts with "STATUS-", ordered by key.
        QSqlQuery texte = DBM()->MainDatabase()->exec(
            QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 LIKE 'STATUS-%' ORDER BY %1")
                .arg(QuoteIdent(QStringLiteral("Schluessel")), QuoteIdent(QStringLiteral("Bezeichnung")),
                     QuoteIdent(QStringLiteral("Festtexte")), UpperExpr(QStringLiteral("Schluessel"))));
        // Stops at 16 entries. mid(7) drops the 7-character prefix "STATUS-", so key "STATUS-FE"
        // with text "fertig zum Versand" becomes "FE - fertig zum Versand".
        while (texte.next() && CB_Status->count() < 16)
            CB_Status->addItem(texte.value(0).toString().mid(7) + QStringLiteral(" - ") + texte.value(1).toString());
    } catch (const std::exception &e) {
        // A failed query leaves whatever entries were already added and only traces a warning.
        trace(QStringLiteral("Statusliste: ") + ErrorText(e), TRACE_WARNING);
    }
    // Nothing is selected and the edit text is empty, so StatusSpeichern ignores clicks until the
    // user picks or types a status.
    CB_Status->setCurrentIndex(-1);
    CB_Status->setEditText(QString());
}

void TORVO_ZeVerkaufFrame::ActivateFame(const QString &name)
{
    CB_Status->setEnabled(true);
    // Settings are read again on every activation, so changed rounding and colours apply without
    // reopening the window.
    LeseEinstellungen();
    TOb_DB_MaskInputFrame::ActivateFame(name);
}

DataSet *TORVO_ZeVerkaufFrame::Auftrag() const
{
    DataSet *d = MainDataSet();
    // Returns null unless the set is active and either being edited or non-empty. A new record in
    // an empty table therefore still counts as an order.
    return d && d->isActive() && (IsEditing(d) || !d->isEmpty()) ? d : nullptr;
}

QString TORVO_ZeVerkaufFrame::Stammwert(const QString &schluessel, bool zaehler) const
{
    QString antwort;
    // With zaehler set, ",1" is appended, for example "VerkaufAuftragNr,1". The answer is trimmed,
    // and it stays empty when the handler gives none.
    FrageHandler(QStringLiteral("Stammdaten"), QStringLiteral("GETSTAMMDATA"),
                 zaehler ? schluessel + QStringLiteral(",1") : schluessel, antwort);
    return antwort.trimmed();
}

// ---- a new order and saving ----

void TORVO_ZeVerkaufFrame::BeginInsert(DataSet *d)
{
    TOb_DB_MaskInputFrame::BeginInsert(d);
    // A new order starts with no pending repricing and no remembered data link.
    m_neuberechnen = false;
    m_letzterDatenLink.clear();
    // The counter hands out each number once, whichever station asks.
    SetFieldValue(d, kAuftragNummer, Stammwert(QStringLiteral("VerkaufAuftragNr"), true));
    SetFieldValue(d, QStringLiteral("BelegArt"), QStringLiteral("VK"));
    SetFieldValue(d, QStringLiteral("MwstSatz"), Stammwert(QStringLiteral("Mwst1")));
    SetFieldValue(d, QStringLiteral("MwstSatz2"), Stammwert(QStringLiteral("Mwst2")));
    // The receipt date is only defaulted to "NOW" when the field is still empty after the base
    // class ran.
    if (GetFieldText(d, QStringLiteral("DatumEingang")).isEmpty())
        SetFieldValue(d, QStringLiteral("DatumEingang"), QStringLiteral("NOW"));
    // The snapshot is taken after the defaults. KopfBeiBeginn and the tracking-number check in
    // BeforePost therefore compare against these values.
    snapshot_.Load(d);
    for (IDBControl *c : Controls())
        c->loadFromField();
    if (!Silent()) {
        // Selects the Auftrag page by its caption; the loop leaves the current page unchanged if
        // no tab has that caption.
        for (const QString &seite : {QStringLiteral("Auftrag")})
            for (int i = 0; i < PageControl_A->count(); ++i)
                if (PageControl_A->tabText(i) == seite)
                    PageControl_A->setCurrentIndex(i);
        PageControl_Auftrag->setCurrentIndex(0);
        // The table settings' FIRSTINSERT entry names the field that gets focus in a new order.
        if (TableSettings())
            FocusField(TableSettings()->ReadString(QStringLiteral("SETTINGS"), QStringLiteral("FIRSTINSERT"), QString()));
    }
}

void TORVO_ZeVerkaufFrame::BeforePost(DataSet *d)
{
    TOb_DB_MaskInputFrame::BeforePost(d);
    if (!m_regeln)
        return;
    // Pending control input is written first, because the rules below read the fields.
    WriteControlsToFields();
    // Only an inserted order gets its first status history row here.
    if (d->state() == DataSetState::Insert)
        m_regeln->StatusErneuern(d); // the initial status gets its history row
    // An empty delivery name lets the rules fill the delivery address, with no trigger field and
    // the last argument set to true.
    if (GetFieldText(d, QStringLiteral("LieferName")).trimmed().isEmpty())
        m_regeln->setzeLieferAdresseET(d, QString(), true, this);
    m_regeln->FuelleName2(d, QStringLiteral("Rechnungname,Liefername,AuftragName"));
    // Sets ShopUpdate for shop orders whose tracking number differs from the one at edit start
    // after trimming. "123 " and "123" count as unchanged.
    if (GetFieldBoolean(d, QStringLiteral("ShopAuftrag"))
        && snapshot_.AsText(QStringLiteral("ShopTrackingNumber")).trimmed()
               != GetFieldText(d, QStringLiteral("ShopTrackingNumber")).trimmed())
        SetFieldValue(d, QStringLiteral("ShopUpdate"), QStringLiteral("TRUE"));
    // The sums and totals go with the order's post.
    SummenRechnen(d);
    // The order number is remembered for AfterPost, which finds the order again if the cursor
    // moved.
    m_gespeichert = GetFieldText(d, kAuftragNummer);
}

void TORVO_ZeVerkaufFrame::AfterPost(DataSet *d, DataSetState previous)
{
    TOb_DB_MaskInputFrame::AfterPost(d, previous);
    // The list may have moved the cursor while it took the stored row in: back to the order.
    if (!m_gespeichert.isEmpty() && GetFieldText(d, kAuftragNummer) != m_gespeichert)
        locatedataSet(d, kAuftragNummer, {m_gespeichert});
    if (!m_neuberechnen || !ETMaterialFrame1)
        return;
    // The flag is cleared before the call, so it does not stay set when NeuBerechnen fails or
    // throws.
    m_neuberechnen = false;
    // Still inside the post's transaction: the order and its positions change together.
    if (!ETMaterialFrame1->NeuBerechnen())
        throw std::runtime_error("Neuberechnung der Positionen fehlgeschlagen");
}

void TORVO_ZeVerkaufFrame::SummenRechnen(DataSet *d)
{
    // Sums are only computed for an order being edited or a non-empty set, and only when rules
    // exist.
    if (m_regeln && d && (IsEditing(d) || !d->isEmpty()))
        m_regeln->BerechneSummen(d);
}

// ---- after a field changed ----

AuftragsKopf TORVO_ZeVerkaufFrame::Kopf(const DataSet *d) const
{
    // These are the header values passed to PositionenNeuBerechnen: price group, customer,
    // language, offer flag and no-VAT flag.
    return {GetFieldText(d, QStringLiteral("Preisgruppe")), GetFieldText(d, QStringLiteral("KundenNummer")),
            GetFieldText(d, QStringLiteral("RechnungSprache")), GetFieldBoolean(d, QStringLiteral("Offerte")),
            GetFieldBoolean(d, QStringLiteral("RechnungKeineMwst"))};
}

AuftragsKopf TORVO_ZeVerkaufFrame::KopfBeiBeginn() const
{
    // These are the same values read from the snapshot taken at edit start, with the texts
    // trimmed.
    const TDBRecordData &s = snapshot_;
    return {s.AsText(QStringLiteral("Preisgruppe")).trimmed(), s.AsText(QStringLiteral("KundenNummer")).trimmed(),
            s.AsText(QStringLiteral("RechnungSprache")).trimmed(), s.AsBoolean(QStringLiteral("Offerte")),
            s.AsBoolean(QStringLiteral("RechnungKeineMwst"))};
}

int TORVO_ZeVerkaufFrame::DataLinkLookup(IDBControl *control, const QString &value, int key)
{
    // The base lookup always runs first, and its result is what every path returns.
    const int ergebnis = TOb_DB_MaskInputFrame::DataLinkLookup(control, value, key);
    DataSet *d = Auftrag();
    if (!d || !control || !m_regeln || !TableSettings())
        return ergebnis;
    // A typed value that no link resolved is offered as a new address, but only for links named in
    // updateAdressDataLink. The invoice recipient follows if the address was created.
    if (ergebnis == DATALINK_NONE && !value.trimmed().isEmpty() && IsEditing(d)) {
        const QList<TDataLink> links = ReadDataLinks(*TableSettings());
        const TDataLink *link = FindDataLink(links, control->dataField());
        if (link && InList(link->name, m_regeln->Einstellungen().updateAdressDataLink, QStringLiteral(","))
            && AdresseAnlegen(d, *link, value.trimmed())) {
            m_letzterDatenLink = link->name;
            setzeRechnungsEmpfaenger(d);
        }
        return ergebnis;
    }
    // Everything below only runs when the lookup took a record.
    if (ergebnis != DATALINK_TAKEN)
        return ergebnis;
    // A delivery address taken from the address file names the invoice recipient too.
    const TDataLink link = ReadDataLink(*TableSettings(), m_regeln->Einstellungen().lieferAdressDataLink);
    // The field name match ignores case. Only a field listed among the delivery link's trigger
    // fields copies on to the invoice recipient.
    if (control && link.triggerFields.contains(control->dataField(), Qt::CaseInsensitive)) {
        m_letzterDatenLink = link.name;
        setzeRechnungsEmpfaenger(d);
    }
    return ergebnis;
}

void TORVO_ZeVerkaufFrame::AfterFieldChange(IDBControl *control, int key)
{
    TOb_DB_MaskInputFrame::AfterFieldChange(control, key);
    DataSet *d = Auftrag();
    if (!control || !d || !IsEditing(d) || !m_regeln)
        return;
    const QString feld = control->dataField();
    try {
        const VerkaufEinstellungen &e = m_regeln->Einstellungen();
        if (SameText(feld, e.statusFeld)) {
            // The chosen status entry, such as "FE - fertig zum Versand", is turned back into the
            // value stored in the field, and the control shows it.
            SetFieldValue(d, feld, StatusAusAuswahl(GetFieldText(d, feld)));
            control->loadFromField();
        }
        if (InList(feld, QStringLiteral("KundenAuftragNr,EingangsArt"), QStringLiteral(",")))
            PruefeKundenAuftragNr(d, feld);
        // Runs for every changed field, and the rules decide from the field name whether the
        // delivery address follows.
        m_regeln->setzeLieferAdresseET(d, feld, false, this);
        if (SameText(feld, QStringLiteral("RechnungKeineMwst")))
            MwstSaetzeLaden(d);
        SummenRechnen(d);
        // The flag is only ever set here. One header change since edit start keeps it set until
        // AfterPost reprices the positions.
        if (PositionenNeuBerechnen(feld, KopfBeiBeginn(), Kopf(d)))
            m_neuberechnen = true;
        Label_InfoKunde->setVisible(GetFieldBoolean(d, QStringLiteral("InfoKunde")));
        // Reloads every control, because the rules may have written fields other than the changed
        // one.
        for (IDBControl *c : Controls())
            c->loadFromField();
    } catch (const std::exception &ex) {
        // The change itself stays.
        trace(QStringLiteral("Feldänderung ") + feld + QStringLiteral(": ") + ErrorText(ex), TRACE_ERROR);
    }
}

void TORVO_ZeVerkaufFrame::MwstSaetzeLaden(DataSet *d)
{
    // Both VAT rates are read again from the master data.
    SetFieldValue(d, QStringLiteral("MwstSatz"), Stammwert(QStringLiteral("Mwst1")));
    SetFieldValue(d, QStringLiteral("MwstSatz2"), Stammwert(QStringLiteral("Mwst2")));
}

void TORVO_ZeVerkaufFrame::PruefeKundenAuftragNr(DataSet *d, const QString &feld)
{
    const QString nrFeld = QStringLiteral("KundenAuftragNr");
    // An internet order is not left without the customer's order number; Cancel stops asking.
    while (GetFieldText(d, nrFeld).trimmed().isEmpty()
           && IstInternetEingang(GetFieldText(d, QStringLiteral("EingangsArt")), m_internetKey)) {
        QInputDialog frage(this);
        frage.setWindowTitle(QStringLiteral("Kundenauftragsnummer erfassen"));
        frage.setLabelText(MessageText(20110, QStringLiteral("Kundenauftragsnummer")));
        if (!ExecDialog(frage))
            break;
        if (!frage.textValue().trimmed().isEmpty())
            SetFieldValue(d, nrFeld, frage.textValue().trimmed());
    }
    const QString nr = GetFieldText(d, nrFeld).trimmed();
    // The duplicate search only runs when the number field itself changed and
    // KundenAuftragNrSuchen accepts the number.
    if (!SameText(feld, nrFeld) || !KundenAuftragNrSuchen(nr) || !DBM())
        return;
    orvo::db::Query *gleiche = DBM()->CreateQuery();
    if (!gleiche)
        return;
    // Selects every order of the same table whose customer order number equals nr. When editing,
    // the current order is among them.
    const QString sql = BuildSelect(d, GetTableName(d)) + QStringLiteral(" WHERE ") + BuildCondition(nrFeld, QStringLiteral("="), nr, false);
    QList<GleicheKundenAuftraege> gefunden;
    if (ExecSQL(*gleiche, sql, QString(), GetTableName(d), true, QStringLiteral("WerkstattQuery")) > 0)
        for (gleiche->first(); !gleiche->eof(); gleiche->next())
            gefunden << GleicheKundenAuftraege{GetFieldText(gleiche, kAuftragNummer), GetFieldText(gleiche, QStringLiteral("LieferName"))};
    DBM()->FreeQuery(gleiche);
    // The message decision gets whether this is a new order and how many matching rows were read.
    if (DoppelteKundenAuftragNrMelden(d->state() == DataSetState::Insert, gefunden.size()))
        ShowInfoBox(20050, DoppelteKundenAuftragNrText(nr, gefunden), this);
}

bool TORVO_ZeVerkaufFrame::AdresseAnlegen(DataSet *d, const TDataLink &link, const QString &wert)
{
    // Nothing is created unless the link names a source table, a handler is registered for it, and
    // the user answers Yes to message 10150.
    if (link.srcTable.isEmpty() || !HandlerRegistriert(link.srcTable)
        || AskYesNo(10150, link.srcTable + QLatin1Char(';') + wert, this) != TMsgButton::Yes)
        return false;
    // The link read backwards: the order's fields give the address's.
    QStringList quellen, ziele;
    for (const QString &q : link.srcFields.split(QLatin1Char(',')))
        quellen << q.trimmed();
    for (const QString &z : link.dstFields.split(QLatin1Char(',')))
        ziele << z.trimmed();
    QList<std::pair<QString, QString>> werte;
    // Pairs are taken up to the shorter list. With srcFields "Nr,Name" and dstFields
    // "KundenNummer,LieferName", the address's Name receives the order's LieferName, and only when
    // that value is non-empty.
    for (qsizetype i = 0; i < std::min(quellen.size(), ziele.size()); ++i)
        if (!quellen[i].isEmpty() && d->findField(ziele[i]) && !GetFieldText(d, ziele[i]).trimmed().isEmpty())
            werte.append({quellen[i], GetFieldText(d, ziele[i]).trimmed()});
    // The result maps upper-cased field names to the stored values; the first source field is
    // taken as the key.
    const QMap<QString, QString> angelegt = LegeDatensatzAn(link.srcTable, werte, quellen);
    // Created when the address window stored a record under its key (a new number, perhaps).
    const QString schluessel = quellen.value(0), nummer = angelegt.value(schluessel.toUpper());
    // A clone of the address table checks that a record with the returned key really exists.
    Table *adressen = DBM() && !nummer.isEmpty() ? DBM()->CloneTable(link.srcTable, true, nullptr, false) : nullptr;
    const bool gefunden = adressen && locatedataSet(adressen, schluessel, {nummer});
    if (adressen)
        DBM()->FreeClone(adressen);
    if (!gefunden) {
        trace(QStringLiteral("Adresse nicht angelegt: ") + wert, TRACE_WARNING);
        return false;
    }
    // Values of the new record flow back into the order, for example a newly assigned number into
    // the destination of the key field.
    for (qsizetype i = 0; i < std::min(quellen.size(), ziele.size()); ++i)
        if (angelegt.contains(quellen[i].toUpper()) && !ziele[i].isEmpty() && d->findField(ziele[i]))
            SetFieldValue(d, ziele[i], angelegt.value(quellen[i].toUpper()));
    return true;
}

void TORVO_ZeVerkaufFrame::setzeRechnungsEmpfaenger(DataSet *d)
{
    const VerkaufEinstellungen &e = m_regeln->Einstellungen();
    // The clone is opened before the try and freed after it, so both the normal and the error path
    // release it.
    Table *adressen = DBM() ? DBM()->CloneTable(QStringLiteral("Adressen"), true, nullptr, false) : nullptr;
    try {
        const QString kunde = GetFieldText(d, QStringLiteral("KundenNummer"));
        const TDataLink link = TableSettings() ? ReadDataLink(*TableSettings(), e.rechAdressDataLink) : TDataLink();
        // The customer's address record is copied through the invoice link when it is found.
        // Otherwise the delivery fields are copied pairwise into the invoice fields.
        if (adressen && !kunde.isEmpty() && locatedataSet(adressen, QStringLiteral("KundenNummer"), {kunde})
            && !link.srcFields.isEmpty()) {
            CopyFields(adressen, d, link.srcFields, false, false, false, link.dstFields);
        } else {
            // The delivery fields, item by item, into the invoice fields.
            const QStringList von = e.etLieferNameFelder.split(QLatin1Char(',')), nach = e.rechnungNameFelder.split(QLatin1Char(','));
            for (qsizetype i = 0; i < std::min(von.size(), nach.size()); ++i)
                if (!von[i].trimmed().isEmpty() && !nach[i].trimmed().isEmpty() && d->findField(von[i].trimmed()))
                    SetFieldValue(d, nach[i].trimmed(), GetFieldText(d, von[i].trimmed()));
        }
        // An order with delivery block shows warning 20025 and clears all three address blocks
        // without asking.
        if (GetFieldBoolean(d, QStringLiteral("Liefersperre"))) {
            ShowWarningBox(20025, GetFieldText(d, QStringLiteral("LieferName")), this);
            AdressenLoeschen(-1, false);
        } else if (GetFieldBoolean(d, QStringLiteral("InfoKunde")) && adressen
                   && locatedataSet(adressen, QStringLiteral("KundenNummer"), {GetFieldText(d, QStringLiteral("KundenNummer"))})) {
            const QString bemerkung = GetFieldText(adressen, QStringLiteral("Bemerkung")).trimmed();
            if (!bemerkung.isEmpty())
                ShowInfoBox(0, bemerkung, this);
        }
    } catch (const std::exception &ex) {
        ShowErrorBox(0, QStringLiteral("Funktion:setzeRechnungsEmpfaenger();") + ErrorText(ex), this);
    }
    if (adressen)
        DBM()->FreeClone(adressen);
}

// block 0 to 2 clears one address block and -1 clears all of them.
void TORVO_ZeVerkaufFrame::AdressenLoeschen(int block, bool fragen)
{
    DataSet *d = Auftrag();
    if (!d || !IsEditing(d) || !m_regeln)
        return;
    const VerkaufEinstellungen &e = m_regeln->Einstellungen();
    const QStringList felder{e.rechnungNameFelder, e.etLieferNameFelder, e.auftragNameFelder};
    const QStringList fragenTexte{QStringLiteral("Rechnungsadresse löschen"), QStringLiteral("Lieferadresse löschen"),
                                  QStringLiteral("Auftragadresse löschen")};
    // The question is asked only for a single block and only when fragen is set.
    if (block >= 0 && fragen && AskYesNo(0, fragenTexte[block] + QLatin1Char('?'), this) != TMsgButton::Yes)
        return;
    for (int i = 0; i < felder.size(); ++i)
        if (block < 0 || block == i)
            ClearFields(d, felder[i]);
    for (IDBControl *c : Controls())
        c->loadFromField();
}

// ---- status ----

void TORVO_ZeVerkaufFrame::StatusSpeichern()
{
    DataSet *d = Auftrag();
    const QString text = CB_Status->currentText().trimmed();
    // Does nothing without an order, without rules, with the button disabled, or when neither a
    // text nor an entry is present.
    if (!d || !m_regeln || !Btn_StatusSpeichern->isEnabled() || (text.isEmpty() && CB_Status->currentIndex() < 0))
        return;
    const VerkaufEinstellungen &e = m_regeln->Einstellungen();
    const bool gesperrt = TableSettings() && ReadFieldProperties(*TableSettings(), e.statusFeld).readOnly;
    // A read-only status field or an order already in an end status keeps its status. The warning
    // shows the old code, then " -> ", then the requested one.
    if (gesperrt || m_regeln->IstEndStatus(d)) {
        CB_Status->setEditText(QString());
        ShowWarningBox(11016, StatusCode(GetFieldText(d, e.statusFeld)) + QStringLiteral(" -> ") + StatusAusAuswahl(text), this);
        return;
    }
    // Pending input is written first, then the rules set the status.
    WriteControlsToFields();
    m_regeln->SetzeStatus(d, text);
    CB_Status->setCurrentIndex(-1);
    CB_Status->setEditText(QString());
    FocusField(e.statusFeld);
}

// ---- access, delete ----

QString TORVO_ZeVerkaufFrame::GetAccessAnswer(DataSet *d)
{
    const QString antwort = TOb_DB_MaskInputFrame::GetAccessAnswer(d);
    // The rules' lock is only asked when the base class allows access and a record exists.
    if (!antwort.isEmpty() || !m_regeln || !d || d->isEmpty())
        return antwort;
    return m_regeln->ZugriffsSperre(d);
}

void TORVO_ZeVerkaufFrame::Dataset_DeleteCleanup(DataSet *d)
{
    // The positions go through their window, each giving its stock back, inside this delete's
    // transaction; a reversal that fails keeps the order with all its positions.
    m_loescht = true;
    if (ETMaterialFrame1)
        ETMaterialFrame1->SetOhneSummen(true);
    TOb_DB_MaskInputFrame::Dataset_DeleteCleanup(d);
    if (ETMaterialFrame1)
        ETMaterialFrame1->SetOhneSummen(false);
    m_loescht = false;
}

// ---- commands ----

bool TORVO_ZeVerkaufFrame::ExecCommand(const QString &command, const QString &params, QString &result)
{
    // Commands are matched without regard to case; the parameters are passed on unchanged.
    const QString c = command.toUpper();
    if (c == QLatin1String("SELECT_TS_C")) {
        const QString seite = params.trimmed();
        // Every tab whose caption or object name matches is selected in turn, so the last match
        // wins.
        for (int i = 0; i < PageControl_Auftrag->count(); ++i)
            if (SameText(PageControl_Auftrag->tabText(i), seite)
                || SameText(PageControl_Auftrag->widget(i)->objectName(), TabSheetName(seite)))
                PageControl_Auftrag->setCurrentIndex(i);
        return true;
    }
    if (c == QLatin1String("SENDEMAIL"))
        return SendeEMail(params);
    // A BEZAHLT whose parameters contain SAMMELRECH is passed on to the base class.
    if (c == QLatin1String("BEZAHLT") && !InList(QStringLiteral("SAMMELRECH"), params, QStringLiteral(" ,;|")))
        return Bezahlt(params);
    if (c == QLatin1String("PRINT")) {
        Drucke(params.trimmed().isEmpty() ? StandardDokument() : params.trimmed());
        return true;
    }
    if (c == QLatin1String("NEUBERECHNEN")) {
        // The result is "TRUE" only when the position frame exists and repricing succeeded.
        result = ETMaterialFrame1 && ETMaterialFrame1->NeuBerechnen() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        return true;
    }
    return TOb_DB_MaskInputFrame::ExecCommand(command, params, result);
}

bool TORVO_ZeVerkaufFrame::Bezahlt(const QString &params)
{
    const QString nr = ItemAt(1, QLatin1Char(' ') + params, QStringLiteral("|")).trimmed();
    // The parameters are "number|date|type". The date and type are the second and third '|'
    // sections, and an empty date gives a null QDate.
    const QString datumText = params.section(QLatin1Char('|'), 1, 1).trimmed();
    const QString zahlart = params.section(QLatin1Char('|'), 2, 2).trimmed();
    const QDate datum = datumText.isEmpty() ? QDate() : DateTimeToQDate(ReadFieldDateTime(datumText));
    if (m_regeln)
        m_regeln->BezahltAuftrag(nr, datum, zahlart);
    return true;
}

// The rules receive the shown dataset and the list's marked rows, and ask for date and type
// through the callbacks set in the constructor.
void TORVO_ZeVerkaufFrame::BezahltMarkierte()
{
    DataSet *d = Auftrag();
    if (!d || !m_regeln || !GridFrame())
        return;
    // The rows marked in the list (the date and type asked); without marks the current order.
    const MarkierteAuftraege auswahl(GridFrame());
    m_regeln->BucheZahlung(GridFrame()->ShownDataSet(), QString(), &auswahl);
}

QString TORVO_ZeVerkaufFrame::StandardDokument() const
{
    DataSet *d = Auftrag();
    if (!d)
        return {};
    return StandardDruckDokument(GetFieldBoolean(d, QStringLiteral("RechnungKeineMwst")),
                                 GetFieldText(d, QStringLiteral("EingangsArt")));
}

void TORVO_ZeVerkaufFrame::Drucke(const QString &dokument)
{
    // The print menu of the report module, with the document chosen for this order.
    const QString params = HandlerName() + QLatin1Char(' ') + RemoveChars(dokument, QStringLiteral(" "));
    if (!SendeAnHandler(QStringLiteral("FASTREPORT"), QStringLiteral("PRINT"), params.trimmed()))
        ShowInfoBox(0, QStringLiteral("Drucken;Das Druckmodul ist in dieser Version nicht verfügbar.;") + dokument, this);
}

bool TORVO_ZeVerkaufFrame::SendeEMail(const QString &params)
{
    DataSet *d = Auftrag();
    if (!d)
        return true;
    // Word 0 is the text key, word 1 the recipient, word 2 the customer number and word 3 the
    // option. Missing recipient and customer come from the order's AuftragEMail and
    // AuftragKundenNr.
    const QStringList worte = Items(params, QStringLiteral(" ,"));
    const QString empfaenger = worte.value(1).isEmpty() ? GetFieldText(d, QStringLiteral("AuftragEMail")) : worte.value(1);
    const QString kunde = worte.value(2).isEmpty() ? GetFieldText(d, QStringLiteral("AuftragKundenNr")) : worte.value(2);
    // AUTOSEND only applies when a recipient was passed explicitly.
    const bool autoSend = !worte.value(1).isEmpty() && SameText(worte.value(3), QStringLiteral("AUTOSEND"));
    // Empty parts become a single space, so the ';'-joined request always keeps its positions, as
    // in " ;;<order>|<customer>".
    QStringList teile{worte.value(0).isEmpty() ? QStringLiteral(" ") : worte.value(0), empfaenger.isEmpty() ? QStringLiteral(" ") : empfaenger,
                      GetFieldText(d, kAuftragNummer) + QLatin1Char('|') + kunde};
    if (autoSend)
        teile << QStringLiteral("AUTOSEND");
    QString antwort;
    if (!FrageHandler(QStringLiteral("EMAIL"), QStringLiteral("SENDEMAIL"), teile.join(QLatin1Char(';')), antwort))
        ShowInfoBox(0, QStringLiteral("E-Mail;Der E-Mail-Versand ist in dieser Version nicht verfügbar."), this);
    return true;
}

void TORVO_ZeVerkaufFrame::hideEvent(QHideEvent *event)
{
    // The open-items list shows the same invoice.
    if (DataSet *d = Auftrag(); d && !GetFieldText(d, QStringLiteral("RechnungNr")).isEmpty())
        SendeAnHandler(QStringLiteral("OPListe"), QStringLiteral("OPLOCATE"), GetFieldText(d, QStringLiteral("RechnungNr")));
    TOb_DB_MaskInputFrame::hideEvent(event);
}

TObBaseFrame *CreateVerkaufPage(QWidget *parent, const QString &)
{
    orvo::db::DataSource *auftraege = DBM() ? DBM()->FindDataSource(QStringLiteral("Verkauf")) : nullptr;
    orvo::db::DataSource *positionen = DBM() ? DBM()->FindDataSource(QStringLiteral("Verkauf-Artikel")) : nullptr;
    // Returns no page unless both the order and the position sources exist and their datasets are
    // active.
    if (!auftraege || !positionen || !auftraege->dataSet() || !auftraege->dataSet()->isActive()
        || !positionen->dataSet() || !positionen->dataSet()->isActive())
        return nullptr;
    return new TORVO_ZeVerkaufFrame(parent, auftraege, positionen, ETVerkauf());
}
