// Status changes of an order with their history rows, and print status rows.
#include "sales/Orvo_DataHelper.h"

#include "core/Ob_DateTime.h"
#include "core/Ob_Globals.h"
#include "core/Ob_MessageBoxes.h"
#include "core/Ob_Strings.h"
#include "core/Ob_Trace.h"
#include "db/Ob_DB_Editing.h"
#include "db/Ob_DB_FieldValues.h"
#include "db/Ob_DB_SQL.h"
#include "db/Ob_DB_Utils.h"
#include "platform/dataset/Query.h"
#include "platform/dataset/Table.h"
#include "sales/Orvo_AuftragStatus.h"

using orvo::db::DataSet;
using orvo::db::DataSetState;
using orvo::db::Table;
using namespace orvo::sales;

namespace {

// The order has a current record (a new one being entered counts).
bool HatAuftrag(const DataSet *auftrag)
{
    // True only for a non-null, open data set that is either entering a new record or has at least
    // one row. A new order that has not been posted yet therefore already takes status and print
    // status rows.
    return auftrag && auftrag->isActive() && (auftrag->state() == DataSetState::Insert || !auftrag->isEmpty());
}

} // namespace

// The text is parsed first; an empty code returns false without any message. Only a null or closed
// order shows error 11010. A missing record or a blocked report quietly gives false. An event
// ('+code') writes just a history row, and no data set is read again. A real change must pass
// PruefeStatusWechsel first. Then the order's fields and its history row go into one transaction,
// and the order is read again afterwards.
bool tDataHelper::SetzeStatus(DataSet *auftrag, const QString &text)
{
    const StatusText status = ZerlegeStatusText(text);
    if (status.code.isEmpty())
        return false;
    if (!auftrag || !auftrag->isActive()) {
        ShowErrorBox(11010, HandlerName());
        return false;
    }
    if (!HatAuftrag(auftrag) || !AenderungenErlaubt())
        return false;
    // A remark in the text wins. Otherwise the fixed text for this code is used, which may be
    // empty.
    const QString bemerkung = status.bemerkung.isEmpty() ? Festtext(StatusFesttextSchluessel(status.code)) : status.bemerkung;
    const QString tabelle = m_einstellungen.statusTabelle;
    if (status.ereignis)
        return InTransaktion(QStringLiteral("AUFTRAGSTATUS"), {},
                             [&] { return SchreibeHistorie(tabelle, auftrag, status.code, bemerkung); });
    // The check runs before anything is written, so a refused change leaves no history row either.
    if (!PruefeStatusWechsel(auftrag, status.code))
        return false;
    // The assignment is built before the transaction, while the record still holds the old status.
    // StatusZuweisung reads that old status to work out the waiting time.
    const QString zuweisung = StatusZuweisung(auftrag, status.code);
    return InTransaktion(QStringLiteral("AUFTRAGSTATUS"), {auftrag}, [&] {
        // The order's fields are set before the history row. False from either one discards both.
        return SetFieldValues(auftrag, zuweisung) && SchreibeHistorie(tabelle, auftrag, status.code, bemerkung);
    });
}

// Builds a ';'-joined list of "field=value" pairs for SetFieldValues. The status field is always
// in it. The status date, ETZEIT, FERTIGDATUM and REPZEIT are added only when the record has the
// field and the rule functions return a value. Example: code "50" on an order with none of the
// optional fields gives just statusFeld + "=50".
QString tDataHelper::StatusZuweisung(DataSet *auftrag, const QString &code)
{
    const VerkaufEinstellungen &e = m_einstellungen;
    const QDate heute = QDate::currentDate();
    QStringList teile{e.statusFeld + QLatin1Char('=') + code};
    if (auftrag->findField(e.statusDatumFeld))
        teile << e.statusDatumFeld + QLatin1Char('=') + DatumText(heute);
    if (auftrag->findField(QStringLiteral("ETZEIT"))) {
        // This must read the stored status, not the new one. That is why the caller builds the
        // assignment before writing.
        const QString aktuell = StatusCode(GetFieldText(auftrag, e.statusFeld));
        const std::optional<int> tage =
            NeueWartezeit(int(GetFieldInteger(auftrag, QStringLiteral("ETZEIT"))), e.etStatus, aktuell, code,
                          ErsteHistorie(auftrag), heute);
        if (tage)
            teile << QStringLiteral("ETZEIT=") + QString::number(*tage);
    }
    if (auftrag->findField(QStringLiteral("FERTIGDATUM"))) {
        const FertigDaten fertig =
            FertigNachStatus(code, e.repEndStatus, e.repFertigStatus, FeldDatum(auftrag, QStringLiteral("FERTIGDATUM")),
                             FeldDatum(auftrag, QStringLiteral("DatumEingang")), heute);
        if (fertig.fertigDatum)
            teile << QStringLiteral("FERTIGDATUM=") + DatumText(*fertig.fertigDatum);
        // REPZEIT needs both a computed time and the field. The whole FERTIGDATUM block is skipped
        // when the order lacks FERTIGDATUM.
        if (fertig.repZeit && auftrag->findField(QStringLiteral("REPZEIT")))
            teile << QStringLiteral("REPZEIT=") + QString::number(*fertig.repZeit);
    }
    return teile.join(QLatin1Char(';'));
}

