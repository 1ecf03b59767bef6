#pragma once
// The firm's price rounding and the price formula that turns unit price, quantity, weight and
// discount into an amount.

#include "sales/Orvo_VerkaufEinstellungen.h"

namespace orvo::sales {

// To 0.10 with Roundto10, else to 0.05. Also used for order totals.
double RundePreis(double betrag, const PreisRundung &rundung);

// The rounding inside the price formula: the price rounding with Roundto05, else 2 decimals.
double RundeBetrag(double betrag, const PreisRundung &rundung);

// preis is per bezugsgewicht (weight goods) or per piece; gewicht 0 means no weight factor;
// a reference weight of 0 counts as 1.
double BerechneGesamtpreis(double preis, double menge, double gewicht, double rabatt, double bezugsgewicht,
                           const PreisRundung &rundung);

} // namespace orvo::sales
