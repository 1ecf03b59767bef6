/*
 * Runs the stock commands the program sends to the stock table's handler. ExecCommand hands each
 * command to a private method, which reads the article row through a lazily built DbZugriff and
 * lets the Orvo_Lagerbuchung functions work out the change. bucheArtikel wraps each such change in
 * one transaction with retry on lock, recomputes prices, and writes the row and its movement.
 * nachBuchung then logs the result, emits artikelGeaendert and refreshes the window's table
 * m_artikel when it shows that article. The commands that work on the current article (price
 * calculation, supplier update, locate) run on m_artikel itself.
 */
#include "masterdata/Orvo_Lagerbuch.h"

#include "core/Ob_FileLogger.h"
#include "core/Ob_Globals.h"
#include "core/Ob_MessageBoxes.h"
#include "core/Ob_MessageController.h"
#include "core/Ob_Strings.h"
#include "core/Ob_Trace.h"
#include "db/Ob_DB_Editing.h"
#include "db/Ob_DB_FieldValues.h"
#include "db/Ob_DB_Navigation.h"
#include "db/Ob_DB_Utils.h"
#include "masterdata/Orvo_ArtikelFelder.h"
#include "masterdata/Orvo_BewegungSchreiben.h"
#include "masterdata/Orvo_DbZeile.h"
#include "platform/dataset/Database.h"
#include "platform/dataset/Table.h"

#include <QDateTime>

using namespace orvo::masterdata;
using orvo::db::Database;
using orvo::db::DataSetState;

namespace {

const QString kKlasse = QStringLiteral("TOrvo_Lagerbuch");
// The supplier order list and the call-off list register under their tables' names.
const QString kBestellListe = QStringLiteral("LagerLieferschein");
const QString kAbrufListe = QStringLiteral("LagerAbruf");
const QString kArtikelNummer = QStringLiteral("Artikelnummer");

// The n-th ';'-separated field of a command's parameters, counted from 1, trimmed.
QString Feld(int n, const QString &params)
{
    return ItemAt(n, params, QStringLiteral(";")).trimmed();
}

// The table shows a record that nobody edits.
bool ImAnzeigemodus(const orvo::db::Table *t)
{
    return t && t->isActive() && t->state() == DataSetState::Browse;
}

} // namespace

TOrvo_Lagerbuch::TOrvo_Lagerbuch(Database &database, orvo::db::Table *artikel, const LagerEinstellungen &einstellungen,
                                 QObject *parent)
    : TOb_BaseDatamodul(kKlasse, parent)
    , m_db(database)
    , m_artikel(artikel)
    , m_einstellungen(einstellungen)
    , m_bewegungen(std::make_unique<Bewegungsschreiber>(database, einstellungen))
{
    RegisterHandler(kLagerTabelle);
}

TOrvo_Lagerbuch::~TOrvo_Lagerbuch() = default;

std::optional<DbZeile> TOrvo_Lagerbuch::liesArtikel(const QString &artikelNummer, bool sperreBeachten)
{
    if (!m_artikelZugriff)
        m_artikelZugriff = std::make_unique<DbZugriff>(m_db, kLagerTabelle, QStringList{kArtikelNummer},
                                                       ArtikelFelderFuerBuchungen());
    // The DbZugriff is keyed on the article number alone and reads only the fields the bookings
    // need.
    std::optional<DbZeile> a = m_artikelZugriff->Lies({artikelNummer}, true);
    // The lock check runs only when asked for; bucheBewegung and the existence check in
    // lagerzugang pass false so they still work while a window holds the article.
    if (a && sperreBeachten)
        a->PruefeSperre(m_db);
    return a;
}

QString TOrvo_Lagerbuch::GetHelpText() const
{
    return QStringLiteral("BUCHELAGER          Artikel;Auftrag;Benutzer;Anzahl;Menge;Rückstand;Einheit;Bemerkung -> FALSE: nicht gebucht|"
                          "BUCHELAGERBEWEGUNG  wie BUCHELAGER;Erntedatum (nur Lagerbewegung)|"
                          "LAGERZUGANG         Artikel;Anzahl;Preis;Gewicht;Einheit;Lieferant-Index;Bemerkung;"
                          "LieferscheinNr;Datum;BestellNr -> TRUE/FALSE[;TRUE]|"
                          "LAGERBESTELLUNG     ON/OFF|"
                          "UPDATELIEFERANT     aktiven Lieferanten aller Artikel der Auswahl übernehmen|"
                          "BERECHNEPREISE      Preise des aktuellen Artikels berechnen|"
                          "LOCATEARTIKEL       Artikelnummer|"
                          "SETKONTRAKTNR       Artikel;KontraktNr;LieferantNr;Lieferant-Index");
}

