/*
 * Prices one order position in place from the StaffelSuche, the special price source and the
 * settings held in PositionsKontext. SonderpreisTabelle is an in-memory special price source.
 * PosNummer and PositionsBearbeiter build a position's number and its editor tag.
 */
#include "sales/Orvo_Position.h"

#include "core/Ob_Rounding.h"
#include "core/Ob_Strings.h"
#include "sales/Orvo_Preisrechnung.h"

namespace orvo::sales {

namespace {

// The unit word in front of any digits: "100g" gives "g".
QString EinheitWort(const QString &einheit)
{
    return ItemAt(1, einheit, QStringLiteral(" 0123456789"));
}

} // namespace

void BerechnePosition(Position &p, PositionsKontext &k)
{
    const VerkaufEinstellungen &e = k.einstellungen;
    // Only the delivered part is priced, and a backorder above the count gives 0. Example: Menge
    // 10 and Rueckstand 3 price 7.
    const double menge = qMax(p.menge - p.rueckstand, 0.0);
    const QString wort = EinheitWort(p.einheit);
    const bool stueck = k.stueckgut.Enthaelt(wort);
    const bool kilo = SameText(wort, QStringLiteral("KG"));
    double gewicht = kilo ? p.gewicht * 1000 : p.gewicht;

    std::optional<Sonderpreis> sonder;
    // The lookup runs only with a goods group or an already set flag. With a goods group the flag
    // follows the lookup; without one, a set flag stays even when nothing is found.
    if (!p.warengruppe.isEmpty() || p.sonderpreis) {
        sonder = k.sonderpreise.Finde(p.artikelNummer, p.kundenNummer);
        if (!p.warengruppe.isEmpty())
            p.sonderpreis = sonder.has_value();
    }
    // The tiered discount uses the delivered quantity and is skipped for special prices.
    if (!p.rabattGruppe.isEmpty() && !p.sonderpreis)
        p.rabatt = k.staffel.BestimmeStaffelRabatt(p.artikelNummer, p.preisgruppe, p.rabattGruppe, p.einheit, menge,
                                                   gewicht, p.originalWare || !p.staffelPreis, p.einzelpreis);
    if (p.sonderpreis) {
        p.rabatt = 0;
        // The discount is always cleared for a special price, but the price and the customer's
        // article number are replaced only when an entry was found.
        if (sonder) {
            p.einzelpreis = sonder->preis;
            p.artikelNummer2 = sonder->kundenArtikelNummer;
        }
    }

    // The base quantity is 1 for piece and KG units, and grundPreisEinheit for the rest.
    const double bezug = stueck || kilo ? 1 : e.grundPreisEinheit;
    if (stueck) {
        gewicht = qMax(gewicht, 1.0);
        p.gewicht = gewicht;
    }
    const double betrag = BerechneGesamtpreis(p.einzelpreis, menge, gewicht, p.rabatt, bezug, e.rundung);
    // Berechnen "N" makes the total 0. The margin below is then 0 minus the purchase cost.
    p.gesamtpreis = SameText(p.berechnen.trimmed(), QStringLiteral("N")) ? 0 : RundeStellen(2, betrag);
    // The purchase cost is priced the same way but without a discount.
    p.matEKErloes = RundeStellen(2, p.gesamtpreis - BerechneGesamtpreis(p.matEK, menge, gewicht, 0, bezug, e.rundung));
}

void SonderpreisTabelle::Setze(const QString &artikelNummer, const QString &kundenNummer, const Sonderpreis &preis)
{
    m_preise.insert(artikelNummer + QLatin1Char('|') + kundenNummer, preis);
}

std::optional<Sonderpreis> SonderpreisTabelle::Finde(const QString &artikelNummer, const QString &kundenNummer)
{
    const auto it = m_preise.constFind(artikelNummer + QLatin1Char('|') + kundenNummer);
    return it == m_preise.constEnd() ? std::nullopt : std::optional(*it);
}

QString PosNummer(int anzahlPositionen)
{
    // Example: 0 positions give "010", 4 give "050", and 100 give "1010", because only the minimum
    // width is three digits.
    return QString::asprintf("%03d", anzahlPositionen * 10 + 10);
}

QString PositionsBearbeiter(const QString &benutzer, int station)
{
    // Example: station 3 gives the first 12 characters of the user name followed by "_3".
    return benutzer.left(12) + QLatin1Char('_') + QString::number(station);
}

} // namespace orvo::sales
