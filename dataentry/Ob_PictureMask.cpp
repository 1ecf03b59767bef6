/*
 * Implements picture masks: the constructor analyses a number mask into prefix, integer digits,
 * decimals, grouping and suffix, while the other kinds are split into per-character position slots
 * whenever needed. format and editText turn a value into text. fit checks and reshapes text while
 * it is typed, through numberDigits and fitNumber for numbers and fitPositions for the rest. read
 * turns finished text into a value, reading dates and times position by position against the
 * picture first and falling back to the program's free-form readers. GuessKind and KindOf pick the
 * kind, and two free helpers adapt a mask to a field length or a currency.
 */
#include "dataentry/Ob_PictureMask.h"

#include "core/Ob_CoreSettings.h"
#include "core/Ob_DateTime.h"
#include "platform/dataset/DisplayFormat.h"

#include <QLocale>
#include <QRegularExpression>
#include <cmath>

namespace {

// Letters and symbols a number mask may contain; GuessKind also lets through any character that is
// neither letter nor digit.
const QString kNumberMaskCharacters = QStringLiteral("#,.c ");

// A run of one letter in a picture, starting at index.
int runLength(const QString &picture, int index)
{
    // The result is always at least 1: in "dd.mm" the run at index 0 is 2 long and the '.' at
    // index 2 is 1 long.
    int end = index + 1;
    while (end < picture.size() && picture.at(end) == picture.at(index))
        ++end;
    return end - index;
}

// The date part and the time part of a date-and-time mask ("dd.mm.yyyy hh:mm").
void splitDateTime(const QString &mask, QString &datePart, QString &timePart)
{
    // Only the first blank splits, so a time part such as "hh:mm tt" keeps its own blank.
    const int blank = mask.indexOf(' ');
    datePart = blank < 0 ? mask : mask.left(blank);
    timePart = blank < 0 ? QString() : mask.mid(blank + 1);
}

int monthOfName(const QString &name)
{
    // Compares the name with the start of each long month name, ignoring case, so a short form
    // like "apr" matches; the first match wins, and an empty name or no match gives 0.
    const QStringList &months = DateSettings().names.longMonths;
    for (int m = 0; m < months.size(); ++m)
        if (!name.isEmpty() && months.at(m).left(name.size()).compare(name, Qt::CaseInsensitive) == 0)
            return m + 1;
    return 0;
}

bool readNumber(QStringView text, int &value)
{
    // Blank padding, as written for upper-case picture letters, is trimmed first; an all-blank
    // part fails instead of reading as 0.
    const QString digits = text.toString().trimmed();
    bool ok = false;
    value = digits.toInt(&ok);
    return ok && !digits.isEmpty();
}

// A date written in a date picture, read position by position.
QDate readDatePicture(const QString &text, const QString &picture)
{
    // Reading is strictly positional, so text and picture must be equally long: "14.4.1998"
    // against "dd.mm.yyyy" fails here and read falls back to ReadDate.
    if (text.size() != picture.size())
        return QDate();
    // yearDigits keeps the width of the y run, which decides below how the year is completed.
    int year = -1, month = 0, day = 0, yearDigits = 0;
    for (int i = 0; i < picture.size();) {
        const QChar c = picture.at(i);
        const int width = runLength(picture, i);
        const QStringView part = QStringView(text).mid(i, width);
        // Letters are compared in lower case, so 'D' and 'M' runs are read like 'd' and 'm', with
        // their padding trimmed.
        switch (c.toLower().unicode()) {
        case 'd':
            if (!readNumber(part, day))
                return QDate();
            break;
        case 'm':
            if (!readNumber(part, month))
                return QDate();
            break;
        case 'y':
            if (!readNumber(part, year))
                return QDate();
            yearDigits = width;
            break;
        case 'n':
            month = monthOfName(part.toString().trimmed());
            break;
        case 'w':
            // Weekday names are skipped; the date itself determines the weekday.
            break;
        case '/':
            // A '/' run must hold the program's date separator repeated over the run's width.
            if (part != QString(width, DateSettings().dateSeparator))
                return QDate();
            break;
        default:
            // Every other picture character must appear unchanged at the same position.
            if (part != QStringView(picture).mid(i, width))
                return QDate();
            break;
        }
        i += width;
    }
    // "14.04" read with "dd.mm" has no y run and takes the current year; "14.04.98" read with
    // "dd.mm.yy" passes 98 to CenturyWindowYear; four digits are kept as typed.
    if (yearDigits == 0)
        year = QDate::currentDate().year(); // "dd.mm": this year
    else if (yearDigits <= 2)
        year = CenturyWindowYear(year);
    return IsValidDate(year, month, day) ? QDate(year, month, day) : QDate();
}

QTime readTimePicture(const QString &text, const QString &picture)
{
    if (text.size() != picture.size())
        return QTime();
    int hour = 0, minute = 0, second = 0;
    bool twelveHour = false, pm = false;
    for (int i = 0; i < picture.size();) {
        const QChar c = picture.at(i);
        const int width = runLength(picture, i);
        const QStringView part = QStringView(text).mid(i, width);
        switch (c.toLower().unicode()) {
        case 'h':
            if (!readNumber(part, hour))
                return QTime();
            break;
        case 'm':
            if (!readNumber(part, minute))
                return QTime();
            break;
        case 's':
            if (!readNumber(part, second))
                return QTime();
            break;
        case 't':
            twelveHour = true;
            // Only the first letter of the am/pm run counts: 'p' means afternoon, 'a' morning, in
            // either case; anything else fails.
            pm = part.startsWith(QLatin1Char('p'), Qt::CaseInsensitive);
            if (!pm && !part.startsWith(QLatin1Char('a'), Qt::CaseInsensitive))
                return QTime();
            break;
        default:
            if (part != QStringView(picture).mid(i, width))
                return QTime();
            break;
        }
        i += width;
    }
    if (twelveHour) {
        if (hour < 1 || hour > 12)
            return QTime();
        // On a 12-hour clock the hour must be 1 to 12; 12 AM becomes 0, 12 PM stays 12, and 1 PM
        // gives 1 % 12 + 12 = 13.
        hour = hour % 12 + (pm ? 12 : 0);
    }
    return QTime::isValid(hour, minute, second, 0) ? QTime(hour, minute, second) : QTime();
}

// How one position of a fixed mask takes a typed character.
enum class TSlot { Literal, Any, Upper, Lower, Letter, LetterDigit, Digit, DigitSign, DigitBlank, Name, UpperName, AmPm };

// literal is filled only for TSlot::Literal positions.
struct TPosition
{
    TSlot slot;
    QChar literal;
};

// Each text-mask character yields one position, except that a backslash and the character after it
// yield a single literal position, and a trailing lone backslash yields none: backslash-X-9-9
// gives literal X, digit, digit.
QList<TPosition> textPositions(const QString &mask)
{
    QList<TPosition> out;
    for (int i = 0; i < mask.size(); ++i) {
        const QChar c = mask.at(i);
        switch (c.unicode()) {
        case 'X': out << TPosition{TSlot::Any, {}}; break;
        case '!': out << TPosition{TSlot::Upper, {}}; break;
        case 'L': out << TPosition{TSlot::Lower, {}}; break;
        case 'A': out << TPosition{TSlot::Letter, {}}; break;
        case 'a': out << TPosition{TSlot::LetterDigit, {}}; break;
        case 'i':
        case '9': out << TPosition{TSlot::Digit, {}}; break;
        case '#': out << TPosition{TSlot::DigitSign, {}}; break;
        case '\\':
            if (i + 1 < mask.size())
                out << TPosition{TSlot::Literal, mask.at(++i)};
            break;
        default: out << TPosition{TSlot::Literal, c}; break;
        }
    }
    return out;
}

// Lower-case date and time number letters need a digit, and upper-case ones also take a blank for
// padding. n and w take letters, N and W upper-case them, and t and T take am/pm letters. Month
// 'm' and minute 'm' share one slot.
QList<TPosition> pictureSlots(const QString &picture)
{
    QList<TPosition> out;
    for (const QChar c : picture) {
        switch (c.unicode()) {
        case 'd': case 'm': case 'y': case 'Y': case 'h': case 's':
            out << TPosition{TSlot::Digit, {}};
            break;
        case 'D': case 'M': case 'H': case 'S':
            out << TPosition{TSlot::DigitBlank, {}};
            break;
        case 'n': case 'w': out << TPosition{TSlot::Name, {}}; break;
        case 'N': case 'W': out << TPosition{TSlot::UpperName, {}}; break;
        case 't': case 'T': out << TPosition{TSlot::AmPm, {}}; break;
        case '/': out << TPosition{TSlot::Literal, DateSettings().dateSeparator}; break;
        default: out << TPosition{TSlot::Literal, c}; break;
        }
    }
    return out;
}

QList<TPosition> positionsOf(const QString &mask, TMaskKind kind)
{
    return kind == TMaskKind::Text ? textPositions(mask) : pictureSlots(mask);
}

// The typed character as the position keeps it; false when it does not fit there.
bool accept(TSlot slot, QChar c, QChar &kept)
{
    // kept starts as the typed character and is changed only by the case-forcing slots;
    // fitPositions handles literal positions itself, so Literal simply refuses.
    kept = c;
    switch (slot) {
    case TSlot::Literal: return false;
    case TSlot::Any: return c.isPrint();
    case TSlot::Upper: kept = c.toUpper(); return c.isPrint();
    case TSlot::Lower: kept = c.toLower(); return c.isPrint();
    case TSlot::Letter: return c.isLetter();
    case TSlot::LetterDigit: return c.isLetterOrNumber();
    case TSlot::Digit: return c.isDigit();
    case TSlot::DigitSign: return c.isDigit() || c == ' ' || c == '+' || c == '-';
    case TSlot::DigitBlank: return c.isDigit() || c == ' ';
    case TSlot::Name: return c.isLetter();
    case TSlot::UpperName: kept = c.toUpper(); return c.isLetter();
    // Only the letters a, p and m in either case fit an am/pm position.
    case TSlot::AmPm: return QStringLiteral("apmAPM").contains(c);
    }
    return false;
}

} // namespace

