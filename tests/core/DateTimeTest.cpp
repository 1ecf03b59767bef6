/*
 * Tests the calendar and date-time layer against QDate and QDateTime. It covers day numbers
 * counted from 1 January 1600 and day-and-fraction values counted from 30 December 1899. It also
 * covers the fixed patterns that read dates and times, the pictures and format strings that write
 * them, and the settings derived from configured formats. Many checks read back what was written,
 * so reading and writing are tested against each other. DateSettings is process-wide state, and
 * the one test that changes it restores the defaults, because other tests expect the "dd.mm.yyyy"
 * picture and the '.' separator.
 */
#include "core/Ob_DateFormat.h"
#include "core/Ob_DateTime.h"

#include <QFile>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

// These tests run under LC_ALL=C and LC_ALL=de_DE.UTF-8: digits, separators and the
// defaults must read and write the same in both; only names follow the locale.

namespace {

// Keeps the tables short; the calendar test expects NoDate from it for any day outside 1600 to
// 3999.
int dn(int year, int month, int day)
{
    return DayNumber(year, month, day);
}

// Built from empty formats, so it has the default pictures, and from a fixed locale's names, so
// the name tests give the same result under either LC_ALL.
TObDateSettings germanSettings()
{
    return DeriveDateSettings({}, {}, {}, DateNamesOfLocale(QLocale(QLocale::German, QLocale::Switzerland)));
}

// Used to show that German abbreviations are refused once only English names are known.
TObDateSettings englishSettings()
{
    return DeriveDateSettings({}, {}, {}, DateNamesOfLocale(QLocale(QLocale::English, QLocale::UnitedStates)));
}

} // namespace

TEST(Calendar, DayNumbersAgreeWithTheGregorianCalendarOverTheWholeRange)
{
    // Day number 0; every sampled date's number must equal its distance in days from here.
    const QDate origin(1600, 1, 1);
    // 97 has no common factor with 7, so the samples pass through every weekday; the roughly
    // 876,000 days of the range take about 9,000 steps.
    for (QDate d = origin; d.year() <= kLastYear; d = d.addDays(97)) {
        const int number = dn(d.year(), d.month(), d.day());
        ASSERT_EQ(number, origin.daysTo(d)) << d.toString(Qt::ISODate).toStdString();
        // DayOfWeek must number days as QDate does, 1 for Monday to 7 for Sunday.
        ASSERT_EQ(DayOfWeek(number), d.dayOfWeek());
        int y = 0, m = 0, day = 0;
        ASSERT_TRUE(DayNumberToDate(number, y, m, day));
        ASSERT_EQ(QDate(y, m, day), d);
    }
    EXPECT_EQ(dn(1600, 1, 1), 0);
    EXPECT_EQ(DayNumberToQDate(dn(3999, 12, 31)), QDate(3999, 12, 31));
    // One day before the first supported date and one day after the last both give NoDate.
    EXPECT_EQ(dn(1599, 12, 31), NoDate);
    EXPECT_EQ(dn(4000, 1, 1), NoDate);
    int y = 0, m = 0, d = 0;
    // The inverse conversion returns false just beyond either end of the range.
    EXPECT_FALSE(DayNumberToDate(dn(3999, 12, 31) + 1, y, m, d));
    EXPECT_FALSE(DayNumberToDate(-1, y, m, d));
}

TEST(Calendar, LeapYears)
{
    struct Case { int year; bool leap; };
    // Multiples of 4000 are expected not to be leap years, unlike the plain Gregorian rule; 4004
    // still follows the every-fourth-year rule.
    const Case cases[] = {{1600, true}, {1700, false}, {1900, false}, {2000, true}, {2023, false},
                          {2024, true}, {2400, true},  {4000, false}, {8000, false}, {4004, true}};
    for (const Case &c : cases)
        EXPECT_EQ(IsLeapYear(c.year), c.leap) << c.year;
    EXPECT_EQ(DaysInMonth(2024, 2), 29);
    EXPECT_EQ(DaysInMonth(2100, 2), 28);
    // An invalid month gives 0 days.
    EXPECT_EQ(DaysInMonth(2024, 13), 0);
}

