// Dates and times written into positional pictures ("dd.mm.yyyy", "hh:mm:ss").
#include "core/Ob_DateTime.h"

namespace {

// The match is case-sensitive, unlike the format reader, so "Dd" is two runs of width 1.
int runLength(const QString &picture, int i)
{
    int end = i + 1;
    while (end < picture.size() && picture.at(end) == picture.at(i))
        ++end;
    return end - i;
}

// Lower-case letters pad numbers with '0', upper-case ones with ' '.
QString padded(int value, int width, QChar letter)
{
    // Day 5 at width 2 gives "05" for 'd' and " 5" for 'D'.
    return QString::number(value).rightJustified(width, letter.isUpper() ? ' ' : '0');
}

QString cutName(const QString &name, int width, QChar letter)
{
    // The name is cut to the run's width: "NNN" with the English name March gives "MAR", and "nnn"
    // gives "Mar".
    const QString cut = name.left(width);
    return letter.isUpper() ? cut.toUpper() : cut;
}

} // namespace

QString DateToText(int dayNumber, const QString &picture, const QString &fallback)
{
    int year = 0, month = 0, day = 0;
    // Any day number that DayNumberToDate rejects returns the fallback text unchanged.
    if (!DayNumberToDate(dayNumber, year, month, day))
        return fallback;
    const TObDateSettings &settings = DateSettings();
    const QString &pic = picture.isEmpty() ? settings.datePicture : picture;
    QString out;
    for (int i = 0; i < pic.size();) {
        const QChar c = pic.at(i);
        const int width = runLength(pic, i);
        switch (c.toLower().unicode()) {
        case 'y':
            // One or two y print two digits of year % 100. Longer runs pad the full year to the
            // width without cutting, so "yyy" for 2024 gives "2024".
            out += width <= 2 ? padded(year % 100, 2, 'y') : padded(year, width, 'y');
            break;
        case 'm':
            out += padded(month, width, c);
            break;
        case 'd':
            out += padded(day, width, c);
            break;
        case 'n':
            out += cutName(settings.names.longMonths.value(month - 1), width, c);
            break;
        case 'w':
            out += cutName(settings.names.longDays.value(DayOfWeek(dayNumber) - 1), width, c);
            break;
        case '/':
            // Each '/' in the run becomes one date separator.
            out += QString(width, settings.dateSeparator);
            break;
        default:
            out += QStringView(pic).mid(i, width);
            break;
        }
        i += width;
    }
    return out;
}

QString TimeToText(int seconds, const QString &picture)
{
    // Wraps into one day, negatives included: -60 gives 86340, which is 23:59:00.
    const int time = (seconds % 86400 + 86400) % 86400;
    // Any 't' switches to the 12-hour clock. For the marker, "tt" gives "am"/"pm", "TT" gives
    // "AM"/"PM" and "t" gives only "a" or "p".
    const bool twelveHour = picture.contains('t', Qt::CaseInsensitive);
    int hour = time / 3600;
    const bool pm = hour >= 12;
    if (twelveHour)
        hour = hour % 12 == 0 ? 12 : hour % 12;
    QString out;
    for (int i = 0; i < picture.size();) {
        const QChar c = picture.at(i);
        const int width = runLength(picture, i);
        switch (c.toLower().unicode()) {
        case 'h':
            out += padded(hour, width, c);
            break;
        case 'm':
            // In a time picture 'm' always means minutes.
            out += padded(time / 60 % 60, width, c);
            break;
        case 's':
            out += padded(time % 60, width, c);
            break;
        case 't':
            out += cutName(pm ? QStringLiteral("pm") : QStringLiteral("am"), width, c);
            break;
        default:
            out += QStringView(picture).mid(i, width);
            break;
        }
        i += width;
    }
    return out;
}
