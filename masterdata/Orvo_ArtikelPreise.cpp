/*
 * Computes an article's purchase and sales prices. Each supplier slot's purchase price is built
 * from its cost and surcharges, the active slot is mirrored into the current supplier, and from
 * those come the net list price, the gross purchase price and the stock value. Pack texts such as
 * "1.5kg" are split into a number and a unit for the order data and the value factor. A shop pack
 * text can also scale the list price into a final shop price.
 */
#include "masterdata/Orvo_ArtikelPreise.h"

#include "core/Ob_Rounding.h"
#include "core/Ob_Strings.h"

namespace orvo::masterdata {

namespace {

bool IstZiffer(const QString &text, int i)
{
    // The bounds check means a neighbour before the start or past the end counts as no digit.
    return i >= 0 && i < text.size() && text.at(i).isDigit();
}

// A ',' or '.' between two digits is a decimal point ("1.5kg"); elsewhere it is dropped.
bool IstDezimalpunkt(const QString &text, int i)
{
    return (text.at(i) == QLatin1Char(',') || text.at(i) == QLatin1Char('.')) && IstZiffer(text, i - 1)
           && IstZiffer(text, i + 1);
}

} // namespace

double SlotEinkaufspreis(const LieferantSlot &s)
{
    // A slot without a cost price stays at 0, even when it has fixed surcharges.
    if (s.einstandspreisOhne == 0)
        return 0;
    // A cost of 10 with 10 % and 5 % gives 10 × 1.1 × 1.05 = 11.55; fixed surcharges of 0.5 and 0
    // then make 12.05.
    const double mitProzent =
        RundeStellen(4, s.einstandspreisOhne * (1 + s.zuschlagProzent / 100) * (1 + s.zuschlag2Prozent / 100));
    return RundeStellen(4, s.zuschlagA + s.zuschlag + mitProzent);
}

double PackungsZahl(const QString &mengenEinheit)
{
    int i = 0;
    while (i < mengenEinheit.size() && !mengenEinheit.at(i).isLetter())
        ++i;
    // "1.5kg" gives "1.5"; a text that starts with a letter gives an empty prefix.
    return TextToFloat(mengenEinheit.left(i), 0);
}

QString PackungsEinheit(const QString &mengenEinheit)
{
    auto wort = [&](int n) {
        QString w = ItemAt(n, mengenEinheit, QStringLiteral(" 0123456789,"));
        while (w.startsWith(QLatin1Char(',')) || w.startsWith(QLatin1Char('.')))
            w.remove(0, 1);
        while (w.endsWith(QLatin1Char(',')) || w.endsWith(QLatin1Char('.')))
            w.chop(1);
        return w;
    };
    const QString erstes = wort(1);
    return erstes.isEmpty() ? wort(2) : erstes; // "1.5 kg": the "." in front of the unit is no unit
}

BestellDaten BestellDatenAusPackung(const QString &mengenEinheit, const EinheitenListe &stueckgut)
{
    BestellDaten d;
    d.einheit = PackungsEinheit(mengenEinheit);
    const double zahl = PackungsZahl(mengenEinheit);
    // A unit from the piece-goods list weighs at least 1, so a "Stk" pack without a number gets 1
    // instead of 0.
    d.gewicht = stueckgut.Enthaelt(d.einheit) ? qMax(zahl, 1.0) : zahl;
    return d;
}

double Warenwertfaktor(const QString &mengenEinheit, const QString &bestandEinheit)
{
    const bool gramm = InList(PackungsEinheit(mengenEinheit), QStringLiteral("G,GR,GRAMM,ML"), QStringLiteral(","));
    const bool kilo = InList(bestandEinheit.trimmed(), QStringLiteral("KG,LTR,LITER"), QStringLiteral(","));
    // Only a gram or millilitre pack set against stock kept in kilograms or litres scales the
    // value by 1000.
    return gramm && kilo ? 1000 : 1;
}

void SpiegleSlot(ArtikelPreise &a, int slot, const LagerEinstellungen &e)
{
    const double artikelBestand = a.aktuell.bestandMenge;
    // slot is a zero-based index into lieferanten, as BerechnePreise passes it. The article's
    // stock is saved first because the copy overwrites it.
    a.aktuell = a.lieferanten[slot];
    a.aktuell.liefaktiv = false; // the current supplier has no active flag of its own
    if (!e.beiLieferantBuchen)
        a.aktuell.bestandMenge = artikelBestand; // then the stock is no slot field
    const BestellDaten d = BestellDatenAusPackung(a.aktuell.mengenEinheit, EinheitenListe(e.stueckgut));
    a.bestellEinheit = d.einheit;
    a.bestellgewicht = d.gewicht;
}

void BerechnePreise(ArtikelPreise &a, const LagerEinstellungen &e, bool mitSlots)
{
    if (mitSlots) {
        double summe = 0;
        for (int i = 0; i < ArtikelPreise::kSlots; ++i) {
            // The slot's price is computed before mirroring so the current supplier takes the new
            // value; a later flagged slot mirrors over an earlier one.
            a.lieferanten[i].einkaufspreisOhne = SlotEinkaufspreis(a.lieferanten[i]);
            if (a.lieferanten[i].liefaktiv)
                SpiegleSlot(a, i, e);
            summe += a.lieferanten[i].bestandMenge;
        }
        a.bestandMengeGesamt = RundeStellen(3, summe);
    }
    // A gross price of 10.70 at 7 % VAT gives 10.70 × 100 / 107 = 10.00. Without mitSlots, only
    // these three derived values are recomputed.
    a.listenPreisOhneMwst = RundeStellen(4, a.listenpreisMitMwst * 100 / (a.mwst + 100));
    a.einkaufspreisMitMwst = RundeStellen(4, (a.mwst + 100) * a.aktuell.einkaufspreisOhne / 100);
    // A price of 0.02 with a total stock of 3 and a factor of 1000 gives 60.00.
    a.warenwert = RundeStellen(2, a.aktuell.einkaufspreisOhne * a.bestandMengeGesamt
                                      * Warenwertfaktor(a.aktuell.mengenEinheit, a.bestandEinheit));
}

std::optional<double> ShopEndpreis(const QString &verpackungShop, double listenpreisMitMwst,
                                   const QString &bestandEinheit, const EinheitenListe &stueckgut)
{
    // "ca. 50g" becomes "50g": blanks, 'a', 'c' and the points of abbreviations go.
    QString p;
    for (int i = 0; i < verpackungShop.size(); ++i) {
        const QChar c = verpackungShop.at(i);
        if (c == QLatin1Char(' ') || c == QLatin1Char('a') || c == QLatin1Char('c')
            || (c == QLatin1Char('.') && !IstDezimalpunkt(verpackungShop, i)))
            continue;
        p += c;
    }
    QString einheit, zahl;
    static const QString ohneZahl = QStringLiteral(" $%€§àá");
    for (int i = 0; i < p.size(); ++i) {
        const QChar c = p.at(i);
        const bool punkt = c == QLatin1Char(',') || c == QLatin1Char('.');
        if (!punkt && !c.isDigit())
            einheit += c;
        // A point between digits goes into the number as "."; other points, the listed signs and
        // ASCII letters stay out. Every character that is neither a point nor a digit also goes
        // into the unit, so "50g" splits into 50 and "g".
        if (punkt ? IstDezimalpunkt(p, i) : !(ohneZahl.contains(c) || (c.unicode() < 128 && c.isLetter())))
            zahl += punkt ? QLatin1Char('.') : c;
    }
    double preis = listenpreisMitMwst;
    // The price is scaled only when there is a number, a weight unit, and a stock unit that is not
    // a piece good: "ca. 50g" at 0.03 gives 1.50.
    if (!zahl.isEmpty() && !stueckgut.Enthaelt(bestandEinheit)
        && InList(einheit, QStringLiteral("g,gr,kg"), QStringLiteral(",")))
        preis = RundeStellen(2, TextToFloat(zahl, 0) * listenpreisMitMwst);
    // A price of 0 or below yields nullopt.
    if (preis > 0)
        return preis;
    return std::nullopt;
}

} // namespace orvo::masterdata
