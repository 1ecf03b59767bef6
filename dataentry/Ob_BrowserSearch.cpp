/*
 * Turns text typed into the browser's search field into key values. It gives an upper range bound
 * padded to the field's length, a value typed to the field's kind, and the list of indexes offered
 * for searching.
 */
#include "dataentry/Ob_BrowserSearch.h"

#include "core/Ob_DateTime.h"
#include "core/Ob_Strings.h"

using orvo::db::FieldKind;

namespace {

// The length an integer key may be filled up to without leaving its type.
int IntegerLength(FieldKind kind, int size)
{
    // Without a declared size, LargeInt gets 18 digits and the other integer kinds get 9; 18 and 9
    // digits of '9' still fit 64-bit and 32-bit integers.
    if (size > 0)
        return size;
    return kind == FieldKind::LargeInt ? 18 : 9;
}

} // namespace

QString BrowserSearchEnd(FieldKind kind, int size, const QString &typed)
{
    switch (kind) {
    case FieldKind::Integer:
    case FieldKind::LargeInt:
    case FieldKind::AutoInc: {
        const int length = IntegerLength(kind, size);
        // For example, "12" in an Integer field without a size gives "129999999", the largest
        // nine-digit key that starts with 12.
        return typed.size() >= length ? typed : typed + QString(length - typed.size(), QLatin1Char('9'));
    }
    case FieldKind::Text:
    case FieldKind::Memo: {
        // Text without a size is padded to 30 characters: "Mü" becomes "Mü" followed by 28 'Z'.
        const int length = size > 0 ? size : 30;
        return typed.size() >= length ? typed : typed + QString(length - typed.size(), QLatin1Char('Z'));
    }
    default:
        return typed;
    }
}

QVariant BrowserSearchValue(FieldKind kind, const QString &text)
{
    bool ok = false;
    switch (kind) {
    case FieldKind::Integer:
    case FieldKind::LargeInt:
    case FieldKind::AutoInc: {
        const qint64 value = text.trimmed().toLongLong(&ok);
        return ok ? QVariant(value) : QVariant();
    }
    case FieldKind::Float:
    case FieldKind::Currency: {
        // NaN marks text that does not parse, which gives an invalid QVariant.
        const double value = TextToFloat(text, qQNaN());
        return qIsNaN(value) ? QVariant() : QVariant(value);
    }
    case FieldKind::Boolean:
        return IsBoolWord(text.trimmed()) ? QVariant(TextToBool(text.trimmed(), false)) : QVariant();
    case FieldKind::Date:
    case FieldKind::DateTime: {
        const int day = ReadDate(text);
        const QDate date = day == NoDate ? QDate() : DayNumberToQDate(day);
        // A DateTime key uses the start of that day in local time.
        return date.isValid() ? QVariant(kind == FieldKind::Date ? QVariant(date) : QVariant(date.startOfDay())) : QVariant();
    }
    default:
        return text;
    }
}

QStringList BrowserIndexNames(const QStringList &indexNames)
{
    QStringList out;
    for (const QString &name : indexNames) {
        // Words are split on blanks and '_' and compared without case, so "Kunde_datum" is left
        // out.
        const QStringList words = Items(name, QStringLiteral(" _"));
        if (!words.contains(QStringLiteral("Sequential"), Qt::CaseInsensitive)
            && !words.contains(QStringLiteral("Datum"), Qt::CaseInsensitive))
            out << name;
    }
    return out;
}
