/*
 * Turns a date-time value into text by walking a format string once. FormatDateTimeText splits the
 * value into a day number and milliseconds and fills a Moment with calendar and clock fields. A
 * Formatter then scans the format and dispatches quotes, '/', am/pm markers and letter runs to
 * helpers. Each helper appends to the output and advances the read index. Month and day names and
 * the date separator come from DateSettings().
 */
#include "core/Ob_DateFormat.h"

namespace {

struct Moment
{
    int year = 0, month = 0, day = 0, weekday = 0;
    int hour = 0, minute = 0, second = 0, msec = 0;
};

QString number(int value, int width)
{
    // Pads to the width with '0' but never cuts: number(2024, 2) stays "2024".
    return QString::number(value).rightJustified(width, '0');
}

// Length of the run of the letter at i, without regard to case.
int runLength(const QString &format, int i)
{
    const QChar letter = format.at(i).toUpper();
    int end = i + 1;
    while (end < format.size() && format.at(end).toUpper() == letter)
        ++end;
    return end - i;
}

bool matchesAt(const QString &format, int i, QLatin1String word)
{
    return QStringView(format).mid(i, word.size()).compare(word, Qt::CaseInsensitive) == 0;
}

bool usesTwelveHourClock(const QString &format)
{
    // Decided once for the whole format, so a marker anywhere makes every hour token use the
    // 12-hour value.
    return format.contains(QLatin1String("am/pm"), Qt::CaseInsensitive)
        || format.contains(QLatin1String("a/p"), Qt::CaseInsensitive)
        || format.contains(QLatin1String("ampm"), Qt::CaseInsensitive);
}

class Formatter
{
public:
    Formatter(const QString &format, const Moment &moment, const TObDateSettings &settings)
        : format_(format), m_(moment), s_(settings), twelveHour_(usesTwelveHourClock(format))
    {
    }

    QString run()
    {
        // Every branch advances i_ by at least one, so the loop always ends.
        while (i_ < format_.size()) {
            const QChar c = format_.at(i_);
            if (c == '"' || c == '\'')
                literal(c);
            else if (c == '/')
                copy(s_.dateSeparator, 1);
            else if (c.toUpper() == 'A')
                amPm();
            else if (c.toUpper() >= 'A' && c.toUpper() <= 'Z')
                token(c.toUpper().toLatin1());
            else
                copy(c, 1);
        }
        return out_;
    }

private:
    void copy(QChar c, int width)
    {
        out_ += c;
        i_ += width;
    }

    void literal(QChar quote)
    {
        // An unclosed quote takes the rest of the format as text: "'x" gives "x", and i_ ends one
        // past the size.
        int end = format_.indexOf(quote, i_ + 1);
        if (end < 0)
            end = format_.size();
        out_ += QStringView(format_).mid(i_ + 1, end - i_ - 1);
        i_ = end + 1;
    }

    void amPm()
    {
        const bool pm = m_.hour >= 12;
        if (matchesAt(format_, i_, QLatin1String("am/pm"))) {
            // Outputs the marker's own letters, keeping the case written in the format: "AM/PM" at
            // 14:00 gives "PM", and "am/pm" gives "pm".
            out_ += QStringView(format_).mid(pm ? i_ + 3 : i_, 2);
            i_ += 5;
        } else if (matchesAt(format_, i_, QLatin1String("a/p"))) {
            // "A/P" at 09:00 gives "A"; at 15:00 it gives "P".
            out_ += format_.at(pm ? i_ + 2 : i_);
            i_ += 3;
        } else if (matchesAt(format_, i_, QLatin1String("ampm"))) {
            out_ += pm ? QLatin1String("PM") : QLatin1String("AM");
            i_ += 4;
        } else {
            copy(format_.at(i_), 1);
        }
    }

    int clockHour() const
    {
        if (!twelveHour_)
            return m_.hour;
        // 0 and 12 both show as 12, and 13 shows as 1.
        return m_.hour % 12 == 0 ? 12 : m_.hour % 12;
    }

    void token(char letter)
    {
        const int count = runLength(format_, i_);
        // copy() leaves last_ alone, so in "hh:mm" the ':' between the runs does not stop "mm"
        // from being read as minutes.
        if (letter == 'M' && last_ == 'H')
            letter = 'N';
        last_ = letter;
        switch (letter) {
        case 'D':
            if (count <= 2)
                out_ += number(m_.day, count);
            else
                out_ += (count == 3 ? s_.names.shortDays : s_.names.longDays).value(m_.weekday - 1);
            break;
        case 'M':
            if (count <= 2)
                out_ += number(m_.month, count);
            else
                out_ += (count == 3 ? s_.names.shortMonths : s_.names.longMonths).value(m_.month - 1);
            break;
        case 'Y':
            // Any run longer than two prints four digits: for 2024, "y" and "yy" give "24", and
            // "yyy" gives "2024".
            out_ += count <= 2 ? number(m_.year % 100, 2) : number(m_.year, 4);
            break;
        case 'H':
            out_ += number(clockHour(), qMin(count, 2));
            break;
        case 'N':
            out_ += number(m_.minute, qMin(count, 2));
            break;
        case 'S':
            out_ += number(m_.second, qMin(count, 2));
            break;
        case 'Z':
            // "z" and "zz" print the milliseconds unpadded and "zzz" pads them to three: 7 ms
            // gives "7" or "007".
            out_ += number(m_.msec, count <= 2 ? 1 : 3);
            break;
        default:
            // Other letters, such as 'Q', are copied as the whole run, unchanged.
            out_ += QStringView(format_).mid(i_, count);
            break;
        }
        i_ += count;
    }

    // References only: a Formatter must not outlive its format, moment and settings, which is why
    // it is used only as a temporary.
    const QString &format_;
    const Moment &m_;
    const TObDateSettings &s_;
    const bool twelveHour_;
    QString out_;
    int i_ = 0;
    char last_ = 0;
};

} // namespace

QString FormatDateTimeText(const QString &format, TObDateTime value)
{
    int dayNumber = NoDate;
    int msec = 0;
    if (!SplitDateTime(value, dayNumber, msec))
        return {};
    Moment m;
    DayNumberToDate(dayNumber, m.year, m.month, m.day);
    m.weekday = DayOfWeek(dayNumber);
    // msec counts from midnight: 45296789 gives 12:34:56.789.
    m.hour = msec / 3600000;
    m.minute = msec / 60000 % 60;
    m.second = msec / 1000 % 60;
    m.msec = msec % 1000;
    return Formatter(format, m, DateSettings()).run();
}
