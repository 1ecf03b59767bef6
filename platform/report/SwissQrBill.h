#pragma once
// The data of a Swiss QR-bill (Swiss Payment Standards): account, addresses, amount and
// reference; the payload of its QR code; the references QRR (27 digits, recursive
// modulo 10) and SCOR (ISO 11649). The payment import reads the invoice number from the
// first 17 digits of a QRR reference, so BuildQrrReference puts it there.

#include <QStringList>

namespace orvo::report {

struct QrBillAddress
{
    QString name, street, houseNo, postalCode, town, country;
    bool isEmpty() const;
    // Name, street with number, postal code with town (country in front when not CH/LI).
    QStringList displayLines() const;
};

struct QrBillData
{
    enum class ReferenceType { QRR, SCOR, NON };

    QString account; // IBAN or QR-IBAN, blanks allowed
    QrBillAddress creditor;
    bool hasAmount = false;
    double amount = 0;
    QString currency = QStringLiteral("CHF");
    QrBillAddress debtor; // empty: the payer writes name and address by hand
    ReferenceType referenceType = ReferenceType::NON;
    QString reference;
    QString message;         // unstructured message
    QString billInformation; // structured bill information ("//S1/…")
};

QString CompactIban(const QString &iban); // without blanks, upper case
bool IsValidIban(const QString &iban);
// A Swiss or Liechtenstein IBAN whose institution id lies in 30000-31999.
bool IsQrIban(const QString &iban);
QString FormatIban(const QString &iban); // groups of four

int QrrCheckDigit(const QString &digits);
// Invoice number right-aligned in the first 17 digits, then 9 further digits, then the check
// digit. Empty when the numbers are not digits or too long.
QString BuildQrrReference(const QString &invoiceNumber, const QString &further = {});
bool IsValidQrrReference(const QString &reference);
// The invoice number as the payment import reads it: the first 17 digits without leading zeros.
QString InvoiceNumberOfQrr(const QString &reference);
QString FormatQrrReference(const QString &reference); // 2 digits, then groups of five

QString BuildScorReference(const QString &creditorReference);
bool IsValidScorReference(const QString &reference);
QString FormatScorReference(const QString &reference); // groups of four

QString FormatQrAmount(double amount); // "1 234.50"

// The text of the QR code: "SPC", "0200", "1", … "EPD", lines separated by CR LF.
QString QrBillPayload(const QrBillData &bill);
// What keeps the data from being a valid QR-bill, in German; empty when it is valid.
QStringList QrBillProblems(const QrBillData &bill);

} // namespace orvo::report
