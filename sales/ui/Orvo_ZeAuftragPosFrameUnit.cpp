/*
 * Keeps the positions of a sales order: it fills a new position from the order and the stock
 * table, prices it, books the stock when it is stored, and keeps the order's sums in step. The
 * base mask frame drives the calls: BeginInsert loads `snapshot_`, field changes reprice through
 * UpdateDataset, BeforePost books the difference between the snapshot and the current fields,
 * AfterPost or RecalculateMaster sums the order, and Dataset_DeleteCleanup cancels the booking of
 * a deleted position. NeuBerechnen runs the same steps over every position in one transaction.
 * While it runs, `m_neuberechnung` makes the per-post hooks skip their own booking and summing.
 */
#include "sales/ui/Orvo_ZeAuftragPosFrameUnit.h"

#include "core/Ob_Configuration.h"
#include "core/Ob_Globals.h"
#include "core/Ob_IniFiles.h"
#include "core/Ob_MessageBoxes.h"
#include "core/Ob_MessageController.h"
#include "core/Ob_MessageTexts.h"
#include "core/Ob_Strings.h"
#include "core/Ob_Trace.h"
#include "dataentry/Ob_DBControls.h"
#include "dataentry/Ob_DBGridModel.h"
#include "dataentry/Ob_DataLinks.h"
#include "dataentry/Ob_GridStyle.h"
#include "dataentry/Ob_XDGridEditFrame.h"
#include "db/Ob_DB_DataModul.h"
#include "db/Ob_DB_FieldCopy.h"
#include "db/Ob_DB_FieldValues.h"
#include "db/Ob_DB_Navigation.h"
#include "db/Ob_DB_SQL.h"
#include "db/Ob_DB_Utils.h"
#include "platform/dataset/CachedDataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/Database.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/Table.h"
#include "sales/Orvo_ETVerkauf.h"
#include "sales/Orvo_HandlerRuf.h"
#include "sales/Orvo_PositionsFelder.h"
#include "sales/Orvo_PreisstaffelQuelle.h"
#include "sales/Orvo_SonderpreisQuelle.h"

#include <QSqlQuery>
#include <stdexcept>

using orvo::db::DataSet;
using orvo::db::DataSetState;
using orvo::db::Table;
using namespace orvo::sales;

namespace {

// Handed to the base frame constructor as its instance counter.
TInstanceCounter g_positionenCount;

// Process-wide: a pricing or a sum never runs inside another one.
bool g_preisung = false;

// Scope guard over a shared bool. Only the guard that found the flag false clears it again, so a
// nested guard leaves the outer one's mark in place.
class Sperre
{
public:
    // `m_frei` records whether the flag was clear on entry. The flag is set true in either case.
    explicit Sperre(bool &flag) : m_flag(flag), m_frei(!flag) { m_flag = true; }
    ~Sperre()
    {
        // A guard that entered while the flag was already set must not clear it, or the outer run
        // would lose its protection.
        if (m_frei)
            m_flag = false;
    }
    Sperre(const Sperre &) = delete;
    Sperre &operator=(const Sperre &) = delete;
    bool frei() const { return m_frei; }

private:
    bool &m_flag;
    bool m_frei;
};

// A booking that did not happen stops the post: nothing of it stays.
class NichtGebucht : public std::runtime_error
{
public:
    explicit NichtGebucht(const QString &text) : std::runtime_error(text.toStdString()) {}
};

const QString kArtikelNummer = QStringLiteral("ArtikelNummer");
const QString kAuftragNummer = QStringLiteral("AuftragNummer");

// The article's fields a position takes when no data link is configured for the article number.
const QString kArtikelQuellen = QStringLiteral("ArtikelNummer,Bezeichnung_D,Einheit,Gewicht,ListenpreisMitMwst,Mwst,"
                                               "Warengruppe,Preisstaffel,Staffelpreis,GewichtSperren");
const QString kArtikelZiele = QStringLiteral("ArtikelNummer,Bezeichnung,Einheit,Gewicht,EinzelPreis,SteuerSatz,"
                                             "Warengruppe,RabattGruppe,StaffelPreis,GewichtSperren");

// Numbers are compared as floats. Texts are compared with SameText after trimming, so " Stk"
// against "Stk" counts as unchanged.
bool Geaendert(const TDBRecordData &vorher, const DataSet *d, const QString &feld, bool zahl)
{
    if (zahl)
        return vorher.AsFloat(feld) != GetFieldFloat(d, feld);
    return !SameText(vorher.AsText(feld).trimmed(), GetFieldText(d, feld).trimmed());
}

} // namespace