// Finds the earliest Datum among this order's rows in the status table. It uses a parameterised
// query, with every identifier quoted. If the query fails, a warning is traced and an invalid date
// is returned, so the waiting-time rule runs without a first date.
QDate tDataHelper::ErsteHistorie(DataSet *auftrag)
{
    orvo::db::Query erste(Datenbank());
    erste.setSqlText(QStringLiteral("SELECT MIN(%1) AS %2 FROM %3 WHERE %4 = ?")
                         .arg(QuoteIdent(QStringLiteral("Datum")), QuoteIdent(QStringLiteral("Erste")),
                              QuoteIdent(m_einstellungen.statusTabelle), QuoteIdent(kAuftragNummer)));
    erste.setParam(0, GetFieldText(auftrag, kAuftragNummer));
    try {
        erste.open();
        return FeldDatum(&erste, QStringLiteral("Erste"));
    } catch (const std::exception &e) {
        Trace(QStringLiteral("ETZEIT: ") + ErrorText(e), m_klasse, TRACE_WARNING);
        return {};
    }
}

// Inserts one row into the named history table. It copies the order's key fields, then Status, the
// editor built from user name and station, and the remark. A missing table still returns true, so
// the enclosing transaction keeps the status change. An exception while filling the row, or a
// failed post, cancels the insert and returns false.
bool tDataHelper::SchreibeHistorie(const QString &tabelle, DataSet *auftrag, const QString &code, const QString &bemerkung)
{
    Table *historie = nullptr;
    if (!FindDataSet(&Datenbank(), tabelle, historie, false, true) || !historie) {
        // The status change itself stays.
        ShowErrorBox(11010, tabelle);
        return true;
    }
    // The row carries the order's key whichever order the table follows just now.
    const QString schluessel = historie->masterFields().isEmpty() ? kAuftragNummer : historie->masterFields();
    try {
        historie->insert();
        for (const QString &feld : Items(schluessel, QStringLiteral(";")))
            SetFieldValue(historie->findField(feld), feld, GetFieldText(auftrag, feld));
        SetFieldValue(historie->findField(QStringLiteral("Status")), QStringLiteral("Status"), code);
        SetFieldValue(historie->findField(QStringLiteral("Bearbeiter")), QStringLiteral("Bearbeiter"),
                      HistorienBearbeiter(UserName(), StationNumber()));
        SetFieldValue(historie->findField(QStringLiteral("Bemerkung")), QStringLiteral("Bemerkung"), bemerkung);
    } catch (const std::exception &e) {
        ShowDbError(QStringLiteral("SchreibeHistorie"), historie, e);
        historie->cancel();
        return false;
    }
    if (DatasetPost(historie))
        return true;
    // The row is cancelled so the history table is not left in insert state after a failed post.
    historie->cancel();
    return false;
}

// Writes only a print status history row; no field of the order changes, so nothing is read again.
// Unlike SetzeStatus, a null or closed order gives false without error 11010. The fixed-text key
// is taken with the print flag set.
bool tDataHelper::SetzeDruckStatus(DataSet *auftrag, const QString &text)
{
    const StatusText status = ZerlegeDruckStatusText(text);
    if (status.code.isEmpty() || !HatAuftrag(auftrag) || !AenderungenErlaubt())
        return false;
    const QString bemerkung =
        status.bemerkung.isEmpty() ? Festtext(StatusFesttextSchluessel(status.code, true)) : status.bemerkung;
    return InTransaktion(QStringLiteral("AUFTRAGDRUCKSTATUS"), {}, [&] {
        return SchreibeHistorie(m_einstellungen.druckStatusTabelle, auftrag, status.code, bemerkung);
    });
}

void tDataHelper::StatusErneuern(DataSet *auftrag)
{
    const QString status = GetFieldText(auftrag, m_einstellungen.statusFeld);
    if (!status.isEmpty() && !SameText(status, QStringLiteral("<none>")))
        SetzeStatus(auftrag, status);
}
