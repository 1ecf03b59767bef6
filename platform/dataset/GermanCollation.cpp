/*
 * Compares strings in a case-insensitive German order by turning each one into two weight
 * sequences. The primary sequence ignores case and accents; the secondary sequence holds each
 * accent mark and is compared only when all primaries tie. CompareGermanUtf8 compares pure-ASCII
 * byte strings directly by weight and decodes anything else for CompareGerman. UpperSimple
 * upper-cases one code point at a time.
 */
#include "platform/dataset/GermanCollation.h"

#include <QList>
#include <QVarLengthArray>

namespace orvo::db {

namespace {

// Spaces and punctuation before digits before letters, as in the ICU root order.
constexpr uint kPunct = 1u << 24, kDigit = 2u << 24, kLetter = 3u << 24;

// The class sits in the top byte with the character below it, where every code point up to
// 0x10FFFF fits. Lower-case ASCII is shifted to upper case, so 'a' and 'A' weigh the same.
uint AsciiWeight(uchar c)
{
    if (c >= 'a' && c <= 'z')
        return kLetter | (c - 32);
    if (c >= 'A' && c <= 'Z')
        return kLetter | c;
    if (c >= '0' && c <= '9')
        return kDigit | c;
    return kPunct | c;
}

struct Weights
{
    QVarLengthArray<uint, 64> primary;
    QVarLengthArray<uint, 64> secondary; // accent mark per primary weight, 0 = none
};

void AddChar(Weights &w, char32_t c)
{
    if (c < 128) {
        w.primary.append(AsciiWeight(uchar(c)));
        w.secondary.append(0);
        return;
    }
    // ß and ẞ weigh as two S with secondary 1 each, so "Strasse" and "Straße" tie on primaries and
    // "Strasse" comes first.
    if (c == 0xDF || c == 0x1E9E) { // ß, ẞ
        w.primary.append(kLetter | 'S');
        w.primary.append(kLetter | 'S');
        w.secondary.append(1);
        w.secondary.append(1);
        return;
    }
    char32_t upper = QChar::toUpper(c);
    uint mark = 0;
    const QString decomposed = QChar::decomposition(upper);
    // A canonical decomposition gives the base letter as the primary and the combining mark as the
    // secondary. Ä becomes A with mark U+0308, so "Apfel" < "Äpfel" < "Azur". A letter with no
    // decomposition, such as Ø, weighs by its own code point and so sorts after Z.
    if (!decomposed.isEmpty() && QChar::decompositionTag(upper) == QChar::Canonical) {
        upper = decomposed.at(0).unicode();
        mark = decomposed.size() > 1 ? decomposed.at(1).unicode() : 1;
    }
    if (QChar::isLetter(upper))
        w.primary.append(kLetter | uint(upper));
    else if (QChar::isDigit(upper))
        w.primary.append(kDigit | uint(upper));
    else
        w.primary.append(kPunct | uint(upper));
    w.secondary.append(mark);
}

Weights MakeWeights(QStringView s)
{
    Weights w;
    for (char32_t c : s.toUcs4())
        AddChar(w, c);
    return w;
}

template <typename A>
int CompareArrays(const A &a, const A &b)
{
    const qsizetype n = qMin(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i)
        if (a[i] != b[i])
            return a[i] < b[i] ? -1 : 1;
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

bool IsAscii(QByteArrayView s)
{
    for (char c : s)
        if (uchar(c) >= 128)
            return false;
    return true;
}

} // namespace

int CompareGerman(QStringView a, QStringView b)
{
    const Weights wa = MakeWeights(a), wb = MakeWeights(b);
    if (const int p = CompareArrays(wa.primary, wb.primary))
        return p;
    return CompareArrays(wa.secondary, wb.secondary);
}

int CompareGermanUtf8(QByteArrayView a, QByteArrayView b)
{
    // With ASCII only, every secondary is zero, so comparing primaries byte by byte gives the same
    // result as CompareGerman without building any weights.
    if (IsAscii(a) && IsAscii(b)) {
        const qsizetype n = qMin(a.size(), b.size());
        for (qsizetype i = 0; i < n; ++i) {
            const uint wa = AsciiWeight(uchar(a[i])), wb = AsciiWeight(uchar(b[i]));
            if (wa != wb)
                return wa < wb ? -1 : 1;
        }
        return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
    }
    return CompareGerman(QString::fromUtf8(a), QString::fromUtf8(b));
}

QString UpperSimple(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (char32_t c : text.toUcs4()) {
        const char32_t u = QChar::toUpper(c);
        if (QChar::requiresSurrogates(u)) {
            out += QChar(QChar::highSurrogate(u));
            out += QChar(QChar::lowSurrogate(u));
        } else {
            out += QChar(u);
        }
    }
    return out;
}

} // namespace orvo::db
