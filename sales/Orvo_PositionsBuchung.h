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

// One line for the stock ledger; its answer updates the position's backorder when asked.
struct LagerAuftrag
{
    QString zeile;
    bool rueckstandNachfuehren = false;
};

// The bookings of a position being stored. offertenWechsel (UebernehmeAuftragsdaten): +1 books
// the current values, -1 reverses the values at edit begin, both without backorder update.
// Otherwise, when the article, quantity, weight, unit or booking changed (bestandGeaendert), the
// booking from the values at edit begin is reversed and the current values are booked, so the
// stock changes by exactly the difference. A line is a stock booking for "J" and "B", else a
// movement only. A side without an article or quantity books nothing.
QList<LagerAuftrag> BuchungenBeimSpeichern(const PositionsBuchung &vorher, const PositionsBuchung &jetzt,
                                           int offertenWechsel, bool bestandGeaendert, const BuchungsAnlass &anlass,
                                           const PositionsKontext &kontext);

// A deleted position: its booking reversed from the deleted values, without backorder update.
std::optional<QString> StornoZeile(const PositionsBuchung &geloescht, const BuchungsAnlass &anlass,
                                   const PositionsKontext &kontext);

// The order's data a stored position takes over.
struct AuftragsDaten
{
    QString auftragNummer, preisgruppe, kundenNummer, rechnungName;
    bool offerte = false;
};

// Price group (unless the position's is "0"), customer and the order's offer flag. The answer is
// the booking the offer change asks for: +1 the order stopped being an offer (the quantity is
// booked now), -1 it became one (the booking is reversed), 0 nothing.
int UebernehmeAuftragsdaten(Position &position, const AuftragsDaten &auftrag);

} // namespace orvo::sales
