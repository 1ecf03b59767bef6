/*
 * Acts as the sales order rules handler and registers the first instance as the process-wide one
 * that ETVerkauf() returns. Befehl answers LOCATEAUFTRAG and BERECHNESUMMEN and passes every other
 * command to tDataHelper. BerechneSummen gets the position sums from one grouped SQL query, then
 * sets any status change, the sums and the totals on the current order inside one InTransaktion
 * call. setzeLieferAdresseET fills the delivery address in one of two ways. It copies fields from
 * the customer's delivery address record through a data link named in the table settings, or it
 * copies the order's own invoice name fields.
 */
#include "sales/Orvo_ETVerkauf.h"

#include "core/Ob_IniFiles.h"
#include "core/Ob_MessageBoxes.h"
#include "core/Ob_Strings.h"
#include "core/Ob_Trace.h"
#include "db/Ob_DB_FieldCopy.h"
#include "db/Ob_DB_FieldValues.h"
#include "db/Ob_DB_Navigation.h"
#include "db/Ob_DB_SQL.h"
#include "db/Ob_DB_TableSettings.h"
#include "db/Ob_DB_Utils.h"
#include "platform/dataset/Database.h"
#include "platform/dataset/Table.h"
#include "sales/Orvo_AuftragStatus.h"
#include "sales/Orvo_HandlerRuf.h"
#include "sales/Orvo_PositionsFelder.h"

#include <QSqlQuery>

using orvo::db::DataSet;
using orvo::db::Table;
using namespace orvo::sales;

namespace {

// The class name given to tDataHelper; it is also the source name of this file's trace messages.
const QString kKlasse = QStringLiteral("TETVerkauf");
// The position table; it is quoted through the dialect's tableRef in the summing query.
const QString kPositionen = QStringLiteral("Verkauf-Artikel");

// Only the first instance constructed is stored here; later instances do not replace it.
TETVerkauf *g_verkauf = nullptr;

} // namespace

TETVerkauf *ETVerkauf()
{
    return g_verkauf;
}

TETVerkauf::TETVerkauf(TDBM &dbm, const VerkaufEinstellungen &einstellungen, orvo::db::DataSource *auftraege)
    : tDataHelper(dbm, einstellungen, auftraege, kKlasse)
{
    if (!g_verkauf)
        g_verkauf = this;
}

TETVerkauf::~TETVerkauf()
{
    // The pointer is cleared only for its own instance, so destroying a second handler leaves the
    // first one reachable.
    if (g_verkauf == this)
        g_verkauf = nullptr;
}

QString TETVerkauf::GetHelpText() const
{
    // Help entries are separated by '|' and appended to the base class help.
    return tDataHelper::GetHelpText()
           + QStringLiteral("|LOCATEAUFTRAG       Auftragsnummer  Auftrag zum aktuellen machen -> TRUE/FALSE|"
                            "BERECHNESUMMEN      Summen und Totale des aktuellen Auftrags berechnen und speichern"
                            " -> Brutto=;MwstBetrag=;MwstBetrag2=;Skontobetrag=;Netto=");
}

bool TETVerkauf::Befehl(const QString &c, const QString &params, QString &result)
{
    if (c == QLatin1String("LOCATEAUFTRAG")) {
        // The answer is always TRUE or FALSE as text. The return value true means only that the
        // command was handled, found or not.
        result = LocateAuftrag(params.trimmed()) ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        return true;
    }
    if (c == QLatin1String("BERECHNESUMMEN")) {
        // Runs on the bound orders data set. The result stays empty when BerechneSummen stored
        // nothing; otherwise each amount is formatted by Betrag.
        const std::optional<AuftragsTotale> t = BerechneSummen(Auftraege());
        result = !t ? QString()
                    : QStringLiteral("Brutto=%1;MwstBetrag=%2;MwstBetrag2=%3;Skontobetrag=%4;Netto=%5")
                          .arg(Betrag(t->brutto), Betrag(t->mwstBetrag), Betrag(t->mwstBetrag2), Betrag(t->skontoBetrag),
                               Betrag(t->netto));
        return true;
    }
    return tDataHelper::Befehl(c, params, result);
}

void TETVerkauf::BindeDatenquelle(orvo::db::DataSource *quelle)
{
    BindeQuelle(quelle);
}

bool TETVerkauf::LocateAuftrag(const QString &auftragNummer)
{
    DataSet *auftraege = Auftraege();
    if (!auftraege || auftragNummer.isEmpty())
        return false;
    // The first search covers only the current selection, which may be filtered or limited by a
    // range.
    if (locatedataSet(auftraege, kAuftragNummer, {auftragNummer}))
        return true;
    // Not in the current selection: the whole table is searched.
    auto *tabelle = qobject_cast<Table *>(auftraege);
    // When the data set is not a Table, or has neither a filter nor a range, the first search
    // already saw every record.
    if (!tabelle || (!tabelle->filtered() && !tabelle->hasRange()))
        return false;
    // The filter is dropped and not restored, even when the second search also fails.
    CancelFilter(tabelle);
    return locatedataSet(auftraege, kAuftragNummer, {auftragNummer});
}

