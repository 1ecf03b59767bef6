/*
 * Handles commands for sales orders. ExecCommand processes pending events outside a transaction,
 * upper-cases the command and passes it to Befehl. Befehl dispatches it to status, print-status,
 * payment, report-variable and attachment actions on the order data set of the bound DataSource.
 * Changing work is wrapped by InTransaktion, which commits only when the work returns true and
 * afterwards refreshes the given data sets. Lookups use cloned cursors cached per lower-cased
 * table name and released in the destructor; amount texts use the decimal places read from the
 * table settings.
 */
#include "sales/Orvo_DataHelper.h"

#include "core/Ob_Configuration.h"
#include "core/Ob_DateTime.h"
#include "core/Ob_FileLogger.h"
#include "core/Ob_IniFiles.h"
#include "core/Ob_MessageBoxes.h"
#include "core/Ob_MessageController.h"
#include "core/Ob_ObjectRefs.h"
#include "core/Ob_Strings.h"
#include "core/Ob_Trace.h"
#include "db/Ob_DB_DataModul.h"
#include "db/Ob_DB_FieldValues.h"
#include "db/Ob_DB_Navigation.h"
#include "db/Ob_DB_Selection.h"
#include "db/Ob_DB_TableSettings.h"
#include "db/Ob_DB_Utils.h"
#include "platform/dataset/Database.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/Table.h"
#include "sales/Orvo_AuftragStatus.h"
#include "sales/Orvo_HandlerRuf.h"

#include <QCoreApplication>

using orvo::db::DataSet;
using orvo::db::DataSetState;
using orvo::db::DataSource;
using orvo::db::Table;
using namespace orvo::sales;

namespace {

QString Feld(int n, const QString &params)
{
    // Returns the n-th ';'-separated field of the command parameters, trimmed.
    return ItemAt(n, params, QStringLiteral(";")).trimmed();
}

} // namespace

tDataHelper::tDataHelper(TDBM &dbm, const VerkaufEinstellungen &einstellungen, DataSource *quelle, const QString &klasse)
    : m_dbm(dbm)
    , m_einstellungen(einstellungen)
    , m_klasse(klasse)
{
    WriteObjectLog(0, m_klasse, QStringLiteral("--> create()"), LOG_CREATE);
    tOb_MemIniFile *ini = MainConfiguration();
    // Without a main configuration, the storage table name falls back to "Lager".
    m_lagerTabelle = ini ? ini->ReadString(QStringLiteral("Lager"), QStringLiteral("LAGERFileName"), QStringLiteral("Lager"))
                         : QStringLiteral("Lager");
    RegisterNames(m_einstellungen.abschnitt);
    BindeQuelle(quelle);
}

tDataHelper::~tDataHelper()
{
    // Only clones that still exist are handed back; a destroyed one leaves a null QPointer and is
    // skipped.
    for (const QPointer<Table> &cursor : std::as_const(m_cursor))
        if (cursor)
            m_dbm.FreeClone(cursor);
    WriteObjectLog(0, m_klasse, QStringLiteral("<-- destroy()"), LOG_DESTROY);
}

QString tDataHelper::GetHelpText() const
{
    // Each '|' ends one command's line; the HELP answer turns these into line breaks.
    return QStringLiteral(
        "AUFTRAGSTATUS       Status[ - Bemerkung]  Status des Auftrags ändern (+Code: nur Verlaufseintrag)|"
        "AUFTRAGDRUCKSTATUS  Druckstatus[~Bemerkung]|"
        "ZAHLSTATUS          Zahlstatus;Betrag;Zahlungsdatum;Datenreferenz;Zahlart  Zahlung buchen|"
        "ZAHLSTATUS_BE       Tabellenreferenz;Zahlungsdatum;Zahlart  markierte offene Posten buchen|"
        "SETREPORTVAR        Tabellen  Verkaufseinstellungen als Reportvariablen|"
        "CLOSEEXTERNALINFO   Anhänge schliessen");
}

bool tDataHelper::ExecCommand(const QString &command, const QString &params, QString &result)
{
    Trace(QStringLiteral("ExecCommand ") + command + QLatin1Char(' ') + params, m_klasse, TRACE_CMD);
    VerarbeiteMeldungen();
    // Befehl compares against upper-case names, so upper-casing here makes command names
    // case-insensitive.
    return Befehl(command.toUpper(), params, result);
}

