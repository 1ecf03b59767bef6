#pragma once
// The lines of a supplier's delivery note in the receipt window, and the LAGERZUGANG command
// each line becomes. A line is kept as text "booked|article|count|price|weight|unit|slot|remark".

#include <QDate>
#include <QString>
#include <QStringList>

namespace orvo::masterdata {

struct ZugangsZeile
{
    bool gebucht = false;
    QString artikelNummer;
    int anzahl = 0;
    double ekPreis = -1; // -1: the article has no price field or was not found
    double gewicht = 0;  // per unit, in kilograms when the unit was a gram unit
    QString einheit;
    QString slot; // the supplier slot ("Lieferant-Index"), empty or 0 for the active one
    QString bemerkung;
};

QString ZugangsZeileText(const ZugangsZeile &zeile);
ZugangsZeile LeseZugangsZeile(const QString &text);

// "GR", "G" and "GRAMM" as typed in the receipt window.
bool IstGrammEinheit(const QString &einheit);
// A line as entered: a gram unit is kept as "kg" with the weight in kilograms.
ZugangsZeile ErfassteZeile(ZugangsZeile zeile);
// The weight to show in the weight field for a line when the unit field holds unitShown.
double AngezeigtesGewicht(const ZugangsZeile &zeile, const QString &einheitImFeld);

// The delivery note the lines belong to.
struct Lieferschein
{
    QString nummer, datum, eigeneBestellNr;
};
// "LAGERZUGANG article ;count ;price ;weight ;unit ;slot ; remark ;note ;date; order";
// without a delivery note number the date heute as yyyymmdd stands for it.
QString ZugangsBefehl(const ZugangsZeile &zeile, const Lieferschein &schein, const QDate &heute);

// The ledger's answer: the supplier order list accepted it, the stock quantity was changed.
struct ZugangsAntwort
{
    bool lieferschein = false, bestand = false;
};
ZugangsAntwort LeseZugangsAntwort(const QString &antwort);

// The summary after booking.
QString ZugangsBilanz(int lieferscheine, int bestaende, int zeilen);

} // namespace orvo::masterdata
