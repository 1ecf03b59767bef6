// Payments: on open items (the paid order follows), on orders (the open item follows), the
// manual booking of marked open items and the paid status of an invoice's orders.
#include "sales/Orvo_DataHelper.h"

#include "core/Ob_CoreSettings.h"
#include "core/Ob_DateTime.h"
#include "core/Ob_FileLogger.h"
#include "core/Ob_Globals.h"
#include "core/Ob_IniFiles.h"
#include "core/Ob_MessageBoxes.h"
#include "core/Ob_MessageController.h"
#include "core/Ob_MessageTexts.h"
#include "core/Ob_Strings.h"
#include "core/Ob_Trace.h"
#include "core/Ob_UserInterface.h"
#include "db/Ob_DB_DataModul.h"
#include "db/Ob_DB_Editing.h"
#include "db/Ob_DB_FieldValues.h"
#include "db/Ob_DB_Navigation.h"
#include "db/Ob_DB_SQL.h"
#include "db/Ob_DB_Selection.h"
#include "db/Ob_DB_TableSettings.h"
#include "db/Ob_DB_Utils.h"
#include "platform/dataset/Query.h"
#include "platform/dataset/Table.h"
#include "sales/Orvo_HandlerRuf.h"


using orvo::db::DataSet;
using orvo::db::DataSetState;
using orvo::db::Table;
using namespace orvo::sales;

namespace {

const QString kRechnungNr = QStringLiteral("RechnungNr");
const QString kBemerkung = QStringLiteral("Bemerkung");

// An open-items booking is running: the order it marks paid does not report back to the list.
bool g_opBuchung = false;

// Sets the open-items flag for the lifetime of the guard. On leaving, by return or exception, it
// restores the previous value rather than false, so nested guards keep the outer booking marked.
class OpBuchungLaeuft
{
public:
    OpBuchungLaeuft() : m_vorher(g_opBuchung) { g_opBuchung = true; }
    ~OpBuchungLaeuft() { g_opBuchung = m_vorher; }
    OpBuchungLaeuft(const OpBuchungLaeuft &) = delete;
    OpBuchungLaeuft &operator=(const OpBuchungLaeuft &) = delete;

private:
    bool m_vorher;
};

// Returns the n-th ';'-separated item, trimmed. Here position 1 is the status, 2 the amount, 3 the
// date and 5 the payment type; position 4 is not read in this file.
QString Feld(int n, const QString &params)
{
    return ItemAt(n, params, QStringLiteral(";")).trimmed();
}

// Case-insensitive after '-' is removed, so both "OP-Liste" and "OPLISTE" count as the open-items
// list.
bool IstOpListe(const DataSet *d)
{
    return SameText(RemoveChars(GetTableName(d), QStringLiteral("-")), QStringLiteral("OPLISTE"));
}

// A date as users write it; invalid for an empty or unreadable text.
QDate LeseDatum(const QString &text)
{
    return text.isEmpty() ? QDate() : DateTimeToQDate(ReadFieldDateTime(text));
}

// Writes into a field the record has; the others are left out.
void Setze(DataSet *d, const QString &feld, const QString &text)
{
    // Missing fields are skipped silently, so the same booking code works on lists with fewer
    // columns.
    if (orvo::db::Field *f = d->findField(feld))
        SetFieldValue(f, feld, text);
}

// Reads the four status codes from the table's [SETTINGS]. A missing key, or a table without
// settings, keeps the default from OpStatusCodes.
OpStatusCodes OpCodes(const DataSet *op)
{
    OpStatusCodes codes;
    tOb_IniFile *ini = GetTableSettings(op);
    if (!ini)
        return codes;
    const QString s = QStringLiteral("SETTINGS");
    codes.offen = ini->ReadString(s, QStringLiteral("Status-OP"), codes.offen);
    codes.bezahlt = ini->ReadString(s, QStringLiteral("Status-BE"), codes.bezahlt);
    codes.teilbezahlt = ini->ReadString(s, QStringLiteral("Status-OPT"), codes.teilbezahlt);
    codes.sonder = ini->ReadString(s, QStringLiteral("Status-Sonder"), codes.sonder);
    return codes;
}

// Copies the item's amounts, dates and texts into an OpPosten for the booking rules. Dates become
// the start of their day.
OpPosten LiesOpPosten(const DataSet *op)
{
    auto datum = [op](const char *feld) { return tDataHelper::FeldDatum(op, QLatin1String(feld)).startOfDay(); };
    auto zahl = [op](const char *feld) { return GetFieldFloat(op, QLatin1String(feld)); };
    auto text = [op](const char *feld) { return GetFieldText(op, QLatin1String(feld)); };
    OpPosten p;
    p.netto = zahl("Netto");
    p.mwstSatz = zahl("MwstSatz");
    p.mwstbetrag = zahl("Mwstbetrag");
    p.brutto = zahl("Brutto");
    p.skontoProzent = zahl("SkontoProzent");
    p.skontoBetrag = zahl("SkontoBetrag");
    p.restbetrag = zahl("Restbetrag");
    p.skontoZahlziel = datum("SkontoZahlziel");
    p.bezahltDatum = datum("BezahltDatum");
    p.zahlbetrag = text("Zahlbetrag");
    p.zahlStatus = text("ZahlStatus");
    p.zahlart = text("Zahlart");
    p.bemerkung = text("Bemerkung");
    return p;
}

// Writes back only what a booking changes. Netto, MwstSatz, the cash-discount fields and
// SkontoZahlziel are never written here.
void SchreibeOpPosten(DataSet *op, const OpPosten &p)
{
    Setze(op, QStringLiteral("Zahlbetrag"), p.zahlbetrag);
    Setze(op, QStringLiteral("BezahltDatum"), tDataHelper::DatumText(p.bezahltDatum.date()));
    Setze(op, QStringLiteral("Zahlart"), p.zahlart);
    Setze(op, kBemerkung, p.bemerkung);
    Setze(op, QStringLiteral("Restbetrag"), FloatToText(p.restbetrag));
    Setze(op, QStringLiteral("ZahlStatus"), p.zahlStatus);
    Setze(op, QStringLiteral("Mwstbetrag"), FloatToText(p.mwstbetrag));
    Setze(op, QStringLiteral("Brutto"), FloatToText(p.brutto));
}

// The firm's currency when the configuration and the system name none (a C locale).
QString Waehrung()
{
    const QString waehrung = CoreSettings().currency;
    // An empty configured currency falls back to "CHF".
    return waehrung.isEmpty() ? QStringLiteral("CHF") : waehrung;
}

QString Notiz(const DataSet *d, double betrag, const QString &art)
{
    // Without a Bemerkung field no note is built, so an empty string is passed on.
    if (!d->findField(kBemerkung))
        return {};
    return BuchungsNotiz(QDate::currentDate(), betrag, Waehrung(), UserName(), art);
}

} // namespace