TEST(ReadDate, PatternList)
{
    struct Case { const char *text; int expected; };
    // Patterns are tried in turn, and a digit string that makes no valid date falls through to the
    // next one; for example 24122024 as yyyymmdd would be year 2412 with month 20.
    const Case cases[] = {
        {"24.12.2024", dn(2024, 12, 24)},   // dd.mm.yyyy
        {"24.12.24", dn(2024, 12, 24)},     // dd.mm.yy
        {"20241224", dn(2024, 12, 24)},     // yyyymmdd
        {"24122024", dn(2024, 12, 24)},     // no valid y-m-d: read as ddmmyyyy
        {"01022024", dn(2024, 2, 1)},       // year 0102 is out of range: ddmmyyyy
        {"241224", dn(2024, 12, 24)},       // ddmmyy
        {"5 Dec 2024", dn(2024, 12, 5)},    // d.nnn.yyyy with an English abbreviation
        {"05-dec-2024", dn(2024, 12, 5)},   // dd.nnn.yyyy, any case
        {"2024/Dec/05", dn(2024, 12, 5)},   // yyyy.nnn.dd
        {"2024-12-24", dn(2024, 12, 24)},   // yyyy.mm.dd
        {"99.12.31", dn(1999, 12, 31)},     // no valid dd.mm.yy: yy.mm.dd
        {"24/12\\2024", dn(2024, 12, 24)},  // any separator character
        {" 24.12.2024 ", dn(2024, 12, 24)}, // surrounding blanks
        {"29.02.2024", dn(2024, 2, 29)},
        {"29.02.2000", dn(2000, 2, 29)},
        {"01.01.1600", 0},
        {"31.12.3999", dn(3999, 12, 31)},
        {"24.13.2024", NoDate},
        {"29.02.2023", NoDate},
        {"29.02.1900", NoDate},
        {"31.12.1599", NoDate},
        {"01.01.4000", NoDate},
        {"20230229", NoDate}, // no valid y-m-d, and 20.02.0229 is out of range
        {"2024.12.24.", NoDate},
        {"24..12.2024", NoDate},
        {"5 Foo 2024", NoDate},
        {"", NoDate},
        {"heute", NoDate},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ReadDate(QString::fromUtf8(c.text)), c.expected) << c.text;
}

TEST(ReadDate, TwoDigitYearsFallInTheCenturyWindow)
{
    // Two-digit years fall into the hundred years from 1950: 49 gives 2049 and 50 gives 1950, in
    // both separated and six-digit forms.
    EXPECT_EQ(ReadDate("01.01.49"), dn(2049, 1, 1));
    EXPECT_EQ(ReadDate("01.01.50"), dn(1950, 1, 1));
    EXPECT_EQ(ReadDate("010100"), dn(2000, 1, 1));
    EXPECT_EQ(ReadDate("311299"), dn(1999, 12, 31));
    EXPECT_EQ(CenturyWindowYear(49), 2049);
    EXPECT_EQ(CenturyWindowYear(50), 1950);
}

TEST(ReadDate, MonthNamesOfTheLocaleAndEnglishAbbreviations)
{
    const TObDateSettings german = germanSettings();
    // "Okt" is accepted only with German names; the English settings below refuse it.
    EXPECT_EQ(ReadDate("5 Okt 2024", german), dn(2024, 10, 5));
    EXPECT_EQ(ReadDate("05.MÄR.2024", german), dn(2024, 3, 5));
    EXPECT_EQ(ReadDate("05 Mai 2024", german), dn(2024, 5, 5));
    EXPECT_EQ(ReadDate("05 Mar 2024", german), dn(2024, 3, 5)); // English, through the German abbreviation
    EXPECT_EQ(ReadDate("2024 Dec 31", german), dn(2024, 12, 31));
    EXPECT_EQ(ReadDate("5 März 2024", german), NoDate);         // full names fit no pattern

    // An abbreviation that is no prefix of the full name, as some systems write March.
    TObDateSettings mrz = german;
    // Index 2 is March, because the month lists start with January at 0.
    mrz.names.shortMonths[2] = "Mrz";
    EXPECT_EQ(ReadDate("05 Mrz 2024", mrz), dn(2024, 3, 5));
    EXPECT_EQ(ReadDate("5 Mar 2024", mrz), dn(2024, 3, 5));

    const TObDateSettings english = englishSettings();
    EXPECT_EQ(ReadDate("5 Okt 2024", english), NoDate);
    EXPECT_EQ(ReadDate("5 Oct 2024", english), dn(2024, 10, 5));
}