// The fields are laid out on four tabs. Only the special-price check box is kept, because
// FaerbeSonderpreis recolours it.
TORVO_ZeAuftragPosFrame::TORVO_ZeAuftragPosFrame(QWidget *parent, orvo::db::DataSource *positionen, TETVerkauf *regeln)
    : TOb_DB_MaskInputFrame(parent, QStringLiteral("ETMaterialFrame1"), &g_positionenCount)
    , m_regeln(regeln)
    , m_db(positionen->dataSet()->database())
{
    QWidget *artikel = AddFieldTab(QStringLiteral("Position"));
    AddField(artikel, QStringLiteral("PosNummer"), QStringLiteral("Pos.:"));
    AddField(artikel, kArtikelNummer, QStringLiteral("Artikel-Nr.:"));
    AddField(artikel, QStringLiteral("ArtikelNummer2"), QStringLiteral("Kunden-Artikel-Nr.:"));
    AddField(artikel, QStringLiteral("Bezeichnung"), QStringLiteral("Bezeichnung:"));
    AddField(artikel, QStringLiteral("Menge"), QStringLiteral("Menge:"));
    AddField(artikel, QStringLiteral("Rueckstand"), QStringLiteral("Rückstand:"));
    AddField(artikel, QStringLiteral("Gewicht"), QStringLiteral("Gewicht:"));
    AddComboField(artikel, QStringLiteral("Einheit"), QStringLiteral("Einheit:"));
    QWidget *preis = AddFieldTab(QStringLiteral("Preis"));
    AddField(preis, QStringLiteral("EinzelPreis"), QStringLiteral("Einzelpreis:"));
    AddField(preis, QStringLiteral("Rabatt"), QStringLiteral("Rabatt %:"));
    AddField(preis, QStringLiteral("Gesamtpreis"), QStringLiteral("Gesamtpreis:"));
    AddField(preis, QStringLiteral("SteuerSatz"), QStringLiteral("MWSt-Satz:"));
    AddField(preis, QStringLiteral("MatEK"), QStringLiteral("Einkaufspreis:"));
    AddField(preis, QStringLiteral("MatEK_Erloes"), QStringLiteral("Erlös:"));
    Check_Sonderpreis = AddCheckField(preis, QStringLiteral("Sonderpreis"), QStringLiteral("Sonderpreis"));
    AddCheckField(preis, QStringLiteral("StaffelPreis"), QStringLiteral("Staffelpreis"));
    AddCheckField(preis, QStringLiteral("OriginalWare"), QStringLiteral("Originalware (kein Staffelrabatt)"));
    QWidget *buchung = AddFieldTab(QStringLiteral("Buchung"));
    AddComboField(buchung, QStringLiteral("Buchung"), QStringLiteral("Lagerbuchung (J/B/N):"));
    AddComboField(buchung, QStringLiteral("Berechnen"), QStringLiteral("Berechnen (N: nicht):"));
    AddField(buchung, QStringLiteral("Warengruppe"), QStringLiteral("Warengruppe:"));
    AddField(buchung, QStringLiteral("RabattGruppe"), QStringLiteral("Rabattgruppe:"));
    AddField(buchung, QStringLiteral("Preisgruppe"), QStringLiteral("Preisgruppe:"));
    AddCheckField(buchung, QStringLiteral("GewichtSperren"), QStringLiteral("Gewicht gesperrt"));
    AddField(buchung, QStringLiteral("Bearbeiter"), QStringLiteral("Bearbeiter:"));
    AddMemoField(AddFieldTab(QStringLiteral("Beschreibung")), QStringLiteral("Beschreibung"), QStringLiteral("Beschreibung:"));

    // Both price sources must exist before LeseEinstellungen, which builds the tier search over
    // `m_staffelQuelle` and clears its cache.
    m_staffelQuelle = std::make_unique<DbStaffelQuelle>(m_db);
    m_sonderpreise = std::make_unique<DbSonderpreisQuelle>(m_db);
    LeseEinstellungen();
    InitFrame(positionen);
    // The call inside LeseEinstellungen may find no grid model yet. This one runs after InitFrame
    // has set up the frame.
    MarkiereSonderpreisZeilen();
}

TORVO_ZeAuftragPosFrame::~TORVO_ZeAuftragPosFrame() = default;

void TORVO_ZeAuftragPosFrame::LeseEinstellungen()
{
    // Starts out invalid, so rows are coloured only when the setting turns highlighting on.
    m_sonderpreisZeilen = QColor();
    if (tOb_MemIniFile *ini = MainConfiguration()) {
        m_einstellungen = LeseVerkaufEinstellungen(*ini);
        m_lagerTabelle = ini->ReadString(QStringLiteral("Lager"), QStringLiteral("LAGERFileName"), m_lagerTabelle);
        const QString zeilen = ini->ReadString(QStringLiteral("ET-Verkauf"), QStringLiteral("COLOR-Sonderpreis"),
                                               QStringLiteral("clYellow"));
        if (m_einstellungen.highLightSonderpreis)
            m_sonderpreisZeilen = SettingColor(zeilen, Qt::white);
    }
    // Rebuilt on every read so that a changed piece-goods setting takes effect.
    m_staffel = std::make_unique<StaffelSuche>(*m_staffelQuelle, m_einstellungen.stueckgut);
    // Tier rows another station changed are read again.
    m_staffelQuelle->Vergessen();
    // The check box colour comes from the table settings when there are any, otherwise it is
    // yellow. White is passed to SettingColor as the fallback.
    const QString farbe = TableSettings() ? TableSettings()->ReadString(QStringLiteral("FIELD-SonderPreis"), QStringLiteral("COLOR-S"),
                                                                        QStringLiteral("clYellow"))
                                          : QStringLiteral("clYellow");
    m_sonderpreisFarbe = SettingColor(farbe, Qt::white);
    MarkiereSonderpreisZeilen();
}

