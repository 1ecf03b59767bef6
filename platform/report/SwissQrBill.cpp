/*
 * Checks, builds and formats the parts of a Swiss QR-bill and assembles the text of its QR code.
 * Account and references are compacted first, so blanks and lower case are accepted throughout.
 * The IBAN and SCOR checks share mod97, while QRR references use QrrCheckDigit. QrBillProblems
 * gathers every problem rather than stopping at the first, and measures the length of the payload
 * that QrBillPayload builds.
 */
#include "platform/report/SwissQrBill.h"

#include <QRegularExpression>

namespace orvo::report {

namespace {

// Remainder modulo 97 of a text whose letters count as 10 … 35.
int mod97(const QString &text)
{
    int rest = 0;
    for (QChar c : text) {
        const int value = c.isDigit() ? c.digitValue() : c.toUpper().unicode() - 'A' + 10;
        // Letters take two decimal places and digits one, so the running remainder equals that of
        // the expanded number; for example, "AB" gives 10, then 1011 % 97 = 41.
        rest = (value >= 10 ? rest * 100 : rest * 10) + value;
        rest %= 97;
    }
    return rest;
}

bool allDigits(const QString &text)
{
    for (QChar c : text)
        if (c.unicode() < '0' || c.unicode() > '9')
            return false;
    return !text.isEmpty();
}

QString compact(const QString &text)
{
    QString out = text;
    out.remove(QLatin1Char(' '));
    return out.toUpper();
}

QString grouped(const QString &text, int size, int firstGroup)
{
    QString out = text.left(firstGroup);
    for (qsizetype i = firstGroup; i < text.size(); i += size)
        out += (out.isEmpty() ? QString() : QStringLiteral(" ")) + text.mid(i, size);
    return out;
}

void checkLength(QStringList &problems, const QString &what, const QString &value, int max)
{
    if (value.size() > max)
        problems << QStringLiteral("%1 ist länger als %2 Zeichen").arg(what).arg(max);
}

void checkAddress(QStringList &problems, const QString &who, const QrBillAddress &a)
{
    if (a.name.trimmed().isEmpty())
        problems << QStringLiteral("%1: der Name fehlt").arg(who);
    if (a.postalCode.trimmed().isEmpty() || a.town.trimmed().isEmpty())
        problems << QStringLiteral("%1: Postleitzahl und Ort fehlen").arg(who);
    static const QRegularExpression country(QStringLiteral("^[A-Z]{2}$"));
    // The country is matched as given, untrimmed: exactly two upper-case letters.
    if (!country.match(a.country).hasMatch())
        problems << QStringLiteral("%1: Ländercode \"%2\" ist kein zweistelliger Code").arg(who, a.country);
    checkLength(problems, who + QStringLiteral(": Name"), a.name, 70);
    checkLength(problems, who + QStringLiteral(": Strasse"), a.street, 70);
    checkLength(problems, who + QStringLiteral(": Hausnummer"), a.houseNo, 16);
    checkLength(problems, who + QStringLiteral(": Postleitzahl"), a.postalCode, 16);
    checkLength(problems, who + QStringLiteral(": Ort"), a.town, 35);
}

QStringList addressElements(const QrBillAddress &a)
{
    // An empty address still fills its seven payload lines, all blank.
    if (a.isEmpty())
        return QStringList(7, QString());
    return {QStringLiteral("S"), a.name.trimmed(), a.street.trimmed(), a.houseNo.trimmed(),
            a.postalCode.trimmed(), a.town.trimmed(), a.country.trimmed()};
}

const char *referenceCode(QrBillData::ReferenceType type)
{
    switch (type) {
    case QrBillData::ReferenceType::QRR: return "QRR";
    case QrBillData::ReferenceType::SCOR: return "SCOR";
    case QrBillData::ReferenceType::NON: break;
    }
    // NON, and any other value, gives "NON".
    return "NON";
}

} // namespace

bool QrBillAddress::isEmpty() const
{
    return name.trimmed().isEmpty() && street.trimmed().isEmpty() && houseNo.trimmed().isEmpty()
        && postalCode.trimmed().isEmpty() && town.trimmed().isEmpty();
}

QStringList QrBillAddress::displayLines() const
{
    QStringList lines{name.trimmed()};
    const QString streetLine = (street.trimmed() + QLatin1Char(' ') + houseNo.trimmed()).trimmed();
    if (!streetLine.isEmpty())
        lines << streetLine;
    // An empty country counts as domestic; any other country code is put before the postal code
    // with a hyphen.
    const bool domestic = country == QLatin1String("CH") || country == QLatin1String("LI") || country.isEmpty();
    lines << ((domestic ? QString() : country + QLatin1Char('-')) + postalCode.trimmed() + QLatin1Char(' ') + town.trimmed());
    return lines;
}

QString CompactIban(const QString &iban)
{
    return compact(iban);
}

bool IsValidIban(const QString &iban)
{
    const QString c = compact(iban);
    static const QRegularExpression shape(QStringLiteral("^[A-Z]{2}[0-9]{2}[A-Z0-9]{11,30}$"));
    // The IBAN check moves the first four characters to the end and requires remainder 1; the
    // shape allows 15 to 34 characters.
    return shape.match(c).hasMatch() && mod97(c.mid(4) + c.left(4)) == 1;
}

bool IsQrIban(const QString &iban)
{
    const QString c = compact(iban);
    if (!IsValidIban(c) || (!c.startsWith(QLatin1String("CH")) && !c.startsWith(QLatin1String("LI"))))
        return false;
    // The five characters after country and check digits are the institution id; for example,
    // 31999 is in range and 32000 is not.
    const int iid = c.mid(4, 5).toInt();
    return iid >= 30000 && iid <= 31999;
}

QString FormatIban(const QString &iban)
{
    return grouped(compact(iban), 4, 0);
}

int QrrCheckDigit(const QString &digits)
{
    static const int table[10] = {0, 9, 4, 6, 8, 2, 7, 1, 3, 5};
    int carry = 0;
    for (QChar c : digits)
        carry = table[(carry + c.digitValue()) % 10];
    return (10 - carry) % 10;
}

QString BuildQrrReference(const QString &invoiceNumber, const QString &further)
{
    const QString invoice = invoiceNumber.trimmed();
    // An empty further part counts as "0". For example, invoice "4711" gives 13 zeros and 4711,
    // nine zeros, then the check digit: 27 digits.
    const QString rest = further.trimmed().isEmpty() ? QStringLiteral("0") : further.trimmed();
    if (!allDigits(invoice) || invoice.size() > 17 || !allDigits(rest) || rest.size() > 9)
        return {};
    const QString body = invoice.rightJustified(17, QLatin1Char('0')) + rest.rightJustified(9, QLatin1Char('0'));
    return body + QString::number(QrrCheckDigit(body));
}

bool IsValidQrrReference(const QString &reference)
{
    const QString r = compact(reference);
    // The 27th digit must equal the check digit of the first 26.
    return r.size() == 27 && allDigits(r) && QrrCheckDigit(r.left(26)) == r[26].digitValue();
}

QString InvoiceNumberOfQrr(const QString &reference)
{
    QString head = compact(reference).left(17);
    // A head of only zeros yields an empty invoice number.
    while (head.startsWith(QLatin1Char('0')))
        head.remove(0, 1);
    return head;
}

QString FormatQrrReference(const QString &reference)
{
    return grouped(compact(reference), 5, 2);
}

QString BuildScorReference(const QString &creditorReference)
{
    const QString ref = compact(creditorReference);
    static const QRegularExpression shape(QStringLiteral("^[A-Z0-9]{1,21}$"));
    if (!shape.match(ref).hasMatch())
        return {};
    // The check makes ref followed by "RF" and the check leave remainder 1. For example, ref "1"
    // gives mod97("1RF00") = 24, check 74, hence "RF741"; a one-digit check is padded, as in
    // "RF05…".
    const int check = 98 - mod97(ref + QStringLiteral("RF00"));
    return QStringLiteral("RF") + QString::number(check).rightJustified(2, QLatin1Char('0')) + ref;
}

bool IsValidScorReference(const QString &reference)
{
    const QString r = compact(reference);
    static const QRegularExpression shape(QStringLiteral("^RF[0-9]{2}[A-Z0-9]{1,21}$"));
    // Same test as the IBAN: the four leading characters move to the end.
    return shape.match(r).hasMatch() && mod97(r.mid(4) + r.left(4)) == 1;
}

QString FormatScorReference(const QString &reference)
{
    return grouped(compact(reference), 4, 0);
}

QString FormatQrAmount(double amount)
{
    const QString text = QString::number(amount, 'f', 2);
    const QString intPart = text.left(text.size() - 3);
    QString out;
    for (qsizetype i = 0; i < intPart.size(); ++i) {
        // A blank goes before every third digit from the right, but never right after a minus:
        // 1234.5 gives "1 234.50" and -123 gives "-123.00".
        if (i > 0 && (intPart.size() - i) % 3 == 0 && intPart[i - 1] != QLatin1Char('-'))
            out += QLatin1Char(' ');
        out += intPart[i];
    }
    return out + text.right(3);
}

QString QrBillPayload(const QrBillData &bill)
{
    QStringList lines{QStringLiteral("SPC"), QStringLiteral("0200"), QStringLiteral("1"), compact(bill.account)};
    lines += addressElements(bill.creditor);
    lines += QStringList(7, QString()); // ultimate creditor: reserved
    // The amount has no grouping blanks here, unlike FormatQrAmount; without an amount the line is
    // empty.
    lines << (bill.hasAmount ? QString::number(bill.amount, 'f', 2) : QString()) << bill.currency;
    lines += addressElements(bill.debtor);
    lines << QLatin1String(referenceCode(bill.referenceType)) << compact(bill.reference) << bill.message.trimmed()
          << QStringLiteral("EPD");
    // The bill information line follows EPD and is added only when it is not blank.
    if (!bill.billInformation.trimmed().isEmpty())
        lines << bill.billInformation.trimmed();
    // Each CR LF separator counts as two characters toward the 997 limit in QrBillProblems.
    return lines.join(QStringLiteral("\r\n"));
}

QStringList QrBillProblems(const QrBillData &bill)
{
    QStringList problems;
    const QString account = compact(bill.account);
    // IsQrIban is false for an invalid IBAN, so the reference rules below then see no QR-IBAN.
    const bool qrIban = IsQrIban(account);
    if (!IsValidIban(account))
        problems << QStringLiteral("Konto \"%1\" ist keine gültige IBAN").arg(bill.account);
    else if (!account.startsWith(QLatin1String("CH")) && !account.startsWith(QLatin1String("LI")))
        problems << QStringLiteral("Konto \"%1\" ist kein Schweizer oder Liechtensteiner Konto").arg(bill.account);
    checkAddress(problems, QStringLiteral("Zahlungsempfänger"), bill.creditor);
    if (!bill.debtor.isEmpty())
        checkAddress(problems, QStringLiteral("Zahlungspflichtiger"), bill.debtor);
    if (bill.currency != QLatin1String("CHF") && bill.currency != QLatin1String("EUR"))
        problems << QStringLiteral("Währung \"%1\": erlaubt sind CHF und EUR").arg(bill.currency);
    if (bill.hasAmount && (bill.amount < 0 || bill.amount > 999999999.99))
        problems << QStringLiteral("Betrag %1 liegt ausserhalb von 0.00 bis 999999999.99").arg(bill.amount, 0, 'f', 2);
    switch (bill.referenceType) {
    case QrBillData::ReferenceType::QRR:
        if (!IsValidQrrReference(bill.reference))
            problems << QStringLiteral("QR-Referenz \"%1\" ist ungültig").arg(bill.reference);
        if (!qrIban)
            problems << QStringLiteral("Eine QR-Referenz verlangt eine QR-IBAN");
        break;
    case QrBillData::ReferenceType::SCOR:
        if (!IsValidScorReference(bill.reference))
            problems << QStringLiteral("Creditor Reference \"%1\" ist ungültig").arg(bill.reference);
        // SCOR falls through to share the rule that a QR-IBAN needs a QRR reference; only NON also
        // forbids a reference text.
        [[fallthrough]];
    case QrBillData::ReferenceType::NON:
        if (qrIban)
            problems << QStringLiteral("Eine QR-IBAN verlangt eine QR-Referenz");
        if (bill.referenceType == QrBillData::ReferenceType::NON && !bill.reference.trimmed().isEmpty())
            problems << QStringLiteral("Ohne Referenzart darf keine Referenz stehen");
        break;
    }
    // The limit of 140 applies to both trimmed texts together.
    if (bill.message.trimmed().size() + bill.billInformation.trimmed().size() > 140)
        problems << QStringLiteral("Mitteilung und Rechnungsinformationen sind zusammen länger als 140 Zeichen");
    if (QrBillPayload(bill).size() > 997)
        problems << QStringLiteral("Der Inhalt des QR-Codes ist länger als 997 Zeichen");
    return problems;
}

} // namespace orvo::report
