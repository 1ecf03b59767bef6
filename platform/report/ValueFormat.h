#pragma once
// Writes values into report texts. Formats as written after an expression:
//   #N%2.2f, #N%n, #N%m, #N#,##0.00   numbers (printf-like or picture)
//   #Ddd.mm.yyyy                       dates and times
//   #BNein,Ja                          Booleans (false text, true text)
// The letter after '#' is case-insensitive; separators and names come from the settings.

#include "platform/report/ReportTypes.h"

#include <QDateTime>
#include <QVariant>

namespace orvo::report {

// The value as text: with a "#N…", "#D…" or "#B…" format, or else in its default form.
QString FormatValue(const QVariant &value, const QString &format, const FormatSettings &settings);
QString DefaultText(const QVariant &value, const FormatSettings &settings);

// "%[-][width][.precision]d|f|n|m|e|g|s|x" with text around it, or a picture such as "#,##0.00".
QString FormatNumber(double value, const QString &format, const FormatSettings &settings);
// Letters d dd ddd dddd m mm mmm mmmm yy yyyy h hh n nn s ss z zzz; "m" after "h" is minutes;
// text in quotes is copied.
QString FormatDateTime(const QDateTime &value, const QString &format, const FormatSettings &settings);

// A number held by the value (numbers, Booleans, numeric text); false when there is none.
bool NumberOf(const QVariant &value, double &number);
// A date held by the value (dates, date-times, ISO text).
bool DateTimeOf(const QVariant &value, QDateTime &dateTime);

} // namespace orvo::report
