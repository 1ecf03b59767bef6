/*
 * Implements day numbers counted from 1 January 1600 and their conversions to double date-time
 * values, which are shifted by kDateTimeOffset, and to Qt's QDate and QDateTime. daysBeforeYear
 * and daysBeforeMonth build a day number, and DayNumberToDate reverses it. SplitDateTime is the
 * shared path from a date-time value back to a day number and milliseconds. Text output is
 * delegated to DateToText and FormatDateTimeText using the settings' formats. The tick helpers cut
 * a monotonic clock down to 31 bits.
 */
#include "core/Ob_DateTime.h"

#include "core/Ob_DateFormat.h"

#include <QFileInfo>
#include <chrono>
#include <cmath>

namespace {

constexpr qint64 kMsecPerDay = 86400000;

constexpr bool isLeap(int year)
{
    // 2000 is a leap year, 1900 is not, and any year divisible by 4000 is not.
    return (year % 4 == 0 && year % 100 != 0) || (year % 400 == 0 && year % 4000 != 0);
}

// Leap years from year 1 through year.
constexpr int leapYearsThrough(int year)
{
    // For 1899: 474 - 18 + 4 - 0 = 460.
    return year / 4 - year / 100 + year / 400 - year / 4000;
}

constexpr int daysBeforeYear(int year)
{
    // Subtracting the leap years before 1600 makes 1 January 1600 day 0; daysBeforeYear(1601) =
    // 365 + 388 - 387 = 366, because 1600 is a leap year.
    return 365 * (year - kFirstYear) + leapYearsThrough(year - 1) - leapYearsThrough(kFirstYear - 1);
}

// Indexed by month 1..12; each entry counts the days before that month in a common year.
constexpr int kDaysBeforeMonth[13] = {0, 0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};

constexpr int daysBeforeMonth(int year, int month)
{
    // The leap day counts only for months after February.
    return kDaysBeforeMonth[month] + (month > 2 && isLeap(year) ? 1 : 0);
}

// Day number of 30 December 1899, the day 0 of date-time values.
constexpr int kDateTimeOffset = daysBeforeYear(1899) + daysBeforeMonth(1899, 12) + 29;
// Pins 30 December 1899 to day 109571, which anchors every date-time value.
static_assert(kDateTimeOffset == 109571);

constexpr int kLastDayNumber = daysBeforeYear(kLastYear + 1) - 1;

} // namespace

// ---- calendar ----

bool IsLeapYear(int year)
{
    return isLeap(year);
}

int DaysInMonth(int year, int month)
{
    static constexpr int days[13] = {0, 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12)
        return 0;
    return month == 2 && isLeap(year) ? 29 : days[month];
}

bool IsValidDate(int year, int month, int day)
{
    return year >= kFirstYear && year <= kLastYear && day >= 1 && day <= DaysInMonth(year, month);
}

int DayNumber(int year, int month, int day)
{
    if (!IsValidDate(year, month, day))
        return NoDate;
    return daysBeforeYear(year) + daysBeforeMonth(year, month) + day - 1;
}

bool DayNumberToDate(int dayNumber, int &year, int &month, int &day)
{
    if (dayNumber < 0 || dayNumber > kLastDayNumber)
        return false;
    // No year is longer than 366 days, so this estimate is never past the true year and the loop
    // only moves forward.
    year = kFirstYear + dayNumber / 366; // never too late; a few steps forward at most
    while (daysBeforeYear(year + 1) <= dayNumber)
        ++year;
    const int dayOfYear = dayNumber - daysBeforeYear(year);
    month = 12;
    // Steps down from December to the first month that starts on or before dayOfYear.
    while (daysBeforeMonth(year, month) > dayOfYear)
        --month;
    day = dayOfYear - daysBeforeMonth(year, month) + 1;
    return true;
}

int DayOfWeek(int dayNumber)
{
    // 1 January 1600 was a Saturday.
    return (dayNumber + 5) % 7 + 1;
}

int TodayDayNumber()
{
    return DayNumberFromQDate(QDate::currentDate());
}

// ---- date-time values ----

