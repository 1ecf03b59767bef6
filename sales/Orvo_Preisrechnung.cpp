/*
 * Turns unit price, quantity, weight and discount into a rounded amount. BerechneGesamtpreis
 * scales by weight over the reference weight and applies the discount factor. It then rounds
 * through RundeBetrag, either per unit or once on the total.
 */
#include "sales/Orvo_Preisrechnung.h"

#include "core/Ob_Rounding.h"

namespace orvo::sales {

double RundePreis(double betrag, const PreisRundung &rundung)
{
    // Halving the tenth-rounded double gives steps of 0.05: 3.07 doubles to 6.14, rounds to 6.1
    // and halves to 3.05.
    return rundung.roundto10 ? RundeStellen(1, betrag) : RundeStellen(1, 2 * betrag) / 2;
}

double RundeBetrag(double betrag, const PreisRundung &rundung)
{
    return rundung.roundto05 ? RundePreis(betrag, rundung) : RundeStellen(2, betrag);
}

double BerechneGesamtpreis(double preis, double menge, double gewicht, double rabatt, double bezugsgewicht,
                           const PreisRundung &rundung)
{
    const double b = bezugsgewicht == 0 ? 1 : bezugsgewicht;
    const double f = 1 - rabatt / 100;
    if (rundung.einzelpreisRunden) {
        const double einzel = gewicht != 0 ? preis * gewicht / b : preis;
        // The product is no longer price-rounded, only kept to cents.
        return RundeStellen(2, RundeBetrag(f * einzel, rundung) * menge);
    }
    const double total = gewicht != 0 ? preis * menge * gewicht / b : preis * menge;
    return RundeBetrag(f * total, rundung);
}

} // namespace orvo::sales