TMaskSymbols TMaskSymbols::program()
{
    const orvo::db::FormatSymbols &format = orvo::db::FormatSymbols::program();
    TMaskSymbols s;
    s.decimalSeparator = format.decimalSeparator;
    s.thousandSeparator = format.thousandSeparator;
    s.currency = ProgramCurrency(CoreSettings());
    return s;
}

TPictureMask::TPictureMask(const QString &mask, TMaskKind kind, const TMaskSymbols &symbols)
    : mask_(mask), kind_(kind), symbols_(symbols)
{
    // Only number masks are analysed; other kinds keep zero digits, no grouping and empty affixes.
    if (kind_ != TMaskKind::Number)
        return;
    // first is the index of the first '#', ',' or '.' (mask.size() when none), and last is the
    // index of the last one (-1 when none). "ccc ##,###.##" gives first 4, last 12, prefix "ccc "
    // and an empty suffix.
    const int first = int(std::find_if(mask.begin(), mask.end(), [](QChar c) { return c == '#' || c == ',' || c == '.'; })
                          - mask.begin());
    int last = int(mask.size()) - 1;
    while (last >= 0 && mask.at(last) != '#' && mask.at(last) != ',' && mask.at(last) != '.')
        --last;
    // A mask without such characters keeps the defaults; zero integer digits later means no
    // integer limit.
    if (last < first)
        return;
    auto withCurrency = [&](QString text) {
        // Each run of 'c' becomes one currency symbol, so "c" and "ccc" both give a single symbol.
        static const QRegularExpression run(QStringLiteral("c+"));
        return text.replace(run, symbols_.currency);
    };
    prefix_ = withCurrency(mask.left(first));
    suffix_ = withCurrency(mask.mid(last + 1));
    const QString core = mask.mid(first, last - first + 1);
    const int point = int(core.indexOf('.'));
    const QString integer = point < 0 ? core : core.left(point);
    // Only '#' before the point counts, separators excluded: "##,###.##" gives 5 integer digits, 2
    // decimals and grouping.
    integerDigits_ = int(integer.count('#'));
    decimals_ = point < 0 ? 0 : int(core.mid(point + 1).count('#'));
    grouped_ = integer.contains(',');
}

