/*
 * Writes numbers and date/times as text following picture strings, with separators and month and
 * day names from a FormatSymbols set. FormatFloat chooses a picture section by sign and zero;
 * pictureSection reads the digit placeholders, rounds through fixed, trims the optional decimals,
 * pads the integer part and groups it. FormatDateTime walks the format as runs of the same letter.
 * The program-wide symbols are held in a mutex-guarded optional that is filled from the system
 * locale on the first program() call unless setProgram came first. References returned by
 * program() point into that optional, so a later setProgram changes what they see.
 */
#include "platform/dataset/DisplayFormat.h"

#include <QMutex>
#include <cmath>
#include <optional>

namespace orvo::db {

namespace {

QMutex gProgramMutex;
std::optional<FormatSymbols> gProgram;

// Digits with '.' as decimal point, rounded half away from zero.
QString fixed(double value, int decimals)
{
    const double scale = std::pow(10.0, decimals);
    // The 1e-7 nudge rounds values stored just below a half upward: 2.675 times 100 is 267.4999…,
    // and with the nudge it rounds to 268, giving "2.68". The sign is dropped here, and callers
    // add it back.
    const double rounded = std::round(std::abs(value) * scale + 1e-7) / scale;
    // The 'f' format always uses '.', which the callers later swap for the symbols' decimal
    // separator.
    return QString::number(rounded, 'f', decimals);
}

QString grouped(const QString &digits, QChar separator)
{
    if (separator.isNull())
        return digits;
    QString out;
    const int n = int(digits.size());
    for (int i = 0; i < n; ++i) {
        // A separator goes before each position whose remaining digit count is a multiple of
        // three: "1234567" gives "1,234,567". The input must be digits only, with no sign.
        if (i > 0 && (n - i) % 3 == 0)
            out += separator;
        out += digits[i];
    }
    return out;
}

bool hasNonZeroDigit(const QString &text)
{
    for (QChar c : text)
        if (c >= QLatin1Char('1') && c <= QLatin1Char('9'))
            return true;
    return false;
}

// One section of a picture such as "#,##0.00 CHF".
QString pictureSection(double absValue, const QString &section, const FormatSymbols &s)
{
    // first and last span the placeholder characters; everything before and after that span is
    // literal text, with its quote characters removed but its contents kept.
    qsizetype first = -1, last = -1;
    for (qsizetype i = 0; i < section.size(); ++i)
        if (QStringLiteral("0#.,").contains(section[i])) {
            if (first < 0)
                first = i;
            last = i;
        }
    auto literal = [](QString t) { return t.remove(QLatin1Char('"')).remove(QLatin1Char('\'')); };
    // A section with no placeholders prints only its literal text, and the value itself is not
    // written.
    if (first < 0)
        return literal(section);
    const QString core = section.mid(first, last - first + 1);
    const qsizetype dot = core.indexOf(QLatin1Char('.'));
    const QString intPattern = dot < 0 ? core : core.left(dot);
    const QString fracPattern = dot < 0 ? QString() : core.mid(dot + 1);
    // For "#,##0.00": integer pattern "#,##0", fraction "00", so maxFrac 2, minFrac 2, minInt 1.
    // For "0.0#" and 1.5: fixed gives "1.50", the trailing zero beyond minFrac is chopped, and the
    // result is "1.5".
    const int maxFrac = int(fracPattern.count(QLatin1Char('0')) + fracPattern.count(QLatin1Char('#')));
    const int minFrac = int(fracPattern.count(QLatin1Char('0')));
    const int minInt = int(intPattern.count(QLatin1Char('0')));

    QString text = fixed(absValue, maxFrac);
    const qsizetype point = text.indexOf(QLatin1Char('.'));
    QString intPart = point < 0 ? text : text.left(point);
    QString fracPart = point < 0 ? QString() : text.mid(point + 1);
    while (fracPart.size() > minFrac && fracPart.endsWith(QLatin1Char('0')))
        fracPart.chop(1);
    // Without a '0' in the integer pattern a zero integer part disappears: "#.00" with 0.5 gives
    // ".50". rightJustified only pads and never shortens.
    if (intPart == QLatin1String("0") && minInt == 0)
        intPart.clear();
    else
        intPart = intPart.rightJustified(minInt, QLatin1Char('0'));
    // A ',' anywhere in the integer pattern turns grouping on; its position is not used.
    if (intPattern.contains(QLatin1Char(',')))
        intPart = grouped(intPart, s.thousandSeparator);
    QString number = fracPart.isEmpty() ? intPart : intPart + s.decimalSeparator + fracPart;
    return literal(section.left(first)) + number + literal(section.mid(last + 1));
}

QString pad2(int v)
{
    return QString::number(v).rightJustified(2, QLatin1Char('0'));
}

QString nameAt(const QStringList &names, int index, const QString &fallback)
{
    // The fallback covers symbol sets whose name lists are shorter than 12 or 7 entries.
    return index >= 0 && index < names.size() ? names[index] : fallback;
}

} // namespace

FormatSymbols FormatSymbols::fromLocale(const QLocale &locale)
{
    FormatSymbols s;
    s.decimalSeparator = locale.decimalPoint().at(0);
    // A locale without a group separator gets a null QChar, which makes grouped leave the digits
    // unchanged.
    s.thousandSeparator = locale.groupSeparator().isEmpty() ? QChar() : locale.groupSeparator().at(0);
    for (int m = 1; m <= 12; ++m) {
        s.shortMonthNames << locale.monthName(m, QLocale::ShortFormat);
        s.longMonthNames << locale.monthName(m, QLocale::LongFormat);
    }
    for (int d = 1; d <= 7; ++d) {
        // Qt numbers days 1 to 7 from Monday, so index 0 of the day lists is Monday, matching
        // dayOfWeek() - 1 below.
        s.shortDayNames << locale.dayName(d, QLocale::ShortFormat);
        s.longDayNames << locale.dayName(d, QLocale::LongFormat);
    }
    return s;
}

const FormatSymbols &FormatSymbols::program()
{
    QMutexLocker lock(&gProgramMutex);
    if (!gProgram)
        gProgram = fromLocale(QLocale::system());
    return *gProgram;
}

void FormatSymbols::setProgram(const FormatSymbols &symbols)
{
    QMutexLocker lock(&gProgramMutex);
    gProgram = symbols;
}

QString FixedDigits(double value, int decimals, bool group, const FormatSymbols &s)
{
    // fixed drops the sign, so this gives the magnitude only; WithSign adds the minus.
    const QString text = fixed(value, decimals);
    const qsizetype dot = text.indexOf(QLatin1Char('.'));
    QString intPart = dot < 0 ? text : text.left(dot);
    if (group)
        intPart = grouped(intPart, s.thousandSeparator);
    return dot < 0 ? intPart : intPart + s.decimalSeparator + text.mid(dot + 1);
}

QString WithSign(double value, const QString &digits)
{
    // -0.004 with two decimals gives "0.00" and no minus. Every character is checked, so digits
    // 1-9 in literal picture text also bring the minus.
    return value < 0 && hasNonZeroDigit(digits) ? QLatin1Char('-') + digits : digits;
}

QString FormatFloat(double value, const QString &picture, const FormatSymbols &symbols)
{
    // NaN and infinity give empty text under any picture.
    if (std::isnan(value) || std::isinf(value))
        return QString();
    const QStringList sections = picture.split(QLatin1Char(';'));
    // The zero section is used only when there are three or more sections; with two, zero takes
    // the first. Sections past the third are ignored.
    if (value == 0 && sections.size() > 2)
        return pictureSection(0, sections[2], symbols);
    // The negative section gets the magnitude and no automatic minus, so it must carry its own
    // sign text; only the single-section path goes through WithSign.
    if (value < 0 && sections.size() > 1)
        return pictureSection(-value, sections[1], symbols);
    return WithSign(value, pictureSection(std::abs(value), sections[0], symbols));
}

QString PlainFloatText(double value, const FormatSymbols &symbols)
{
    if (std::isnan(value) || std::isinf(value))
        return QString();
    // Only '.' is replaced and there is no grouping; very large or small values come out in
    // exponent form such as "1e+20".
    return QString::number(value, 'g', 15).replace(QLatin1Char('.'), symbols.decimalSeparator);
}

QString FormatDateTime(const QDateTime &value, const QString &format, const FormatSymbols &s)
{
    const QDate d = value.date();
    const QTime t = value.time();
    QString out;
    bool afterHour = false;
    // Letters are matched on a lower-cased copy, so "YYYY" works like "yyyy"; quoted text and
    // unknown characters are copied from the original and keep their case.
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
            // The same quote character closes the text; without a closing quote the rest of the
            // format is copied.
            const qsizetype end = format.indexOf(format[i], i + 1);
            const qsizetype stop = end < 0 ? format.size() : end;
            out += format.mid(i + 1, stop - i - 1);
            i = stop + 1;
            continue;
        }
        qsizetype n = run(c);
        switch (c.toLatin1()) {
        // One or two y give a two-digit year and three or more give the full year; the run is not
        // clamped, so "yyyyyy" is one year.
        case 'y': out += n <= 2 ? pad2(d.year() % 100) : QString::number(d.year()); break;
        case 'd':
            if (n == 1) out += QString::number(d.day());
            else if (n == 2) out += pad2(d.day());
            else if (n == 3) out += nameAt(s.shortDayNames, d.dayOfWeek() - 1, QLocale::c().dayName(d.dayOfWeek(), QLocale::ShortFormat));
            else { out += nameAt(s.longDayNames, d.dayOfWeek() - 1, QLocale::c().dayName(d.dayOfWeek())); n = qMin<qsizetype>(n, 4); }
            afterHour = false;
            break;
        case 'm':
            // afterHour survives separators, seconds and years until a d, m or n run, so "hh:mm"
            // prints minutes. Three or more m always mean a month name.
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
        // One or two z give unpadded milliseconds; three or more pad them to three digits.
        case 'z': out += n >= 3 ? QString::number(t.msec()).rightJustified(3, QLatin1Char('0')) : QString::number(t.msec()); break;
        // n is set to 1 so that each other character is copied on its own.
        default: out += format[i]; n = 1; break;
        }
        i += n;
    }
    return out;
}

} // namespace orvo::db
