#pragma once
// The movement journal: which journal a booking goes to and how a booking changes the row of
// its article and reference (bookings with the same pair add up in one row).

#include "masterdata/Orvo_LagerEinstellungen.h"

#include <optional>

namespace orvo::masterdata {

// One booking for the journal.
struct Bewegung
{
    QString artikelNummer, referenz, datumErnte, lieferant, einheit, bemerkung, bearbeiter;
    bool bestandsfuehrung = false;
    double bestandMengeGesamt = 0;
    double betrag = 0; // signed amount (kilograms or litres for weighed goods)
    double anzahl = 0; // signed count

    // The amount when there is one, else the count.
    double Menge() const { return betrag != 0 ? betrag : anzahl; }
};

// "Lagerbewegung", or "LagerbewegungIntern" for a remark whose first word is an outside-store
// word while the internal journal is in use.
QString BewegungsJournal(const QString &bemerkung, const LagerEinstellungen &einstellungen);

// user + "/" + station.
QString BewegungsBearbeiter(const QString &benutzer, int station);

struct BewegungsAktion
{
    enum Art { Nichts, Einfuegen, Aendern, Loeschen };
    Art art = Nichts;
    double menge = 0; // the row's quantity after the booking
};

// bestehend: Menge of the row with the same article and reference, if there is one. A row whose
// quantity comes to zero (below 0.0005 either way; -0.25 kg stays) is deleted; a
// positive booking creates a row only for a receipt ("Zugang" in the reference).
BewegungsAktion VerbucheBewegung(std::optional<double> bestehend, const Bewegung &bewegung);

} // namespace orvo::masterdata