// ---- ZAHLSTATUS ----

bool tDataHelper::BucheZahlung(DataSet *ziel, const QString &params, const IRowSelection *auswahl)
{
    // Empty parameters take the configured payment status text. "<NONE>" in any case turns the
    // command off.
    const QString text = params.trimmed().isEmpty() ? m_einstellungen.zahlStatus : params;
    if (SameText(text.trimmed(), QStringLiteral("<NONE>")) || !ziel || !ziel->isActive() || !AenderungenErlaubt())
        return false;
    const QList<orvo::db::Bookmark> zeilen = auswahl ? auswahl->SelectedRows() : QList<orvo::db::Bookmark>();
    // The target itself when it is the open-items list. Otherwise the list found in the database,
    // which may be null; without it the payment type is not asked for and the codes stay at their
    // defaults.
    DataSet *opTabelle = IstOpListe(ziel) ? ziel : OpTabelle();
    std::optional<Zahlungsvorgang> vorgang = LeseZahlung(text, !zeilen.isEmpty(), opTabelle);
    if (!vorgang)
        return false;
    if (zeilen.isEmpty())
        return !ziel->isEmpty() && BucheZeile(ziel, *vorgang);

    // Each marked row pays its due amount; a row booked stays booked when a later one fails.
    vorgang->betrag.reset();
    // Each row goes through BucheZeile, which opens its own transaction, so a failure rolls back
    // only that row.
    return FuerMarkierteZeilen(ziel, zeilen, QStringLiteral("BucheZahlung"), [&] { return BucheZeile(ziel, *vorgang); });
}

