#pragma once
// The rules the sales order window applies, with no window needed: the default print document,
// the internet order that needs the customer's order number, the customer order numbers worth
// a duplicate search, the status word of the status choice and when the positions are priced
// again.

#include <QList>
#include <QString>

namespace orvo::sales {

// The document printed by default: "05-Proforma Rechnung o. MWSt." without VAT; "02-Proforma
// Rechnung m. MWSt." for orders paid in advance over the internet; else none (the print menu).
QString StandardDruckDokument(bool rechnungKeineMwst, const QString &eingangsArt);

// An order came in over the internet when a word of EingangsArt (split at ' ', '/', '[' and ']')
// is an item of the InternetKey list.
bool IstInternetEingang(const QString &eingangsArt, const QString &internetKey);

// A customer order number is searched for duplicates when it is a positive number once blanks
// and the characters -/%$§:,. are removed.
bool KundenAuftragNrSuchen(const QString &kundenAuftragNr);

struct GleicheKundenAuftraege
{
    QString auftragNummer, liefername;
};
// Message 20050 is shown for a new order with one match and an edited order with more than one
// (the order itself is among them). Its text: the number + ";" + one line per order found.
bool DoppelteKundenAuftragNrMelden(bool neuerAuftrag, qsizetype treffer);
QString DoppelteKundenAuftragNrText(const QString &kundenAuftragNr, const QList<GleicheKundenAuftraege> &auftraege);

// The status code chosen in the status list: its first word, split at ' ' and '-'.
QString StatusAusAuswahl(const QString &text);

// The order fields whose change prices the positions again.
struct AuftragsKopf
{
    QString preisgruppe, kundenNummer, rechnungSprache;
    bool offerte = false, rechnungKeineMwst = false;
};
// True for a change of Preisgruppe, RechnungSprache or RechnungKeineMwst, and whenever
// Preisgruppe, Offerte, KundenNummer or RechnungSprache differ from the values at edit begin.
bool PositionenNeuBerechnen(const QString &geaendertesFeld, const AuftragsKopf &vorher, const AuftragsKopf &jetzt);

} // namespace orvo::sales
