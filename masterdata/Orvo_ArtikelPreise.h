#pragma once
// An article's prices: purchase prices of the five supplier slots, list price without VAT,
// stock value, the web shop's end price and the order data that follow the pack size.

#include "masterdata/Orvo_LagerEinstellungen.h"

#include <array>
#include <optional>

namespace orvo::masterdata {

// The fields of one supplier slot (Lieferant1 … Lieferant5) and of the current supplier.
struct LieferantSlot
{
    QString lieferant, lieferKundennummer, mengenEinheit;
    double einstandspreisOhne = 0; // landed cost without VAT
    double zuschlag = 0, zuschlagA = 0, zuschlagProzent = 0, zuschlag2Prozent = 0;
    double einkaufspreisOhne = 0; // the resulting purchase price
    double bestandMenge = 0;      // stock bought from this supplier
    bool liefaktiv = false;       // numbered slots only
};

struct ArtikelPreise
{
    static constexpr int kSlots = 5;
    std::array<LieferantSlot, kSlots> lieferanten;
    LieferantSlot aktuell; // mirrors the active slot
    double listenpreisMitMwst = 0, mwst = 0;
    QString bestandEinheit;
    // Derived.
    double listenPreisOhneMwst = 0, einkaufspreisMitMwst = 0, warenwert = 0, bestandMengeGesamt = 0;
    QString bestellEinheit;
    double bestellgewicht = 0;
};

// Landed cost with both percentage surcharges (to 4 decimals) plus the two surcharge amounts;
// 0 for a slot without landed cost.
double SlotEinkaufspreis(const LieferantSlot &slot);

// The number in front of the pack size's unit ("250 g" -> 250) and the unit word ("g").
double PackungsZahl(const QString &mengenEinheit);
QString PackungsEinheit(const QString &mengenEinheit);

struct BestellDaten
{
    QString einheit;
    double gewicht = 0;
};
// Ordering follows the pack size as bought: "250 g" orders in g by 250, "ST" in ST by 1.
BestellDaten BestellDatenAusPackung(const QString &mengenEinheit, const EinheitenListe &stueckgut);

// 1000 when the pack is in grams (or ml) and the stock in kilograms (or litres), else 1.
double Warenwertfaktor(const QString &mengenEinheit, const QString &bestandEinheit);

// Mirrors slot i (0-based) into the current-supplier fields and takes the order data from its
// pack size.
void SpiegleSlot(ArtikelPreise &artikel, int slot, const LagerEinstellungen &einstellungen);

// Recomputes all prices; with the slots first each slot's purchase price, the active slot's
// mirror and the total stock.
void BerechnePreise(ArtikelPreise &artikel, const LagerEinstellungen &einstellungen, bool mitSlots);

// The shop's end price from the pack text ("ca. 50g") for weight goods; nullopt leaves it as it
// was (no price).
std::optional<double> ShopEndpreis(const QString &verpackungShop, double listenpreisMitMwst,
                                   const QString &bestandEinheit, const EinheitenListe &stueckgut);

} // namespace orvo::masterdata
