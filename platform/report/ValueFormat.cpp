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
    s.decimalSeparator = system.decimalPoint().at(0);
    s.thousandSeparator = system.groupSeparator().isEmpty() ? QChar() : system.groupSeparator().at(0);
    s.currency = system.currencySymbol(QLocale::CurrencyIsoCode);
    for (int m = 1; m <= 12; ++m) {
        s.shortMonthNames << system.monthName(m, QLocale::ShortFormat);
        s.longMonthNames << system.monthName(m, QLocale::LongFormat);
    }
    for (int d = 1; d <= 7; ++d) {
        s.shortDayNames << system.dayName(d, QLocale::ShortFormat);
        s.longDayNames << system.dayName(d, QLocale::LongFormat);
    }
    return s;
}

namespace {

// Digits with '.' as decimal point, rounded half away from zero.
QString fixed(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    const double rounded = std::round(std::abs(value) * scale + 1e-7) / scale;
    return QString::number(rounded, 'f', decimals);
}

QString grouped(const QString &digits, QChar separator)
{
    if (separator.isNull())
        return digits;
    QString out;
    const int n = int(digits.size());
    for (int i = 0; i < n; ++i) {
        if (i > 0 && (n - i) % 3 == 0)
            out += separator;
        out += digits[i];
    }
    return out;
}

// Absolute value with the settings' separators.
QString localised(double value, int decimals, bool group, const FormatSettings &s)
{
    const QString text = fixed(value, decimals);
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    QString intPart = dot < 0 ? text : text.left(dot);
    if (group)
        intPart = grouped(intPart, s.thousandSeparator);
    return dot < 0 ? intPart : intPart + s.decimalSeparator + text.mid(dot + 1);
}

bool hasNonZeroDigit(const QString &text)
{
    for (QChar c : text)
        if (c >= QLatin1Char('1') && c <= QLatin1Char('9'))
            return true;
    return false;
}

// A minus only where the rounded value is not zero.
QString withSign(double value, const QString &digits)
{
    return value < 0 && hasNonZeroDigit(digits) ? QLatin1Char('-') + digits : digits;
}

QString printfNumber(double value, const QString &format, const FormatSettings &s)
{
    static const QRegularExpression conversion(QStringLiteral("%(-)?(\\d+)?(?:\\.(\\d+))?([dfnmegsxDFNMEGSX])"));
    const QRegularExpressionMatch m = conversion.match(format);
    if (!m.hasMatch())
        return format;
    const bool leftAlign = m.capturedLength(1) > 0;
    const int width = m.captured(2).toInt();
    const bool hasPrecision = m.capturedLength(3) > 0;
    const int precision = m.captured(3).toInt();
    QString body;
    switch (m.captured(4).at(0).toLower().toLatin1()) {
    case 'd': {
        QString digits = QString::number(qint64(std::llround(std::abs(value))));
        if (hasPrecision)
            digits = digits.rightJustified(precision, QLatin1Char('0'));
        body = withSign(value, digits);
        break;
    }
    case 'f': body = withSign(value, localised(value, hasPrecision ? precision : 2, false, s)); break;
    case 'n': body = withSign(value, localised(value, hasPrecision ? precision : 2, true, s)); break;
    case 'm':
        body = withSign(value, localised(value, hasPrecision ? precision : 2, true, s));
        if (!s.currency.isEmpty())
            body += QLatin1Char(' ') + s.currency;
        break;
    case 'e':
        body = QString::number(value, 'E', hasPrecision ? qMax(0, precision - 1) : 14).replace(QLatin1Char('.'), s.decimalSeparator);
        break;
    case 'g':
        body = QString::number(value, 'g', hasPrecision ? precision : 15).replace(QLatin1Char('.'), s.decimalSeparator);
        break;
    case 'x': body = QString::number(qint64(std::llround(value)), 16).toUpper(); break;
    default: body = QString::number(value, 'g', 15).replace(QLatin1Char('.'), s.decimalSeparator); break;
    }
    if (body.size() < width)
        body = leftAlign ? body.leftJustified(width) : body.rightJustified(width);
    QString out = format;
    out.replace(m.capturedStart(), m.capturedLength(), body);
    return out.replace(QStringLiteral("%%"), QStringLiteral("%"));
}

// One section of a picture such as "#,##0.00 CHF".
QString pictureSection(double absValue, const QString &section, const FormatSettings &s)
{
    qsizetype first = -1, last = -1;
    for (qsizetype i = 0; i < section.size(); ++i)
        if (QStringLiteral("0#.,").contains(section[i])) {
            if (first < 0)
                first = i;
            last = i;
        }
    auto literal = [](QString t) { return t.remove(QLatin1Char('"')).remove(QLatin1Char('\'')); };
    if (first < 0)
        return literal(section);
    const QString core = section.mid(first, last - first + 1);
    const qsizetype dot = core.indexOf(QLatin1Char('.'));
    const QString intPattern = dot < 0 ? core : core.left(dot);
    const QString fracPattern = dot < 0 ? QString() : core.mid(dot + 1);
    const int maxFrac = int(fracPattern.count(QLatin1Char('0')) + fracPattern.count(QLatin1Char('#')));
    const int minFrac = int(fracPattern.count(QLatin1Char('0')));
    const int minInt = int(intPattern.count(QLatin1Char('0')));

    QString text = fixed(absValue, maxFrac);
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    QString intPart = point < 0 ? text : text.left(point);
    QString fracPart = point < 0 ? QString() : text.mid(point + 1);
    while (fracPart.size() > minFrac && fracPart.endsWith(QLatin1Char('0')))
        fracPart.chop(1);
    if (intPart == QLatin1String("0") && minInt == 0)
        intPart.clear();
    else
        intPart = intPart.rightJustified(minInt, QLatin1Char('0'));
    if (intPattern.contains(QLatin1Char(',')))
        intPart = grouped(intPart, s.thousandSeparator);
    QString number = fracPart.isEmpty() ? intPart : intPart + s.decimalSeparator + fracPart;
    return literal(section.left(first)) + number + literal(section.mid(last + 1));
}

QString pictureNumber(double value, const QString &format, const FormatSettings &s)
{
    const QStringList sections = format.split(QLatin1Char(';'));
    if (value == 0 && sections.size() > 2)
        return pictureSection(0, sections[2], s);
    if (value < 0 && sections.size() > 1)
        return pictureSection(-value, sections[1], s);
    const QString text = pictureSection(std::abs(value), sections[0], s);
    return withSign(value, text);
}

QString pad2(int v)
{
    return QString::number(v).rightJustified(2, QLatin1Char('0'));
}

QString nameAt(const QStringList &names, int index, const QString &fallback)
{
    return index >= 0 && index < names.size() ? names[index] : fallback;
}

} // namespace

