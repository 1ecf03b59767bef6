/*
 * Turns report values into text. FormatValue reads a '#' format and picks numbers, dates or
 * Booleans by the letter after '#'. It pulls the value out with NumberOf or DateTimeOf, and
 * anything that does not fit falls back to DefaultText. Number formats containing '%' go through a
 * local printf-like formatter, while number pictures and all date patterns go to the orvo::db
 * formatters. FormatSettings supplies the separators, date formats and currency that every path
 * uses.
 */
#include "platform/report/ValueFormat.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace orvo::report {

FormatSettings FormatSettings::fromSystemLocale()
{
    return fromLocale(QLocale::system());
}

FormatSettings FormatSettings::fromLocale(const QLocale &system)
{
    FormatSettings s;
    // Only the FormatSymbols base part of s is overwritten with the locale's symbols; currency is
    // filled separately below, from the ISO code of the locale's currency rather than its symbol.
    static_cast<orvo::db::FormatSymbols &>(s) = orvo::db::FormatSymbols::fromLocale(system);
    s.currency = system.currencySymbol(QLocale::CurrencyIsoCode);
    return s;
}

namespace {

QString printfNumber(double value, const QString &format, const FormatSettings &s)
{
    // Only the first conversion in the format is replaced. Capture 1 is the '-' flag, 2 the width,
    // 3 the precision and 4 the conversion letter, matched in either case.
    static const QRegularExpression conversion(QStringLiteral("%(-)?(\\d+)?(?:\\.(\\d+))?([dfnmegsxDFNMEGSX])"));
    const QRegularExpressionMatch m = conversion.match(format);
    // Without a conversion the format comes back unchanged, including any '%%' pairs.
    if (!m.hasMatch())
        return format;
    const bool leftAlign = m.capturedLength(1) > 0;
    const int width = m.captured(2).toInt();
    const bool hasPrecision = m.capturedLength(3) > 0;
    const int precision = m.captured(3).toInt();
    QString body;
    switch (m.captured(4).at(0).toLower().toLatin1()) {
    case 'd': {
        // Digits come from the rounded magnitude, so zero padding applies to the digits alone
        // before WithSign adds the sign: %.4d of -7.4 pads the digits to 0007.
        QString digits = QString::number(qint64(std::llround(std::abs(value))));
        if (hasPrecision)
            digits = digits.rightJustified(precision, QLatin1Char('0'));
        body = orvo::db::WithSign(value, digits);
        break;
    }
    // 'f' and 'n' differ only in the flag passed to FixedDigits; both default to two decimals when
    // no precision is given.
    case 'f': body = orvo::db::WithSign(value, orvo::db::FixedDigits(value, hasPrecision ? precision : 2, false, s)); break;
    case 'n': body = orvo::db::WithSign(value, orvo::db::FixedDigits(value, hasPrecision ? precision : 2, true, s)); break;
    // 'm' is formatted like 'n' and then gets a space and the currency code, but only when the
    // settings carry one.
    case 'm':
        body = orvo::db::WithSign(value, orvo::db::FixedDigits(value, hasPrecision ? precision : 2, true, s));
        if (!s.currency.isEmpty())
            body += QLatin1Char(' ') + s.currency;
        break;
    case 'e':
        // Here the precision counts significant digits, so one fewer goes after the point: %.3e of
        // 1234.5 gives 1.23E+03 before the decimal separator is swapped in. Without a precision,
        // 14 digits follow the point.
        body = QString::number(value, 'E', hasPrecision ? qMax(0, precision - 1) : 14).replace(QLatin1Char('.'), s.decimalSeparator);
        break;
    case 'g':
        body = QString::number(value, 'g', hasPrecision ? precision : 15).replace(QLatin1Char('.'), s.decimalSeparator);
        break;
    // Hexadecimal output rounds to an integer first and uses upper-case digits: 255.4 gives FF.
    case 'x': body = QString::number(qint64(std::llround(value)), 16).toUpper(); break;
    // Only 's' reaches this branch; it prints like 'g' with 15 significant digits.
    default: body = QString::number(value, 'g', 15).replace(QLatin1Char('.'), s.decimalSeparator); break;
    }
    // Width pads with spaces, on the left or, with '-', on the right, and never truncates a longer
    // body.
    if (body.size() < width)
        body = leftAlign ? body.leftJustified(width) : body.rightJustified(width);
    QString out = format;
    out.replace(m.capturedStart(), m.capturedLength(), body);
    // '%%' becomes '%' only after the substitution, so it ends up as literal text around the
    // formatted number.
    return out.replace(QStringLiteral("%%"), QStringLiteral("%"));
}

} // namespace