void tDataHelper::VerarbeiteMeldungen() const
{
    // Never inside a transaction: a queued command would write into it and be undone with it.
    if (QCoreApplication::instance() && !Datenbank().inTransaction())
        QCoreApplication::processEvents();
}

bool tDataHelper::Befehl(const QString &c, const QString &params, QString &result)
{
    if (c == QLatin1String("AUFTRAGSTATUS")) {
        // Both status commands act on the bound orders and report the command as handled without
        // setting a result text.
        SetzeStatus(Auftraege(), params);
        return true;
    }
    if (c == QLatin1String("AUFTRAGDRUCKSTATUS")) {
        SetzeDruckStatus(Auftraege(), params);
        return true;
    }
    if (c == QLatin1String("SETREPORTVAR"))
        return SetzeReportVariablen(params);
    if (c == QLatin1String("ZAHLSTATUS")) {
        // The fourth field names the data set (or the selection of a grid) to book on.
        const QString referenz = Feld(4, params);
        // An empty reference books on the bound orders; a reference that resolves to no object is
        // traced and answered with "FALSE".
        QObject *objekt = referenz.isEmpty() ? nullptr : RefToObject(referenz);
        if (!referenz.isEmpty() && !objekt) {
            Trace(QStringLiteral("ZAHLSTATUS: Referenz <") + referenz + QStringLiteral("> ungültig"), m_klasse, TRACE_ERROR);
            result = QStringLiteral("FALSE");
            return false;
        }
        // A grid selection supplies its own data set and marked rows, and a plain data set is used
        // as is; any other object falls back to the orders.
        const auto *auswahl = dynamic_cast<const IRowSelection *>(objekt);
        DataSet *ziel = auswahl ? auswahl->SelectionDataSet() : qobject_cast<DataSet *>(objekt);
        const bool gebucht = BucheZahlung(ziel ? ziel : Auftraege(), params, auswahl);
        result = gebucht ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        return gebucht;
    }
    if (c == QLatin1String("ZAHLSTATUS_BE")) {
        // An unresolvable table reference reaches BucheManuell as a null selection.
        const auto *auswahl = dynamic_cast<const IRowSelection *>(RefToObject(Feld(1, params)));
        const bool gebucht = BucheManuell(auswahl, Feld(2, params), Feld(3, params));
        result = gebucht ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        return gebucht;
    }
    if (c == QLatin1String("CLOSEEXTERNALINFO")) {
        SendeAnHandler(QStringLiteral("ATTATCHMENTS"), QStringLiteral("CLOSEEXTERNALINFO"));
        return true;
    }
    // The controller traces every handler's help; this answer is for a sender addressing the
    // rules (with no topic or one their name begins with).
    if (c == QLatin1String("HELP") && HandlerName().startsWith(params.trimmed(), Qt::CaseInsensitive)) {
        result = GetHelpText().replace(QLatin1Char('|'), QLatin1Char('\n'));
        return true;
    }
    // Unknown commands return false and leave result untouched.
    return false;
}

// ---- binding, cursors, settings ----

void tDataHelper::BindeQuelle(DataSource *quelle)
{
    m_quelle = quelle;
    tOb_IniFile *tabelle = quelle && quelle->dataSet() ? GetTableSettings(quelle->dataSet()) : nullptr;
    // Two decimal places apply when there is no source, no data set or no table setting.
    m_nachKomma = tabelle ? tabelle->ReadInteger(QStringLiteral("SETTINGS"), QStringLiteral("NachKommaStellen"), 2) : 2;
}

DataSet *tDataHelper::Auftraege() const
{
    return m_quelle ? m_quelle->dataSet() : nullptr;
}

orvo::db::Database &tDataHelper::Datenbank() const
{
    return *m_dbm.MainDatabase();
}

Table *tDataHelper::EigenerCursor(const QString &tabelle)
{
    // Names are lower-cased, so "Festtexte" and "FESTTEXTE" share one clone; a new name first gets
    // a null entry, which the clone call then fills.
    QPointer<Table> &cursor = m_cursor[tabelle.toLower()];
    if (!cursor)
        cursor = m_dbm.CloneTable(tabelle, true, nullptr, false);
    // A clone that exists but is not active is neither recreated nor returned; the caller gets
    // null.
    return cursor && cursor->isActive() ? cursor.data() : nullptr;
}