void TORVO_ZeAuftragPosFrame::MarkiereSonderpreisZeilen()
{
    TDBGridModel *model = GridFrame() ? GridFrame()->Model() : nullptr;
    if (!model)
        return;
    // An invalid colour removes the row colouring from the model instead of leaving an old one
    // behind.
    if (!m_sonderpreisZeilen.isValid()) {
        model->setRowColour({});
        return;
    }
    // The colour is captured by value, so later settings changes only apply after this is called
    // again.
    model->setRowColour([farbe = m_sonderpreisZeilen](const TDBGridModel &m, int row) {
        return m.fieldValue(row, QStringLiteral("Sonderpreis")).toBool() ? farbe : QColor();
    });
}

// Settings are read again on each activation, so edits made on the settings page reach pricing
// without a restart.
void TORVO_ZeAuftragPosFrame::ActivateFame(const QString &name)
{
    LeseEinstellungen();
    TOb_DB_MaskInputFrame::ActivateFame(name);
}

PositionsKontext TORVO_ZeAuftragPosFrame::Kontext()
{
    return PositionsKontext(*m_staffel, *m_sonderpreise, m_einstellungen);
}

DataSet *TORVO_ZeAuftragPosFrame::Auftrag() const
{
    DataSet *auftrag = GetMasterDataSet(FrameDataSource() ? FrameDataSource()->dataSet() : nullptr);
    // Returns null unless the master is open and has a current record. Callers use null to skip
    // every order-dependent step.
    return auftrag && auftrag->isActive() && !auftrag->isEmpty() ? auftrag : nullptr;
}

// ---- pricing ----

void TORVO_ZeAuftragPosFrame::Preise(DataSet *d)
{
    // The guard sits on a process-wide flag, so a pricing that starts during another pricing or a
    // sum returns at once. This also holds for the repeat calls from Speichere and NeuBerechnen.
    const Sperre sperre(g_preisung);
    if (!sperre.frei() || !d || !IsEditing(d))
        return;
    Position p = LiesPosition(d);
    PositionsKontext k = Kontext();
    BerechnePosition(p, k);
    SchreibePosition(d, p);
    // The weight field can only be edited while the position's weight is not locked. The article
    // copy may have changed that flag.
    if (IDBControl *gewicht = ControlOf(QStringLiteral("Gewicht")))
        gewicht->widget()->setEnabled(!GetFieldBoolean(d, QStringLiteral("GewichtSperren")));
    FaerbeSonderpreis(d);
}

void TORVO_ZeAuftragPosFrame::FaerbeSonderpreis(DataSet *d)
{
    if (!Check_Sonderpreis)
        return;
    QPalette palette = Check_Sonderpreis->palette();
    // A special price uses the configured colour. Otherwise the box falls back to the default
    // button colour, so a previous highlight is cleared.
    palette.setColor(QPalette::Window, GetFieldBoolean(d, QStringLiteral("Sonderpreis")) ? m_sonderpreisFarbe
                                                                                         : QPalette().color(QPalette::Button));
    Check_Sonderpreis->setAutoFillBackground(true);
    Check_Sonderpreis->setPalette(palette);
}

void TORVO_ZeAuftragPosFrame::UpdateDataset(DataSet *d, int mode)
{
    TOb_DB_MaskInputFrame::UpdateDataset(d, mode);
    // Only single-field updates reprice. Other update modes go through the base class alone.
    if (mode == UPDATE_FIELD)
        Preise(d);
}

void TORVO_ZeAuftragPosFrame::AfterFieldChange(IDBControl *control, int key)
{
    // An edit of any field that affects the booked stock marks the position, so BeforePost books
    // it even when the values end up equal to the snapshot.
    if (control && InList(control->dataField(), QStringLiteral("Menge,Buchung,ArtikelNummer,Gewicht,Einheit"),
                          QStringLiteral(",")))
        m_bestandMarke = true;
    TOb_DB_MaskInputFrame::AfterFieldChange(control, key);
}

// ---- starting a position ----