// Parses the command into a booking and asks what is missing. A non-numeric amount or an
// unreadable date is warned of and cancels the booking. An empty amount means the due amount. The
// payment type and the open-items status codes are added last.
std::optional<tDataHelper::Zahlungsvorgang> tDataHelper::LeseZahlung(const QString &params, bool mitAuswahl,
                                                                     DataSet *opTabelle)
{
    Zahlungsvorgang v;
    v.status = Feld(1, params);
    const QString betrag = Feld(2, params), datum = Feld(3, params);
    if (!betrag.isEmpty()) {
        // NaN as the default makes unreadable text detectable, while "0" stays a valid amount of
        // zero.
        const double wert = TextToFloat(betrag, qQNaN());
        if (qIsNaN(wert)) {
            ShowWarningBox(0, QStringLiteral("Zahlung nicht gebucht:;Betrag <") + betrag + QStringLiteral("> ist keine Zahl"));
            return std::nullopt;
        }
        v.betrag = wert;
    }
    v.datum = LeseDatum(datum);
    if (!datum.isEmpty() && !v.datum.isValid()) {
        ShowWarningBox(0, QStringLiteral("Zahlung nicht gebucht:;Datum <") + datum + QStringLiteral("> ist kein Datum"));
        return std::nullopt;
    }
    if (datum.isEmpty()) {
        // Without a date only a person booking marked rows may confirm today's.
        if (!mitAuswahl) {
            Trace(QStringLiteral("ZAHLSTATUS ohne Zahlungsdatum: nichts gebucht"), m_klasse, TRACE_WARNING);
            return std::nullopt;
        }
        const QDate heute = QDate::currentDate();
        std::optional<QDate> bestaetigt;
        if (m_fragen.datum)
            bestaetigt = m_fragen.datum(heute);
        else
            UserInterface()->runDialog({MessageText(2301)}, [] { return false; });
        if (!bestaetigt || !bestaetigt->isValid())
            return std::nullopt;
        v.datum = *bestaetigt;
    }
    const std::optional<QString> zahlart = FrageZahlart(opTabelle, Feld(5, params));
    if (!zahlart)
        return std::nullopt;
    v.zahlart = *zahlart;
    if (opTabelle)
        v.codes = OpCodes(opTabelle);
    return v;
}

// A type given with the command, or the lack of an open-items table, is returned unchanged, even
// when empty. With no INPUTDEFAULTS list, or an item without a Zahlart field, the default from
// ZahlartVorgabe is used without asking. Otherwise the user picks from the ','-list, and a pick
// out of range cancels.
std::optional<QString> tDataHelper::FrageZahlart(DataSet *opTabelle, const QString &gegeben)
{
    // A type sent with the command is taken as it is: import runs are never interrupted.
    if (!gegeben.isEmpty() || !opTabelle)
        return gegeben;
    tOb_IniFile *ini = GetTableSettings(opTabelle);
    const QString liste =
        ini ? ini->ReadString(QStringLiteral("INPUTDEFAULTS"), QStringLiteral("Zahlart"), QString()) : QString();
    if (liste.trimmed().isEmpty() || !opTabelle->findField(QStringLiteral("Zahlart")))
        return ZahlartVorgabe(liste);
    const QStringList eintraege = Items(liste, QStringLiteral(","));
    // For the entries "Bar,DEFAULT,Karte" entry 1 is preselected. Without a DEFAULT entry, indexOf
    // gives -1 and max gives 0.
    const int vorauswahl = std::max<int>(0, eintraege.indexOf(QStringLiteral("DEFAULT")));
    int gewaehlt = -1;
    if (m_fragen.zahlart)
        gewaehlt = m_fragen.zahlart(eintraege, vorauswahl);
    else
        UserInterface()->runDialog({MessageText(2308)}, [] { return false; });
    if (gewaehlt < 0 || gewaehlt >= eintraege.size())
        return std::nullopt;
    return ZahlartAusWahl(RemoveChars(eintraege[gewaehlt], QStringLiteral("\"")));
}

bool tDataHelper::BucheZeile(DataSet *ziel, const Zahlungsvorgang &vorgang)
{
    // An open-items row opens its own transaction in BucheOpZeile. An order row gets one here, and
    // is read again afterwards.
    if (IstOpListe(ziel))
        return BucheOpZeile(ziel, vorgang, QStringLiteral("Buchung über OPListe"));
    return InTransaktion(QStringLiteral("ZAHLSTATUS"), {ziel}, [&] { return BucheAuftragsZeile(ziel, vorgang); });
}

Table *tDataHelper::OpTabelle() const
{
    Table *op = nullptr;
    // Both spellings are tried in this order, and the first table found is used.
    for (const QString &name : {QStringLiteral("OP-Liste"), QStringLiteral("OPLISTE")})
        if (FindDataSet(&Datenbank(), name, op, false, true) && op)
            return op;
    return nullptr;
}