QString tDataHelper::Festtext(const QString &schluessel)
{
    Table *festtexte = EigenerCursor(QStringLiteral("Festtexte"));
    // A missing table or an unknown key gives an empty text.
    if (!festtexte || !FindDataRecord(festtexte, QStringLiteral("Schluessel"), schluessel))
        return {};
    return GetFieldText(festtexte, QStringLiteral("Bezeichnung"));
}

bool tDataHelper::AenderungenErlaubt() const
{
    QString antwort;
    if (!FrageHandler(QStringLiteral("FASTREPORT"), QStringLiteral("EDITALLOWED"), QString(), antwort))
        return true; // no report module, nothing is designed or previewed
    if (TextToBool(antwort.trimmed(), true))
        return true;
    Trace(QStringLiteral("Keine Änderung am Auftrag während Reportentwurf oder Vorschau"), m_klasse, TRACE_INFO);
    return false;
}

QString tDataHelper::Betrag(double wert) const
{
    // Example: 12.5 with 2 places gives "12.50".
    return QString::number(wert, 'f', m_nachKomma);
}

QString tDataHelper::DatumText(const QDate &datum)
{
    return datum.isValid() ? DateToText(DayNumberFromQDate(datum)) : QString();
}

QDate tDataHelper::FeldDatum(const DataSet *d, const QString &feld)
{
    // A missing data set or a missing field gives an invalid QDate.
    return d && d->findField(feld) ? DateTimeToQDate(GetFieldDateTime(d, feld)) : QDate();
}

bool tDataHelper::FuerMarkierteZeilen(DataSet *d, const QList<orvo::db::Bookmark> &zeilen, const QString &funktion,
                                      const std::function<bool()> &buche)
{
    bool gebucht = false;
    for (const orvo::db::Bookmark &zeile : zeilen) {
        // Rows with a stale bookmark are traced and skipped; the remaining rows are still booked.
        if (!d->bookmarkValid(zeile)) {
            Trace(QLatin1Char('<') + GetTableName(d) + QStringLiteral(">; ;Bookmark invalid"), m_klasse, TRACE_ERROR);
            continue;
        }
        try {
            d->gotoBookmark(zeile);
        } catch (const std::exception &e) {
            ShowDbError(funktion, d, e);
            // A failed move shows the error and stops the remaining rows.
            break;
        }
        // buche() is evaluated first, so it runs for every row; the result is true if any row was
        // booked.
        gebucht = buche() || gebucht;
    }
    return gebucht;
}

void tDataHelper::SpeichereEinstellungen()
{
    tOb_MemIniFile *ini = MainConfiguration();
    if (!ini)
        return;
    SchreibeVerkaufEinstellungen(*ini, m_einstellungen);
    ini->UpdateFile();
}

// ---- the transaction of one command ----

bool tDataHelper::InTransaktion(const QString &funktion, std::initializer_list<DataSet *> anzeigen,
                                const std::function<bool()> &schreiben)
{
    bool geschrieben = false;
    try {
        // Commit is reached only when schreiben() returns true; an exception skips it and is shown
        // as error 2008 with the orders' table name.
        orvo::db::Database::Transaction transaktion(Datenbank());
        if (schreiben()) {
            transaktion.commit();
            geschrieben = true;
        }
    } catch (const std::exception &e) {
        ShowErrorBox(2008, funktion + QLatin1Char(';') + GetTableName(Auftraege()) + QLatin1Char(';') + ErrorText(e));
    }
    // What was undone must not stay on screen; what was written elsewhere shows up.
    for (DataSet *d : anzeigen)
        ZeigeNeu(d);
    // False both when the work declined and when it threw.
    return geschrieben;
}

void tDataHelper::ZeigeNeu(DataSet *d) const
{
    // Only active sets in browse state are refreshed, so an edit or insert in progress is left
    // alone.
    if (!d || !d->isActive() || d->state() != DataSetState::Browse)
        return;
    try {
        d->refresh();
    } catch (const std::exception &e) {
        // A failed refresh is only traced.
        Trace(QStringLiteral("Refresh ") + GetTableName(d) + QStringLiteral(": ") + ErrorText(e), m_klasse, TRACE_WARNING);
    }
}

// ---- questions about an order ----

