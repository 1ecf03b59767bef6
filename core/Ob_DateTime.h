#pragma once
// Dates and times of the program.
//
// Date-time value (TObDateTime): days since 30 December 1899 as a double; the fraction is
// the time of day in local time (0.5 = noon). Values count on continuously, so adding days
// gives the later date (due date = invoice date + days). -1 means "no date" wherever a
// date is read.
//
// Day number: days since 1 January 1600 (day 0), valid up to 31 December 3999; -1 means
// "no date". Leap years follow the Gregorian rule, and years divisible by 4000 are none.

#include "core/Ob_DateSettings.h"

#include <QDate>
#include <QDateTime>
#include <QString>

using TObDateTime = double;

inline constexpr int NoDate = -1;
inline constexpr int kFirstYear = 1600;
inline constexpr int kLastYear = 3999;

// ---- calendar ----
bool IsLeapYear(int year);
int DaysInMonth(int year, int month);
// A date between the years 1600 and 3999.
bool IsValidDate(int year, int month, int day);
// NoDate when the date is not valid.
int DayNumber(int year, int month, int day);
bool DayNumberToDate(int dayNumber, int &year, int &month, int &day);
// 1 = Monday .. 7 = Sunday.
int DayOfWeek(int dayNumber);
int TodayDayNumber();

// ---- date-time values ----
TObDateTime DayNumberToDateTime(int dayNumber);
// The day of a date-time value; NoDate outside the valid years.
int DateTimeToDayNumber(TObDateTime value);
// Splits a value into its day number and the milliseconds of its day (rounded).
bool SplitDateTime(TObDateTime value, int &dayNumber, int &msecOfDay);
TObDateTime NowDateTime();

// QDate/QDateTime (local time) conversions; NoDate and invalid values map to each other.
TObDateTime DateTimeFromQDate(const QDate &date);
TObDateTime DateTimeFromQDateTime(const QDateTime &dateTime);
QDate DateTimeToQDate(TObDateTime value);
QDateTime DateTimeToQDateTime(TObDateTime value);
int DayNumberFromQDate(const QDate &date);
QDate DayNumberToQDate(int dayNumber);

// ---- reading ----
// The text read against the fixed pattern list; NoDate when it is no date.
int ReadDate(const QString &text);
int ReadDate(const QString &text, const TObDateSettings &settings);
// Seconds since midnight, or the default.
int ReadTime(const QString &text, int defaultValue);
// Fraction of a day; 0 when the text is no time.
double ReadTimeFraction(const QString &text);
// Date word plus an optional time word; exactly NoDate when the date part is no date.
TObDateTime ReadDateTime(const QString &text);

// ---- writing ----
// Picture letters: y year (up to two: two digits), d/D day and m/M month (lower case pads
// with '0', upper case with ' '), n/N month name and w/W weekday name cut to the run's
// width (upper case: in capitals), '/' the date separator; everything else is copied.
// An empty picture means the date picture; an invalid day number gives the fallback.
QString DateToText(int dayNumber, const QString &picture = {}, const QString &fallback = {});
// Picture letters h, m, s (upper case pads with ' '), t/T am/pm (12-hour clock).
QString TimeToText(int seconds, const QString &picture = QStringLiteral("hh:mm:ss"));
// The date n days from today in the date picture.
QString DateInDaysText(int days);
// A value in the date-time format of the settings; empty for NoDate.
QString DateTimeText(TObDateTime value);

// ---- clock and files ----
// Monotonic milliseconds masked to 31 bits.
qint32 MilliTicks();
// Milliseconds from start to end, correct across the 31-bit wrap.
qint32 MilliTicksBetween(qint32 start, qint32 end);
// The file's modification time in the date-time format; empty when it does not exist.
QString FileDateText(const QString &fileName);
