/*
 * Decides the journal table for a booking and the booking's effect on the row with the same
 * article and reference; the functions only compute and do no database access.
 */
#include "masterdata/Orvo_Lagerbewegung.h"

#include "core/Ob_Strings.h"

#include <cmath>

namespace orvo::masterdata {

namespace {

// Quantities below 0.0005 either way count as zero: 0.0004 kg is zero, while -0.25 kg stays.
constexpr double kNull = 0.0005;
constexpr double kGrenze = 2147483647;

bool IstNull(double menge)
{
    return std::abs(menge) < kNull;
}

} // namespace

QString BewegungsJournal(const QString &bemerkung, const LagerEinstellungen &e)
{
    const QString erstesWort = ItemAt(1, bemerkung, QStringLiteral(" ,"));
    // The first word, split at spaces or commas, is looked up in abrufInternBei split at spaces,
    // hyphens or commas: "LagerAbruf 12" goes to the internal journal while statistikIntern is on.
    if (e.statistikIntern && !erstesWort.isEmpty() && InList(erstesWort, e.abrufInternBei, QStringLiteral(" -,")))
        return QStringLiteral("LagerbewegungIntern");
    return QStringLiteral("Lagerbewegung");
}

QString BewegungsBearbeiter(const QString &benutzer, int station)
{
    return benutzer + QLatin1Char('/') + QString::number(station);
}

BewegungsAktion VerbucheBewegung(std::optional<double> bestehend, const Bewegung &b)
{
    // Only the count is tested for zero, so a booking with a zero anzahl gives Nichts even when
    // betrag is set; a blank article number does too.
    if (IstNull(b.anzahl) || b.artikelNummer.trimmed().isEmpty())
        return {};
    const double m = b.Menge();
    if (bestehend) {
        // The sum is clamped to the 32-bit int range: 2147483000 plus 1000 gives 2147483647.
        const double summe = qBound(-kGrenze, *bestehend + m, kGrenze);
        return {IstNull(summe) ? BewegungsAktion::Loeschen : BewegungsAktion::Aendern, summe};
    }
    // A positive order booking (a return) leaves no new row; a receipt does.
    if (m >= 0 && !InList(QStringLiteral("Zugang"), b.referenz, QStringLiteral(",/")))
        return {};
    // Reached by any negative booking, and by a non-negative one only when "Zugang" is an item of
    // the reference split at commas or slashes, as in "4711/Zugang".
    return {BewegungsAktion::Einfuegen, m};
}

} // namespace orvo::masterdata