void TORVO_ZeAuftragPosFrame::BeginInsert(DataSet *d)
{
    TOb_DB_MaskInputFrame::BeginInsert(d);
    m_bestandMarke = false;
    m_unbekannt.clear();
    // During NeuBerechnen no new rows are expected to need defaults. Only the marks are reset.
    if (m_neuberechnung)
        return;
    DataSet *auftrag = Auftrag();
    if (auftrag) {
        m_sprache = GetFieldText(auftrag, QStringLiteral("RechnungSprache"));
        if (m_sprache.isEmpty())
            m_sprache = QStringLiteral("D");
        const QString nr = GetFieldText(auftrag, kAuftragNummer);
        // Counts the positions already stored for this order number. PosNummer turns that count
        // into the new position's number.
        QSqlQuery anzahl = m_db.exec(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2")
                                         .arg(QuoteIdent(GetTableName(d)), KeyEqualsExpr(m_db.dialect(), kAuftragNummer)),
                                     {nr});
        SetFieldValue(d, QStringLiteral("PosNummer"), PosNummer(anzahl.next() ? anzahl.value(0).toInt() : 0));
        SetFieldValue(d, QStringLiteral("KundenNummer"), GetFieldText(auftrag, QStringLiteral("KundenNummer")));
        SetFieldValue(d, QStringLiteral("KundenName"), GetFieldText(auftrag, QStringLiteral("RechnungName")));
        SetFieldValue(d, QStringLiteral("Offerte"), GetFieldBoolean(auftrag, QStringLiteral("Offerte")) ? "TRUE" : "FALSE");
        // A position whose price group is "0" keeps it. Any other value is replaced by the order's
        // price group.
        if (GetFieldText(d, QStringLiteral("Preisgruppe")).trimmed() != QLatin1String("0"))
            SetFieldValue(d, QStringLiteral("Preisgruppe"), GetFieldText(auftrag, QStringLiteral("Preisgruppe")));
        // An order marked for the main stock makes the new position book stock ("J").
        if (GetFieldBoolean(auftrag, QStringLiteral("Hauptlager")))
            SetFieldValue(d, QStringLiteral("Buchung"), QStringLiteral("J"));
    }
    SetFieldValue(d, QStringLiteral("Bearbeiter"), PositionsBearbeiter(UserName(), StationNumber()));
    if (IDBControl *gewicht = ControlOf(QStringLiteral("Gewicht")))
        gewicht->widget()->setEnabled(!GetFieldBoolean(d, QStringLiteral("GewichtSperren")));
    // Taken after all defaults are set, so BestandGeaendert compares against the new row as it was
    // started, not against an empty record.
    snapshot_.Load(d);
    // Tells the order window which stock table to select. A silent frame skips this.
    if (!Silent())
        SendeAnHandler(m_auftragsFenster, QStringLiteral("SELECT_TS_C"), m_lagerTabelle);
}

// ---- the article of a position ----

int TORVO_ZeAuftragPosFrame::DataLinkLookup(IDBControl *control, const QString &value, int key)
{
    // A result of 0 from the base lookup means no data link found the value. For the article
    // number, the direct stock lookup in UebernehmeArtikel is tried next and turns the result into
    // 1 if it copies the article.
    int ergebnis = TOb_DB_MaskInputFrame::DataLinkLookup(control, value, key);
    DataSet *d = MainDataSet();
    const QString feld = control ? control->dataField() : QString();
    if (ergebnis == 0 && SameText(feld, kArtikelNummer) && !value.trimmed().isEmpty() && d && IsEditing(d)
        && UebernehmeArtikel(d, value.trimmed()))
        ergebnis = 1;
    // A value that found nothing is remembered only when automatic stock updates are on.
    // PostOrCancel then offers to create the article once the new position is stored.
    if (ergebnis == 0 && m_einstellungen.autoUpdateLager && !value.trimmed().isEmpty()
        && InList(feld, QStringLiteral("ArtikelNummer,ArtikelNummer2,Bezeichnung"), QStringLiteral(",")))
        m_unbekannt = value.trimmed();
    // After a successful article lookup, the position is marked for booking, the description is
    // filled and hints are shown.
    if (ergebnis == 1 && InList(feld, QStringLiteral("ArtikelNummer,ArtikelNummer2,Bezeichnung"), QStringLiteral(","))) {
        m_bestandMarke = true;
        const QString artikel = GetFieldText(d, kArtikelNummer);
        QSqlQuery info = m_db.exec(QStringLiteral("SELECT * FROM %1 WHERE %2")
                                       .arg(QuoteIdent(m_lagerTabelle), ArtikelGleich()),
                                   {artikel});
        if (info.next()) {
            // The description column depends on the order's invoice language. For example, "D"
            // reads the column `TeeInfo_D`. An empty value leaves the description as it is.
            const QVariant tee = info.value(QStringLiteral("TeeInfo_") + m_sprache);
            if (tee.isValid() && !tee.toString().trimmed().isEmpty())
                SetFieldValue(d, QStringLiteral("Beschreibung"), tee.toString());
        }
        ZeigeArtikelHinweise(artikel);
        // Reloads every control so that the fields written straight into the dataset become
        // visible.
        for (IDBControl *c : Controls())
            c->loadFromField();
    }
    return ergebnis;
}

