/*
 * Runs the master-data service: key lookups in the Stammdaten table, counters that hand out
 * numbers, fixed texts from Festtexte, and the tab order of the master-data window. The first
 * instance created becomes the process-wide service returned by Stammdaten(). The table access is
 * built lazily on the first read and reused. Commands arrive through ExecCommand. GETSTAMMDATA
 * goes to Read, which always creates a missing key, and SETSTAMMDATTABORDER merges the configured
 * page order with the known tabs and announces the result through a signal.
 */
#include "masterdata/Orvo_Stammdaten.h"

#include "core/Ob_Configuration.h"
#include "core/Ob_IniFiles.h"
#include "core/Ob_MessageBoxes.h"
#include "core/Ob_Strings.h"
#include "db/Ob_DB_FieldValues.h"
#include "db/Ob_DB_SQL.h"
#include "db/Ob_DB_Utils.h"
#include "masterdata/Orvo_DbZeile.h"
#include "masterdata/Orvo_TabReihenfolge.h"
#include "masterdata/Orvo_Zaehler.h"
#include "platform/dataset/Database.h"
#include "platform/dataset/DbError.h"
#include "platform/dataset/Query.h"

using namespace orvo::masterdata;
using orvo::db::Database;
using orvo::db::DbError;

namespace {

const QString kTabelle = QStringLiteral("Stammdaten");
const QString kSchluessel = QStringLiteral("Schluessel");
const QString kWert = QStringLiteral("Wert");

// Holds the first service created, which is cleared only by that same instance's destructor.
TOrvo_Stammdaten *g_dienst = nullptr;

} // namespace

TOrvo_Stammdaten *Stammdaten()
{
    return g_dienst;
}

TOrvo_Stammdaten::TOrvo_Stammdaten(Database &database, QObject *parent)
    : TOb_BaseDatamodul(QStringLiteral("TOrvo_Stammdaten"), parent)
    , m_db(database)
    , m_tabs{QStringLiteral("Stammdaten"), QStringLiteral("Postleitzahlen"), QStringLiteral("Preisstaffel"),
             QStringLiteral("Repcodes")}
{
    // A later instance does not replace the registered one.
    if (!g_dienst)
        g_dienst = this;
    RegisterHandler(kTabelle);
}

TOrvo_Stammdaten::~TOrvo_Stammdaten()
{
    if (g_dienst == this)
        g_dienst = nullptr;
}

const DbZugriff &TOrvo_Stammdaten::zugriff()
{
    // Built on the first use, keyed by Schluessel and reading Schluessel and Wert.
    if (!m_zugriff)
        m_zugriff = std::make_unique<DbZugriff>(m_db, kTabelle, QStringList{kSchluessel}, QStringList{kSchluessel, kWert});
    return *m_zugriff;
}

QString TOrvo_Stammdaten::GetHelpText() const
{
    return QStringLiteral("GETSTAMMDATA         Schluessel[,1]  Wert (mit 1: Zähler, der nächste Aufruf erhält die nächste Nummer)|"
                          "SETSTAMMDATTABORDER  Reihenfolge der Seiten aus [StammDaten] PageOrder");
}

bool TOrvo_Stammdaten::ExecCommand(const QString &command, const QString &params, QString &result)
{
    const QString c = command.toUpper();
    if (c == QLatin1String("GETSTAMMDATA")) {
        const QString trenner = QStringLiteral("=, /|");
        // The parameters split at any of "=, /|". "NextNr,1" reads key "NextNr" as a counter, and
        // a missing key is created.
        result = Read(ItemAt(1, params, trenner), TextToBool(ItemAt(2, params, trenner), false), true);
        return true;
    }
    if (c == QLatin1String("SETSTAMMDATTABORDER")) {
        result = setzeTabReihenfolge();
        return true;
    }
    // Returning false lets the handler registered after the service take the command.
    return false; // the master-data window's commands
}

