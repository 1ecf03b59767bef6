/*
 * Measures text in millimetres using fonts built at a fixed pixel size and scaled by point size,
 * and breaks text into lines by those widths. metricsFor caches one measurement per family and
 * style, TextWidth scales it, and breakParagraph calls TextWidth for every candidate line.
 */
#include "platform/report/TextLayout.h"

#include <QFontMetricsF>
#include <QHash>
#include <memory>

namespace orvo::report {

namespace {

constexpr int kMeasurePixels = 1000; // size at which fonts are measured
constexpr double kMmPerPoint = 25.4 / 72.0;

QFont measureFont(const FontSpec &font)
{
    QFont f = MakeFont(font);
    f.setPixelSize(kMeasurePixels);
    return f;
}

// Metrics are cached per family and style; the size only scales them.
const QFontMetricsF &metricsFor(const FontSpec &font)
{
    // Entries are held by shared_ptr, so the returned reference stays valid when the hash grows;
    // entries are never removed.
    static QHash<QString, std::shared_ptr<QFontMetricsF>> cache;
    const QString key = font.family + QLatin1Char('|') + QString::number(font.bold) + QString::number(font.italic);
    auto it = cache.find(key);
    if (it == cache.end())
        it = cache.insert(key, std::make_shared<QFontMetricsF>(measureFont(font)));
    return **it;
}

double scale(const FontSpec &font)
{
    // Converts one pixel at measuring size into millimetres: for 10 pt, 10 × 25.4/72 / 1000 ≈
    // 0.00353 mm, so an advance of 500 gives about 1.76 mm.
    return font.size * kMmPerPoint / kMeasurePixels;
}

// Breaks one paragraph at blanks; a word wider than the line is broken between characters.
void breakParagraph(const FontSpec &font, const QString &paragraph, double width, QStringList &lines)
{
    // Splitting at single blanks turns runs of blanks into empty words, so a fitting line keeps
    // every blank.
    const QStringList words = paragraph.split(QLatin1Char(' '));
    QString line;
    for (const QString &word : words) {
        const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
        if (TextWidth(font, candidate) <= width || (line.isEmpty() && word.isEmpty())) {
            line = candidate;
            continue;
        }
        if (!line.isEmpty())
            lines.append(line);
        line = word;
        while (line.size() > 1 && TextWidth(font, line) > width) {
            // fit starts at 1, so each piece holds at least one character even when that is wider
            // than the width, and the loop always advances.
            qsizetype fit = 1;
            while (fit < line.size() && TextWidth(font, line.left(fit + 1)) <= width)
                ++fit;
            lines.append(line.left(fit));
            line = line.mid(fit);
        }
    }
    // The last line is always appended, so an empty paragraph gives one empty line.
    lines.append(line);
}

} // namespace

QFont MakeFont(const FontSpec &font)
{
    QFont f(font.family);
    // A size of zero or less becomes 1 pt.
    f.setPointSizeF(font.size > 0 ? font.size : 1);
    f.setBold(font.bold);
    f.setItalic(font.italic);
    f.setUnderline(font.underline);
    f.setStrikeOut(font.strikeOut);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false);
    f.setStyleStrategy(QFont::PreferOutline);
    return f;
}

FontMetricsMm MetricsOf(const FontSpec &font)
{
    const QFontMetricsF &m = metricsFor(font);
    const double k = scale(font);
    return FontMetricsMm{m.ascent() * k, m.descent() * k, m.lineSpacing() * k};
}

double TextWidth(const FontSpec &font, const QString &text)
{
    return metricsFor(font).horizontalAdvance(text) * scale(font);
}

QStringList BreakText(const FontSpec &font, const QString &text, double width, bool wordWrap)
{
    QStringList lines;
    QString normalized = text;
    normalized.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    for (const QString &paragraph : normalized.split(QLatin1Char('\n'))) {
        if (wordWrap && width > 0)
            breakParagraph(font, paragraph, width, lines);
        else
            lines.append(paragraph);
    }
    return lines;
}

} // namespace orvo::report
