#pragma once
// The stock and price fields of an article record (table Lager) for the booking and price
// rules: reading them into the rules' values and writing the results back. The supplier slots
// are the fields with the numbers 1 to 5; the same names without a number are the current
// supplier, whose BestandMenge is the article's Bestandmenge.

#include "masterdata/Orvo_ArtikelPreise.h"
#include "masterdata/Orvo_Felder.h"
#include "masterdata/Orvo_Lagerbuchung.h"

#include <QStringList>

namespace orvo::masterdata {

// The stock table: its name is also the handler name of the stock ledger.
extern const QString kLagerTabelle;

// A slot field: "Lieferant" + 3.
QString SlotFeld(const QString &name, int slot);

// Every field the functions below read or write.
QStringList ArtikelFelderFuerBuchungen();

// The first slot whose Liefaktiv is set (1 to 5), 0 for none.
int AktiverSlot(const IFelder &artikel);

ArtikelBestand LiesArtikelBestand(const IFelder &artikel);
ArtikelPreise LiesArtikelPreise(const IFelder &artikel);
// The purchase prices of the slots, the current supplier, the derived prices, the total stock
// and the order data.
void SchreibeArtikelPreise(IFelder &artikel, const ArtikelPreise &preise);

} // namespace orvo::masterdata
