/*
 * Searches the tier rows for a discount. BestimmeStaffelRabatt tries the new quantity rule under
 * key Menge- plus customer group, then a customer-and-article tier price. Failing both, it applies
 * the old weight and quantity rule to the article group and customer group and keeps the smaller
 * result. The unit decides a slot's class, piece units and KG against weight units.
 */
#include "sales/Orvo_StaffelSuche.h"

#include "core/Ob_Trace.h"

namespace orvo::sales {

namespace {

void Spur(const QString &sender, const QString &text)
{
    Trace(text, sender, TRACE_INFO);
}

} // namespace

StaffelSuche::StaffelSuche(IStaffelQuelle &quelle, const QString &stueckgut)
    : m_quelle(quelle), m_stueckgut(stueckgut + QStringLiteral(",KG"))
{
}

bool StaffelSuche::IstStueckgut(const QString &einheit) const
{
    return m_stueckgut.Enthaelt(einheit.isEmpty() ? QStringLiteral("g") : einheit);
}

bool StaffelSuche::passtBereich(const StaffelStufe &stufe, double wert) const
{
    // A lower bound below 1 marks an unused slot, and an upper bound of 0 is open: von 10, bis 0
    // matches 10 and 5000 but not 9.5.
    if (stufe.von < 1 || wert < stufe.von)
        return false;
    return stufe.bis == 0 || wert <= stufe.bis;
}

StaffelTreffer StaffelSuche::FindStaffelrabatt_neu(const QString &key, const QString &einheit, double menge)
{
    const StaffelZeile *zeile = m_quelle.Zeile(key);
    if (!zeile)
        return {};
    const bool stueck = IstStueckgut(einheit);
    for (int n = 0; n < StaffelZeile::kStufen; ++n) {
        const StaffelStufe &s = zeile->stufen[n];
        // Only quantity slots of the article's unit class qualify; the first one whose range holds
        // the quantity wins, in slot order.
        if (!s.mengenstaffel || IstStueckgut(s.einheit) != stueck || !passtBereich(s, menge))
            continue;
        if (TraceLevelActive(TRACE_INFO))
            Spur(QStringLiteral("FindStaffelrabatt_neu"),
                 QString::asprintf("Mengenrabatt (neue Regel): Index=%3s  Zeile=%d   Einheit=%s  Rabatt=%0.2f",
                                   qUtf8Printable(key), n + 1, qUtf8Printable(s.einheit), s.rabatt));
        return {true, s.rabatt};
    }
    return {};
}

StaffelTreffer StaffelSuche::FindStaffelrabatt_Alt(const QString &key, const QString &einheit, double menge,
                                                   double gewicht, const QString &artPreisGrp)
{
    const StaffelZeile *zeile = m_quelle.Zeile(key);
    if (!zeile)
        return {};
    const QString sender = QStringLiteral("FindStaffelrabatt_Alt");
    const bool stueck = IstStueckgut(einheit);
    // For piece goods the weight tiers compare the total weight, so 4 pieces of 250 give 1000; for
    // weight goods gewicht is taken as it is.
    const double w = stueck ? gewicht * menge : gewicht;
    StaffelTreffer treffer;
    for (int n = 0; n < StaffelZeile::kStufen; ++n) {
        const StaffelStufe &s = zeile->stufen[n];
        // Weight-class articles take slots of any unit.
        if (s.mengenstaffel || (stueck && !IstStueckgut(s.einheit)) || !passtBereich(s, w))
            continue;
        treffer = {true, s.rabatt};
        if (TraceLevelActive(TRACE_INFO))
            Spur(sender, QString::asprintf("Gewichtsrabatt gefunden: Index=%3s  Zeile=%d  Rabatt=%0.2f",
                                           qUtf8Printable(key), n + 1, s.rabatt));
        break;
    }
    if (stueck)
        return treffer;
    // Only weight goods reach here: groups 01 or 05 weighing 20 to about 1000, or group 02
    // weighing exactly 30, get the quantity pass.
    const bool mengenPass = ((artPreisGrp == QLatin1String("01") || artPreisGrp == QLatin1String("05")) && w >= 20
                             && w <= 1000.001)
                            || (artPreisGrp == QLatin1String("02") && w == 30);
    if (!mengenPass)
        return treffer;
    for (int n = 0; n < StaffelZeile::kStufen; ++n) {
        const StaffelStufe &s = zeile->stufen[n];
        if (!s.mengenstaffel || !passtBereich(s, menge))
            continue;
        if (TraceLevelActive(TRACE_INFO))
            Spur(sender, QString::asprintf("Mengenrabatt   gefunden, Index=%3s  Zeile=%d  Rabatt=%0.2f",
                                           qUtf8Printable(key), n + 1, s.rabatt));
        // The quantity discount can only raise the result, and gefunden stays as the weight pass
        // left it: weight slot 5 and quantity slot 8 give 8.
        treffer.wert = qMax(treffer.wert, s.rabatt);
        break;
    }
    return treffer;
}

double StaffelSuche::BestimmeStaffelRabatt(const QString &artikelNr, const QString &kdPreisGrp,
                                           const QString &artPreisGrp, const QString &einheit, double menge,
                                           double gewicht, bool keineSuche, double &einzelpreis)
{
    const QString sender = QStringLiteral("BestimmeStaffelRabatt");
    const bool spur = TraceLevelActive(TRACE_INFO);
    if (spur)
        Spur(sender, QString::asprintf("Rabattsuche: ArtikelNr:%s  KdPreisGrp=%s   ArtPreisGrp=%s   Einheit=%s    "
                                       "Menge=%0.2f    Gewicht=%0.2f",
                                       qUtf8Printable(artikelNr), qUtf8Printable(kdPreisGrp),
                                       qUtf8Printable(artPreisGrp), qUtf8Printable(einheit), menge, gewicht));
    // Nothing is searched and einzelpreis stays unchanged for a zero or negative quantity or when
    // the caller turns the search off.
    if (menge <= 0 || keineSuche)
        return 0;

    const StaffelTreffer neu = FindStaffelrabatt_neu(QStringLiteral("Menge-") + kdPreisGrp, einheit, menge);
    if (neu.gefunden) {
        if (spur)
            Spur(sender, QString::asprintf("10ner Regel effektiver Rabatt=%0.2f    Kunde=%0.2f", neu.wert, neu.wert));
        return neu.wert;
    }
    auto alt = [&](const QString &key) { return FindStaffelrabatt_Alt(key, einheit, menge, gewicht, artPreisGrp); };
    const StaffelTreffer preis = alt(kdPreisGrp + QLatin1Char('-') + artikelNr);
    if (preis.gefunden) {
        einzelpreis = preis.wert; // a price for this customer group and article, not a discount
        return 0;
    }
    // The article group's value is used even when nothing was found; a miss gives 0, which then
    // caps the customer discount to 0.
    const double artikel = alt(artPreisGrp).wert;
    // The combined key, such as A with 02 giving A02, comes first; the bare customer group is
    // tried only when no weight slot of the combined key matched.
    StaffelTreffer kunde = alt(kdPreisGrp + artPreisGrp);
    if (!kunde.gefunden)
        kunde = alt(kdPreisGrp);
    // The article discount caps the customer discount.
    const double effektiv = qMin(kunde.wert, artikel);
    if (spur)
        Spur(sender, QString::asprintf("Effektiver Rabatt=%0.2f    Kunde=%0.2f   Artikel=%0.2f", effektiv, kunde.wert,
                                       artikel));
    return effektiv;
}

} // namespace orvo::sales