TEST(ReadTime, PatternsByLength)
{
    struct Case { const char *text; int expected; };
    // Results are seconds since midnight; for example 9:45 gives 9*3600 + 45*60 = 35100. Three or
    // four digits read as hmm or hhmm, and five or six as hmmss or hhmmss. A fraction after '.' is
    // dropped. Anything unreadable returns the second argument, -7.
    const Case cases[] = {
        {"945", 35100},          {"0945", 35100},          {"94530", 35130},
        {"094530", 35130},       {"9:45", 35100},          {"09:45", 35100},
        {"9:45:30", 35130},      {"13:45:30", 49530},      {"13:45:30.250", 49530},
        {" 13:45 ", 49500},      {"0000", 0},              {"23:59:59", 86399},
        {"9:4", -7},             {"24:00", -7},            {"12:60", -7},
        {"12:30:60", -7},        {"1:2:3", -7},            {"13:45:30,250", -7},
        {"12345678", -7},        {"ab:cd", -7},            {"", -7},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ReadTime(c.text, -7), c.expected) << c.text;

    // ReadTimeFraction keeps the milliseconds and divides by the 86400 seconds of a day;
    // unreadable text gives 0.
    EXPECT_DOUBLE_EQ(ReadTimeFraction("13:45:30.250"), (49530 + 0.25) / 86400);
    EXPECT_DOUBLE_EQ(ReadTimeFraction("12:00"), 0.5);
    EXPECT_EQ(ReadTimeFraction("9:4"), 0);
}

TEST(ReadDateTime, DateWordAndOptionalTimeWord)
{
    const TObDateTime christmas = DateTimeFromQDate(QDate(2024, 12, 24));
    const TObDateTime expected = DateTimeFromQDateTime(QDateTime(QDate(2024, 12, 24), QTime(13, 45)));
    // The date 45650 plus 49500/86400 for 13:45.
    EXPECT_DOUBLE_EQ(ReadDateTime("24.12.2024 13:45"), expected);
    EXPECT_EQ(DateTimeToQDateTime(ReadDateTime("24.12.2024 13:45")),
              QDateTime(QDate(2024, 12, 24), QTime(13, 45)));
    EXPECT_EQ(ReadDateTime("24.12.2024"), christmas);
    EXPECT_EQ(ReadDateTime("24.12.2024 13:45 Uhr"), christmas); // only two words carry a time
    // A second word that is no valid time is ignored, and the date alone counts.
    EXPECT_EQ(ReadDateTime("24.12.2024 spät"), christmas);
    // -1.0 marks text whose date word is unreadable, or empty text.
    EXPECT_EQ(ReadDateTime("24.13.2024 13:45"), -1.0);
    EXPECT_EQ(ReadDateTime(""), -1.0);
}

