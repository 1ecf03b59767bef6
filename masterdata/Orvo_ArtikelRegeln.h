#pragma once
// The rules the article window runs on the record it edits: when the user leaves a price field
// and before the record is stored. The window shows what they report and holds no rule itself.

#include "masterdata/Orvo_Felder.h"
#include "masterdata/Orvo_LagerEinstellungen.h"

#include <QDateTime>

namespace orvo::masterdata {

// Leaving a field: a price field of [LAGER] BerechnePreise (with or without slot number)
// recomputes the prices with the slots; leaving the list price or the shop pack computes the
// shop's end price (when [Lager] BerechneShopPreis is on). True when anything was recomputed.
bool ArtikelPreisfeldVerlassen(IFelder &artikel, const QString &feld, const LagerEinstellungen &einstellungen);

struct VorSpeichern
{
    bool staffelpreisOhneGewicht = false; // warning 20010: the tier price flag was cleared
    bool preisGeaendert = false;          // LetztePreisaenderung was set
};
// Before the record is stored: a tier price needs a weight above 0.01, and a changed list price
// (against listenpreisBeiBeginn, its value when editing began) dates the change.
VorSpeichern ArtikelVorDemSpeichern(IFelder &artikel, const QVariant &listenpreisBeiBeginn, const QDateTime &jetzt);

} // namespace orvo::masterdata