TMaskKind TPictureMask::GuessKind(const QString &mask)
{
    // The time pattern is removed before date letters are looked for, so the 'mm' of a time cannot
    // pass for a date month.
    static const QRegularExpression time(QStringLiteral("[hH]+:[mM]+(:[sS]+)?( ?[tT]+)?"));
    const bool hasTime = mask.contains(time);
    const QString rest = QString(mask).remove(time);
    // Date letters count only when no text-mask letter remains, so "dd.mm.yyyy" is a date;
    // together with a time and a blank it becomes DateTime, otherwise Time wins.
    const bool hasDate = rest.contains(QRegularExpression(QStringLiteral("(dd|yy|mm|nnn|DD|MM|NNN)")))
                         && !rest.contains(QRegularExpression(QStringLiteral("[X!LAai9#]")));
    if (hasTime)
        return hasDate && mask.contains(' ') ? TMaskKind::DateTime : TMaskKind::Time;
    if (hasDate)
        return TMaskKind::Date;
    // A number mask holds at least one '#' and otherwise only number-mask characters or
    // non-alphanumerics: "##,###.## €" is a number, "##A" is text.
    const bool number = !mask.isEmpty() && mask.contains('#')
                        && std::all_of(mask.begin(), mask.end(), [](QChar c) {
                               return kNumberMaskCharacters.contains(c) || !c.isLetterOrNumber();
                           });
    return number ? TMaskKind::Number : TMaskKind::Text;
}