bool tDataHelper::PruefeStatusWechsel(DataSet *auftrag, const QString &neu, const QString &aktuell)
{
    // An empty current status is read from the order's configured status field.
    const QString von = aktuell.isEmpty() ? StatusCode(GetFieldText(auftrag, m_einstellungen.statusFeld)) : aktuell;
    const StatusPruefung pruefung = ::orvo::sales::PruefeStatusWechsel(von, neu, m_einstellungen.repEndStatus);
    if (!pruefung.erlaubt)
        ShowWarningBox(11016, pruefung.meldung);
    return pruefung.erlaubt;
}

QString tDataHelper::ZugriffsSperre(DataSet *auftrag) const
{
    return ::orvo::sales::ZugriffsSperre(GetFieldText(auftrag, m_einstellungen.statusFeld), m_einstellungen.repEndStatus);
}

bool tDataHelper::IstEndStatus(DataSet *auftrag, const QString &statusFeld) const
{
    // A missing, closed or empty data set counts as in an end status, just as IstFertigStatus
    // counts it as finished.
    if (!auftrag || !auftrag->isActive() || auftrag->isEmpty())
        return true;
    // An empty field name selects the configured status field.
    const QString feld = statusFeld.isEmpty() ? m_einstellungen.statusFeld : statusFeld;
    return IstStatusInListe(GetFieldText(auftrag, feld), m_einstellungen.repEndStatus);
}

bool tDataHelper::IstFertigStatus(DataSet *auftrag, const QString &statusFeld) const
{
    if (!auftrag || !auftrag->isActive() || auftrag->isEmpty())
        return true;
    const QString feld = statusFeld.isEmpty() ? m_einstellungen.statusFeld : statusFeld;
    return IstStatusInListe(GetFieldText(auftrag, feld), m_einstellungen.repFertigStatus);
}

bool tDataHelper::IstSammelzahler(DataSet *auftrag, const QString &zahlartFeld) const
{
    // True when the payment type is one of the comma-separated collective-payer codes.
    return InList(GetFieldText(auftrag, zahlartFeld), m_einstellungen.sammelzahler, QStringLiteral(","));
}

// ---- the rest ----

bool tDataHelper::SetzeReportVariablen(const QString &liste)
{
    const QString tabelle = GetTableName(Auftraege());
    // Acts only when the orders' table is among the listed tables; otherwise returns false without
    // asking the report module.
    if (!Auftraege() || !InList(tabelle, liste, QStringLiteral(",")))
        return false;
    // The leading blank of the category sorts it before the report's own ones.
    const QStringList variablen{
        QStringLiteral("Kategorie= Einstellung ") + tabelle,
        QStringLiteral("RepEndStatus=") + m_einstellungen.repEndStatus,
        QStringLiteral("RepFertigStatus=") + m_einstellungen.repFertigStatus,
        QStringLiteral("Sammelzahler=") + m_einstellungen.sammelzahler,
        QStringLiteral("KVAAnzahlung=") + (m_einstellungen.kvaAnzahlung ? QLatin1Char('1') : QLatin1Char('0')),
    };
    QString antwort;
    // The variables are sent as '|'-joined name=value pairs; the return value is that of the
    // FASTREPORT request.
    return FrageHandler(QStringLiteral("FASTREPORT"), QStringLiteral("SETREPORTVARIABLES"),
                        variablen.join(QLatin1Char('|')), antwort);
}

void tDataHelper::FuelleName2(DataSet *auftrag, const QString &felder)
{
    // An empty data set is filled only while a new record is being inserted.
    if (!auftrag || !auftrag->isActive() || (auftrag->isEmpty() && auftrag->state() != DataSetState::Insert))
        return;
    // The state before editing is kept and handed back to EndEdit.
    const DataSetState vorher = BeginEdit(auftrag);
    for (const QString &name : Items(felder, QStringLiteral(","))) {
        const QString n = name.trimmed(), n2 = n + QLatin1Char('2');
        // Each listed field n fills n2 only when both fields exist and n2 is empty: "Name" is
        // copied into an empty "Name2".
        if (auftrag->findField(n) && auftrag->findField(n2) && GetFieldText(auftrag, n2).isEmpty())
            SetFieldValue(auftrag->findField(n2), n2, GetFieldText(auftrag, n));
    }
    EndEdit(auftrag, vorher);
}

void tDataHelper::BindeLager(DataSource *quelle)
{
    // Links the configured storage table to the given source by Artikelnummer.
    LinkTableToMaster(&Datenbank(), m_lagerTabelle, quelle, QStringLiteral("Artikelnummer"));
}