bool TOrvo_Lagerbuch::ExecCommand(const QString &command, const QString &params, QString &result)
{
    const QString c = command.toUpper();
    if (c == QLatin1String("BUCHELAGER")) {
        // On success result keeps whatever the caller passed in; only a failure sets it to FALSE.
        if (!bucheLager(params))
            result = QStringLiteral("FALSE");
    } else if (c == QLatin1String("BUCHELAGERBEWEGUNG")) {
        if (!bucheBewegung(params))
            result = QStringLiteral("FALSE");
    } else if (c == QLatin1String("LAGERZUGANG")) {
        result = lagerzugang(params);
    } else if (c == QLatin1String("LAGERBESTELLUNG")) {
        // Any word that is not a boolean word leaves m_bestellung unchanged and emits no signal.
        if (IsBoolWord(params.trimmed())) {
            m_bestellung = TextToBool(params.trimmed(), m_bestellung);
            emit bestellungFreigabe(m_bestellung);
        }
    } else if (c == QLatin1String("UPDATELIEFERANT")) {
        updateLieferant();
    } else if (c == QLatin1String("BERECHNEPREISE")) {
        berechnePreise();
    } else if (c == QLatin1String("LOCATEARTIKEL")) {
        locateArtikel(params.trimmed());
    } else if (c == QLatin1String("SETKONTRAKTNR")) {
        setzeKontraktNr(params);
    } else {
        return false; // the table events go on to the article window
    }
    return true;
}

QString TOrvo_Lagerbuch::bearbeiter(const QString &benutzer) const
{
    // The user name of the booking is combined with this station's number for the movement row.
    return BewegungsBearbeiter(benutzer, StationNumber());
}

void TOrvo_Lagerbuch::berechneNach(IFelder &artikel) const
{
    // Prices are read out of the fields, recomputed with the ledger's settings and written back
    // into the same IFelder, so the caller decides when they are stored.
    ArtikelPreise preise = LiesArtikelPreise(artikel);
    BerechnePreise(preise, m_einstellungen, true);
    SchreibeArtikelPreise(artikel, preise);
}

std::optional<TOrvo_Lagerbuch::Gebucht> TOrvo_Lagerbuch::bucheArtikel(const QString &artikelNummer,
                                                                      const std::function<Aenderung(DbZeile &)> &aendern)
{
    std::optional<Gebucht> gebucht;
    // WiederholeBeiSperre may run the lambda more than once; resetting first keeps a result from
    // an earlier attempt from surviving a later one that finds no article.
    WiederholeBeiSperre([&] {
        gebucht.reset();
        Database::Transaction t(m_db);
        std::optional<DbZeile> a = liesArtikel(artikelNummer);
        // An early return leaves the transaction uncommitted, and gebucht stays empty, which the
        // callers treat as "article not found".
        if (!a)
            return;
        const Aenderung aenderung = aendern(*a);
        // Prices are recomputed after aendern so they follow the stock fields it just set.
        berechneNach(*a);
        a->Schreibe(m_db);
        Gebucht g{aenderung.infoZeile, QString(), aenderung.bestandGeaendert};
        if (aenderung.bewegung)
            g.bewegungsZeile = m_bewegungen->Schreibe(*aenderung.bewegung);
        // The article row and the movement row are committed together; gebucht is set only after
        // the commit succeeds.
        t.commit();
        gebucht = g;
    });
    return gebucht;
}

bool TOrvo_Lagerbuch::bucheLager(const QString &params)
{
    const AuftragsBuchung b = LeseAuftragsBuchung(params);
    // An empty article number counts as success: nothing is booked and the command does not answer
    // FALSE.
    if (b.artikelNummer.isEmpty())
        return true;
    std::optional<Gebucht> gebucht;
    try {
        gebucht = bucheArtikel(b.artikelNummer, [&](DbZeile &a) {
            const AusgangsErgebnis r = BucheAusgang(LiesArtikelBestand(a), b, m_einstellungen, bearbeiter(b.benutzer));
            // LetzteBewegung is stamped on every booking, even when the stock itself is not kept.
            a.Setze(QStringLiteral("LetzteBewegung"), QDateTime::currentDateTime());
            if (r.bestandGeaendert) {
                a.Setze(QStringLiteral("Bestandmenge"), r.neuerBestand);
                // A slot above 0 means stock is kept per supplier, so the active slot's stock is
                // set to the same new value.
                if (r.slot > 0)
                    a.Setze(SlotFeld(QStringLiteral("BestandMenge"), r.slot), r.neuerBestand);
                a.Setze(QStringLiteral("BestandEinheit"), r.bestandEinheit);
            }
            return Aenderung{r.logZeile, r.bewegung, r.bestandGeaendert};
        });
    } catch (const std::exception &e) {
        ShowErrorBox(20017, b.artikelNummer + QLatin1Char(';') + ErrorText(e));
        return false;
    }
    if (!gebucht) {
        Trace(QStringLiteral("Lagerbuchung: <") + b.artikelNummer + QStringLiteral("> ArtikleNr nicht gefunden "), kKlasse,
              TRACE_WARNING);
        return true; // a position without an article in stock books nothing
    }
    nachBuchung(b.artikelNummer, *gebucht);
    return true;
}