TMaskKind TPictureMask::KindOf(orvo::db::FieldKind kind)
{
    switch (kind) {
    case orvo::db::FieldKind::Date: return TMaskKind::Date;
    case orvo::db::FieldKind::Time: return TMaskKind::Time;
    case orvo::db::FieldKind::DateTime: return TMaskKind::DateTime;
    default: return orvo::db::IsNumericKind(kind) ? TMaskKind::Number : TMaskKind::Text;
    }
}

int TPictureMask::maxLength() const
{
    if (mask_.isEmpty())
        return 0;
    if (kind_ == TMaskKind::Number)
        return 1 + integerDigits_ + (decimals_ > 0 ? 1 + decimals_ : 0);
    // One character per position, so an escaped pair counts once.
    return int(positionsOf(mask_, kind_).size());
}

QString TPictureMask::format(const QVariant &value) const
{
    if (!value.isValid() || value.isNull())
        return QString();
    QString datePart, timePart;
    switch (kind_) {
    case TMaskKind::Text: {
        QString text = value.toString();
        const QList<TPosition> positions = textPositions(mask_);
        // Only the case rules are applied; the text is neither padded nor cut, and literals are
        // not inserted.
        for (int i = 0; i < text.size() && i < positions.size(); ++i) {
            if (positions[i].slot == TSlot::Upper)
                text[i] = text[i].toUpper();
            else if (positions[i].slot == TSlot::Lower)
                text[i] = text[i].toLower();
        }
        return text;
    }
    case TMaskKind::Number: {
        orvo::db::FormatSymbols symbols;
        symbols.decimalSeparator = symbols_.decimalSeparator;
        symbols.thousandSeparator = symbols_.thousandSeparator;
        const double number = value.toDouble();
        // Grouping, decimals and separators come from the mask; prefix and suffix wrap the signed
        // digits.
        return prefix_ + orvo::db::WithSign(number, orvo::db::FixedDigits(number, decimals_, grouped_, symbols)) + suffix_;
    }
    case TMaskKind::Date:
        // A date-time value contributes only its date.
        return DateToText(DayNumberFromQDate(value.typeId() == QMetaType::QDateTime ? value.toDateTime().date()
                                                                                     : value.toDate()),
                          mask_);
    case TMaskKind::Time:
        // TimeToText receives whole seconds since midnight; milliseconds are dropped.
        return TimeToText((value.typeId() == QMetaType::QDateTime ? value.toDateTime().time() : value.toTime())
                                  .msecsSinceStartOfDay() / 1000,
                          mask_);
    case TMaskKind::DateTime: {
        splitDateTime(mask_, datePart, timePart);
        const QDateTime dt = value.toDateTime();
        const QString date = DateToText(DayNumberFromQDate(dt.date()), datePart);
        return timePart.isEmpty() ? date : date + ' ' + TimeToText(dt.time().msecsSinceStartOfDay() / 1000, timePart);
    }
    }
    return value.toString();
}

QString TPictureMask::editText(const QVariant &value) const
{
    // Non-number kinds and null values fall through to format.
    if (kind_ != TMaskKind::Number || !value.isValid() || value.isNull())
        return format(value);
    orvo::db::FormatSymbols symbols;
    symbols.decimalSeparator = symbols_.decimalSeparator;
    const double number = value.toDouble();
    // Number edit text keeps the decimal separator but has no grouping, prefix or suffix, so fit
    // and read see plain digits.
    return orvo::db::WithSign(number, orvo::db::FixedDigits(number, decimals_, false, symbols));
}

