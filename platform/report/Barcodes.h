#pragma once
// Barcode symbols as module patterns: EAN-13 (own encoder) and QR (libqrencode).

#include <QBitArray>
#include <QByteArray>
#include <QString>

namespace orvo::report {

// Check digit of the first 12 digits of an EAN-13.
int Ean13CheckDigit(const QString &twelveDigits);

struct Ean13Symbol
{
    QString digits;   // all 13 digits
    QBitArray modules; // 95 modules, guards included
};

// 12 digits get their check digit, 13 digits must carry the right one.
bool EncodeEan13(const QString &input, Ean13Symbol &symbol, QString &error);
// Modules of the start, middle and end guards (they reach into the text line).
QList<int> Ean13GuardModules();

struct QrSymbol
{
    int size = 0;      // modules across and down
    int version = 0;
    QBitArray modules; // row-major, true = dark
};

enum class QrLevel { L, M, Q, H };

// Encodes the bytes in byte mode with at least minVersion (0: the smallest that holds them);
// maxVersion limits the symbol size (0: no limit).
bool EncodeQr(const QByteArray &data, QrLevel level, QrSymbol &symbol, QString &error, int maxVersion = 0,
              int minVersion = 0);

} // namespace orvo::report
