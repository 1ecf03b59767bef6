#include "core/Ob_CodePage.h"

#include <QStringDecoder>
#include <QStringEncoder>

namespace {

// 0x80..0x9F of code page 1252; 0 where the code page has no character.
constexpr char16_t kHighControlRange[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

} // namespace

QString FromCp1252(const QByteArray &bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char ch : bytes) {
        const auto b = static_cast<unsigned char>(ch);
        if (b >= 0x80 && b <= 0x9F && kHighControlRange[b - 0x80] != 0)
            text.append(QChar(kHighControlRange[b - 0x80]));
        else
            text.append(QChar(b)); // equal to Latin-1 elsewhere; undefined bytes kept as their code
    }
    return text;
}

int Cp1252Byte(QChar c)
{
    const char16_t u = c.unicode();
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF))
        return u;
    for (int i = 0; i < 32; ++i) {
        if (kHighControlRange[i] == u)
            return 0x80 + i;
    }
    if (u >= 0x80 && u <= 0x9F && kHighControlRange[u - 0x80] == 0)
        return u; // an undefined byte read earlier goes back unchanged
    return -1;
}

QByteArray ToCp1252(const QString &text)
{
    QByteArray bytes;
    bytes.reserve(text.size());
    for (const QChar c : text) {
        const int b = Cp1252Byte(c);
        bytes.append(b < 0 ? '?' : static_cast<char>(b));
    }
    return bytes;
}
