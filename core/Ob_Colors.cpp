/*
 * Turns a colour name or number from the settings into an opaque 0xAARRGGBB value. Names are
 * matched without regard to case, with or without the CL prefix, against a fixed table. Anything
 * else is read as a number in BGR order: hexadecimal after '$' or '0x', decimal otherwise.
 */
#include "core/Ob_Colors.h"

#include <QHash>

namespace {

constexpr TRgb qRgb(int r, int g, int b)
{
    // Alpha is always 0xFF and each channel is masked to 8 bits, so (128, 0, 0) gives 0xFF800000.
    return 0xFF000000u | (TRgb(r & 0xFF) << 16) | (TRgb(g & 0xFF) << 8) | TRgb(b & 0xFF);
}

TRgb fromBgr(quint32 bgr)
{
    // Swaps the byte order from BGR to RGB. For example, 0x000080FF (red 0xFF, green 0x80, blue 0)
    // gives 0xFFFF8000. Any byte above blue is dropped.
    return qRgb(int(bgr & 0xFF), int((bgr >> 8) & 0xFF), int((bgr >> 16) & 0xFF));
}

const QHash<QString, TRgb> &namedColors()
{
    static const QHash<QString, TRgb> colors{
        {QStringLiteral("CLBLACK"), qRgb(0, 0, 0)},          {QStringLiteral("CLMAROON"), qRgb(128, 0, 0)},
        {QStringLiteral("CLGREEN"), qRgb(0, 128, 0)},        {QStringLiteral("CLOLIVE"), qRgb(128, 128, 0)},
        {QStringLiteral("CLNAVY"), qRgb(0, 0, 128)},         {QStringLiteral("CLPURPLE"), qRgb(128, 0, 128)},
        {QStringLiteral("CLTEAL"), qRgb(0, 128, 128)},       {QStringLiteral("CLGRAY"), qRgb(128, 128, 128)},
        {QStringLiteral("CLSILVER"), qRgb(192, 192, 192)},   {QStringLiteral("CLRED"), qRgb(255, 0, 0)},
        {QStringLiteral("CLLIME"), qRgb(0, 255, 0)},         {QStringLiteral("CLYELLOW"), qRgb(255, 255, 0)},
        {QStringLiteral("CLBLUE"), qRgb(0, 0, 255)},         {QStringLiteral("CLFUCHSIA"), qRgb(255, 0, 255)},
        {QStringLiteral("CLAQUA"), qRgb(0, 255, 255)},       {QStringLiteral("CLWHITE"), qRgb(255, 255, 255)},
        {QStringLiteral("CLMONEYGREEN"), qRgb(192, 220, 192)}, {QStringLiteral("CLSKYBLUE"), qRgb(166, 202, 240)},
        {QStringLiteral("CLCREAM"), qRgb(255, 251, 240)},    {QStringLiteral("CLMEDGRAY"), qRgb(160, 160, 164)},
        {QStringLiteral("CLBTNFACE"), qRgb(240, 240, 240)},  {QStringLiteral("CLWINDOW"), qRgb(255, 255, 255)},
        {QStringLiteral("CLWINDOWTEXT"), qRgb(0, 0, 0)},     {QStringLiteral("CLINFOBK"), qRgb(255, 255, 225)},
    };
    return colors;
}

} // namespace

std::optional<TRgb> ParseColorName(const QString &name)
{
    const QString n = name.trimmed().toUpper();
    if (n.isEmpty())
        return std::nullopt;
    // Names are tried before numbers, so "yellow" and "clYellow" both look up CLYELLOW.
    const auto it = namedColors().constFind(n.startsWith(QLatin1String("CL")) ? n : QStringLiteral("CL") + n);
    if (it != namedColors().constEnd())
        return it.value();
    bool ok = false;
    // A stray character or a value beyond 32 bits makes toUInt fail, and the result is nullopt.
    // "$" alone fails the same way.
    const quint32 value = n.startsWith('$') ? n.mid(1).toUInt(&ok, 16)
                          : n.startsWith(QLatin1String("0X")) ? n.mid(2).toUInt(&ok, 16)
                                                              : n.toUInt(&ok, 10);
    if (!ok)
        return std::nullopt;
    return fromBgr(value);
}