// Copies the article's fields into the position from a cloned stock table. It returns false when
// there is no clone, no matching article, a failed copy or an exception.
bool TORVO_ZeAuftragPosFrame::UebernehmeArtikel(DataSet *d, const QString &artikelNummer)
{
    Table *lager = DBM() ? DBM()->CloneTable(m_lagerTabelle, true, nullptr, false) : nullptr;
    if (!lager)
        return false;
    // The two lists are paired by position. For example, `Bezeichnung_D` goes to `Bezeichnung` and
    // `ListenpreisMitMwst` to `EinzelPreis`. A data link for the article number replaces both
    // lists, but only when its source list is not empty.
    QString quellen = kArtikelQuellen, ziele = kArtikelZiele;
    if (tOb_IniFile *settings = TableSettings()) {
        const QList<TDataLink> links = ReadDataLinks(*settings);
        if (const TDataLink *link = FindDataLink(links, kArtikelNummer); link && !link->srcFields.isEmpty()) {
            quellen = link->srcFields;
            ziele = link->dstFields;
        }
    }
    bool gefunden = false;
    try {
        gefunden = locatedataSet(lager, QStringLiteral("Artikelnummer"), {artikelNummer})
                   && CopyFields(lager, d, quellen, false, false, false, ziele);
    } catch (const std::exception &e) {
        // Errors are shown and swallowed, so the caller sees false and the clone is still freed
        // below.
        ShowErrorBox(0, ErrorText(e), this);
    }
    DBM()->FreeClone(lager);
    return gefunden;
}

// Shows up to two info boxes for the article. The two stock columns are paired with message
// numbers 20026 and 20040.
void TORVO_ZeAuftragPosFrame::ZeigeArtikelHinweise(const QString &artikelNummer)
{
    if (Silent())
        return;
    QSqlQuery a = m_db.exec(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4")
                                .arg(QuoteIdent(QStringLiteral("Reserve5")), QuoteIdent(QStringLiteral("DatumErnteVK")),
                                     QuoteIdent(m_lagerTabelle), ArtikelGleich()),
                            {artikelNummer});
    if (!a.next())
        return;
    // Each hint is shown only when its column has a value and its message text exists. The box
    // gets "article;value" as its argument.
    const QList<std::pair<int, QString>> hinweise{{20026, a.value(0).toString()}, {20040, a.value(1).toString()}};
    for (const auto &[nummer, wert] : hinweise)
        if (!wert.trimmed().isEmpty() && !MessageText(nummer).isEmpty())
            ShowInfoBox(nummer, artikelNummer + QLatin1Char(';') + wert.trimmed(), this);
}

// ---- storing ----

bool TORVO_ZeAuftragPosFrame::BestandGeaendert(DataSet *d) const
{
    // Returns true if the field mark was set or any of article, unit, booking type, quantity or
    // weight differs from the snapshot.
    if (m_bestandMarke)
        return true;
    return Geaendert(snapshot_, d, kArtikelNummer, false) || Geaendert(snapshot_, d, QStringLiteral("Einheit"), false)
           || Geaendert(snapshot_, d, QStringLiteral("Buchung"), false) || Geaendert(snapshot_, d, QStringLiteral("Menge"), true)
           || Geaendert(snapshot_, d, QStringLiteral("Gewicht"), true);
}

void TORVO_ZeAuftragPosFrame::BeforePost(DataSet *d)
{
    TOb_DB_MaskInputFrame::BeforePost(d);
    // During NeuBerechnen, the loop books each position itself before posting.
    if (m_neuberechnung)
        return;
    // Keeps RecalculateMaster from summing while this post is running. AfterPost and PostOrCancel
    // reset the flag.
    m_imPost = true;
    Speichere(d, BestandGeaendert(d));
    // Cleared only after Speichere returns. A failed booking throws past this line, and the mark
    // survives for the next try.
    m_bestandMarke = false;
}

QString TORVO_ZeAuftragPosFrame::ArtikelGleich() const
{
    return KeyEqualsExpr(m_db.dialect(), QStringLiteral("Artikelnummer"));
}

BuchungsAnlass TORVO_ZeAuftragPosFrame::Anlass(const QString &artikelNummer) const
{
    BuchungsAnlass anlass;
    anlass.benutzer = UserName();
    QSqlQuery ernte = m_db.exec(QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                                    .arg(QuoteIdent(QStringLiteral("DatumErnte")), QuoteIdent(m_lagerTabelle), ArtikelGleich()),
                                {artikelNummer.trimmed()});
    anlass.datumErnte = ernte.next() ? ernte.value(0).toString() : QString();
    DataSet *auftrag = Auftrag();
    anlass.auftragIstOfferte = auftrag && GetFieldBoolean(auftrag, QStringLiteral("Offerte"));
    return anlass;
}