TEST(DateTimeValues, DaysSince30December1899WithTheTimeAsFraction)
{
    // Because 30 December 1899 is 0, 1 January 1900 is 2 and 24 December 2024 is 45650;
    // DateTimeToDayNumber drops the fraction.
    EXPECT_EQ(DateTimeFromQDate(QDate(1899, 12, 30)), 0.0);
    EXPECT_EQ(DateTimeFromQDate(QDate(1900, 1, 1)), 2.0);
    EXPECT_EQ(DateTimeFromQDate(QDate(2024, 12, 24)), 45650.0);
    EXPECT_EQ(DayNumberToDateTime(dn(2024, 12, 24)), 45650.0);
    EXPECT_EQ(DateTimeToDayNumber(45650.99), dn(2024, 12, 24));
    EXPECT_EQ(DayNumberToDateTime(NoDate), NoDate);

    // Adding days gives the later date, also before 1899 where the value is negative.
    const TObDateTime invoice = ReadDateTime("15.11.2024 10:00");
    EXPECT_EQ(DateTimeToQDate(invoice + 30), QDate(2024, 12, 15));
    // The time is taken above the floor: -0.25 lies in day -1, 29 December 1899, at 0.75 of that
    // day, which is 18:00.
    EXPECT_EQ(DateTimeToQDateTime(-0.25), QDateTime(QDate(1899, 12, 29), QTime(18, 0)));
    EXPECT_EQ(DateTimeToQDate(DateTimeFromQDate(QDate(1700, 3, 1)) - 1), QDate(1700, 2, 28));

    // These are a leap day's last millisecond and the first and last supported days, and each must
    // survive the round trip to the millisecond.
    const QDateTime moments[] = {QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59, 999)),
                                 QDateTime(QDate(1600, 1, 1), QTime(0, 0, 0, 1)),
                                 QDateTime(QDate(3999, 12, 31), QTime(12, 34, 56, 789))};
    for (const QDateTime &moment : moments)
        EXPECT_EQ(DateTimeToQDateTime(DateTimeFromQDateTime(moment)), moment) << moment.toString().toStdString();

    // An invalid QDateTime and NoDate map to each other; a date before 1600 gives NoDate.
    EXPECT_FALSE(DateTimeToQDateTime(NoDate).isValid());
    EXPECT_EQ(DateTimeFromQDateTime(QDateTime()), NoDate);
    EXPECT_EQ(DateTimeFromQDate(QDate(1599, 12, 31)), NoDate);
    // Allows one second between the two clock reads.
    EXPECT_NEAR(NowDateTime(), DateTimeFromQDateTime(QDateTime::currentDateTime()), 1.0 / 86400);
}