QString TPictureMask::numberDigits(const QString &input, bool *ok) const
{
    *ok = true;
    QString t = input;
    // Prefix, suffix and currency, all blanks and apostrophes, and a thousands separator other
    // than '.' or ',' are stripped. Those two marks stay because they are ambiguous and are
    // resolved below.
    for (const QString &affix : {prefix_.trimmed(), suffix_.trimmed(), symbols_.currency})
        if (!affix.isEmpty())
            t.remove(affix);
    t.remove(QRegularExpression(QStringLiteral("[\\s'’]")));
    if (!symbols_.thousandSeparator.isNull() && symbols_.thousandSeparator != '.' && symbols_.thousandSeparator != ',')
        t.remove(symbols_.thousandSeparator);
    if (t.isEmpty())
        return t;
    const bool negative = t.startsWith('-');
    if (negative || t.startsWith('+'))
        t.remove(0, 1);
    if (t.isEmpty() || !std::all_of(t.begin(), t.end(), [](QChar c) { return c.isDigit() || c == '.' || c == ','; })) {
        *ok = false;
        return QString();
    }
    // With both marks present the later one is decimal ("1.234,56" gives ','). With exactly one
    // mark it is decimal unless the rule below makes it a group. With several of one mark and none
    // of the other, no decimal is chosen and all of them are removed.
    const int dots = int(t.count('.')), commas = int(t.count(','));
    QChar decimal;
    if (dots > 0 && commas > 0) {
        decimal = t.lastIndexOf('.') > t.lastIndexOf(',') ? QChar('.') : QChar(',');
    } else if (dots + commas == 1) {
        const QChar c = dots ? QChar('.') : QChar(',');
        const int after = int(t.size() - t.indexOf(c) - 1);
        // "1.234" in a German locale is a thousand when the mask takes no three decimals
        const bool group = c == symbols_.thousandSeparator && after == 3 && decimals_ != 3;
        decimal = group ? QChar() : c;
    }
    // The decimal mark may appear only once: "1,2.3,4" chooses ',' and fails.
    if (!decimal.isNull() && t.count(decimal) > 1) {
        *ok = false;
        return QString();
    }
    for (const QChar separator : {QChar('.'), QChar(',')})
        if (separator != decimal)
            t.remove(separator);
    if (!decimal.isNull())
        t.replace(decimal, '.');
    // A lone point is no number; "1." stays ok and, in a mask with decimals, fitNumber calls it
    // Intermediate.
    if (t == QLatin1String("."))
        *ok = false;
    // With '.' as thousands separator, "-1.234,5" comes back as "-1234.5".
    return (negative ? QStringLiteral("-") : QString()) + t;
}

TPictureMask::State TPictureMask::fitNumber(QString &text) const
{
    bool ok = false;
    const QString digits = numberDigits(text, &ok);
    // Blank text is acceptable, so the field can be cleared; the text itself is never changed
    // here.
    if (text.trimmed().isEmpty())
        return State::Acceptable;
    if (!ok) {
        const QString bare = QString(text).remove(QRegularExpression(QStringLiteral("[\\s'’]")));
        // A lone sign is Intermediate, as the start of a number.
        return bare == QLatin1String("-") || bare == QLatin1String("+") ? State::Intermediate : State::Invalid;
    }
    const QString unsignedDigits = digits.startsWith('-') ? digits.mid(1) : digits;
    const int point = int(unsignedDigits.indexOf('.'));
    const int integer = point < 0 ? int(unsignedDigits.size()) : point;
    const int fraction = point < 0 ? 0 : int(unsignedDigits.size()) - point - 1;
    // With "###.##", "1234" and "1.234" are Invalid and "12." is Intermediate; a point is never
    // allowed in a mask without decimals.
    if ((integerDigits_ > 0 && integer > integerDigits_) || fraction > decimals_ || (point >= 0 && decimals_ == 0))
        return State::Invalid;
    return point >= 0 && fraction == 0 ? State::Intermediate : State::Acceptable;
}