// Prices the position and fills in missing texts. It then takes over the order data if the
// position belongs to the current order, and books the stock difference between the snapshot and
// the current fields.
void TORVO_ZeAuftragPosFrame::Speichere(DataSet *d, bool bestandGeaendert)
{
    Preise(d);
    if (GetFieldText(d, QStringLiteral("Beschreibung")).trimmed().isEmpty())
        SetFieldValue(d, QStringLiteral("Beschreibung"), GetFieldText(d, QStringLiteral("Bezeichnung")));
    int offertenWechsel = 0;
    DataSet *auftrag = Auftrag();
    const QString nr = GetFieldText(d, kAuftragNummer);
    // A position whose order number is empty or differs from the open order gets warning 20101. It
    // keeps its own order data, and the offer change count stays 0.
    if (!auftrag || nr.isEmpty() || !SameText(GetFieldText(auftrag, kAuftragNummer), nr)) {
        ShowWarningBox(20101, nr, this);
    } else {
        Position p = LiesPosition(d);
        offertenWechsel = UebernehmeAuftragsdaten(
            p, {nr, GetFieldText(auftrag, QStringLiteral("Preisgruppe")), GetFieldText(auftrag, QStringLiteral("KundenNummer")),
                GetFieldText(auftrag, QStringLiteral("RechnungName")), GetFieldBoolean(auftrag, QStringLiteral("Offerte"))});
        SchreibePosition(d, p);
    }
    PositionsBuchung vorher = LiesBuchung(snapshot_);
    // The snapshot of a new row already holds its defaults. Treating it as "before" would make it
    // look as if stock had already been booked.
    if (d->state() == DataSetState::Insert)
        vorher = PositionsBuchung{}; // a new position has booked nothing yet
    const PositionsBuchung jetzt = LiesBuchung(d);
    // A cleared article number still finds the previous article, so the stock record of what is
    // being reversed is used.
    const QString artikel = jetzt.artikelNummer.isEmpty() ? vorher.artikelNummer : jetzt.artikelNummer;
    const PositionsKontext k = Kontext();
    // A refused booking throws NichtGebucht out of BeforePost, which stops the post.
    Buche(d, BuchungenBeimSpeichern(vorher, jetzt, offertenWechsel, bestandGeaendert, Anlass(artikel), k));
    // Priced again, because the bookings may have written backlog fields.
    Preise(d);
}

void TORVO_ZeAuftragPosFrame::Buche(DataSet *d, const QList<LagerAuftrag> &auftraege)
{
    for (const LagerAuftrag &a : auftraege) {
        QString antwort;
        // The handler for the stock table gets the line's first word as the command and the rest
        // as its argument.
        const bool erledigt = FrageHandler(m_lagerTabelle, FirstWord(a.zeile), RestAfterFirstWord(a.zeile), antwort);
        // The booking fails if no handler took the request or the handler answered "FALSE".
        if (!erledigt || SameText(antwort.trimmed(), QStringLiteral("FALSE"))) {
            const QString text = m_lagerTabelle + QLatin1Char(';') + a.zeile.trimmed();
            trace(QStringLiteral("Lagerbuchung nicht ausgeführt: ") + a.zeile, TRACE_ERROR);
            ShowErrorBox(2023, text, this);
            // The error box has already been shown. Callers that catch this exception only decide
            // what happens to the post or the delete.
            throw NichtGebucht(MessageText(2023, text));
        }
        // Only orders flagged for it, and only with a dataset, write the backlog. The values come
        // from the handler's answer and the position's booking type.
        if (a.rueckstandNachfuehren && d)
            SetFieldValues(d, RueckstandZuweisung(antwort, GetFieldText(d, QStringLiteral("Buchung"))));
    }
}

// ---- all positions of the order ----