bool TOrvo_Lagerbuch::bucheBewegung(const QString &params)
{
    const AuftragsBuchung b = LeseAuftragsBuchung(params);
    // Unlike bucheLager, this path has no retry on lock; the article is read once inside a single
    // transaction.
    if (b.artikelNummer.isEmpty())
        return true;
    Gebucht gebucht;
    try {
        Database::Transaction t(m_db);
        // The journal is written even while a window edits the article; only its date is left.
        std::optional<DbZeile> a = liesArtikel(b.artikelNummer, false);
        // A missing article or one without movement statistics books nothing, still returns true
        // and skips nachBuchung.
        if (!a)
            return true;
        const std::optional<Bewegung> m = NurBewegung(LiesArtikelBestand(*a), b, bearbeiter(b.benutzer));
        if (!m)
            return true;
        gebucht.bewegungsZeile = m_bewegungen->Schreibe(*m);
        // Only the date needs the article row, so it is skipped while another station holds that
        // row; the movement row is committed either way.
        if (!a->GesperrtVonAnderen(m_db)) {
            a->Setze(QStringLiteral("LetzteBewegung"), QDateTime::currentDateTime());
            a->Schreibe(m_db);
        }
        t.commit();
    } catch (const std::exception &e) {
        ShowErrorBox(20017, b.artikelNummer + QLatin1Char(';') + ErrorText(e));
        return false;
    }
    nachBuchung(b.artikelNummer, gebucht);
    return true;
}

std::pair<bool, QString> TOrvo_Lagerbuch::leiteZugangWeiter(const Zugang &z) const
{
    // The remark is a ", "-separated list; the word LAGERABRUF in it sends the receipt to the
    // call-off list instead of the supplier order list.
    const bool abruf = InList(QStringLiteral("LAGERABRUF"), z.bemerkung, QStringLiteral(", "));
    const QString zeile = QStringLiteral("LAGERZUGANG ")
                          + QString::asprintf("%s;%s ;%s ;%s ;%d; %0.3f; %s; %d", qUtf8Printable(z.artikelNummer),
                                              qUtf8Printable(z.lieferscheinNr), qUtf8Printable(z.lieferscheinDatum),
                                              qUtf8Printable(z.eigeneBestellNr), z.anzahl, z.gewicht,
                                              qUtf8Printable(z.bemerkung), z.slot);
    QString antwort;
    SendCommandLineResult(abruf ? kAbrufListe : kBestellListe, zeile, antwort);
    // The reply is ','-separated: field 1 is the acceptance, field 2 the supplier number. For
    // example "TRUE, 12" gives {true, "12"}; an empty or unparsable reply gives false.
    return {TextToBool(ItemAt(1, antwort, QStringLiteral(",")).trimmed(), false),
            ItemAt(2, antwort, QStringLiteral(",")).trimmed()};
}

