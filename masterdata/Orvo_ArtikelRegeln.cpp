/*
 * Applies the article window's rules to a record through IFelder. Leaving a price field reads the
 * prices into ArtikelPreise, recomputes them with BerechnePreise and writes them back, and leaving
 * the list price or shop pack may set the shop's end price. Before storing, it clears the tier
 * price flag of an article without weight and dates a changed list price. Both functions report
 * what they did, so the window can show it.
 */
#include "masterdata/Orvo_ArtikelRegeln.h"

#include "core/Ob_Strings.h"
#include "masterdata/Orvo_ArtikelFelder.h"
#include "masterdata/Orvo_ArtikelPreise.h"

namespace orvo::masterdata {

namespace {

// "Zuschlag2Prozent3" -> "Zuschlag2Prozent": the slot number is the last digit after a name.
QString OhneSlot(const QString &feld)
{
    // Only a trailing digit 1 to 5 after at least one other character is stripped: "Zuschlag3"
    // gives "Zuschlag", while "Zuschlag6" and a lone "5" stay as they are.
    const QString f = feld.trimmed();
    if (f.size() > 1 && f.back().isDigit() && f.back() >= QLatin1Char('1') && f.back() <= QLatin1Char('5'))
        return f.left(f.size() - 1);
    return f;
}

} // namespace

bool ArtikelPreisfeldVerlassen(IFelder &artikel, const QString &feld, const LagerEinstellungen &einstellungen)
{
    bool geaendert = false;
    // Both the stripped and the full name are tried, so "ZuschlagProzent" matches directly and
    // "ZuschlagProzent2" matches through its stripped form.
    if (InList(OhneSlot(feld), kBerechnePreise, QStringLiteral(",")) || InList(feld.trimmed(), kBerechnePreise, QStringLiteral(","))) {
        ArtikelPreise preise = LiesArtikelPreise(artikel);
        BerechnePreise(preise, einstellungen, true);
        SchreibeArtikelPreise(artikel, preise);
        geaendert = true;
    }
    if (einstellungen.berechneShopPreis
        && (SameText(feld, QStringLiteral("ListenPreisMitMwst")) || SameText(feld, QStringLiteral("VerpackungShop")))) {
        const std::optional<double> shop =
            ShopEndpreis(artikel.Text(QStringLiteral("VerpackungShop")), artikel.Zahl(QStringLiteral("ListenpreisMitMwst")),
                         artikel.Text(QStringLiteral("BestandEinheit")), EinheitenListe(einstellungen.stueckgut));
        // nullopt leaves EndpreisShop untouched, and geaendert keeps whatever the recompute set.
        if (shop) {
            artikel.Setze(QStringLiteral("EndpreisShop"), *shop);
            geaendert = true;
        }
    }
    return geaendert;
}

VorSpeichern ArtikelVorDemSpeichern(IFelder &artikel, const QVariant &listenpreisBeiBeginn, const QDateTime &jetzt)
{
    VorSpeichern r;
    // A weight of exactly 0.01 counts as none and clears the flag; 0.011 keeps it.
    if (artikel.Flag(QStringLiteral("Staffelpreis")) && artikel.Zahl(QStringLiteral("Gewicht")) <= 0.01) {
        artikel.Setze(QStringLiteral("Staffelpreis"), false);
        r.staffelpreisOhneGewicht = true;
    }
    // GleicherWert treats null and an empty text as equal and numbers within 1e-9 as equal, so
    // such differences do not date a change.
    if (!GleicherWert(artikel.Wert(QStringLiteral("ListenpreisMitMwst")), listenpreisBeiBeginn)) {
        artikel.Setze(QStringLiteral("LetztePreisaenderung"), jetzt);
        r.preisGeaendert = true;
    }
    return r;
}

} // namespace orvo::masterdata