bool TORVO_ZeAuftragPosFrame::NeuBerechnen()
{
    // Returns false without touching anything when there is no order, the positions are not a
    // table, or there is no rules handler.
    DataSet *auftrag = Auftrag();
    auto *positionen = qobject_cast<Table *>(FrameDataSource()->dataSet());
    if (!auftrag || !positionen || !m_regeln)
        return false;
    const QString nr = GetFieldText(auftrag, kAuftragNummer);
    Trace(QStringLiteral("Aktualisierung der Materialpreise von Auftrag:<") + nr + QLatin1Char('>'), objectName(), TRACE_INFO);
    LeseEinstellungen();
    // While set, BeginInsert, BeforePost, AfterPost and RecalculateMaster skip their own work.
    // This way each post in the loop neither books twice nor sums per row.
    m_neuberechnung = true;
    bool ok = false;
    try {
        // Every position, its bookings and the final sums share this transaction, which is
        // committed only at the end.
        orvo::db::Database::Transaction transaktion(m_db);
        positionen->disableControls();
        for (positionen->first(); !positionen->eof(); positionen->next()) {
            try {
                // The position as stored is the "before" side of its booking. Stock-relevant edits
                // are not forced here (false), so only real differences are booked.
                snapshot_.Load(positionen);
                positionen->edit();
                Position p = LiesPosition(positionen);
                const int wechsel = UebernehmeAuftragsdaten(
                    p, {nr, GetFieldText(auftrag, QStringLiteral("Preisgruppe")),
                        GetFieldText(auftrag, QStringLiteral("KundenNummer")),
                        GetFieldText(auftrag, QStringLiteral("RechnungName")), GetFieldBoolean(auftrag, QStringLiteral("Offerte"))});
                SchreibePosition(positionen, p);
                Buche(positionen, BuchungenBeimSpeichern(LiesBuchung(snapshot_), LiesBuchung(positionen), wechsel, false,
                                                         Anlass(p.artikelNummer), Kontext()));
                Preise(positionen);
                positionen->post();
            } catch (const NichtGebucht &) {
                // A refused booking ends the whole run. The outer catch cancels the edit, and the
                // transaction is left without its commit.
                throw; // stock and positions stay as they were
            } catch (const std::exception &e) {
                // Any other error drops only this position's changes. The loop goes on with the
                // next one.
                if (IsEditing(positionen))
                    positionen->cancel();
                trace(QStringLiteral("Neuberechnung Position: ") + ErrorText(e), TRACE_WARNING);
            }
        }
        positionen->enableControls();
        m_neuberechnung = false;
        // The order is summed once for all positions. Without successful sums nothing is
        // committed.
        ok = m_regeln->BerechneSummen(auftrag).has_value();
        if (ok)
            transaktion.commit();
    } catch (const std::exception &e) {
        positionen->enableControls();
        if (IsEditing(positionen))
            positionen->cancel();
        ShowErrorBox(0, ErrorText(e), this);
    }
    // Cleared again here because the error path can leave the loop without reaching the line
    // above.
    m_neuberechnung = false;
    positionen->refresh();
    return ok;
}

bool TORVO_ZeAuftragPosFrame::PostOrCancel(DataSet *d, bool ask, bool focus, bool cancel)
{
    // Read before the base call, because a successful post leaves the insert state.
    const bool neu = d && d->state() == DataSetState::Insert && !cancel;
    const bool gespeichert = TOb_DB_MaskInputFrame::PostOrCancel(d, ask, focus, cancel);
    // Cleared here too, so that a post cancelled in BeforePost does not leave the flag set and
    // block RecalculateMaster.
    m_imPost = false;
    // Offered once the position and its transaction are stored.
    if (gespeichert && neu && !m_unbekannt.isEmpty() && !IsEditing(d))
        ArtikelAnbieten(d);
    return gespeichert;
}

bool TORVO_ZeAuftragPosFrame::ArtikelVorhanden(const QString &artikelNummer) const
{
    QSqlQuery a = m_db.exec(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2").arg(QuoteIdent(m_lagerTabelle), ArtikelGleich()),
                            {artikelNummer.trimmed()});
    return a.next() && a.value(0).toInt() > 0;
}

void TORVO_ZeAuftragPosFrame::ArtikelAnbieten(DataSet *d)
{
    // Takes the value out, so each unknown article is offered only once.
    const QString wert = std::exchange(m_unbekannt, QString());
    const QString artikel = GetFieldText(d, kArtikelNummer).trimmed();
    // Offers nothing if the position has no article number, the article now exists, the stock
    // table has no registered handler, or the user declines.
    if (artikel.isEmpty() || ArtikelVorhanden(artikel) || !HandlerRegistriert(m_lagerTabelle)
        || AskYesNo(10150, m_lagerTabelle + QLatin1Char(';') + wert, this) != TMsgButton::Yes)
        return;
    // The article link read backwards: the position's fields give the article's.
    QString quellen = kArtikelQuellen, ziele = kArtikelZiele;
    if (tOb_IniFile *settings = TableSettings()) {
        const QList<TDataLink> links = ReadDataLinks(*settings);
        if (const TDataLink *link = FindDataLink(links, kArtikelNummer); link && !link->srcFields.isEmpty()) {
            quellen = link->srcFields;
            ziele = link->dstFields;
        }
    }
    // The article link is used backwards: for example, the position's `EinzelPreis` becomes the
    // article's `ListenpreisMitMwst`. Pairs beyond the shorter list, empty names, fields the
    // position lacks and empty values are skipped.
    const QStringList q = quellen.split(QLatin1Char(',')), z = ziele.split(QLatin1Char(','));
    QList<std::pair<QString, QString>> werte;
    for (qsizetype i = 0; i < std::min(q.size(), z.size()); ++i)
        if (!q[i].trimmed().isEmpty() && d->findField(z[i].trimmed()) && !GetFieldText(d, z[i].trimmed()).trimmed().isEmpty())
            werte.append({q[i].trimmed(), GetFieldText(d, z[i].trimmed()).trimmed()});
    LegeDatensatzAn(m_lagerTabelle, werte, {QStringLiteral("Artikelnummer")});
    // Whether the article was created is checked directly in the stock table, not taken from
    // LegeDatensatzAn.
    if (!ArtikelVorhanden(artikel)) {
        trace(QStringLiteral("Artikel nicht angelegt: ") + artikel, TRACE_WARNING);
        return;
    }
    // The post booked nothing for the unknown article: its quantity is booked now.
    const PositionsBuchung jetzt = LiesBuchung(d);
    // Only a position with booking type "J" passes its dataset on, so that the handler's answer
    // can update its backlog.
    const bool bestand = SameText(jetzt.buchung, QStringLiteral("J"));
    if (const std::optional<QString> zeile = LagerbuchungsZeile(+1, jetzt, !bestand, Anlass(artikel), Kontext())) {
        try {
            Buche(bestand ? d : nullptr, {LagerAuftrag{*zeile, bestand}});
        } catch (const NichtGebucht &) {
            // The position stays stored. Only the booking of the new article is missing.
            return; // reported (2023)
        }
    }
    // Shows the backlog fields the booking may have written.
    for (IDBControl *c : Controls())
        c->loadFromField();
}