QString TOrvo_Lagerbuch::lagerzugang(const QString &params)
{
    const Zugang z = LeseZugang(params);
    QString ergebnis = QStringLiteral("FALSE");
    const QString nichtGefunden = QStringLiteral("Artikelnummer:<") + z.artikelNummer + QStringLiteral("> nicht gefunden");
    try {
        // The article is checked before anything is forwarded, so the lists are never asked to
        // book a receipt for an unknown article.
        if (z.artikelNummer.isEmpty()
            || !liesArtikel(z.artikelNummer, false)) {
            ShowWarningBox(0, nichtGefunden);
            return ergebnis;
        }
    } catch (const std::exception &e) {
        ShowErrorBox(20017, z.artikelNummer + QLatin1Char(';') + ErrorText(e));
        return ergebnis;
    }
    // The lists book the receipt on their rows before the article is touched.
    const auto [angenommen, lieferantNr] = leiteZugangWeiter(z);
    // The first word of the answer reflects only the list's acceptance; the stock booking below
    // does not change it.
    if (angenommen)
        ergebnis = QStringLiteral("TRUE");

    std::optional<Gebucht> gebucht;
    try {
        gebucht = bucheArtikel(z.artikelNummer, [&](DbZeile &a) {
            const int aktiv = AktiverSlot(a);
            const QDateTime jetzt = QDateTime::currentDateTime();
            const ZugangsErgebnis r =
                BucheZugang(LiesArtikelBestand(a), z, lieferantNr, m_einstellungen, bearbeiter(UserName()), jetzt.date());
            // Every receipt clears the expected delivery date, whatever happens to the stock.
            a.Setze(QStringLiteral("Liefertermin"), QVariant());
            if (r.bestandGeaendert) {
                a.Setze(r.zielFeld, r.neuerBestand);
                if (r.auchSlot > 0)
                    a.Setze(SlotFeld(QStringLiteral("BestandMenge"), r.auchSlot), r.neuerBestand);
                a.Setze(QStringLiteral("BestandEinheit"), r.bestandEinheit);
                a.Setze(QStringLiteral("LetzterZugang"), jetzt);
                // The booking slot was active for the receipt; the current supplier shows it
                // only when it is the active one again afterwards.
                a.Setze(SlotFeld(QStringLiteral("Ankunft"), r.buchungsSlot), jetzt);
                if (aktiv == 0 || aktiv == r.buchungsSlot)
                    a.Setze(QStringLiteral("Ankunft"), jetzt);
                a.Setze(QStringLiteral("Status"), QStringLiteral("00"));
            } else if (z.anzahl >= 0) {
                if (aktiv > 0)
                    a.Setze(SlotFeld(QStringLiteral("Ankunft"), aktiv), jetzt);
                a.Setze(QStringLiteral("Ankunft"), jetzt);
                a.Setze(QStringLiteral("Status"), QStringLiteral("00"));
            }
            return Aenderung{r.logZeile, r.bewegung, r.bestandGeaendert};
        });
    } catch (const std::exception &e) {
        ShowErrorBox(20017, z.artikelNummer + QLatin1Char(';') + ErrorText(e));
        return ergebnis;
    }
    if (!gebucht) {
        ShowWarningBox(0, nichtGefunden);
        return ergebnis;
    }
    // Possible answers: "FALSE", "TRUE", "FALSE;TRUE" or "TRUE;TRUE". For example, a rejected
    // receipt whose stock was still stored gives "FALSE;TRUE".
    nachBuchung(z.artikelNummer, *gebucht);
    // Only a stored stock change is reported.
    if (gebucht->bestandGeaendert)
        ergebnis += QStringLiteral(";TRUE");
    return ergebnis;
}

void TOrvo_Lagerbuch::setzeKontraktNr(const QString &params)
{
    const QString artikelNummer = Feld(1, params), kontrakt = Feld(2, params), lieferant = Feld(3, params);
    const int gegeben = TextToInt(Feld(4, params), 0);
    bool gespeichert = false;
    QString warnung;
    try {
        WiederholeBeiSperre([&] {
            Database::Transaction t(m_db);
            std::optional<DbZeile> a = liesArtikel(artikelNummer);
            if (!a)
                return;
            const int aktiv = AktiverSlot(*a);
            // The slot is the given index when one is above 0, else the active slot, else 1. For
            // example, index 0 with active slot 3 gives 3.
            const int slot = gegeben > 0 ? gegeben : (aktiv > 0 ? aktiv : 1);
            const QString feld = SlotFeld(QStringLiteral("LieferKundennummer"), slot);
            // The supplier number must match the one stored in that slot, compared
            // case-insensitively. Otherwise the warning 20029 is prepared and the lambda returns
            // without writing or committing.
            if (!SameText(lieferant, a->Text(feld))) {
                warnung = QStringList{artikelNummer, kontrakt, lieferant, feld}.join(QLatin1Char(';'));
                return;
            }
            a->Setze(SlotFeld(QStringLiteral("KontraktNr"), slot), kontrakt);
            // The article's own contract number follows only when the chosen slot is the active
            // one; with no active slot (0) only the slot field changes.
            if (slot == aktiv)
                a->Setze(QStringLiteral("KontraktNr"), kontrakt);
            a->Schreibe(m_db);
            t.commit();
            gespeichert = true;
        });
    } catch (const std::exception &e) {
        ShowErrorBox(2008, QStringLiteral("SETKONTRAKTNR;") + kLagerTabelle + QLatin1Char(';') + ErrorText(e));
        return;
    }
    if (!warnung.isEmpty())
        ShowWarningBox(20029, warnung);
    if (gespeichert)
        nachBuchung(artikelNummer, Gebucht());
}