// ---- sums and totals ----

PositionsSummen TETVerkauf::SummiereGespeichertePositionen(const QString &auftragNummer, double mwstSatz)
{
    // One statement instead of reading every position: the positions grouped by the fields that
    // decide where their amounts count, each group summed like one position.
    orvo::db::Database &db = Datenbank();
    // Every name is quoted by the database's own dialect, so the statement works on whichever
    // database is connected.
    const orvo::db::SqlDialect &d = db.dialect();
    const QStringList gruppe = {d.quoteName(QStringLiteral("Berechnen")), d.quoteName(QStringLiteral("Warengruppe")),
                                d.quoteName(QStringLiteral("Steuersatz")), d.quoteName(QStringLiteral("Buchung"))};
    // %1 appears twice, as the selected columns and as the GROUP BY list. Result columns 0 to 3
    // are therefore the group fields, and columns 4 and 5 are the sums. Example: three positions
    // with equal group fields and Gesamtpreis 10, 20 and 5 come back as one row with 35.
    const QString sql = QStringLiteral("SELECT %1, SUM(%2), SUM(%3) FROM %4 WHERE %5 GROUP BY %1")
                            .arg(gruppe.join(QStringLiteral(", ")), d.quoteName(QStringLiteral("Gesamtpreis")),
                                 d.quoteName(QStringLiteral("MatEK_Erloes")), d.tableRef(kPositionen),
                                 KeyEqualsExpr(d, kAuftragNummer));
    QList<Position> gruppen;
    // The order number is bound as the parameter of the key expression, not pasted into the SQL
    // text.
    QSqlQuery &q = db.run(sql, {auftragNummer});
    while (q.next()) {
        Position p;
        // The text group fields are trimmed before they reach SummiereAuftrag.
        p.berechnen = q.value(0).toString().trimmed();
        p.warengruppe = q.value(1).toString().trimmed();
        p.steuersatz = q.value(2).toDouble();
        p.buchung = q.value(3).toString().trimmed();
        p.gesamtpreis = q.value(4).toDouble();
        p.matEKErloes = q.value(5).toDouble();
        gruppen << p;
    }
    // The query is finished before the summing so that the connection is free for the next
    // statement.
    q.finish();
    // Each group is handed over as if it were one position, together with the order's VAT rate and
    // the shipping goods group from the settings.
    return SummiereAuftrag(gruppen, mwstSatz, Einstellungen().versandWG);
}

double TETVerkauf::StammSkonto() const
{
    QString antwort;
    // FrageHandler clears antwort and leaves it empty when no Stammdaten handler is registered, so
    // TextToFloat then gives 0.
    FrageHandler(QStringLiteral("Stammdaten"), QStringLiteral("GETSTAMMDATA"), QStringLiteral("Skonto"), antwort);
    return TextToFloat(antwort.trimmed(), 0);
}

std::optional<AuftragsTotale> TETVerkauf::BerechneSummen(DataSet *auftrag)
{
    // Without an active, non-empty order there is no current record to read or write.
    if (!auftrag || !auftrag->isActive() || auftrag->isEmpty())
        return std::nullopt;
    const VerkaufEinstellungen &e = Einstellungen();
    // Reads a number field of the order's current record.
    auto zahl = [auftrag](const char *feld) { return GetFieldFloat(auftrag, QLatin1String(feld)); };
    PositionsSummen summen;
    try {
        // The positions are selected by the current order's number and summed with its MwstSatz.
        summen = SummiereGespeichertePositionen(GetFieldText(auftrag, kAuftragNummer), zahl("MwstSatz"));
    } catch (const std::exception &ex) {
        ShowDbError(QStringLiteral("BerechneSummen"), auftrag, ex);
        return std::nullopt; // unread positions never become sums of 0
    }
    std::optional<AuftragsTotale> totale;
    // The lambda's return value, the success of SetFieldValues, decides gespeichert. A failed save
    // returns nothing, even though totale was already computed.
    const bool gespeichert = InTransaktion(QStringLiteral("BERECHNESUMMEN"), {auftrag}, [&] {
        // The status is changed only when StatusNachRueckstand proposes one, and it is set before
        // the sums are written.
        if (const std::optional<QString> status = StatusNachRueckstand(summen, GetFieldText(auftrag, e.statusFeld), e))
            SetzeStatus(auftrag, *status);
        AuftragsBetraege a;
        a.material = summen.material;
        a.material2 = summen.material2;
        a.versand = summen.versand;
        a.sonstigeKosten = zahl("SonstigeKosten");
        a.mwstSatz = zahl("MwstSatz");
        a.mwstSatz2 = zahl("MwstSatz2");
        a.skonto = GetFieldBoolean(auftrag, QStringLiteral("Skonto"));
        a.skontoProzent = zahl("SkontoProzent");
        a.rechnungKeineMwst = GetFieldBoolean(auftrag, QStringLiteral("RechnungKeineMwst"));
        a.preisgruppe = GetFieldText(auftrag, QStringLiteral("Preisgruppe"));
        // The master data discount is fetched only when discount applies and the order has no
        // percentage of its own. Example: Skonto on with SkontoProzent 0 asks the Stammdaten
        // handler; SkontoProzent 2 passes 0.
        const double stammSkonto = a.skonto && a.skontoProzent == 0 ? StammSkonto() : 0;
        totale = BerechneAuftragsTotale(a, stammSkonto, e);
        // Sums and totals in one edit: no reader ever sees new sums with old totals.
        return SetFieldValues(auftrag, SummenZuweisung(summen) + QLatin1Char(';') + TotaleZuweisung(*totale));
    });
    if (!gespeichert)
        return std::nullopt;
    return totale;
}