// ---- one open item ----

bool tDataHelper::BucheOpZeile(DataSet *op, const Zahlungsvorgang &v, const QString &buchungsArt)
{
    // While this runs, any order marked paid by it skips MeldeOpBezahlt. Without this, the order
    // would report back to the item being booked.
    const OpBuchungLaeuft laeuft;
    // Both the list and the orders are read again after the transaction, whatever its outcome.
    return InTransaktion(QStringLiteral("ZAHLSTATUS"), {op, Auftraege()}, [&] {
        // The edit re-reads the item under its lock: a payment booked meanwhile is kept.
        DataSetState vorher;
        if (!DatasetEdit(op, vorher))
            return false;
        OpPosten p = LiesOpPosten(op);
        // The status before booking tells whether this payment is the one that settles the item.
        const bool warBezahlt = SameText(p.zahlStatus, v.codes.bezahlt);
        // The amount for the note is taken before BucheOpZahlung changes the item.
        const double betrag = OpZahlbetrag(p, v.betrag, v.datum);
        BucheOpZahlung(p, v.betrag, v.datum, v.zahlart, Notiz(op, betrag, buchungsArt));
        WendeOpStatusRegelnAn(p, v.codes, QDateTime::currentDateTime());
        SchreibeOpPosten(op, p);
        if (!EndEdit(op, vorher))
            return false;
        // The order is told once, when this payment settles the item.
        if (warBezahlt || !SameText(p.zahlStatus, v.codes.bezahlt))
            return true;
        // The order is told only when the item goes from unpaid to the paid code. A failure there
        // discards the item's booking too.
        return MeldeBezahlt(GetFieldText(op, kAuftragNummer), v);
    });
}

// Sends "order|date|type" as BEZAHLT to the handler named like the order table. For example, order
// 4711 with type BA gives "4711|" + DatumText(date) + "|BA". An empty name or a refused send falls
// back to BezahltAuftrag.
bool tDataHelper::MeldeBezahlt(const QString &auftragNummer, const Zahlungsvorgang &v)
{
    const QString fenster = GetTableName(Auftraege());
    const QString params = auftragNummer + QLatin1Char('|') + DatumText(v.datum) + QLatin1Char('|') + v.zahlart;
    if (!fenster.isEmpty() && SendeAnHandler(fenster, QStringLiteral("BEZAHLT"), params))
        return true;
    // No order window: the rules mark the order themselves.
    return BezahltAuftrag(auftragNummer, v.datum, v.zahlart);
}

// Looks the order up on a private cursor, so the window's record does not move. An empty or
// unknown number only warns and returns true, because nothing was written. An invalid date is
// booked as today.
bool tDataHelper::BezahltAuftrag(const QString &auftragNummer, const QDate &datum, const QString &zahlart)
{
    const QString nr = auftragNummer.trimmed();
    DataSet *auftraege = Auftraege();
    Table *auftrag = auftraege ? EigenerCursor(GetTableName(auftraege)) : nullptr;
    if (!auftrag || nr.isEmpty() || !locatedataSet(auftrag, kAuftragNummer, {nr})) {
        ShowWarningBox(2309, nr);
        return true;
    }
    Zahlungsvorgang v;
    v.status = m_einstellungen.zahlStatus;
    v.datum = datum.isValid() ? datum : QDate::currentDate();
    v.zahlart = zahlart.trimmed();
    return InTransaktion(QStringLiteral("BEZAHLT"), {auftraege}, [&] { return BucheAuftragsZeile(auftrag, v); });
}

// ---- one order ----

bool tDataHelper::BucheAuftragsZeile(DataSet *auftrag, const Zahlungsvorgang &v)
{
    // During an open-items booking the list is not told again. Otherwise it is told first, and its
    // failure leaves the order's fields untouched.
    if (!g_opBuchung && !MeldeOpBezahlt(auftrag, v))
        return false;
    const VerkaufEinstellungen &e = m_einstellungen;
    // The payment status field is always written. The paid date needs its field, and the payment
    // type needs both its field and a non-empty value.
    QStringList zuweisung{e.zahlStatusFeld + QLatin1Char('=') + v.status};
    if (auftrag->findField(e.bezahlDatumFeld))
        zuweisung << e.bezahlDatumFeld + QLatin1Char('=') + DatumText(v.datum);
    if (auftrag->findField(e.bezahlArtFeld) && !v.zahlart.isEmpty())
        zuweisung << e.bezahlArtFeld + QLatin1Char('=') + v.zahlart;
    return SetFieldValues(auftrag, zuweisung.join(QLatin1Char(';')));
}

