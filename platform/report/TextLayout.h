#pragma once
// Measures and breaks text in millimetres, the same for every output device: fonts are
// measured unhinted at a large size and scaled, so preparing and painting agree.

#include "platform/report/PreparedReport.h"

#include <QFont>

namespace orvo::report {

struct FontMetricsMm
{
    double ascent = 0;
    double descent = 0;
    double lineHeight = 0;
};

// The font as painted on a device with the given resolution (points kept as points).
QFont MakeFont(const FontSpec &font);
FontMetricsMm MetricsOf(const FontSpec &font);
double TextWidth(const FontSpec &font, const QString &text);
// Lines of the text within the width; without word wrap only line breaks split it.
QStringList BreakText(const FontSpec &font, const QString &text, double width, bool wordWrap);

} // namespace orvo::report
