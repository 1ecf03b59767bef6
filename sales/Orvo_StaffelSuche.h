#pragma once
// The tiered discount search: the new rule (quantity tiers per customer price group) and the
// old rule (weight and quantity tiers), and how the effective discount is chosen.

#include "core/Orvo_Einheiten.h"
#include "sales/Orvo_Preisstaffel.h"

namespace orvo::sales {

struct StaffelTreffer
{
    bool gefunden = false;
    double wert = 0;
};

class StaffelSuche
{
public:
    // stueckgut: the piece-unit list; for the tier searches a kilogram unit counts as piece too.
    StaffelSuche(IStaffelQuelle &quelle, const QString &stueckgut);

    // An empty unit is taken as "g" (weight class).
    bool IstStueckgut(const QString &einheit) const;

    // Key "Menge-" + customer group: the first quantity slot of the article's unit class.
    StaffelTreffer FindStaffelrabatt_neu(const QString &key, const QString &einheit, double menge);
    // Weight pass, then (weight goods of groups 01, 05 and 02 only) the quantity pass. gefunden
    // reports the weight pass alone.
    StaffelTreffer FindStaffelrabatt_Alt(const QString &key, const QString &einheit, double menge, double gewicht,
                                         const QString &artPreisGrp);

    // The discount in percent. einzelpreis is replaced only by a customer-and-article tier price
    // (the discount is then 0). No search at all for menge <= 0 or keineSuche.
    double BestimmeStaffelRabatt(const QString &artikelNr, const QString &kdPreisGrp, const QString &artPreisGrp,
                                 const QString &einheit, double menge, double gewicht, bool keineSuche,
                                 double &einzelpreis);

    IStaffelQuelle &Quelle() const { return m_quelle; }

private:
    bool passtBereich(const StaffelStufe &stufe, double wert) const;

    IStaffelQuelle &m_quelle;
    EinheitenListe m_stueckgut;
};

} // namespace orvo::sales
