/*
 * Turns content into module patterns. EncodeEan13 checks or appends the check digit and strings
 * fixed 7-module digit patterns between guards into a 95-bit array. EncodeQr hands the bytes to
 * libqrencode, copies its dark bits into a row-major array and then applies the caller's version
 * limit. Errors come back as a message and false; on the version-limit failure the symbol is
 * already filled.
 */
#include "platform/report/Barcodes.h"

#include <QList>
#include <qrencode.h>

namespace orvo::report {

namespace {

// One 7-module pattern per digit value, indexed by the digit.
const char *const kLeftOdd[10] = {"0001101", "0011001", "0010011", "0111101", "0100011",
                                  "0110001", "0101111", "0111011", "0110111", "0001011"};
const char *const kLeftEven[10] = {"0100111", "0110011", "0011011", "0100001", "0011101",
                                   "0111001", "0000101", "0010001", "0001001", "0010111"};
const char *const kRight[10] = {"1110010", "1100110", "1101100", "1000010", "1011100",
                                "1001110", "1010000", "1000100", "1001000", "1110100"};
// Parity of the left half by the first digit: 'L' odd, 'G' even.
const char *const kParity[10] = {"LLLLLL", "LLGLGG", "LLGGLG", "LLGGGL", "LGLLGG",
                                 "LGGLLG", "LGGGLL", "LGLGLG", "LGLGGL", "LGGLGL"};

void append(QString &bits, const char *pattern)
{
    // Patterns are ASCII text of '0' and '1'; the text is turned into bits once it is complete.
    bits += QLatin1String(pattern);
}

} // namespace

int Ean13CheckDigit(const QString &twelveDigits)
{
    int sum = 0;
    // Weights alternate 1 and 3, starting at the first digit. Only the first 12 characters are
    // read, so the string must hold at least 12 digits. Example: 400638133393 sums to 89, giving
    // (10 - 9) % 10 = 1.
    for (int i = 0; i < 12; ++i)
        sum += twelveDigits[i].digitValue() * (i % 2 == 0 ? 1 : 3);
    // The outer % 10 turns a sum that is a multiple of 10 into check digit 0 rather than 10.
    return (10 - sum % 10) % 10;
}

bool EncodeEan13(const QString &input, Ean13Symbol &symbol, QString &error)
{
    const QString digits = input.trimmed();
    bool allDigits = !digits.isEmpty();
    for (QChar c : digits)
        allDigits = allDigits && c.isDigit() && c.unicode() < 128;
    if (!allDigits || (digits.size() != 12 && digits.size() != 13)) {
        error = QStringLiteral("EAN-13 braucht 12 oder 13 Ziffern: \"%1\"").arg(input);
        return false;
    }
    const int check = Ean13CheckDigit(digits);
    if (digits.size() == 13 && digits[12].digitValue() != check) {
        error = QStringLiteral("EAN-13 \"%1\" hat die falsche Prüfziffer (richtig wäre %2)").arg(digits).arg(check);
        return false;
    }
    symbol.digits = digits.left(12) + QString::number(check);
    QString bits;
    append(bits, "101");
    // The first digit gets no bars of its own; it only chooses whether each of digits 2 to 7 uses
    // the odd or the even left pattern.
    const char *parity = kParity[symbol.digits[0].digitValue()];
    for (int i = 1; i <= 6; ++i) {
        const int d = symbol.digits[i].digitValue();
        append(bits, parity[i - 1] == 'L' ? kLeftOdd[d] : kLeftEven[d]);
    }
    // Module count: 3 + 6 x 7 + 5 + 6 x 7 + 3 = 95.
    append(bits, "01010");
    for (int i = 7; i <= 12; ++i)
        append(bits, kRight[symbol.digits[i].digitValue()]);
    append(bits, "101");
    symbol.modules = QBitArray(int(bits.size()));
    for (int i = 0; i < bits.size(); ++i)
        symbol.modules.setBit(i, bits[i] == QLatin1Char('1'));
    return true;
}

QList<int> Ean13GuardModules()
{
    // Start guard 0 to 2, middle guard 45 to 49 after 3 + 42 modules, and end guard 92 to 94 after
    // another 42.
    return {0, 1, 2, 45, 46, 47, 48, 49, 92, 93, 94};
}

bool EncodeQr(const QByteArray &data, QrLevel level, QrSymbol &symbol, QString &error, int maxVersion, int minVersion)
{
    // Indexed by QrLevel's order L, M, Q, H.
    static const QRecLevel levels[] = {QR_ECLEVEL_L, QR_ECLEVEL_M, QR_ECLEVEL_Q, QR_ECLEVEL_H};
    if (data.isEmpty()) {
        error = QStringLiteral("QR-Code ohne Inhalt");
        return false;
    }
    // A minVersion of 0 lets the library pick the smallest version that holds the data; a nonzero
    // value acts as a lower bound.
    QRcode *code = QRcode_encodeData(int(data.size()), reinterpret_cast<const unsigned char *>(data.constData()),
                                     minVersion, levels[int(level)]);
    if (!code) {
        error = QStringLiteral("QR-Code kann nicht erzeugt werden (%1 Bytes)").arg(data.size());
        return false;
    }
    symbol.size = code->width;
    symbol.version = code->version;
    symbol.modules = QBitArray(code->width * code->width);
    for (int i = 0; i < code->width * code->width; ++i)
        symbol.modules.setBit(i, code->data[i] & 1);
    QRcode_free(code);
    // The limit is checked after encoding because the library picks the version; the code is
    // already freed, so this failure path does not leak it.
    if (maxVersion > 0 && symbol.version > maxVersion) {
        error = QStringLiteral("QR-Code zu gross: Version %1, erlaubt sind höchstens %2").arg(symbol.version).arg(maxVersion);
        return false;
    }
    return true;
}

} // namespace orvo::report
