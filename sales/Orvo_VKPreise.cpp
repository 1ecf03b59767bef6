/*
 * Builds the sales-price table of one article and answers the Staffelpreis command.
 * ErzeugeVKPreisTabelle fills one line per customer group with the price and discount at each step
 * under the old tier rule. Staffelpreis parses blank-separated parameters and returns the
 * price-rounded amount.
 */
#include "sales/Orvo_VKPreise.h"

#include "core/Ob_Strings.h"
#include "sales/Orvo_Preisrechnung.h"

namespace orvo::sales {

namespace {

QString OhneSchlussSemikolon(QString line)
{
    // Each cell ends with its separator, so trailing semicolons are dropped; a group with no steps
    // leaves just its name.
    while (line.endsWith(QLatin1Char(';')))
        line.chop(1);
    return line;
}

} // namespace

VKPreisTabelle ErzeugeVKPreisTabelle(StaffelSuche &suche, const VerkaufEinstellungen &einstellungen,
                                     const QString &artPreisGrp, const QString &einheit, const QString &stufen,
                                     double preis)
{
    const bool stueck = suche.IstStueckgut(einheit);
    const QString schritte =
        !stufen.isEmpty() ? stufen : (stueck ? einstellungen.vkPreisMengen : einstellungen.vkPreisGewichte);

    QString kopf = QStringLiteral("Kundengrp:80;");
    for (const QString &s : Items(schritte, QStringLiteral(",; ")))
        kopf += s + QLatin1Char(' ') + einheit + QStringLiteral(":70;");
    VKPreisTabelle tabelle;
    tabelle.preise.append(kopf);
    tabelle.prozente.append(kopf);

    const QStringList werte = Items(schritte, QStringLiteral(",;"));
    for (const QString &gruppe : Items(einstellungen.vkKundenGruppen, QStringLiteral(","))) {
        QString preisZeile = gruppe + QLatin1Char(';');
        QString prozentZeile = preisZeile;
        for (const QString &item : werte) {
            // The step value serves as both quantity and weight, so one search fits piece and
            // weight goods; an unreadable step is 0 and matches no slot.
            const double v = TextToFloat(item, 0);
            // Only the group key itself is searched, so a combined key such as A02 can be a group.
            const double artikel = suche.FindStaffelrabatt_Alt(artPreisGrp, einheit, v, v, artPreisGrp).wert;
            const double kunde = suche.FindStaffelrabatt_Alt(gruppe, einheit, v, v, artPreisGrp).wert;
            const double rabatt = qMin(artikel, kunde);
            // Piece goods price v pieces with no weight factor. Weight goods price weight v
            // against a reference of 1: preis 2.50, v 10, rabatt 10 gives 22.50.
            const double betrag = stueck ? BerechneGesamtpreis(preis, v, 0, rabatt, 1, einstellungen.rundung)
                                         : BerechneGesamtpreis(preis, 1, v, rabatt, 1, einstellungen.rundung);
            preisZeile += QString::asprintf("%5.2f;", betrag);
            prozentZeile += QString::asprintf("%5.0f%%;", rabatt);
        }
        tabelle.preise.append(OhneSchlussSemikolon(preisZeile));
        tabelle.prozente.append(OhneSchlussSemikolon(prozentZeile));
    }
    return tabelle;
}

QString Staffelpreis(StaffelSuche &suche, const PreisRundung &rundung, const QString &params)
{
    const QString blank = QStringLiteral(" ");
    const QString artikel = ItemAt(1, params, blank), kdGrp = ItemAt(2, params, blank),
                  artGrp = ItemAt(3, params, blank), einheit = ItemAt(4, params, blank);
    const double menge = TextToFloat(ItemAt(5, params, blank), 0);
    const double gewicht = TextToFloat(ItemAt(6, params, blank), 0);
    double einzelpreis = TextToFloat(ItemAt(7, params, blank), 0);
    // With keineSuche false, only a non-positive quantity skips the search; a tier price may
    // replace einzelpreis before the amount is computed.
    const double rabatt = suche.BestimmeStaffelRabatt(artikel, kdGrp, artGrp, einheit, menge, gewicht, false, einzelpreis);
    return QString::asprintf("%0.2f",
                             RundePreis(BerechneGesamtpreis(einzelpreis, menge, gewicht, rabatt, 1, rundung), rundung));
}

} // namespace orvo::sales