QString TOrvo_Stammdaten::Read(const QString &key, bool increment, bool create)
{
    const QString schluessel = key.trimmed();
    if (schluessel.isEmpty())
        return {};
    QString wert;
    bool angelegt = false;
    try {
        // A second pass runs after the key was created for a counter, or after a concurrent
        // insert, so the row is then read or advanced normally.
        for (int versuch = 0;; ++versuch) {
            try {
                bool gefunden = false;
                WiederholeBeiSperre([&] {
                    // A plain read takes no transaction and no row lock.
                    if (!increment) {
                        const std::optional<DbZeile> z = zugriff().Lies({schluessel}, false);
                        gefunden = z.has_value();
                        wert = z ? z->Text(kWert) : QString();
                        return;
                    }
                    Database::Transaction t(m_db);
                    // The row is read locked inside the write transaction, so the advance happens
                    // as one step with the read.
                    std::optional<DbZeile> z = zugriff().Lies({schluessel}, true);
                    gefunden = z.has_value();
                    if (!z)
                        return;
                    z->PruefeSperre(m_db);
                    wert = z->Text(kWert);
                    // A value without a number is advanced before it is handed out. An empty
                    // counter hands out "1" and keeps "2". For "K-0099" the caller gets "K-0099"
                    // and the row gets "K-0100".
                    if (!HatZaehlerNummer(wert))
                        wert = ErhoeheZaehler(wert);
                    z->Setze(kWert, ErhoeheZaehler(wert));
                    z->Schreibe(m_db);
                    t.commit();
                });
                // The loop stops once a row was seen, when no creation is wanted, or after one
                // creation.
                if (gefunden || !create || angelegt)
                    break;
                Database::Transaction t(m_db);
                // The new key starts with an empty value.
                zugriff().Einfuegen({{kSchluessel, schluessel}, {kWert, QString()}});
                t.commit();
                angelegt = true;
                if (!increment)
                    break; // the new key is read again only to hand out a number
            } catch (const DbError &e) {
                // Another station created the key at the same moment: it is there now.
                if (e.code() != orvo::db::ErrKeyViolation || versuch > 0)
                    throw;
            }
        }
    } catch (const std::exception &e) {
        // Any error, including a second key violation, shows message 2008 and returns an empty
        // value.
        ShowErrorBox(2008, QStringLiteral("Read;") + kTabelle + QLatin1Char(';') + ErrorText(e));
        wert.clear();
    }
    // The warning follows even when the counter was then advanced. A key created by another
    // station gives no warning.
    if (angelegt)
        ShowWarningBox(2024, kTabelle + QLatin1Char(';') + schluessel);
    return wert;
}

double TOrvo_Stammdaten::ReadNumber(const QString &key, bool *found)
{
    bool gefunden = false;
    QString wert;
    try {
        const std::optional<DbZeile> z = zugriff().Lies({key.trimmed()}, false);
        gefunden = z.has_value();
        if (z)
            wert = z->Text(kWert);
    } catch (const std::exception &e) {
        ShowErrorBox(2008, QStringLiteral("ReadNumber;") + kTabelle + QLatin1Char(';') + ErrorText(e));
    }
    if (found)
        *found = gefunden;
    // A missing key, an empty value or non-numeric text all give 0. Only found tells them apart.
    return TextToFloat(wert, 0);
}

QString TOrvo_Stammdaten::Text(const QString &key, bool info)
{
    orvo::db::Query text(m_db);
    // The key is compared case-insensitively in SQL.
    text.setSqlText(QStringLiteral("SELECT %1, %2 FROM %3 WHERE UPPER(%4) = UPPER(?)")
                        .arg(QuoteIdent(QStringLiteral("Bezeichnung")), QuoteIdent(QStringLiteral("Info")),
                             QuoteIdent(QStringLiteral("Festtexte")), QuoteIdent(kSchluessel)));
    text.setParam(0, key.trimmed());
    try {
        text.open();
    } catch (const std::exception &) {
        // Any error while opening, such as a missing Festtexte table, gives an empty text instead
        // of a message.
        return {}; // no table, no text
    }
    return text.isEmpty() ? QString() : GetFieldText(&text, info ? QStringLiteral("Info") : QStringLiteral("Bezeichnung"));
}

QString TOrvo_Stammdaten::setzeTabReihenfolge()
{
    tOb_MemIniFile *ini = MainConfiguration();
    const QString abschnitt = QStringLiteral("StammDaten"), key = QStringLiteral("PageOrder");
    // Without a configuration the stored list is empty, so the tabs come in m_tabs order and
    // nothing is written back.
    const TabReihenfolge r = BestimmeTabReihenfolge(ini ? ini->ReadString(abschnitt, key, QString()) : QString(), m_tabs);
    if (ini)
        ini->WriteString(abschnitt, key, r.pageOrder);
    emit tabReihenfolge(r.reihenfolge);
    // Returns the emitted order as a comma list.
    return r.reihenfolge.join(QLatin1Char(','));
}
