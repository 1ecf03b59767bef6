// Reading dates and times from the many notations users and files write.
#include "core/Ob_DateTime.h"

#include "core/Ob_Strings.h"

#include <vector>

namespace {

// Tried in this order; y, m, d digit positions, n month-name positions, '.' a separator.
constexpr const char *kDatePatterns =
    "yyyymmdd,ddmmyyyy,ddmmyy,dd.mm.yyyy,d.nnn.yyyy,dd.nnn.yyyy,dd.mm.yy,yyyy.nnn.dd,yy.mm.dd,yyyy.mm.dd";

// Used only when no abbreviation of the locale is found; indexed by month minus one.
constexpr const char *kEnglishMonths[12] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                            "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

struct DatePattern
{
    QString picture;
    // Count of '.'-separated items, compared with the input's count before a pattern is tried.
    int items = 0;
};

const std::vector<DatePattern> &datePatterns()
{
    // Built once, on first use, in the order of kDatePatterns.
    static const std::vector<DatePattern> patterns = [] {
        std::vector<DatePattern> list;
        for (const QString &picture : Items(QString::fromLatin1(kDatePatterns), ","))
            list.push_back({picture, ItemCount(picture, ".")});
        return list;
    }();
    return patterns;
}

bool isDigit(QChar c)
{
    return c >= '0' && c <= '9';
}

bool hasLetter(const QString &text)
{
    for (const QChar c : text) {
        if (c.isLetter())
            return true;
    }
    return false;
}

// The leading characters of the full name, as many as the locale's abbreviation has:
// what the month-name positions of the patterns are matched against.
QString nameStem(const TObDateNames &names, int m)
{
    // Index m must be valid in both name lists; callers keep m below the smaller list size or the
    // long list's size.
    return names.longMonths.at(m).left(names.shortMonths.at(m).size());
}

// The first locale abbreviation found becomes its stem; when there is none, the first
// English abbreviation found does. (The stem, not the abbreviation itself, so that an
// abbreviation that is no prefix of the full name, like "Mrz", still reads.)
void normaliseMonthName(QString &text, const TObDateNames &names)
{
    // Months are checked from January on, and only the first text match is replaced.
    const int months = qMin(names.shortMonths.size(), names.longMonths.size());
    for (int m = 0; m < months; ++m) {
        const QString &abbreviation = names.shortMonths.at(m);
        const int pos = abbreviation.isEmpty() ? -1 : text.indexOf(abbreviation, 0, Qt::CaseInsensitive);
        if (pos >= 0) {
            text.replace(pos, abbreviation.size(), nameStem(names, m));
            return;
        }
    }
    for (int m = 0; m < months && m < 12; ++m) {
        const int pos = text.indexOf(QLatin1String(kEnglishMonths[m]), 0, Qt::CaseInsensitive);
        if (pos >= 0) {
            text.replace(pos, 3, nameStem(names, m));
            return;
        }
    }
}

// The month whose full name begins with the text (without regard to case), else 0.
int monthOfName(QStringView name, const TObDateNames &names)
{
    for (int m = 0; m < names.longMonths.size(); ++m) {
        if (QStringView(names.longMonths.at(m)).left(name.size()).compare(name, Qt::CaseInsensitive) == 0)
            return m + 1;
    }
    return 0;
}

// Needs text at least as long as the picture; ReadDate passes only texts of equal length. Each
// digit is added to the year, month or day by its picture letter. For example, "05.03.24" against
// "dd.mm.yy" gives day 5, month 3 and year 24, which the century window then expands.
int readAgainst(const QString &text, const QString &picture, const TObDateSettings &settings)
{
    int year = 0, month = 0, day = 0, yearDigits = 0;
    int nameStart = -1, nameLength = 0;
    for (int i = 0; i < picture.size(); ++i) {
        const QChar p = picture.at(i);
        const QChar c = text.at(i);
        if (p == 'n') {
            if (nameStart < 0)
                nameStart = i;
            ++nameLength;
            continue;
        }
        if (p == '.') {
            if (c != '.')
                return NoDate;
            continue;
        }
        if (!isDigit(c))
            return NoDate;
        const int digit = c.unicode() - '0';
        if (p == 'y') {
            year = year * 10 + digit;
            ++yearDigits;
        } else if (p == 'm') {
            month = month * 10 + digit;
        } else {
            day = day * 10 + digit;
        }
    }
    if (nameStart >= 0)
        month = monthOfName(QStringView(text).mid(nameStart, nameLength), settings.names);
    // Only a four-digit year is taken as written; the patterns use only two or four year digits.
    if (yearDigits <= 2)
        year = CenturyWindowYear(year, settings.centuryPivot);
    return DayNumber(year, month, day);
}

// Time patterns: h, m, s digit positions, z milliseconds; ':' and '.' must match.
QString timePattern(const QString &text)
{
    // Without ':' the length alone chooses the pattern: "930" and "0930" both read as 9:30, and
    // "93015" reads as 9:30:15.
    if (!text.contains(':')) {
        switch (text.size()) {
        case 3: return QStringLiteral("hmm");
        case 4: return QStringLiteral("hhmm");
        case 5: return QStringLiteral("hmmss");
        case 6: return QStringLiteral("hhmmss");
        default: return {};
        }
    }
    switch (text.size()) {
    case 4: return QStringLiteral("h:mm");
    case 5: return QStringLiteral("hh:mm");
    case 7: return QStringLiteral("h:mm:ss");
    case 8: return QStringLiteral("hh:mm:ss");
    // Only the 12-character form carries milliseconds, as in "12:34:56.789".
    case 12: return QStringLiteral("hh:mm:ss.zzz");
    default: return {};
    }
}

bool readTime(const QString &input, int &seconds, int &msec)
{
    const QString text = input.trimmed();
    const QString picture = timePattern(text);
    if (picture.isEmpty())
        return false;
    int hour = 0, minute = 0, second = 0, milli = 0;
    for (int i = 0; i < picture.size(); ++i) {
        const QChar p = picture.at(i);
        const QChar c = text.at(i);
        if (p == ':' || p == '.') {
            if (c != p)
                return false;
            continue;
        }
        if (!isDigit(c))
            return false;
        // 'z' is the only other picture letter, so it falls through to milli.
        int &field = p == 'h' ? hour : p == 'm' ? minute : p == 's' ? second : milli;
        field = field * 10 + (c.unicode() - '0');
    }
    // Milliseconds need no check, since three digits stay at or below 999.
    if (hour > 23 || minute > 59 || second > 59)
        return false;
    seconds = hour * 3600 + minute * 60 + second;
    msec = milli;
    return true;
}

} // namespace