TObDateTime DayNumberToDateTime(int dayNumber)
{
    // Any negative day number gives NoDate. Day 109572 gives 1.0, which is 31 December 1899.
    return dayNumber < 0 ? NoDate : dayNumber - kDateTimeOffset;
}

int DateTimeToDayNumber(TObDateTime value)
{
    int dayNumber = NoDate;
    int msec = 0;
    return SplitDateTime(value, dayNumber, msec) ? dayNumber : NoDate;
}

bool SplitDateTime(TObDateTime value, int &dayNumber, int &msecOfDay)
{
    // Only exactly -1.0 means no date; other negative values split into days before 30 December
    // 1899.
    if (value == NoDate || !std::isfinite(value))
        return false;
    // Rounding to whole milliseconds first lets a fraction just short of midnight roll into the
    // next day with 0 ms. floor keeps negative values right: -0.25 gives day -1 plus 64800000 ms,
    // which is 18:00.
    const double total = std::round(value * kMsecPerDay);
    const double days = std::floor(total / kMsecPerDay);
    // The range is checked in double before the int conversion.
    if (days + kDateTimeOffset < 0 || days + kDateTimeOffset > kLastDayNumber)
        return false;
    dayNumber = int(days) + kDateTimeOffset;
    msecOfDay = int(total - days * kMsecPerDay);
    return true;
}

TObDateTime NowDateTime()
{
    return DateTimeFromQDateTime(QDateTime::currentDateTime());
}

TObDateTime DateTimeFromQDate(const QDate &date)
{
    return DayNumberToDateTime(DayNumberFromQDate(date));
}

TObDateTime DateTimeFromQDateTime(const QDateTime &dateTime)
{
    if (!dateTime.isValid())
        return NoDate;
    // The fraction stands for local time of day, so UTC or offset values are converted first.
    const QDateTime local = dateTime.toLocalTime();
    const int dayNumber = DayNumberFromQDate(local.date());
    if (dayNumber < 0)
        return NoDate;
    return DayNumberToDateTime(dayNumber) + double(local.time().msecsSinceStartOfDay()) / kMsecPerDay;
}

QDate DateTimeToQDate(TObDateTime value)
{
    return DayNumberToQDate(DateTimeToDayNumber(value));
}

QDateTime DateTimeToQDateTime(TObDateTime value)
{
    int dayNumber = NoDate;
    int msec = 0;
    if (!SplitDateTime(value, dayNumber, msec))
        return {};
    return QDateTime(DayNumberToQDate(dayNumber), QTime::fromMSecsSinceStartOfDay(msec));
}

int DayNumberFromQDate(const QDate &date)
{
    return date.isValid() ? DayNumber(date.year(), date.month(), date.day()) : NoDate;
}

QDate DayNumberToQDate(int dayNumber)
{
    int year = 0, month = 0, day = 0;
    // A day number outside 0..last day gives a null QDate.
    return DayNumberToDate(dayNumber, year, month, day) ? QDate(year, month, day) : QDate();
}

// ---- writing ----

QString DateInDaysText(int days)
{
    // A result outside the valid range reaches DateToText as an invalid day number, which gives
    // its fallback.
    return DateToText(TodayDayNumber() + days);
}

QString DateTimeText(TObDateTime value)
{
    return FormatDateTimeText(DateSettings().dateTimeFormat, value);
}

// ---- clock and files ----

qint32 MilliTicks()
{
    using namespace std::chrono;
    const auto msec = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
    // Keeping only the low 31 bits keeps ticks non-negative; they wrap after about 24.8 days.
    return qint32(msec & 0x7FFFFFFF);
}

qint32 MilliTicksBetween(qint32 start, qint32 end)
{
    // From 0x7FFFFFF0 to 0x10 the difference masks to 32, the true elapsed milliseconds across the
    // wrap.
    return (end - start) & 0x7FFFFFFF;
}

QString FileDateText(const QString &fileName)
{
    const QFileInfo info(fileName);
    if (!info.exists())
        return {};
    return DateTimeText(DateTimeFromQDateTime(info.lastModified()));
}
