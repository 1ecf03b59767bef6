#pragma once
// Order status codes and their history. A status is a code, optionally followed by " - " and
// a remark; only the first word is compared. A text beginning with '+' is an event: it is
// recorded in the history without changing the order.

#include <QDate>
#include <QString>
#include <optional>

namespace orvo::sales {

// The first word of a status value, split at '-' and '/'.
QString StatusCode(const QString &status);

struct StatusText
{
    QString code;
    QString bemerkung;
    bool ereignis = false; // began with '+': a history row only
};

// The text of a status change: '[' and ']' removed, upper-cased; the remark is what follows the
// first '-'. An event's code is the text after '+' up to the first blank or '-', at most 20
// characters. An empty code means nothing is to be done.
StatusText ZerlegeStatusText(const QString &text);
// A print status: code and remark separated by '~' or '-'.
StatusText ZerlegeDruckStatusText(const QString &text);

// The fixed text that supplies a missing remark: "STATUS-" or "DRUCKSTATUS-" + code.
QString StatusFesttextSchluessel(const QString &code, bool druckStatus = false);

struct StatusPruefung
{
    bool erlaubt = true;
    QString meldung; // text of warning 11016: current + " -> " + new
};

// A move from an end status to a status outside the end list is refused; every other move,
// also from one end status to another, is allowed.
StatusPruefung PruefeStatusWechsel(const QString &aktuell, const QString &neu, const QString &endStatus);

bool IstStatusInListe(const QString &status, const QString &liste);

// "-,0,0" for an order in an end status: the window treats it like a locked record.
QString ZugriffsSperre(const QString &status, const QString &endStatus);

// The editor of a history or print-status row: the user name without blanks + "_" + station.
// The row gets code, editor and remark each in its field, so a remark keeps any ';' or '|'.
QString HistorienBearbeiter(const QString &benutzer, int station);

// Waiting days: leaving a waiting status adds the days since the first history row plus one.
// Nothing when the list contains "none" or the move does not leave a waiting status.
std::optional<int> NeueWartezeit(int wartezeit, const QString &etStatus, const QString &aktuell,
                                 const QString &neu, const QDate &ersteHistorie, const QDate &heute);

struct FertigDaten
{
    std::optional<QDate> fertigDatum;
    std::optional<int> repZeit;
};

// Reaching an end or finished status stamps the finish date when it is empty, and gives the
// repair days from receipt to finish (plus one) when they are positive.
FertigDaten FertigNachStatus(const QString &neu, const QString &endStatus, const QString &fertigStatus,
                             const QDate &fertigDatum, const QDate &datumEingang, const QDate &heute);

} // namespace orvo::sales
