#pragma once
// Payments on open items and orders: the amount due with or without cash discount, the paid
// amount as a list of payments, the booking note and the open item's status.

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>

namespace orvo::sales {

// The amount an open item is paid with when no amount is given: the cash-discount amount when
// the item has one and the payment date is on or before its last discount day, else the gross.
double FaelligerBetrag(double brutto, std::optional<double> skontoBetrag, const QDate &skontoZahlziel,
                       const QDate &zahlDatum);

// Zahlbetrag holds one line per payment; a payment adds its line exactly once.
QString ZahlbetragMitZahlung(const QString &zahlbetrag, double betrag);
// The paid amount: ';', blanks and line breaks separate amounts; ',' or '.' as decimal point;
// an unreadable amount counts as 0.
double ZahlbetragSumme(const QString &zahlbetrag);

// today + amount right-aligned in 10 + " " + currency + "  " + user padded to 10 + " " + art.
QString BuchungsNotiz(const QDate &heute, double betrag, const QString &waehrung, const QString &benutzer,
                      const QString &art);

// Payment statuses of the open-items table.
struct OpStatusCodes
{
    QString offen = QStringLiteral("OP");
    QString bezahlt = QStringLiteral("BE");
    QString teilbezahlt = QStringLiteral("OPT");
    QString sonder = QStringLiteral("VL"); // left alone by the status rules
};

// The fields of an open item the payment rules read and write.
struct OpPosten
{
    double netto = 0, mwstSatz = 0, mwstbetrag = 0, brutto = 0, skontoProzent = 0, skontoBetrag = 0, restbetrag = 0;
    QDateTime skontoZahlziel, bezahltDatum;
    QString zahlbetrag, zahlStatus, zahlart, bemerkung;
};

// The amount a booking pays: the given one, else the item's due amount on that date (an item
// without a cash-discount amount is never paid with 0).
double OpZahlbetrag(const OpPosten &posten, std::optional<double> betrag, const QDate &zahlDatum);

// Booking a payment on an open item. With an amount (a part payment or an imported payment)
// that amount is added to the paid amount; without one the item is paid with its due amount.
void BucheOpZahlung(OpPosten &posten, std::optional<double> betrag, const QDate &zahlDatum, const QString &zahlart,
                    const QString &notiz);

// An order paid in full settles its open item: the paid date is kept when there is one, the
// item is paid with its due amount on that date. A paid or special item is left alone (false).
bool BucheOpBezahlt(OpPosten &posten, const QDate &zahlDatum, const QString &zahlart, const QString &notiz,
                    const OpStatusCodes &codes);

// The status rules run whenever an item is stored: VAT and gross from the net, paid date,
// remaining amount and status.
void WendeOpStatusRegelnAn(OpPosten &posten, const OpStatusCodes &codes, const QDateTime &jetzt);

// The payment status field of an order found for an invoice: the second invoice number has its
// own status.
QString ZahlStatusFeld(const QString &rechnungNr2, const QString &rechnung);

// The payment type a booking takes without asking: the first item of the open-items list's
// types, without double quotes.
QString ZahlartVorgabe(const QString &zahlarten);
// The type of a chosen entry of that list ("BAR - Barzahlung" gives "BAR").
QString ZahlartAusWahl(const QString &eintrag);

} // namespace orvo::sales