// Settles the order's invoice in the open-items list before the order's own fields are written.
// Without a list it returns true. A missing invoice number warns with 11017 but still returns
// true.
bool tDataHelper::MeldeOpBezahlt(DataSet *auftrag, const Zahlungsvorgang &v)
{
    if (!OpTabelle())
        return true;
    const QString rechnung = GetFieldText(auftrag, kRechnungNr);
    if (rechnung.isEmpty()) {
        // The order's own payment fields are still written.
        ShowWarningBox(11017, GetFieldText(auftrag, kAuftragNummer));
        return true;
    }
    const QString notiz = BuchungsNotiz(QDate::currentDate(), GetFieldFloat(auftrag, QStringLiteral("Brutto")),
                                        Waehrung(), UserName(), QStringLiteral("Buchung über Auftrag"));
    // leftJustified(2) pads a one-letter type to two characters and leaves longer ones as they
    // are, e.g. "B" becomes "B ".
    const QString params = rechnung + QLatin1Char('|') + DatumText(v.datum) + QLatin1Char('|') + v.zahlart.leftJustified(2)
                           + QLatin1Char('|') + notiz;
    if (SendCommand(QStringLiteral("*"), QStringLiteral("OPBEZAHLT"), params))
        return true;
    // No open-items window: the item is settled here, so it never stays open for a paid order.
    return BucheOpBezahltHier(GetFieldText(auftrag, kAuftragNummer), rechnung, v, notiz);
}

// The list is taken as present, since MeldeOpBezahlt checked it before calling. An invoice not
// found is traced and logged as info, and the order is still paid. A booking refused by
// BucheOpBezahlt is cancelled without counting as a failure.
bool tDataHelper::BucheOpBezahltHier(const QString &auftragNummer, const QString &rechnung, const Zahlungsvorgang &v,
                                     const QString &notiz)
{
    Table *liste = OpTabelle();
    Table *op = EigenerCursor(liste->tableName());
    if (!op || !locatedataSet(op, kRechnungNr, {rechnung})) {
        const QString zeile = QStringLiteral("OP-Liste Rechnung nicht gefunden (OPBEZAHLT): Auftrag:%1  Rechnung:%2")
                                  .arg(auftragNummer, rechnung);
        Trace(zeile, m_klasse, TRACE_INFO);
        WriteLog(0, zeile, LOG_INFO);
        return true;
    }
    const OpStatusCodes codes = OpCodes(op);
    DataSetState vorher;
    if (!DatasetEdit(op, vorher))
        return false;
    OpPosten p = LiesOpPosten(op);
    if (!BucheOpBezahlt(p, v.datum, v.zahlart.trimmed(), notiz, codes)) {
        op->cancel();
        return true;
    }
    WendeOpStatusRegelnAn(p, codes, QDateTime::currentDateTime());
    SchreibeOpPosten(op, p);
    const bool gespeichert = EndEdit(op, vorher);
    // The list is read again whether or not the save worked.
    ZeigeNeu(liste);
    return gespeichert;
}

// ---- ZAHLSTATUS_BE ----

