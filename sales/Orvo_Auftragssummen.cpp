/*
 * Turns an order's positions into the sums stored on the order, then computes the order totals
 * from those sums. Two helpers build the "field=value" texts that assign the results. Amounts
 * contain VAT, so each VAT share is taken out as rate/(100+rate) of the gross amount.
 */
#include "sales/Orvo_Auftragssummen.h"

#include "core/Ob_Rounding.h"
#include "core/Ob_Strings.h"
#include "sales/Orvo_AuftragStatus.h"
#include "sales/Orvo_Preisrechnung.h"

namespace orvo::sales {

PositionsSummen SummiereAuftrag(const QList<Position> &positionen, double mwstSatz, const QString &versandWG)
{
    PositionsSummen s;
    for (const Position &p : positionen) {
        // Positions marked "N" enter no price sum, but their margin and the backorder flag below
        // still count.
        if (!SameText(p.berechnen.trimmed(), QStringLiteral("N"))) {
            // A shipping goods group takes precedence over the VAT split, so such a position lands
            // in versand at any rate.
            if (InList(p.warengruppe, versandWG, QStringLiteral(",;")))
                s.versand += p.gesamtpreis;
            else if (GleicherBetrag(p.steuersatz, mwstSatz))
                s.material += p.gesamtpreis;
            else
                s.material2 += p.gesamtpreis;
        }
        s.rohErtrag += p.matEKErloes;
        if (SameText(p.buchung.trimmed(), QStringLiteral("B")))
            s.rueckstand = true;
    }
    // Each sum is rounded once, after all positions have been added.
    for (double *summe : {&s.material, &s.material2, &s.versand, &s.rohErtrag})
        *summe = RundeStellen(2, *summe);
    return s;
}

QString SummenZuweisung(const PositionsSummen &s)
{
    return QStringLiteral("Material=") + FloatToText(s.material) + QStringLiteral(";Material2=")
           + FloatToText(s.material2) + QStringLiteral(";RohErtrag=") + FloatToText(s.rohErtrag)
           + QStringLiteral(";Versand=") + FloatToText(s.versand);
}

std::optional<QString> StatusNachRueckstand(const PositionsSummen &summen, const QString &status,
                                            const VerkaufEinstellungen &e)
{
    const QString code = StatusCode(status);
    const QString et = QStringLiteral("ET");
    if (!summen.rueckstand || SameText(code, et) || InList(code, e.repEndStatus, QStringLiteral(","))
        || InList(code, e.repFertigStatus, QStringLiteral(",")))
        return std::nullopt;
    return et;
}

AuftragsTotale BerechneAuftragsTotale(const AuftragsBetraege &a, double stammSkonto, const VerkaufEinstellungen &e)
{
    const PreisRundung &r = e.rundung;
    AuftragsTotale t;
    // Cash discount off gives 0; cash discount on without an order rate falls back to the
    // master-data rate.
    t.skontoProzent = !a.skonto ? 0 : (a.skontoProzent == 0 ? stammSkonto : a.skontoProzent);
    t.preisgruppe = a.preisgruppe.isEmpty() ? e.standardPreisgruppe : a.preisgruppe;

    // Shipping and other costs are taxed at the second rate, together with material2.
    const double zweiterSatz = a.versand + a.material2 + a.sonstigeKosten;
    t.brutto = RundePreis(a.material + zweiterSatz, r);
    // Example: gross 119 at 19 % holds 119 / 119 * 19 = 19 VAT.
    t.mwstBetrag = RundeStellen(2, a.material / (a.mwstSatz + 100) * a.mwstSatz);
    t.mwstBetrag2 = RundeStellen(2, zweiterSatz / (a.mwstSatz2 + 100) * a.mwstSatz2);
    const double s = t.skontoProzent / 100;
    if (a.rechnungKeineMwst) {
        const double waren = RundePreis(a.material - t.mwstBetrag, r);
        const double waren2 = RundePreis(a.material2 / (a.mwstSatz2 + 100) * 100, r);
        // Only the other costs are reduced to their net amount; shipping enters in full.
        const double kosten = RundePreis(a.versand + a.sonstigeKosten / (a.mwstSatz2 + 100) * 100, r);
        // Only the net goods are discounted; the net costs are then added back undiscounted.
        t.skontoBetrag = RundePreis((1 - s) * (waren + waren2) + kosten, r);
    } else {
        // Shipping and other costs get no cash discount.
        t.skontoBetrag = RundeStellen(2, RundePreis((a.material + a.material2) * (1 - s), r) + a.versand
                                             + a.sonstigeKosten);
    }
    // Example: brutto 119 with 19 VAT and nothing at the second rate gives netto 100.
    t.netto = RundeStellen(2, t.brutto - t.mwstBetrag - t.mwstBetrag2);
    return t;
}

QString TotaleZuweisung(const AuftragsTotale &t)
{
    return QStringLiteral("SkontoProzent=") + FloatToText(t.skontoProzent) + QStringLiteral(";Preisgruppe=") + t.preisgruppe
           + QStringLiteral(";Brutto=") + FloatToText(t.brutto) + QStringLiteral(";MwstBetrag=") + FloatToText(t.mwstBetrag)
           + QStringLiteral(";MwstBetrag2=") + FloatToText(t.mwstBetrag2) + QStringLiteral(";SkontoBetrag=")
           + FloatToText(t.skontoBetrag) + QStringLiteral(";Netto=") + FloatToText(t.netto);
}

} // namespace orvo::sales
