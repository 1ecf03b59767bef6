/*
 * Pure helpers on order status text. They split codes and remarks, test codes against comma lists,
 * and derive the lock marker, history editor, waiting days and finish data of a status change. The
 * settings' lists are taken as plain strings.
 */
#include "sales/Orvo_AuftragStatus.h"

#include "core/Ob_Strings.h"

namespace orvo::sales {

QString StatusCode(const QString &status)
{
    // Example: "RE - Teil fehlt" gives "RE", and "RE/2" also gives "RE".
    return ItemAt(1, status, QStringLiteral("-/")).trimmed();
}

StatusText ZerlegeStatusText(const QString &text)
{
    // Example: "[+et - bestellt]" becomes "+ET - BESTELLT", so the code is "ET", the remark is
    // "BESTELLT" and ereignis is set.
    const QString t = RemoveChars(text, QStringLiteral("[]")).toUpper();
    StatusText s;
    s.bemerkung = ItemAt(2, t, QStringLiteral("-")).trimmed();
    s.code = ItemAt(1, t, QStringLiteral(" -"));
    if (s.code.startsWith(QLatin1Char('+'))) {
        s.ereignis = true;
        s.code = s.code.mid(1, 20);
    }
    return s;
}

StatusText ZerlegeDruckStatusText(const QString &text)
{
    StatusText s;
    s.bemerkung = ItemAt(2, text, QStringLiteral("~-")).trimmed();
    s.code = ItemAt(1, text, QStringLiteral(" ~-")).toUpper();
    return s;
}

QString StatusFesttextSchluessel(const QString &code, bool druckStatus)
{
    return (druckStatus ? QStringLiteral("DRUCKSTATUS-") : QStringLiteral("STATUS-")) + code;
}

bool IstStatusInListe(const QString &status, const QString &liste)
{
    return InList(StatusCode(status), liste, QStringLiteral(","));
}

StatusPruefung PruefeStatusWechsel(const QString &aktuell, const QString &neu, const QString &endStatus)
{
    const QString von = StatusCode(aktuell), nach = StatusCode(neu);
    if (IstStatusInListe(von, endStatus) && !IstStatusInListe(nach, endStatus))
        return {false, von + QStringLiteral(" -> ") + nach};
    return {};
}

QString ZugriffsSperre(const QString &status, const QString &endStatus)
{
    return IstStatusInListe(status, endStatus) ? QStringLiteral("-,0,0") : QString();
}

QString HistorienBearbeiter(const QString &benutzer, int station)
{
    return RemoveChars(benutzer, QStringLiteral(" ")) + QLatin1Char('_') + QString::number(station);
}


std::optional<int> NeueWartezeit(int wartezeit, const QString &etStatus, const QString &aktuell, const QString &neu,
                                 const QDate &ersteHistorie, const QDate &heute)
{
    // A move between two waiting statuses adds nothing. Neither does a move that does not start in
    // a waiting status, or one with no valid first history date.
    if (InList(QStringLiteral("none"), etStatus, QStringLiteral("<>,")) || IstStatusInListe(neu, etStatus)
        || !IstStatusInListe(aktuell, etStatus) || !ersteHistorie.isValid())
        return std::nullopt;
    // Example: 3 stored days, first history row on the 1st, today the 5th: 3 + 4 + 1 = 8.
    return wartezeit + int(ersteHistorie.daysTo(heute)) + 1;
}

FertigDaten FertigNachStatus(const QString &neu, const QString &endStatus, const QString &fertigStatus,
                             const QDate &fertigDatum, const QDate &datumEingang, const QDate &heute)
{
    FertigDaten d;
    if (!IstStatusInListe(neu, endStatus) && !IstStatusInListe(neu, fertigStatus))
        return d;
    QDate fertig = fertigDatum;
    if (!fertig.isValid()) {
        fertig = heute;
        d.fertigDatum = heute;
    }
    if (datumEingang.isValid()) {
        // Example: receipt on the 1st and finish on the 5th give 5 days; finishing the day before
        // receipt gives 0 and so no value.
        const int tage = int(datumEingang.daysTo(fertig)) + 1;
        if (tage > 0)
            d.repZeit = tage;
    }
    return d;
}

} // namespace orvo::sales
