#pragma once
// Pricing of one order position: special price, tiered discount, units and the amount.

#include "sales/Orvo_StaffelSuche.h"
#include "sales/Orvo_VerkaufEinstellungen.h"

#include <QHash>
#include <optional>

namespace orvo::sales {

// The fields of a position (table Verkauf-Artikel) the pricing reads and writes.
struct Position
{
    QString artikelNummer, artikelNummer2, einheit, warengruppe, preisgruppe, rabattGruppe, berechnen, kundenNummer,
        kundenName, buchung;
    double menge = 0;      // count
    double rueckstand = 0; // part of the count not delivered
    double gewicht = 0;    // per count; grams for weight goods
    double einzelpreis = 0, rabatt = 0, gesamtpreis = 0, matEK = 0, matEKErloes = 0, steuersatz = 0;
    bool sonderpreis = false, staffelPreis = false, originalWare = false, offerte = false;
};

// An entry of the special price list for one article and customer.
struct Sonderpreis
{
    double preis = 0;
    QString kundenArtikelNummer;
};

class ISonderpreisQuelle
{
public:
    virtual ~ISonderpreisQuelle() = default;
    virtual std::optional<Sonderpreis> Finde(const QString &artikelNummer, const QString &kundenNummer) = 0;
};

// Special prices held in memory.
class SonderpreisTabelle : public ISonderpreisQuelle
{
public:
    void Setze(const QString &artikelNummer, const QString &kundenNummer, const Sonderpreis &preis);
    std::optional<Sonderpreis> Finde(const QString &artikelNummer, const QString &kundenNummer) override;

private:
    QHash<QString, Sonderpreis> m_preise; // article + '|' + customer
};

struct PositionsKontext
{
    PositionsKontext(StaffelSuche &staffel, ISonderpreisQuelle &sonderpreise, const VerkaufEinstellungen &einstellungen)
        : staffel(staffel), sonderpreise(sonderpreise), einstellungen(einstellungen), stueckgut(einstellungen.stueckgut)
    {
    }

    StaffelSuche &staffel;
    ISonderpreisQuelle &sonderpreise;
    const VerkaufEinstellungen &einstellungen;
    const EinheitenListe stueckgut; // without KG: a kilogram position is priced by weight
};

// Prices the position in place. Weight goods are priced per GrundPreisEinheit (grams), KG
// articles per kilogram, piece goods per piece (their weight at least 1).
void BerechnePosition(Position &position, PositionsKontext &kontext);

// "010", "020", … for the position that follows the given number of positions.
QString PosNummer(int anzahlPositionen);

// The first 12 characters of the user name + "_" + station.
QString PositionsBearbeiter(const QString &benutzer, int station);

} // namespace orvo::sales