int ReadDate(const QString &text)
{
    return ReadDate(text, DateSettings());
}

int ReadDate(const QString &input, const TObDateSettings &settings)
{
    // Each of "-/ \_^;" becomes '.', so "05-03-2024" reads like "05.03.2024" against "dd.mm.yyyy".
    QString text = TranslateChars(input.trimmed(), QStringLiteral("-/ \\_^;"), QStringLiteral("......."));
    // With English month names, "5 Mar 2024" becomes "5.Mar.2024", which has 10 characters and 3
    // items and matches "d.nnn.yyyy".
    if (hasLetter(text))
        normaliseMonthName(text, settings.names);
    const int items = ItemCount(text, QStringLiteral("."));
    for (const DatePattern &pattern : datePatterns()) {
        // Only patterns of equal length and item count are tried, and the first valid day number
        // wins: "20240305" matches "yyyymmdd" first and gives 5 March 2024.
        if (pattern.picture.size() != text.size() || pattern.items != items)
            continue;
        const int dayNumber = readAgainst(text, pattern.picture, settings);
        if (dayNumber != NoDate)
            return dayNumber;
    }
    return NoDate;
}

int ReadTime(const QString &text, int defaultValue)
{
    int seconds = 0, msec = 0;
    // Unreadable text gives defaultValue; the milliseconds are dropped.
    return readTime(text, seconds, msec) ? seconds : defaultValue;
}

double ReadTimeFraction(const QString &text)
{
    int seconds = 0, msec = 0;
    if (!readTime(text, seconds, msec))
        return 0;
    // A fraction of one day: "12:00" gives 0.5, and "06:00:00.000" gives 0.25.
    return seconds / 86400.0 + msec / 86400000.0;
}

TObDateTime ReadDateTime(const QString &text)
{
    const QString blank = QStringLiteral(" ");
    // The date is the first blank-separated item. The time is added only when there are exactly
    // two items, so "05.03.2024 12:00" gains 0.5, while a third item drops the time.
    const int dayNumber = ReadDate(ItemAt(1, text, blank));
    if (dayNumber == NoDate)
        return NoDate;
    TObDateTime value = DayNumberToDateTime(dayNumber);
    if (ItemCount(text, blank) == 2)
        value += ReadTimeFraction(ItemAt(2, text, blank));
    return value;
}