void TORVO_ZeAuftragPosFrame::AfterPost(DataSet *d, DataSetState previous)
{
    TOb_DB_MaskInputFrame::AfterPost(d, previous);
    m_imPost = false;
    if (m_neuberechnung || !m_regeln)
        return;
    // Inside the transaction of the post: the order's sums and totals go with the position.
    DataSet *auftrag = Auftrag();
    // The exception stops the post, so the position is not kept with stale order totals.
    if (auftrag && !m_regeln->BerechneSummen(auftrag))
        throw std::runtime_error(QStringLiteral("SummiereAuftrag: %1").arg(GetTableName(auftrag)).toStdString());
}

void TORVO_ZeAuftragPosFrame::RecalculateMaster(DataSet *, DataSet *master)
{
    // A post of this frame sums in AfterPost; all positions priced again sum once at the end.
    if (m_imPost || m_neuberechnung || m_ohneSummen || !m_regeln || !master)
        return;
    // A deleted position (or one stored elsewhere): inside its transaction; a delete whose sums
    // cannot be written is undone.
    if (!m_regeln->BerechneSummen(master))
        cleanupFailed_ = true;
}

// ---- deleting ----

bool TORVO_ZeAuftragPosFrame::DeleteDataSet(DataSet *d, bool ask)
{
    // Warning 20102 is shown when the grid displays its cached result. The deletion still goes
    // ahead.
    if (GridFrame() && GridFrame()->CachedResult() && GridFrame()->ShownDataSet() == GridFrame()->CachedResult()) {
        DataSet *auftrag = Auftrag();
        ShowWarningBox(20102, auftrag ? GetFieldText(auftrag, kAuftragNummer) : QString(), this);
    }
    // With a question, or without sums or rules, the base class does the delete.
    if (ask || m_ohneSummen || !m_regeln)
        return TOb_DB_MaskInputFrame::DeleteDataSet(d, ask); // the sums follow through UPDATEMASTER
    // A delete without question updates no master by itself: the sums go with it here.
    bool geloescht = false;
    try {
        orvo::db::Database::Transaction transaktion(m_db);
        DataSet *auftrag = Auftrag();
        // The delete counts only if the order, when there is one, can be summed afterwards.
        // Otherwise nothing is committed.
        geloescht = TOb_DB_MaskInputFrame::DeleteDataSet(d, false) && (!auftrag || m_regeln->BerechneSummen(auftrag));
        if (geloescht)
            transaktion.commit();
    } catch (const std::exception &e) {
        ShowErrorBox(0, ErrorText(e), this);
        geloescht = false;
    }
    // A delete that was not committed reloads the dataset so that it shows the stored rows again.
    if (!geloescht && d->isActive())
        d->refresh();
    return geloescht;
}

// The snapshot holds the deleted position's last stored fields. StornoZeile builds the reversing
// stock line from them, or none when there is nothing to reverse.
void TORVO_ZeAuftragPosFrame::Dataset_DeleteCleanup(DataSet *d)
{
    TOb_DB_MaskInputFrame::Dataset_DeleteCleanup(d);
    const PositionsBuchung geloescht = LiesBuchung(snapshot_);
    const std::optional<QString> zeile = StornoZeile(geloescht, Anlass(geloescht.artikelNummer), Kontext());
    if (!zeile)
        return;
    try {
        // A cancellation has no dataset, so no backlog is written.
        Buche(nullptr, {LagerAuftrag{*zeile, false}});
    } catch (const NichtGebucht &) {
        cleanupFailed_ = true; // the position stays with its stock
    }
}

// ---- access ----

QString TORVO_ZeAuftragPosFrame::GetAccessAnswer(DataSet *d)
{
    // Asks the order window's handler for its own access answer.
    QString auftrag;
    FrageHandler(m_auftragsFenster, QStringLiteral("CHECKACCESS"), QString(), auftrag);
    // If either the base answer or the order window's answer is not empty, the fixed answer
    // "0,0,0" is returned. Otherwise the answer is empty.
    if (!TOb_DB_MaskInputFrame::GetAccessAnswer(d).isEmpty() || !auftrag.trimmed().isEmpty())
        return QStringLiteral("0,0,0");
    return {};
}
