/*
 * Implements the program's shared text helpers. They cover separator lists in which a run of
 * separators counts as one, a quoted comma-text parser, character and word edits, number parsing
 * that accepts ',' or the locale's separator as decimal point, and Boolean words in English and
 * German. Every lookup of an item by number goes through findItem, and TextToBool and IsBoolWord
 * both go through InList. The locale's decimal separator is cached in an atomic on first use or
 * whenever CaptureLocaleDecimalSeparator runs.
 */
#include "core/Ob_Strings.h"

#include "core/Ob_CodePage.h"
#include "core/Ob_Globals.h"

#include <QLocale>
#include <algorithm>
#include <atomic>

namespace {

struct ItemSpan
{
    // A start of -1 marks that there is no such item, and ItemPosition returns it unchanged.
    int start = -1;
    int length = 0;
};

// Finds item n (1-based): the n-th maximal run of non-separator characters.
ItemSpan findItem(int n, const QString &text, const QString &separators)
{
    if (n < 1)
        return {};
    int count = 0;
    const int size = text.size();
    int i = 0;
    while (i < size) {
        while (i < size && separators.contains(text.at(i)))
            ++i;
        if (i >= size)
            break;
        const int start = i;
        while (i < size && !separators.contains(text.at(i)))
            ++i;
        // Example: n=2 in ",,ab;;c" with separators ",;" counts "ab" first, skips ";;" and returns
        // start 6, length 1.
        if (++count == n)
            return {start, i - start};
    }
    return {};
}

// Zero means the separator has not been captured yet, and LocaleDecimalSeparator captures it on
// first use.
std::atomic<char16_t> gDecimalSeparator{0};

} // namespace

// ---- lists ----

QStringList Items(const QString &text, const QString &separators)
{
    QStringList items;
    const int size = text.size();
    int i = 0;
    while (i < size) {
        while (i < size && separators.contains(text.at(i)))
            ++i;
        const int start = i;
        while (i < size && !separators.contains(text.at(i)))
            ++i;
        // This check skips the empty span after trailing separators, so ",a," gives just "a".
        if (i > start)
            items.append(text.mid(start, i - start));
    }
    return items;
}

int ItemCount(const QString &text, const QString &separators)
{
    int count = 0;
    bool inItem = false;
    for (const QChar c : text) {
        const bool sep = separators.contains(c);
        // Counts each step from a separator, or from the start, into an item: "a,,b," has 2.
        if (!sep && !inItem)
            ++count;
        inItem = !sep;
    }
    return count;
}

QString ItemAt(int n, const QString &text, const QString &separators)
{
    const ItemSpan span = findItem(n, text, separators);
    return span.start < 0 ? QString() : text.mid(span.start, span.length);
}

int ItemPosition(int n, const QString &text, const QString &separators)
{
    return findItem(n, text, separators).start;
}

int ItemAsInteger(int n, const QString &text, int defaultValue, const QString &separators)
{
    return TextToInt(ItemAt(n, text, separators), defaultValue);
}

bool ItemAsBool(int n, const QString &text, bool defaultValue, const QString &separators)
{
    return TextToBool(ItemAt(n, text, separators), defaultValue);
}

bool InList(const QString &value, const QString &list, const QString &separators, bool whole)
{
    // Both sides are upper-cased, so case never matters. With whole false, "DAT" matches the item
    // "Datenbank".
    const QString wanted = value.toUpper();
    const QStringList items = Items(list, separators);
    return std::any_of(items.begin(), items.end(), [&](const QString &item) {
        const QString upper = item.toUpper();
        return whole ? upper == wanted : upper.startsWith(wanted);
    });
}

bool AnyInList(const QString &values, const QString &list, const QString &separators, bool whole)
{
    // values are always split at ',' and ';'. The separators argument applies only to list.
    const QStringList wanted = Items(values, QStringLiteral(",;"));
    return std::any_of(wanted.begin(), wanted.end(),
                       [&](const QString &v) { return InList(v, list, separators, whole); });
}

QString JoinLines(const QStringList &lines, const QString &separator)
{
    return lines.join(separator);
}

