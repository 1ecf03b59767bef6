#pragma once
// The sales-price table of one article ("VK-Preise") and the answer of the tier page's
// command Staffelpreis.

#include "sales/Orvo_StaffelSuche.h"
#include "sales/Orvo_VerkaufEinstellungen.h"

#include <QStringList>

namespace orvo::sales {

struct VKPreisTabelle
{
    QStringList preise;   // header line, then one line per customer group
    QStringList prozente; // the same with the discounts in percent
};

// stufen empty: the quantity steps for piece goods, else the weight steps of the settings.
VKPreisTabelle ErzeugeVKPreisTabelle(StaffelSuche &suche, const VerkaufEinstellungen &einstellungen,
                                     const QString &artPreisGrp, const QString &einheit, const QString &stufen,
                                     double preis);

// params: ArtikelNr KdPreisGrp ArtPreisGrp Einheit Menge Gewicht Preis, separated by blanks;
// the answer is the rounded amount formatted "%0.2f".
QString Staffelpreis(StaffelSuche &suche, const PreisRundung &rundung, const QString &params);

} // namespace orvo::sales