TEST(DateToText, PicturesAndRoundTrips)
{
    // 5 January 2024 is a Friday with a one-digit day and month, so the padding can be seen.
    const int day = dn(2024, 1, 5);
    struct Case { const char *picture; const char *expected; };
    // "d" and "m" drop the leading zero, and "DD" and "MM" pad with a blank. A '/' in a picture
    // comes out as the settings' separator, '.', while '-' stays as written.
    const Case cases[] = {
        {"dd.mm.yyyy", "05.01.2024"}, {"d.m.yy", "5.1.24"},       {"yyyymmdd", "20240105"},
        {"DD.MM.yyyy", " 5. 1.2024"}, {"yyyy-mm-dd", "2024-01-05"}, {"dd/mm/yyyy", "05.01.2024"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DateToText(day, c.picture), c.expected) << c.picture;

    const TObDateNames &names = DateSettings().names;
    // "nnn" takes the first three letters of the long month name, "NNN" the same in capitals, and
    // "www" the first three letters of the long day name. Day lists start with Monday at 0, so
    // Friday is index 4.
    EXPECT_EQ(DateToText(day, "dd.nnn.yyyy"), "05." + names.longMonths.at(0).left(3) + ".2024");
    EXPECT_EQ(DateToText(day, "NNN"), names.longMonths.at(0).left(3).toUpper());
    EXPECT_EQ(DateToText(day, "www"), names.longDays.at(4).left(3)); // a Friday
    // Without a picture the settings' datePicture applies; for NoDate the third argument is
    // written instead.
    EXPECT_EQ(DateToText(day), "05.01.2024");
    EXPECT_EQ(DateToText(NoDate, {}, "kein Datum"), "kein Datum");

    const char *pictures[] = {"dd.mm.yyyy", "yyyymmdd", "ddmmyyyy", "ddmmyy", "dd.mm.yy",
                              "dd.nnn.yyyy", "yyyy.nnn.dd", "yyyy-mm-dd", "dd/mm/yyyy"};
    // Each picture must read back to the number written. Two-digit-year pictures are checked only
    // from 1950 to 2049, because other years cannot come back through the century window.
    for (const char *picture : pictures) {
        const bool twoDigitYear = !QString(picture).contains("yyyy");
        const int first = twoDigitYear ? dn(1950, 1, 1) : 0;
        const int last = twoDigitYear ? dn(2049, 12, 31) : dn(3999, 12, 31);
        for (int number = first; number <= last; number += 13)
            ASSERT_EQ(ReadDate(DateToText(number, picture)), number) << picture << " " << number;
    }
}

TEST(DateToText, DaysFromToday)
{
    // DateInDaysText writes today moved by the given number of days, so reading it back gives
    // TodayDayNumber() plus that offset, negative offsets included.
    EXPECT_EQ(ReadDate(DateInDaysText(0)), TodayDayNumber());
    EXPECT_EQ(ReadDate(DateInDaysText(30)), TodayDayNumber() + 30);
    EXPECT_EQ(ReadDate(DateInDaysText(-1)), TodayDayNumber() - 1);
}

TEST(TimeToText, Pictures)
{
    struct Case { int seconds; const char *picture; const char *expected; };
    // 49800 s is 13:50, which "HH" writes as " 1" (a twelve-hour value padded with a blank), with
    // "tt" giving lower-case "pm". Zero seconds with "TT" gives 12:00 AM. 86405 and -1 wrap into
    // one day as 00:00:05 and 23:59:59.
    const Case cases[] = {
        {35100, "hh:mm:ss", "09:45:00"}, {49530, "hh:mm", "13:45"},  {49800, "HH:MM tt", " 1:50 pm"},
        {0, "hh:mm TT", "12:00 AM"},     {86405, "hh:mm:ss", "00:00:05"}, {-1, "hh:mm:ss", "23:59:59"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TimeToText(c.seconds, c.picture), c.expected) << c.picture;
    // The default picture is "hh:mm:ss", and ReadTime reads its output back.
    EXPECT_EQ(TimeToText(35100), "09:45:00");
    EXPECT_EQ(ReadTime(TimeToText(49530), -1), 49530);
}

TEST(FormatDateTimeText, PlatformFormatSyntax)
{
    // 13:05:09.042 on a Tuesday, so minutes, seconds and milliseconds all need padding.
    const TObDateTime value =
        DateTimeFromQDateTime(QDateTime(QDate(2024, 12, 24), QTime(13, 5, 9, 42)));
    struct Case { const char *format; const char *expected; };
    // In this syntax "nn", and "mm" right after an hour, mean minutes, and "zzz" means
    // milliseconds. "am/pm" and "A/P" switch to twelve hours. Quoted text, in single or double
    // quotes, is copied without the quotes, and '/' becomes the settings' separator.
    const Case cases[] = {
        {"dd.mm.yyyy hh:nn:ss", "24.12.2024 13:05:09"},
        {"dd.mm.yyyy hh:mm:ss", "24.12.2024 13:05:09"}, // mm after hh are minutes
        {"yyyy.mm.dd hh:mm:ss.zzz", "2024.12.24 13:05:09.042"},
        {"yyyy-mm-dd-hh-nn-ss", "2024-12-24-13-05-09"},
        {"d/m/yy", "24.12.24"},
        {"h:nn am/pm", "1:05 pm"},
        {"H:NN A/P", "1:05 P"},
        {"'Datum:' dd \"Uhr\" h", "Datum: 24 Uhr 13"},
        {"hh:mm", "13:05"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(FormatDateTimeText(c.format, value), c.expected) << c.format;

    const TObDateNames &names = DateSettings().names;
    // "dddd" and "ddd" take the long and short day names, and "mmmm" and "mmm" the month names;
    // Tuesday is index 1 and December index 11.
    EXPECT_EQ(FormatDateTimeText("dddd, d. mmmm yyyy", value),
              names.longDays.at(1) + ", 24. " + names.longMonths.at(11) + " 2024");
    EXPECT_EQ(FormatDateTimeText("ddd mmm", value), names.shortDays.at(1) + " " + names.shortMonths.at(11));
    EXPECT_EQ(FormatDateTimeText("dd.mm.yyyy", NoDate), "");
}

TEST(DateSettings, DerivedFromTheConfiguredFormats)
{
    struct Case
    {
        const char *shortDate, *shortTime, *dateTime;
        const char *picture, *format;
        char separator;
        const char *dateTimeFormat;
    };
    // "MMM" becomes "nnn" in the picture and "mmm" in the format. Capitals such as YYYY are
    // lowered, and a quoted separator loses its quotes. '.' is the separator when the format has
    // none. Without a date-time format, the short date is joined by a blank to the short time, or
    // to "hh:mm:ss" by default; a given date-time format is kept as written.
    const Case cases[] = {
        {"", "", "", "dd.mm.yyyy", "dd.mm.yyyy", '.', "dd.mm.yyyy hh:mm:ss"},
        {"dd.MMM.yyyy", "", "", "dd.nnn.yyyy", "dd.mmm.yyyy", '.', "dd.mmm.yyyy hh:mm:ss"},
        {"d\"-\"MMMM-yy", "hh:nn", "", "d-nnnn-yy", "d-mmmm-yy", '-', "d-mmmm-yy hh:nn"},
        {"YYYY/MM/DD", "", "yyyy-mm-dd hh:nn", "yyyy/mm/dd", "yyyy/mm/dd", '/', "yyyy-mm-dd hh:nn"},
        {"yyyymmdd", "", "", "yyyymmdd", "yyyymmdd", '.', "yyyymmdd hh:mm:ss"},
    };
    for (const Case &c : cases) {
        const TObDateSettings s = DeriveDateSettings(c.shortDate, c.shortTime, c.dateTime, {});
        EXPECT_EQ(s.datePicture, c.picture) << c.shortDate;
        EXPECT_EQ(s.shortDateFormat, c.format) << c.shortDate;
        EXPECT_EQ(s.dateSeparator, QChar(c.separator)) << c.shortDate;
        EXPECT_EQ(s.dateTimeFormat, c.dateTimeFormat) << c.shortDate;
        EXPECT_EQ(s.centuryPivot, 1950);
    }
}

TEST(DateSettings, ApplyReplacesTheProcessSettingsAndKeepsTheLocaleNames)
{
    const TObDateNames names = DateSettings().names;
    // Only the date format is configured; the locale names must survive the change.
    ApplyDateSettings("yyyy-MM-dd", "", "");
    EXPECT_EQ(DateToText(dn(2024, 12, 24)), "2024-12-24");
    EXPECT_EQ(DateSettings().dateSeparator, '-');
    EXPECT_EQ(DateSettings().names.longMonths, names.longMonths);
    EXPECT_EQ(ReadDate("24.12.2024"), dn(2024, 12, 24)); // reading keeps its fixed patterns
    // Empty formats bring back the defaults that the other tests in this file expect.
    ApplyDateSettings("", "", "");
    EXPECT_EQ(DateToText(dn(2024, 12, 24)), "24.12.2024");
}

TEST(DateSettings, NamesComeFromTheLocaleWithoutAbbreviationDots)
{
    const TObDateNames german = DateNamesOfLocale(QLocale(QLocale::German, QLocale::Germany));
    // The lists hold 12 months and 7 days; abbreviations must be non-empty and lose any trailing
    // dot the locale writes.
    ASSERT_EQ(german.longMonths.size(), 12);
    ASSERT_EQ(german.shortDays.size(), 7);
    EXPECT_EQ(german.longMonths.at(2), "März");
    EXPECT_EQ(german.longDays.at(0), "Montag");
    for (const QString &abbreviation : german.shortMonths + german.shortDays)
        EXPECT_FALSE(abbreviation.isEmpty() || abbreviation.endsWith('.')) << abbreviation.toStdString();
    // The process settings take their names from the system locale, which follows LC_ALL.
    EXPECT_EQ(DateSettings().names.longMonths, DateNamesOfLocale(QLocale::system()).longMonths);
}

TEST(MilliTicks, MonotonicWithin31Bits)
{
    const qint32 start = MilliTicks();
    QThread::msleep(20);
    const qint32 end = MilliTicks();
    // MilliTicks stays within 31 bits, so it is never negative.
    EXPECT_GE(start, 0);
    EXPECT_GE(MilliTicksBetween(start, end), 20);
    // Differences wrap at 2^31: from 0x7FFFFFF0 there are 16 ticks to 0 and 16 more to 0x10, which
    // makes 0x20.
    EXPECT_EQ(MilliTicksBetween(0x7FFFFFF0, 0x10), 0x20);
}

TEST(FileDateText, ModificationTimeInTheDateTimeFormat)
{
    QTemporaryDir dir;
    QFile file(dir.filePath("beleg.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    ASSERT_TRUE(file.setFileTime(QDateTime(QDate(2024, 12, 24), QTime(13, 45, 30)), QFileDevice::FileModificationTime));
    file.close();
    // Written in the default dateTimeFormat, "dd.mm.yyyy hh:mm:ss"; a missing file gives empty
    // text.
    EXPECT_EQ(FileDateText(file.fileName()), "24.12.2024 13:45:30");
    EXPECT_EQ(FileDateText(dir.filePath("fehlt.txt")), "");
}
