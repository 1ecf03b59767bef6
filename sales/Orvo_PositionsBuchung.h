#pragma once
// The stock booking of an order position: the command line the positions send to the stock
// ledger, and the backorder the answer sets on the position.

#include "sales/Orvo_Position.h"

#include <optional>

namespace orvo::sales {

// What a position booked or is to book.
struct PositionsBuchung
{
    QString artikelNummer, auftragNummer, einheit, buchung, kundenNummer, kundenName;
    double menge = 0, gewicht = 0, rueckstand = 0;
    bool offerte = false; // the position was (old values) or is part of an offer
};

// A stock booking proper for "J" and "B"; anything else records a movement only.
bool IstBestandsbuchung(const QString &buchung);

struct BuchungsAnlass
{
    QString benutzer;
    QString datumErnte;             // harvest date of the current article
    bool auftragIstOfferte = false; // the order now
};

// direction +1 books the current values, -1 reverses the values booked before (the exact
// negation of that booking). An offer books nothing: +1 is skipped while the order is an
// offer, -1 when the old position was one. nurBewegung: BUCHELAGERBEWEGUNG instead of BUCHELAGER.
std::optional<QString> LagerbuchungsZeile(int richtung, const PositionsBuchung &werte, bool nurBewegung,
                                          const BuchungsAnlass &anlass, const PositionsKontext &kontext);

// The position's assignment from the stock ledger's answer: a backorder of 1 or more marks "B".
QString RueckstandZuweisung(const QString &antwort, const QString &buchung);

} // namespace orvo::sales
