#pragma once
// The process-wide date settings: formats, date picture, separator, century window and
// the locale's month and day names. Set at start and replaced once from the main
// configuration; read from any thread afterwards.
//
// Digits and separators never follow the process locale; only the names do.

#include <QChar>
#include <QLocale>
#include <QString>
#include <QStringList>

struct TObDateNames
{
    QStringList longMonths;  // January first
    QStringList shortMonths; // the locale's abbreviations, without a trailing '.'
    QStringList longDays;    // Monday first
    QStringList shortDays;   // without a trailing '.'
};

TObDateNames DateNamesOfLocale(const QLocale &locale);

// Format texts follow the platform's date-time format syntax (d, m, y, h, n, s, z, am/pm);
// pictures the positional syntax of DateToText (y, m, d, n for a month name, w for a weekday).
struct TObDateSettings
{
    QString shortDateFormat; // for showing dates; the date picture with 'n' turned back into 'm'
    QString datePicture;     // lower case, no double quotes, the month name run as 'n'
    QChar dateSeparator;     // first character of the picture that is no letter a-z
    QString shortTimeFormat;
    QString dateTimeFormat;
    int centuryPivot = 1950; // two-digit years below 50 are 20xx
    TObDateNames names;
};

// The firm's defaults, used for empty settings (never the process locale's formats).
inline constexpr const char *kDefaultShortDateFormat = "dd.mm.yyyy";
inline constexpr const char *kDefaultShortTimeFormat = "hh:mm:ss";

// Derives all settings from the three [DEFAULT] texts; an empty text takes the default.
TObDateSettings DeriveDateSettings(const QString &shortDateFormat, const QString &shortTimeFormat,
                                   const QString &dateTimeFormat, const TObDateNames &names);

const TObDateSettings &DateSettings();
// Start: defaults with the names of the system locale. Call on the user-interface thread.
void InitDateSettings();
// [DEFAULT] ShortDateFormat, ShortTimeFormat, DateTimeFormat; empty keeps the default.
// Call once on the user-interface thread while the program starts.
void ApplyDateSettings(const QString &shortDateFormat, const QString &shortTimeFormat,
                       const QString &dateTimeFormat);

// A two-digit year placed in the century window.
int CenturyWindowYear(int twoDigitYear);
int CenturyWindowYear(int twoDigitYear, int pivot);