QString FormatNumber(double value, const QString &format, const FormatSettings &settings)
{
    if (format.contains(QLatin1Char('%')))
        return printfNumber(value, format, settings);
    return pictureNumber(value, format, settings);
}

QString FormatDateTime(const QDateTime &value, const QString &format, const FormatSettings &s)
{
    const QDate d = value.date();
    const QTime t = value.time();
    QString out;
    bool afterHour = false;
    const QString lower = format.toLower();
    qsizetype i = 0;
    auto run = [&](QChar c) {
        qsizetype n = 0;
        while (i + n < lower.size() && lower[i + n] == c)
            ++n;
        return n;
    };
    while (i < format.size()) {
        const QChar c = lower[i];
        if (c == QLatin1Char('"') || c == QLatin1Char('\'')) {
            const qsizetype end = format.indexOf(format[i], i + 1);
            const qsizetype stop = end < 0 ? format.size() : end;
            out += format.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        qsizetype n = run(c);
        switch (c.toLatin1()) {
        case 'y': out += n <= 2 ? pad2(d.year() % 100) : QString::number(d.year()); break;
        case 'd':
            if (n == 1) out += QString::number(d.day());
            else if (n == 2) out += pad2(d.day());
            else if (n == 3) out += nameAt(s.shortDayNames, d.dayOfWeek() - 1, QLocale::c().dayName(d.dayOfWeek(), QLocale::ShortFormat));
            else { out += nameAt(s.longDayNames, d.dayOfWeek() - 1, QLocale::c().dayName(d.dayOfWeek())); n = qMin<qsizetype>(n, 4); }
            afterHour = false;
            break;
        case 'm':
            if (afterHour && n <= 2) {
                out += n == 1 ? QString::number(t.minute()) : pad2(t.minute());
            } else if (n == 1) out += QString::number(d.month());
            else if (n == 2) out += pad2(d.month());
            else if (n == 3) out += nameAt(s.shortMonthNames, d.month() - 1, QLocale::c().monthName(d.month(), QLocale::ShortFormat));
            else { out += nameAt(s.longMonthNames, d.month() - 1, QLocale::c().monthName(d.month())); n = qMin<qsizetype>(n, 4); }
            afterHour = false;
            break;
        case 'h': out += n == 1 ? QString::number(t.hour()) : pad2(t.hour()); afterHour = true; n = qMin<qsizetype>(n, 2); break;
        case 'n': out += n == 1 ? QString::number(t.minute()) : pad2(t.minute()); afterHour = false; n = qMin<qsizetype>(n, 2); break;
        case 's': out += n == 1 ? QString::number(t.second()) : pad2(t.second()); n = qMin<qsizetype>(n, 2); break;
        case 'z': out += n >= 3 ? QString::number(t.msec()).rightJustified(3, QLatin1Char('0')) : QString::number(t.msec()); break;
        default: out += format[i]; n = 1; break;
        }
        i += n;
    }
    return out;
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
        dateTime = QDateTime(value.toDate(), QTime(0, 0));
        return value.toDate().isValid();
    case QMetaType::QDateTime:
        dateTime = value.toDateTime().toLocalTime();
        return dateTime.isValid();
    case QMetaType::QTime:
        dateTime = QDateTime(QDate(1899, 12, 30), value.toTime());
        return value.toTime().isValid();
    case QMetaType::QString:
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
    if (!value.isValid() || value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Bool:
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
        if (dt.time() != QTime(0, 0))
            text += QLatin1Char(' ') + FormatDateTime(dt, s.timeFormat, s);
        return text;
    }
    default:
        return value.toString();
    }
}

QString FormatValue(const QVariant &value, const QString &format, const FormatSettings &settings)
{
    if (format.size() < 2 || format[0] != QLatin1Char('#'))
        return DefaultText(value, settings);
    const QChar kind = format[1].toUpper();
    const QString pattern = format.mid(2);
    if (kind == QLatin1Char('B')) {
        const QStringList texts = pattern.split(QLatin1Char(','));
        if (!value.isValid() || value.isNull())
            return {};
        double n = 0;
        const bool truth = NumberOf(value, n) ? n != 0 : value.toBool();
        return texts.value(truth ? 1 : 0);
    }
    if (kind == QLatin1Char('N')) {
        double n = 0;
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
    return DefaultText(value, settings);
}

} // namespace orvo::report
