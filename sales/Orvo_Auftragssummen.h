#pragma once
// The sums of an order's positions and the order totals with VAT, cash discount and the
// amount payable. VAT is contained in the amounts.

#include "sales/Orvo_Position.h"

#include <QList>
#include <optional>

namespace orvo::sales {

struct PositionsSummen
{
    double material = 0;  // goods at the order's VAT rate
    double material2 = 0; // goods at another rate
    double versand = 0;   // shipping positions
    double rohErtrag = 0; // margin
    bool rueckstand = false; // a position is on backorder ("B")
};

PositionsSummen SummiereAuftrag(const QList<Position> &positionen, double mwstSatz, const QString &versandWG);

// "Material=…;Material2=…;RohErtrag=…;Versand=…" with '.' as decimal separator.
QString SummenZuweisung(const PositionsSummen &summen);

// The status an order gets from its backorder: "ET", unless it is already in ET, in an end
// or in a finished status.
std::optional<QString> StatusNachRueckstand(const PositionsSummen &summen, const QString &status,
                                            const VerkaufEinstellungen &einstellungen);

struct AuftragsBetraege
{
    double material = 0, material2 = 0, versand = 0, sonstigeKosten = 0;
    double mwstSatz = 0, mwstSatz2 = 0;
    bool skonto = false;
    double skontoProzent = 0;
    bool rechnungKeineMwst = false;
    QString preisgruppe;
};

struct AuftragsTotale
{
    double skontoProzent = 0;
    QString preisgruppe;
    double brutto = 0, mwstBetrag = 0, mwstBetrag2 = 0, skontoBetrag = 0, netto = 0;
};

// stammSkonto: the master-data value "Skonto", used when cash discount is on without a rate.
AuftragsTotale BerechneAuftragsTotale(const AuftragsBetraege &auftrag, double stammSkonto,
                                      const VerkaufEinstellungen &einstellungen);

// "SkontoProzent=…;Preisgruppe=…;Brutto=…;MwstBetrag=…;MwstBetrag2=…;SkontoBetrag=…;Netto=…"
// with '.' as decimal separator: the order's fields the totals set.
QString TotaleZuweisung(const AuftragsTotale &totale);

} // namespace orvo::sales