QStringList ParseCommaText(const QString &commaText)
{
    QStringList items;
    const int size = commaText.size();
    int i = 0;
    auto skipBlanks = [&] {
        // Any character at or below blank counts as a blank, control characters included.
        while (i < size && commaText.at(i).unicode() <= ' ')
            ++i;
    };
    skipBlanks();
    while (i < size) {
        QString item;
        // Quoted item: a doubled quote stands for one quote, and the next single quote ends the
        // item. Text right after the closing quote starts a new item, so "a"b gives a and b. A
        // quote that is never closed takes the rest of the text.
        if (commaText.at(i) == '"') {
            ++i;
            while (i < size) {
                if (commaText.at(i) == '"') {
                    if (i + 1 < size && commaText.at(i + 1) == '"') {
                        item += '"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += commaText.at(i++);
            }
        } else {
            // An unquoted item ends at a comma or at any blank, so "a b,c" gives a, b and c.
            while (i < size && commaText.at(i) != ',' && commaText.at(i).unicode() > ' ')
                item += commaText.at(i++);
        }
        items.append(item);
        skipBlanks();
        if (i < size && commaText.at(i) == ',') {
            ++i;
            skipBlanks();
            if (i >= size)
                items.append(QString()); // a trailing comma ends with an empty item
        }
    }
    return items;
}

QString CommaTextToList(const QString &commaText, const QString &separator)
{
    return ParseCommaText(commaText).join(separator);
}

QString SortedItems(const QString &text, const QString &separators)
{
    QStringList items = Items(text, separators);
    std::sort(items.begin(), items.end(), [](const QString &a, const QString &b) {
        // Ordered by the locale's collation of the upper-cased texts. The result is always joined
        // with ',' whatever the separators were.
        return QString::localeAwareCompare(a.toUpper(), b.toUpper()) < 0;
    });
    return items.join(',');
}

QString ReplaceEach(const QString &templ, QChar marker, const QString &values, const QString &separators)
{
    QString rest = values;
    QString result;
    result.reserve(templ.size() + values.size());
    for (const QChar c : templ) {
        if (c != marker) {
            result += c;
            continue;
        }
        // TakeFirstItem returns empty once values run out. Example: "?-?-?" with values "1,2" and
        // separator ',' gives "1-2-".
        result += TakeFirstItem(rest, separators);
    }
    return result;
}

QString TakeFirstItem(QString &text, const QString &separators)
{
    int i = 0;
    while (i < text.size() && separators.contains(text.at(i)))
        ++i;
    const int start = i;
    while (i < text.size() && !separators.contains(text.at(i)))
        ++i;
    const QString item = text.mid(start, i - start);
    // Only the one separator after the item is consumed. From "a,,b" the text left is ",b", and
    // the next call skips its leading separator.
    text = text.mid(i < text.size() ? i + 1 : i);
    return item;
}

// ---- characters and words ----

QString RemoveChars(const QString &text, const QString &characters)
{
    QString result = text;
    result.removeIf([&](QChar c) { return characters.contains(c); });
    return result;
}

QString TranslateChars(const QString &text, const QString &from, const QString &to)
{
    // With lengths that differ, no character is mapped at all.
    if (from.size() != to.size())
        return text;
    QString result = text;
    for (QChar &c : result) {
        // The first occurrence in from decides, so a character listed twice maps to its first
        // partner.
        const int i = from.indexOf(c);
        if (i >= 0)
            c = to.at(i);
    }
    return result;
}

QString ReplaceText(const QString &text, const QString &oldText, const QString &newText)
{
    if (oldText.isEmpty())
        return text;
    QString result = text;
    // Every occurrence is replaced, matched without regard to case.
    return result.replace(oldText, newText, Qt::CaseInsensitive);
}

QString TrimTrailing(const QString &text)
{
    int end = text.size();
    // Any character at or below blank counts as trailing, control characters included.
    while (end > 0 && text.at(end - 1).unicode() <= ' ')
        --end;
    return text.left(end);
}

QString StripQuotes(const QString &text)
{
    int start = 0;
    int end = text.size();
    // Every leading and trailing single quote goes, not just one pair: "''x''" gives x, and "'"
    // gives an empty text.
    while (start < end && text.at(start) == '\'')
        ++start;
    while (end > start && text.at(end - 1) == '\'')
        --end;
    return text.mid(start, end - start);
}

QString FoldUmlauts(const QString &text)
{
    QString result;
    result.reserve(text.size() + 8);
    for (const QChar c : text) {
        switch (c.unicode()) {
        // Blanks are dropped entirely, and only the lower-case letters are folded: "Grüße Ihnen"
        // gives "GruesseIhnen", while capital umlauts stay.
        case ' ': break;
        case u'ß': result += QLatin1String("ss"); break;
        case u'ä': result += QLatin1String("ae"); break;
        case u'ö': result += QLatin1String("oe"); break;
        case u'ü': result += QLatin1String("ue"); break;
        default: result += c;
        }
    }
    return result;
}

QString DosToAnsi(const QString &text)
{
    // Code page 850 letters of German and French text, as code-page 1252 bytes.
    static const struct { unsigned char dos, ansi; } table[] = {
        {129, 252}, {130, 233}, {131, 226}, {132, 228}, {133, 224}, {136, 234}, {138, 232},
        {140, 238}, {141, 236}, {142, 196}, {144, 201}, {147, 244}, {148, 246}, {149, 242},
        {150, 251}, {153, 214}, {154, 220}, {160, 225}, {161, 237}, {163, 250}, {225, 223},
        {248, 176},
    };
    QString result = text;
    for (QChar &c : result) {
        // Each character is looked up by its code page 1252 byte and replaced when that byte
        // appears as a dos value.
        const int b = Cp1252Byte(c);
        for (const auto &entry : table) {
            if (entry.dos == b) {
                c = QChar(entry.ansi); // targets lie in 0xA0..0xFF where 1252 equals Unicode
                break;
            }
        }
    }
    return result;
}

QString FirstWord(const QString &text)
{
    const QString t = text.trimmed();
    bool quoted = false;
    for (int i = 0; i < t.size(); ++i) {
        // Double quotes toggle a span whose blanks do not end the word, and the quotes stay in the
        // result: "a b" c gives "a b" with its quotes.
        if (t.at(i) == '"')
            quoted = !quoted;
        else if (t.at(i) == ' ' && !quoted)
            return t.left(i).trimmed();
    }
    return t;
}

QString RestAfterFirstWord(const QString &text, bool commandLine)
{
    // With commandLine set, the text argument is ignored.
    if (commandLine)
        return Identity().arguments.join(' ');
    const QString t = text.trimmed();
    const QString first = FirstWord(t);
    // FirstWord worked on this same trimmed text, so its length is exactly where the rest begins.
    QString rest = t.mid(first.size());
    int i = 0;
    while (i < rest.size() && rest.at(i).isSpace())
        ++i;
    return rest.mid(i);
}

QString UpperText(const QString &text)
{
    return text.toUpper();
}

bool SameText(const QString &a, const QString &b)
{
    return a.toUpper() == b.toUpper();
}

// ---- numbers ----

int TextToInt(const QString &text, int defaultValue)
{
    bool ok = false;
    // Only base 10 is read, with surrounding blanks allowed. Overflow or any other character gives
    // the default.
    const int value = text.trimmed().toInt(&ok, 10);
    return ok ? value : defaultValue;
}

qint64 TextToInt64(const QString &text, qint64 defaultValue)
{
    bool ok = false;
    const qint64 value = text.trimmed().toLongLong(&ok, 10);
    return ok ? value : defaultValue;
}

QChar LocaleDecimalSeparator()
{
    char16_t sep = gDecimalSeparator.load();
    if (sep == 0) {
        CaptureLocaleDecimalSeparator();
        sep = gDecimalSeparator.load();
    }
    return QChar(sep);
}

void CaptureLocaleDecimalSeparator()
{
    const QString point = QLocale::system().decimalPoint();
    // Only the first character of the locale's decimal point is kept, and an empty one falls back
    // to '.'.
    gDecimalSeparator = point.isEmpty() ? u'.' : point.at(0).unicode();
}

double TextToFloat(const QString &text, double defaultValue)
{
    QString t = text.trimmed();
    t.remove(' ');
    // An empty or all-blank text reads as 0, not as the default.
    if (t.isEmpty())
        t = QStringLiteral("0");
    // Example: with locale separator ',', "1 234,5" loses its blank and becomes "1234.5", and "3,"
    // is chopped to "3". With locale '.', no '.' is found in "1,5", so its ',' becomes '.' and it
    // reads 1.5.
    int sep = t.indexOf(LocaleDecimalSeparator());
    if (sep < 0)
        sep = t.indexOf(',');
    if (sep >= 0) {
        if (sep == t.size() - 1)
            t.chop(1);
        else
            t[sep] = '.';
    }
    // The C locale always reads '.' as decimal point whatever the system locale is, and it refuses
    // group separators.
    static const QLocale plain = [] {
        QLocale c = QLocale::c();
        c.setNumberOptions(QLocale::RejectGroupSeparator);
        return c;
    }();
    bool ok = false;
    const double value = plain.toDouble(t, &ok);
    return ok ? value : defaultValue;
}

QString FloatToText(double value, bool localise)
{
    // Up to 15 significant digits in the shorter form: 0.1 gives "0.1" and 1e20 gives "1e+20".
    QString text = QString::number(value, 'g', 15);
    if (localise)
        text.replace('.', LocaleDecimalSeparator());
    return text;
}

QString IntToText(qint64 value)
{
    return QString::number(value);
}

QString HexWord(quint16 value)
{
    // Four upper-case hex digits, zero-padded: 255 gives "00FF".
    return QStringLiteral("%1").arg(value, 4, 16, QLatin1Char('0')).toUpper();
}

// ---- Booleans ----

namespace {
// Words are matched whole and without regard to case, so "j" is true while "ja" is not listed and
// gives the default.
const QString kTrueWords = QStringLiteral("ON,1,TRUE,YES,J,Y,WAHR");
const QString kFalseWords = QStringLiteral("OFF,0,FALSE,NO,N,FALSCH");
} // namespace

bool TextToBool(const QString &text, bool defaultValue)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return defaultValue;
    if (InList(t, kTrueWords, QStringLiteral(","), true))
        return true;
    if (InList(t, kFalseWords, QStringLiteral(","), true))
        return false;
    return defaultValue;
}

bool IsBoolWord(const QString &text)
{
    const QString t = text.trimmed();
    return !t.isEmpty() && (InList(t, kTrueWords, QStringLiteral(","), true)
                            || InList(t, kFalseWords, QStringLiteral(","), true));
}

QString BoolToYesNo(bool value)
{
    return value ? QStringLiteral("Yes") : QStringLiteral("No");
}

QString BoolToOnOff(bool value)
{
    return value ? QStringLiteral("On") : QStringLiteral("Off");
}