TPictureMask::State TPictureMask::fitPositions(QString &text, int &cursor) const
{
    // p walks the mask positions and can run ahead of k, the index into the typed text, when
    // literals are inserted.
    const QList<TPosition> positions = positionsOf(mask_, kind_);
    QString out;
    int newCursor = cursor;
    int p = 0;
    for (int k = 0; k < text.size(); ++k) {
        const QChar c = text.at(k);
        // Written characters the user did not type are put in for him.
        while (p < positions.size() && positions[p].slot == TSlot::Literal && c != positions[p].literal) {
            out += positions[p].literal;
            // Literals inserted before the cursor move it right: typing "1404" with "dd.mm" gives
            // "14.04" with the cursor at 5.
            if (k < cursor)
                ++newCursor;
            ++p;
        }
        // A character beyond the last position makes the text Invalid, which caps its length.
        if (p >= positions.size())
            return State::Invalid;
        QChar kept;
        // A typed character equal to the literal is kept, so typing the separator yourself does
        // not double it.
        if (positions[p].slot == TSlot::Literal)
            kept = c;
        else if (!accept(positions[p].slot, c, kept))
            return State::Invalid;
        out += kept;
        ++p;
    }
    text = out;
    cursor = qMin(newCursor, int(out.size()));
    // Text masks accept any prefix; a date or time text stays Intermediate until every position is
    // filled and read succeeds.
    if (kind_ == TMaskKind::Text || out.isEmpty())
        return State::Acceptable;
    if (out.size() < positions.size())
        return State::Intermediate;
    bool ok = false;
    read(out, &ok);
    return ok ? State::Acceptable : State::Intermediate;
}

TPictureMask::State TPictureMask::fit(QString &text, int &cursor) const
{
    if (mask_.isEmpty())
        return State::Acceptable;
    return kind_ == TMaskKind::Number ? fitNumber(text) : fitPositions(text, cursor);
}

QVariant TPictureMask::read(const QString &text, bool *ok) const
{
    bool dummy = false;
    // ok may be null; valid then writes to a local variable.
    bool &valid = ok ? *ok : dummy;
    valid = true;
    // Blank text gives a null value and counts as valid for every kind.
    if (text.trimmed().isEmpty())
        return QVariant();
    QString datePart, timePart;
    switch (kind_) {
    case TMaskKind::Text:
        return text;
    case TMaskKind::Number: {
        const QString digits = numberDigits(text, &valid);
        return valid && !digits.isEmpty() ? QVariant(digits.toDouble()) : QVariant();
    }
    case TMaskKind::Date: {
        QDate date = readDatePicture(text, mask_);
        if (!date.isValid())
            date = DayNumberToQDate(ReadDate(text)); // another notation: "14.4.98", "14041998"
        valid = date.isValid();
        return valid ? QVariant(date) : QVariant();
    }
    case TMaskKind::Time: {
        QTime time = readTimePicture(text, mask_);
        if (!time.isValid()) {
            // A negative ReadTime result is treated as failure.
            const int seconds = ReadTime(text.trimmed(), -1);
            time = seconds < 0 ? QTime() : QTime(0, 0).addSecs(seconds);
        }
        valid = time.isValid();
        return valid ? QVariant(time) : QVariant();
    }
    case TMaskKind::DateTime: {
        splitDateTime(mask_, datePart, timePart);
        // The date is taken by the date picture's width and the time after one separating
        // character; if either fails, the whole text goes to ReadDateTime, where NoDate means
        // failure.
        const QDate date = readDatePicture(text.left(datePart.size()), datePart);
        // Without a time part the time is midnight.
        const QTime time = timePart.isEmpty() ? QTime(0, 0) : readTimePicture(text.mid(datePart.size() + 1), timePart);
        valid = date.isValid() && time.isValid();
        if (!valid) {
            const TObDateTime any = ReadDateTime(text);
            valid = any != NoDate;
            return valid ? QVariant(DateTimeToQDateTime(any)) : QVariant();
        }
        return QDateTime(date, time);
    }
    }
    return text;
}

QString FitPictureMask(const QString &mask, int fieldLength)
{
    // Empty masks and non-positive lengths are returned unchanged.
    if (mask.isEmpty() || fieldLength <= 0)
        return mask;
    if (mask.size() >= fieldLength)
        return mask.left(fieldLength);
    return mask + QString(fieldLength - mask.size(), mask.back());
}

QString WithCurrencySymbol(const QString &mask, const QString &symbol)
{
    // Any 'c' counts as a currency run, and €, $ or % as a symbol, so such masks are returned
    // unchanged.
    if (mask.isEmpty() || symbol.isEmpty() || mask.contains(symbol) || mask.contains('c')
        || mask.contains(QRegularExpression(QStringLiteral("[€$%]"))))
        return mask;
    return mask + ' ' + symbol;
}