bool tDataHelper::BucheManuell(const IRowSelection *auswahl, const QString &datum, const QString &zahlart)
{
    // Books each marked open item on the given date (empty means today), each in its own
    // transaction. An item that is already paid is not booked again, but its invoice's orders are
    // still marked paid. Only newly booked items count towards the result. The progress bar is
    // reset after the loop, and the number of orders marked is shown in message 2048.
    DataSet *op = auswahl ? auswahl->SelectionDataSet() : nullptr;
    if (!op || !op->isActive())
        return false;
    const QList<orvo::db::Bookmark> zeilen = auswahl->SelectedRows();
    if (zeilen.isEmpty()) {
        ShowWarningBox(2047, GetTableName(op));
        return false;
    }
    if (!AenderungenErlaubt())
        return false;
    Zahlungsvorgang v;
    v.datum = datum.isEmpty() ? QDate::currentDate() : LeseDatum(datum);
    if (!v.datum.isValid()) {
        ShowWarningBox(0, QStringLiteral("Zahlung nicht gebucht:;Datum <") + datum + QStringLiteral("> ist kein Datum"));
        return false;
    }
    v.zahlart = zahlart.trimmed();
    v.codes = OpCodes(op);
    int auftraege = 0;
    const bool gebucht = FuerMarkierteZeilen(op, zeilen, QStringLiteral("BucheManuell"), [&] {
        // An item paid before is not booked again, but its orders are marked paid.
        const bool offen = !SameText(GetFieldText(op, QStringLiteral("ZahlStatus")), v.codes.bezahlt);
        const bool ok = InTransaktion(QStringLiteral("ZAHLSTATUS_BE"), {op}, [&] {
            if (offen) {
                DataSetState vorher;
                if (!DatasetEdit(op, vorher))
                    return false;
                OpPosten p = LiesOpPosten(op);
                const double betrag = OpZahlbetrag(p, std::nullopt, v.datum);
                BucheOpZahlung(p, std::nullopt, v.datum, v.zahlart, Notiz(op, betrag, QStringLiteral("manuelle Buchung")));
                WendeOpStatusRegelnAn(p, v.codes, QDateTime::currentDateTime());
                SchreibeOpPosten(op, p);
                if (!EndEdit(op, vorher))
                    return false;
            }
            // Runs inside this row's transaction, so the orders' writes stay or go with the item.
            // The count is of orders matched, not of orders written.
            auftraege += SetzeZahlstatus(GetFieldText(op, kRechnungNr), v.datum);
            return true;
        });
        // An already-paid item does not count as booked, even when its orders were marked.
        return ok && offen;
    });
    SendeAnHandler(QStringLiteral("MAIN"), QStringLiteral("MAINPROGRESS"), QStringLiteral("1,0,0"));
    if (auftraege > 0)
        ShowInfoBox(2048, GetTableName(Auftraege()) + QLatin1Char(';') + QString::number(auftraege));
    return gebucht;
}

int tDataHelper::SetzeZahlstatus(const QString &rechnung, const QDate &datum)
{
    DataSet *auftraege = Auftraege();
    if (rechnung.isEmpty() || !auftraege)
        return 0;
    const QString tabelle = GetTableName(auftraege);
    Table *auftrag = EigenerCursor(tabelle);
    orvo::db::Query *gefunden = Datenmodul().CreateQuery();
    if (!auftrag || !gefunden)
        return 0;
    QString sql = BuildSelect(auftraege, tabelle) + QStringLiteral(" WHERE ")
                  + BuildCondition(kRechnungNr, QStringLiteral("="), rechnung, false);
    if (auftraege->findField(QStringLiteral("RechnungNr2")))
        sql += QStringLiteral(" OR ") + BuildCondition(QStringLiteral("RechnungNr2"), QStringLiteral("="), rechnung, false);
    // A negative result is returned as 0, and the loop below does not run.
    const qint64 anzahl = ExecSQL(*gefunden, sql, QString(), tabelle, true, QStringLiteral("BulkUpdate"));
    const QString datumZuweisung =
        auftrag->findField(QStringLiteral("ZahlDatum")) ? QStringLiteral(";ZAHLDATUM=") + DatumText(datum) : QString();
    qint64 fertig = 0;
    // Each matched order is located on a private cursor by its number. The payment status goes
    // into the field that ZahlStatusFeld picks for whichever invoice number matched, and the paid
    // date is added only when the order has a ZahlDatum field.
    for (gefunden->first(); anzahl > 0 && !gefunden->eof(); gefunden->next()) {
        const QString feld = ZahlStatusFeld(GetFieldText(gefunden, QStringLiteral("RechnungNr2")), rechnung);
        if (locatedataSet(auftrag, kAuftragNummer, {GetFieldText(gefunden, kAuftragNummer)}))
            SetFieldValues(auftrag, feld + QLatin1Char('=') + m_einstellungen.zahlStatus + datumZuweisung);
        else
            Trace(QStringLiteral("[Zahlstatus setzen] Auftrag zur Rechnung: <") + rechnung + QStringLiteral("> nicht gefunden"),
                  m_klasse, TRACE_WARNING);
        // The progress text is "1,done,total"; three orders give "1,1,3", "1,2,3" and "1,3,3".
        SendeAnHandler(QStringLiteral("MAIN"), QStringLiteral("MAINPROGRESS"),
                       QStringLiteral("1,%1,%2").arg(++fertig).arg(anzahl));
        VerarbeiteMeldungen();
    }
    Datenmodul().FreeQuery(gefunden);
    // The query is freed first. The order data set is then read again so the window shows the new
    // payment status.
    ZeigeNeu(auftraege);
    // The result counts every matched row, including any that could not be located.
    return int(std::max<qint64>(anzahl, 0));
}