// ---- addresses ----

bool TETVerkauf::setzeLieferAdresseET(DataSet *auftrag, const QString &feld, bool force, QObject *fenster)
{
    const VerkaufEinstellungen &e = Einstellungen();
    // Unless forced, only a field named in the comma list setLieferAdresse triggers the address
    // change.
    if (!force && !InList(feld, e.setLieferAdresse, QStringLiteral(",")))
        return false;
    if (!auftrag || !auftrag->isActive())
        return false;
    try {
        // A cursor of its own: the address window keeps its record and its link.
        Table *adressen = EigenerCursor(QStringLiteral("Adressen"));
        const QString kunde = GetFieldText(auftrag, QStringLiteral("KundenNummer"));
        bool gefunden = false;
        // An empty customer number, or a customer in the diverseKundenNummer list, skips the
        // address lookup and falls back to the invoice address.
        if (adressen && !kunde.isEmpty() && !InList(kunde, e.diverseKundenNummer, QStringLiteral(","))
            && locatedataSet(adressen, QStringLiteral("KundenNummer"), {kunde})) {
            // The field named by lieferAdresse holds the customer number of the delivery address,
            // and the cursor is then moved to that customer.
            const QString lieferKunde = GetFieldText(adressen, e.lieferAdresse);
            gefunden = !lieferKunde.isEmpty() && locatedataSet(adressen, QStringLiteral("KundenNummer"), {lieferKunde});
        }
        // When no delivery customer is found, whether its number is empty or unknown, the order's
        // invoice name fields are copied within the order.
        return gefunden ? KopiereDatenLink(adressen, auftrag, e.lieferAdressDataLink) : KopiereRechnungsAdresse(auftrag);
    } catch (const std::exception &ex) {
        // Any exception ends in an error box with the function name and false; the window is
        // passed to the box.
        ShowErrorBox(0, QStringLiteral("Funktion:setzeLieferAdresseET();") + ErrorText(ex), fenster);
        return false;
    }
}

bool TETVerkauf::KopiereDatenLink(DataSet *adresse, DataSet *auftrag, const QString &link)
{
    // The link name is the section in the order table's settings; SRCFields and DSTFields hold the
    // source and target field lists.
    tOb_IniFile *ini = GetTableSettings(auftrag);
    const QString quellen = ini ? ini->ReadString(link, QStringLiteral("SRCFields"), QString()) : QString();
    const QString ziele = ini ? ini->ReadString(link, QStringLiteral("DSTFields"), QString()) : QString();
    // Missing settings or an empty list gives a trace warning and false, and no field is copied.
    if (quellen.isEmpty() || ziele.isEmpty()) {
        Trace(QStringLiteral("Funktion:setzeLieferAdresseET();Datenverknüpfung <") + link + QStringLiteral("> ohne Felder"),
              kKlasse, TRACE_WARNING);
        return false;
    }
    return CopyFields(adresse, auftrag, quellen, false, false, false, ziele);
}

bool TETVerkauf::KopiereRechnungsAdresse(DataSet *auftrag)
{
    // Paired item by item; an empty target item is skipped.
    const VerkaufEinstellungen &e = Einstellungen();
    // Pairs are formed by index up to the shorter list, and an empty source item is skipped as
    // well. Example: "Name1,Name2,Ort" and "LName1,,LOrt" copy Name1 to LName1 and Ort to LOrt.
    const QStringList quellen = e.rechnungNameFelder.split(QLatin1Char(','));
    const QStringList ziele = e.etLieferNameFelder.split(QLatin1Char(','));
    QStringList von, nach;
    for (qsizetype i = 0; i < std::min(quellen.size(), ziele.size()); ++i) {
        if (quellen[i].trimmed().isEmpty() || ziele[i].trimmed().isEmpty())
            continue;
        von << quellen[i].trimmed();
        nach << ziele[i].trimmed();
    }
    // No valid pair gives false without calling CopyFields.
    return !von.isEmpty() && CopyFields(auftrag, auftrag, von.join(QLatin1Char(',')), false, false, false,
                                        nach.join(QLatin1Char(',')));
}