QString FormatNumber(double value, const QString &format, const FormatSettings &settings)
{
    // Any '%' selects the printf-like path; otherwise the whole format is treated as a picture
    // such as #,##0.00.
    if (format.contains(QLatin1Char('%')))
        return printfNumber(value, format, settings);
    return orvo::db::FormatFloat(value, format, settings);
}

QString FormatDateTime(const QDateTime &value, const QString &format, const FormatSettings &s)
{
    return orvo::db::FormatDateTime(value, format, s);
}

bool NumberOf(const QVariant &value, double &number)
{
    switch (value.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    // Booleans count as numbers, true as 1 and false as 0.
    case QMetaType::Bool:
        number = value.toDouble();
        return true;
    case QMetaType::QString: {
        bool ok = false;
        number = value.toString().trimmed().toDouble(&ok);
        return ok;
    }
    default:
        return false;
    }
}

bool DateTimeOf(const QVariant &value, QDateTime &dateTime)
{
    switch (value.typeId()) {
    case QMetaType::QDate:
        // A date becomes midnight of that day, and the result reports whether the date itself is
        // valid.
        dateTime = QDateTime(value.toDate(), QTime(0, 0));
        return value.toDate().isValid();
    case QMetaType::QDateTime:
        dateTime = value.toDateTime().toLocalTime();
        return dateTime.isValid();
    case QMetaType::QTime:
        // A time on its own is attached to the fixed date 1899-12-30 so it can pass through the
        // date-time formatter.
        dateTime = QDateTime(QDate(1899, 12, 30), value.toTime());
        return value.toTime().isValid();
    case QMetaType::QString:
        // ISO text is tried first as a full date-time, then as a bare date at midnight; text that
        // is neither leaves an invalid result and returns false.
        dateTime = QDateTime::fromString(value.toString().trimmed(), Qt::ISODate);
        if (!dateTime.isValid())
            dateTime = QDateTime(QDate::fromString(value.toString().trimmed(), Qt::ISODate), QTime(0, 0));
        return dateTime.isValid();
    default:
        return false;
    }
}

QString DefaultText(const QVariant &value, const FormatSettings &s)
{
    // Invalid and null values always print as empty text.
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Bool:
        // Booleans print as the fixed words Ja and Nein; these do not come from the settings.
        return value.toBool() ? QStringLiteral("Ja") : QStringLiteral("Nein");
    case QMetaType::Double:
    case QMetaType::Float: {
        const double v = value.toDouble();
        if (std::isnan(v) || std::isinf(v))
            return {};
        return QString::number(v, 'g', 15).replace(QLatin1Char('.'), s.decimalSeparator);
    }
    case QMetaType::QDate:
        return FormatDateTime(QDateTime(value.toDate(), QTime(0, 0)), s.shortDateFormat, s);
    case QMetaType::QTime:
        return FormatDateTime(QDateTime(QDate(1899, 12, 30), value.toTime()), s.timeFormat, s);
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime().toLocalTime();
        QString text = FormatDateTime(dt, s.shortDateFormat, s);
        // The time is appended only when it is not exactly midnight, so a plain date stored as a
        // date-time prints as a date.
        if (dt.time() != QTime(0, 0))
            text += QLatin1Char(' ') + FormatDateTime(dt, s.timeFormat, s);
        return text;
    }
    default:
        // Integers, text and other types use QVariant's own conversion, without any separators
        // from the settings.
        return value.toString();
    }
}

QString FormatValue(const QVariant &value, const QString &format, const FormatSettings &settings)
{
    // Formats shorter than two characters, or not starting with '#', are ignored.
    if (format.size() < 2 || format[0] != QLatin1Char('#'))
        return DefaultText(value, settings);
    const QChar kind = format[1].toUpper();
    const QString pattern = format.mid(2);
    if (kind == QLatin1Char('B')) {
        const QStringList texts = pattern.split(QLatin1Char(','));
        if (!value.isValid() || value.isNull())
            return {};
        double n = 0;
        // Numeric values, numeric text included, are true when nonzero; other values use
        // QVariant::toBool. With #BNein,Ja, "0" gives Nein and 3 gives Ja.
        const bool truth = NumberOf(value, n) ? n != 0 : value.toBool();
        // A missing entry gives empty text, so #BNein prints nothing for a true value.
        return texts.value(truth ? 1 : 0);
    }
    if (kind == QLatin1Char('N')) {
        double n = 0;
        // A value with no number, such as non-numeric text, is shown in its default form instead.
        if (!NumberOf(value, n))
            return DefaultText(value, settings);
        return FormatNumber(n, pattern, settings);
    }
    if (kind == QLatin1Char('D')) {
        QDateTime dt;
        if (!DateTimeOf(value, dt))
            return DefaultText(value, settings);
        return FormatDateTime(dt, pattern, settings);
    }
    // An unknown letter after '#' also falls back to the default text.
    return DefaultText(value, settings);
}

} // namespace orvo::report
