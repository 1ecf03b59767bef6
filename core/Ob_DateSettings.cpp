/*
 * Keeps one process-wide TObDateSettings in a function-local static and lets callers replace it.
 * It starts from the firm's default formats and the system locale's names. DeriveDateSettings
 * turns the three format texts into a lower-case date picture with the month-name run marked as
 * 'n', then derives its separator and the display formats from it. ApplyDateSettings recomputes
 * everything from new texts but carries over the names already stored. CenturyWindowYear places
 * two-digit years against the stored pivot.
 */
#include "core/Ob_DateSettings.h"

namespace {

QString withoutTrailingDot(QString name)
{
    // Loops so that any number of trailing dots go, e.g. "janv." becomes "janv".
    while (name.endsWith('.'))
        name.chop(1);
    return name;
}

// A run of three or more 'm' is the month name; the whole run becomes 'n' so that
// "mmmm" does not leave a stray month number behind.
QString markMonthName(QString picture)
{
    // Only the first run of three or more 'm' is marked, e.g. "dd.mmm.yyyy" becomes "dd.nnn.yyyy"
    // and "dd.mm.yyyy" is returned unchanged.
    const int start = picture.indexOf(QLatin1String("mmm"));
    if (start < 0)
        return picture;
    for (int i = start; i < picture.size() && picture.at(i) == 'm'; ++i)
        picture[i] = 'n';
    return picture;
}

QChar firstNonLetter(const QString &picture)
{
    for (const QChar c : picture) {
        // The picture is already lower case here, so digits, spaces and punctuation all count as
        // the separator.
        if (c < 'a' || c > 'z')
            return c;
    }
    // A picture made only of letters a-z falls back to '.'.
    return '.';
}

TObDateSettings &storage()
{
    // Built on the first call of DateSettings, InitDateSettings or ApplyDateSettings, so reads
    // made before InitDateSettings already see the defaults.
    static TObDateSettings settings =
        DeriveDateSettings({}, {}, {}, DateNamesOfLocale(QLocale::system()));
    return settings;
}

} // namespace

TObDateNames DateNamesOfLocale(const QLocale &locale)
{
    TObDateNames names;
    for (int month = 1; month <= 12; ++month) {
        names.longMonths << locale.standaloneMonthName(month, QLocale::LongFormat);
        names.shortMonths << withoutTrailingDot(locale.standaloneMonthName(month, QLocale::ShortFormat));
    }
    for (int day = 1; day <= 7; ++day) {
        names.longDays << locale.standaloneDayName(day, QLocale::LongFormat);
        names.shortDays << withoutTrailingDot(locale.standaloneDayName(day, QLocale::ShortFormat));
    }
    return names;
}

TObDateSettings DeriveDateSettings(const QString &shortDateFormat, const QString &shortTimeFormat,
                                   const QString &dateTimeFormat, const TObDateNames &names)
{
    TObDateSettings s;
    const QString dateFormat =
        shortDateFormat.isEmpty() ? QString::fromLatin1(kDefaultShortDateFormat) : shortDateFormat;
    // With the default "dd.mm.yyyy" there is no run of three 'm', so the picture stays
    // "dd.mm.yyyy" and the separator is '.'.
    s.datePicture = markMonthName(dateFormat.toLower().remove('"'));
    s.dateSeparator = firstNonLetter(s.datePicture);
    s.shortDateFormat = QString(s.datePicture).replace('n', 'm');
    s.shortTimeFormat =
        shortTimeFormat.isEmpty() ? QString::fromLatin1(kDefaultShortTimeFormat) : shortTimeFormat;
    s.dateTimeFormat =
        dateTimeFormat.isEmpty() ? s.shortDateFormat + ' ' + s.shortTimeFormat : dateTimeFormat;
    s.names = names;
    return s;
}

const TObDateSettings &DateSettings()
{
    return storage();
}

void InitDateSettings()
{
    storage() = DeriveDateSettings({}, {}, {}, DateNamesOfLocale(QLocale::system()));
}

void ApplyDateSettings(const QString &shortDateFormat, const QString &shortTimeFormat,
                       const QString &dateTimeFormat)
{
    TObDateSettings &s = storage();
    // The result is a fresh struct, so centuryPivot goes back to its default of 1950 while the
    // stored names are kept.
    s = DeriveDateSettings(shortDateFormat, shortTimeFormat, dateTimeFormat, s.names);
}

int CenturyWindowYear(int twoDigitYear, int pivot)
{
    // With pivot 1950: 49 gives 1949, which is below the pivot, so 2049; 50 gives 1950, which is
    // kept.
    const int year = pivot / 100 * 100 + twoDigitYear;
    return year < pivot ? year + 100 : year;
}

int CenturyWindowYear(int twoDigitYear)
{
    return CenturyWindowYear(twoDigitYear, DateSettings().centuryPivot);
}