void TOrvo_Lagerbuch::berechnePreise()
{
    if (!m_artikel || !m_artikel->isActive() || m_artikel->isEmpty())
        return;
    // The caller (the blend window) usually edits the article already and stores it itself.
    const DataSetState vorher = BeginEdit(m_artikel);
    if (!IsEditing(m_artikel))
        return;
    DataSetFelder felder(*m_artikel);
    if (!berechneImEdit(*m_artikel, felder) || !EndEdit(m_artikel, vorher)) {
        // The record is cancelled only when this method opened the edit itself; an edit the caller
        // opened stays open with its changes.
        if (vorher == DataSetState::Browse)
            m_artikel->cancel();
    }
}

bool TOrvo_Lagerbuch::berechneImEdit(orvo::db::DataSet &artikel, IFelder &felder) const
{
    try {
        // Errors are caught here so that batch runs such as updateLieferant can skip one article
        // and continue.
        berechneNach(felder);
        return true;
    } catch (const std::exception &e) {
        ShowDbError(QStringLiteral("BerechnePreise"), &artikel, e);
        return false;
    }
}

void TOrvo_Lagerbuch::updateLieferant()
{
    if (!m_artikel || !m_artikel->isActive())
        return;
    // A cursor of its own over the same selection: the window's stays where it is.
    orvo::db::Table auswahl(m_db, m_artikel->tableName());
    if (m_artikel->filtered()) {
        // The filter and its case setting are copied so the loop covers exactly the window's
        // selection. A range on m_artikel is not copied.
        auswahl.filterCaseInsensitive = m_artikel->filterCaseInsensitive;
        auswahl.setFilter(m_artikel->filter());
        auswahl.setFiltered(true);
    }
    int gespeichert = 0;
    try {
        auswahl.open();
    } catch (const std::exception &e) {
        ShowDbError(QStringLiteral("UpdateLieferant"), &auswahl, e);
        return;
    }
    DataSetFelder felder(auswahl);
    for (auswahl.first(); !auswahl.eof(); auswahl.next()) {
        // Articles without an active slot, and records that cannot be put into edit mode, are
        // skipped without counting.
        if (AktiverSlot(felder) == 0 || !DatasetEdit(&auswahl))
            continue;
        // Only records that were both recomputed and posted are counted; any other record is
        // cancelled so the cursor can move on.
        if (berechneImEdit(auswahl, felder) && DatasetPost(&auswahl))
            ++gespeichert;
        else
            auswahl.cancel();
    }
    trace(QStringLiteral("UpdateLieferant: %1 Artikel gespeichert").arg(gespeichert));
    // The window's table is refreshed only in browse mode, so an edit that is open there is not
    // disturbed.
    if (ImAnzeigemodus(m_artikel))
        m_artikel->refresh();
}

void TOrvo_Lagerbuch::locateArtikel(const QString &artikelNummer)
{
    // Only a table in browse mode is moved, so an open edit in the window is never left by a jump.
    if (!ImAnzeigemodus(m_artikel) || artikelNummer.isEmpty())
        return;
    if (locatedataSet(m_artikel, kArtikelNummer, {artikelNummer}))
        return;
    // Not in the current selection: the whole table is searched.
    if (!m_artikel->filtered() && !m_artikel->hasRange())
        return;
    // Cancelling the filter drops the window's selection, even when the second search also fails.
    CancelFilter(m_artikel);
    locatedataSet(m_artikel, kArtikelNummer, {artikelNummer});
}

void TOrvo_Lagerbuch::nachBuchung(const QString &artikelNummer, const Gebucht &gebucht)
{
    // The info line goes to both the trace and the program log; the movement line goes to the log
    // only, at level LOG_USER1.
    if (!gebucht.infoZeile.isEmpty()) {
        Trace(gebucht.infoZeile, kKlasse, TRACE_INFO);
        WriteLog(0, gebucht.infoZeile, LOG_INFO);
    }
    if (!gebucht.bewegungsZeile.isEmpty())
        WriteLog(0, gebucht.bewegungsZeile, LOG_USER1);
    emit artikelGeaendert(artikelNummer);
    // The article a window shows is read again (without moving to another one).
    if (ImAnzeigemodus(m_artikel) && !m_artikel->isEmpty() && SameText(m_artikel->fieldByName(kArtikelNummer).asString().trimmed(), artikelNummer))
        m_artikel->refresh();
}
