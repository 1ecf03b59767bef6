/*
 * Pure decision functions for the sales order window, working only on strings, flags and counts,
 * so they need no window or data set. Each one answers a single question: which document is
 * printed by default, whether an order came from the internet, whether a customer order number is
 * worth a duplicate search and what that message says, which status code a choice means, and
 * whether the positions must be priced again.
 */
#include "sales/Orvo_VerkaufFensterRegeln.h"

#include "core/Ob_Strings.h"

#include <QRegularExpression>

namespace orvo::sales {

QString StandardDruckDokument(bool rechnungKeineMwst, const QString &eingangsArt)
{
    // The no-VAT proforma wins over any entry kind.
    if (rechnungKeineMwst)
        return QStringLiteral("05-Proforma Rechnung o. MWSt.");
    const QString art = eingangsArt.trimmed();
    // The entry kind is trimmed first, and the "per Webshop/" prefix is matched without regard to
    // case. For example, "per Webshop/Kreditkarte" counts as paid in advance, but "per
    // Webshop/Rechnung" does not.
    const bool vorauskasse = SameText(art, QStringLiteral("per Internet/Postfinance"))
                             || SameText(art, QStringLiteral("per Internet/paypal"))
                             || (art.startsWith(QStringLiteral("per Webshop/"), Qt::CaseInsensitive)
                                 && !SameText(art, QStringLiteral("per Webshop/Rechnung")));
    // An empty string means there is no default document.
    return vorauskasse ? QStringLiteral("02-Proforma Rechnung m. MWSt.") : QString();
}

bool IstInternetEingang(const QString &eingangsArt, const QString &internetKey)
{
    // For example, "per Internet/paypal" gives the words "per", "Internet" and "paypal". With the
    // InternetKey "Internet", the second word matches.
    for (const QString &wort : Items(eingangsArt, QStringLiteral(" /[]")))
        if (InList(wort, internetKey, QStringLiteral(",")))
            return true;
    return false;
}

bool KundenAuftragNrSuchen(const QString &kundenAuftragNr)
{
    // For example, "12-345/6" becomes "123456" and is searched. "000" fails the [1-9] check,
    // "AB12" fails the digits-only check, and an input of only separators leaves an empty string,
    // which fails the digits-only check too.
    const QString ziffern = RemoveChars(kundenAuftragNr, QStringLiteral(" -/%$§:,."));
    static const QRegularExpression nurZiffern(QStringLiteral("^[0-9]+$"));
    if (!nurZiffern.match(ziffern).hasMatch())
        return false;
    return ziffern.contains(QRegularExpression(QStringLiteral("[1-9]")));
}

bool DoppelteKundenAuftragNrMelden(bool neuerAuftrag, qsizetype treffer)
{
    // A new order is not yet among the matches, so one match is already a duplicate. An edited
    // order finds itself, so it needs two.
    return neuerAuftrag ? treffer >= 1 : treffer > 1;
}

QString DoppelteKundenAuftragNrText(const QString &kundenAuftragNr, const QList<GleicheKundenAuftraege> &auftraege)
{
    QStringList zeilen;
    for (const GleicheKundenAuftraege &a : auftraege)
        zeilen << a.auftragNummer + QStringLiteral(" / ") + a.liefername;
    // For example, "K1;100 / X\r\n200 / Y".
    return kundenAuftragNr + QLatin1Char(';') + zeilen.join(QStringLiteral("\r\n"));
}

QString StatusAusAuswahl(const QString &text)
{
    return ItemAt(1, text, QStringLiteral(" -"));
}

bool PositionenNeuBerechnen(const QString &feld, const AuftragsKopf &vorher, const AuftragsKopf &jetzt)
{
    // The field named in the change comes first; the header comparison catches changes made
    // through other fields.
    if (InList(feld, QStringLiteral("Preisgruppe,RechnungSprache,RechnungKeineMwst"), QStringLiteral(",")))
        return true;
    return !SameText(vorher.preisgruppe, jetzt.preisgruppe) || vorher.offerte != jetzt.offerte
           || !SameText(vorher.kundenNummer, jetzt.kundenNummer) || !SameText(vorher.rechnungSprache, jetzt.rechnungSprache);
}

} // namespace orvo::sales
