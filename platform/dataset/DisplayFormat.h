#pragma once
// Values written as text after a display or edit format. In a number picture such as
// "#,##0.00" the '.' is the decimal point and ',' asks for thousands groups whatever the locale;
// the text itself carries the separators of the symbols (the locale's).

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <QStringList>

namespace orvo::db {

struct FormatSymbols
{
    QChar decimalSeparator = QLatin1Char('.');
    QChar thousandSeparator = QLatin1Char(',');
    QStringList shortMonthNames, longMonthNames, shortDayNames, longDayNames; // 12 / 7 entries

    static FormatSymbols fromLocale(const QLocale &locale);
    // The program's: the system locale's, taken on first use, unless the program set its own.
    static const FormatSymbols &program();
    static void setProgram(const FormatSymbols &symbols);
};

// A picture with up to three sections "positive;negative;zero"; '0' a digit always written,
// '#' a digit written when needed, text around the digits copied (quotes removed).
QString FormatFloat(double value, const QString &picture, const FormatSymbols &symbols);
// Letters d dd ddd dddd m mm mmm mmmm yy yyyy h hh n nn s ss z zzz ("m" right after "h" is
// minutes); text in quotes is copied.
QString FormatDateTime(const QDateTime &value, const QString &picture, const FormatSymbols &symbols);
// A number without a picture: up to 15 significant digits with the symbols' decimal separator.
QString PlainFloatText(double value, const FormatSymbols &symbols);

// Digits of |value| rounded half away from zero, grouped when asked, with the symbols' separators.
QString FixedDigits(double value, int decimals, bool group, const FormatSymbols &symbols);
// A minus in front of the digits only where the rounded value is not zero.
QString WithSign(double value, const QString &digits);

} // namespace orvo::db
