#pragma once
// Stock bookings of the stock ledger: an order position takes goods out (BUCHELAGER), is only
// recorded (BUCHELAGERBEWEGUNG), or goods are received or called off (LAGERZUGANG).

#include "masterdata/Orvo_Lagerbewegung.h"

#include <QDate>
#include <array>

namespace orvo::masterdata {

// "G", "GR", "GR." and "GRAMM" are booked as "kg"; other units stay (trimmed).
QString BuchungsEinheit(const QString &einheit);
// 1000 when the booking has no unit and the article's pack size is in grams, else 1.
double Lagerfaktor(const QString &buchungsEinheit, const QString &mengenEinheit);

// The stock fields of an article the bookings read.
struct ArtikelBestand
{
    static constexpr int kSlots = 5;
    QString artikelNummer, mengenEinheit, lieferant, lieferKundennummer, datumErnte;
    bool bestandsfuehrung = false, lagerstatistik = false;
    double bestandmenge = 0, bestandMengeGesamt = 0;
    std::array<double, kSlots> slotBestand{};
    std::array<QString, kSlots> slotLieferant, slotLieferKundennummer;
    int aktiverSlot = 0; // 1 to 5, 0 for none
};

// BUCHELAGER and BUCHELAGERBEWEGUNG: article;order;user;count;amount;backorder;unit;remark;harvest.
struct AuftragsBuchung
{
    QString artikelNummer, auftragNummer, benutzer, einheit, bemerkung, datumErnte;
    double anzahl = 0, betrag = 0, rueckstand = 0;
};
// Fields are ';'-separated runs, each trimmed (an empty field is sent as one blank).
AuftragsBuchung LeseAuftragsBuchung(const QString &params);

struct AusgangsErgebnis
{
    bool bestandGeaendert = false;
    double alterBestand = 0, neuerBestand = 0, menge = 0;
    int slot = 0; // the active slot that receives the new stock too, 0 for none
    QString bestandEinheit;
    QString logZeile;
    std::optional<Bewegung> bewegung; // for an article with movement statistics
};

// BUCHELAGER: the order position's goods leave the stock (unless order bookings keep the stock
// unchanged); the movement row records the booking.
AusgangsErgebnis BucheAusgang(const ArtikelBestand &artikel, const AuftragsBuchung &buchung,
                              const LagerEinstellungen &einstellungen, const QString &bearbeiter);
// BUCHELAGERBEWEGUNG: the movement row only, without stock keeping.
std::optional<Bewegung> NurBewegung(const ArtikelBestand &artikel, const AuftragsBuchung &buchung,
                                    const QString &bearbeiter);

// LAGERZUGANG: article;count;price;weight per unit;unit;slot;remark;delivery note;date;own order.
struct Zugang
{
    QString artikelNummer, einheit, bemerkung, lieferscheinNr, lieferscheinDatum, eigeneBestellNr;
    int anzahl = 0; // negative for a call-off
    double preis = 0, gewicht = 0;
    int slot = 0; // 0: the active slot
};
Zugang LeseZugang(const QString &params);

struct ZugangsErgebnis
{
    bool bestandGeaendert = false;
    int buchungsSlot = 0; // made active for the booking, then the old active slot again
    QString zielFeld;     // "BestandMenge" (the article's stock) or "BestandMenge" + slot
    double alterBestand = 0, neuerBestand = 0, menge = 0;
    // With stock per supplier, a receipt into the article's stock also goes into the booking
    // slot, so mirroring the active slot afterwards keeps it (as the order booking does).
    int auchSlot = 0;
    QString bestandEinheit, lieferantNr, logZeile;
    std::optional<Bewegung> bewegung;
};

// lieferantNr: the supplier the supplier order list named for the receipt (may be empty).
ZugangsErgebnis BucheZugang(const ArtikelBestand &artikel, const Zugang &zugang, const QString &lieferantNr,
                            const LagerEinstellungen &einstellungen, const QString &bearbeiter, const QDate &heute);

} // namespace orvo::masterdata
