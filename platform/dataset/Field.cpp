/*
 * Field is one column's view of a DataSet's row buffers. It reads the current and old rows and the
 * changed-bit array by its index. A write is allowed only in Edit or Insert state; it goes through
 * normalized(), which turns strings into booleans, dates and numbers, cuts texts to their size and
 * maps null to an empty value for notNull fields, and the data set is told afterwards. Text output
 * is either plainText's fixed forms or displayFormat and editFormat applied with the program's
 * format symbols.
 */
#include "platform/dataset/Field.h"

#include "platform/dataset/DataSet.h"
#include "platform/dataset/DbError.h"
#include "platform/dataset/DisplayFormat.h"
#include "platform/dataset/SqlDialect.h"

namespace orvo::db {

namespace {

bool BooleanWord(const QString &text)
{
    static const QStringList yes{"1", "TRUE", "T", "YES", "Y", "J", "JA", "ON", "WAHR"};
    // The word is trimmed and upper-cased, so " ja " is true; any other word, including "0" and
    // "NEIN", gives false.
    return yes.contains(text.trimmed().toUpper());
}

QDate ParseDate(const QString &text)
{
    const QString s = text.trimmed();
    for (const char *format : {"yyyy-MM-dd", "dd.MM.yyyy", "d.M.yyyy", "dd.MM.yy"}) {
        // Each format is tried on the prefix with the format's own length, so time text after an
        // ISO date is ignored. The first valid parse wins, in the listed order.
        const QDate d = QDate::fromString(s.left(QString::fromLatin1(format).size()), QLatin1String(format));
        if (d.isValid())
            return d;
    }
    return {};
}

} // namespace

Field::Field(DataSet &dataSet, int index, const QString &name, FieldKind kind, int size, bool notNull)
    : m_dataSet(dataSet), m_index(index), m_name(name), m_kind(kind), m_size(size), m_notNull(notNull)
{
    // The label defaults to the field name, and numeric fields, including Currency and AutoInc,
    // default to right alignment.
    displayLabel = name;
    if (IsNumericKind(kind))
        alignment = Qt::AlignRight;
}

QVariant Field::value() const
{
    const RowValues &row = m_dataSet.m_current;
    // An index past the row's end gives an invalid QVariant, which isNull counts as null.
    return m_index < row.size() ? row[m_index] : QVariant();
}

QVariant Field::oldValue() const
{
    // Outside Edit and Insert the old value is the current value.
    if (m_dataSet.state() != DataSetState::Edit && m_dataSet.state() != DataSetState::Insert)
        return value();
    const RowValues &row = m_dataSet.m_old;
    return m_index < row.size() ? row[m_index] : QVariant();
}

bool Field::isNull() const
{
    const QVariant v = value();
    return !v.isValid() || v.isNull();
}

bool Field::isChanged() const
{
    // A changed-bit array shorter than the index means unchanged.
    return m_index < m_dataSet.m_changed.size() && m_dataSet.m_changed.testBit(m_index);
}

QVariant Field::emptyValue() const
{
    // Null stays null for nullable fields, and for dates and AutoInc even when they are notNull.
    // Otherwise notNull text gives an empty string, Boolean gives false, Float and Currency give
    // 0.0, and the other numbers give integer zero.
    if (!m_notNull || IsDateKind(m_kind) || m_kind == FieldKind::AutoInc)
        return QVariant();
    if (IsTextKind(m_kind))
        return QVariant(QString());
    if (m_kind == FieldKind::Boolean)
        return QVariant(false);
    if (IsFloatKind(m_kind))
        return QVariant(0.0);
    return QVariant(qint64(0));
}

QVariant Field::normalized(const QVariant &value) const
{
    if (!value.isValid() || value.isNull())
        return emptyValue();
    if (m_kind == FieldKind::Boolean && value.typeId() == QMetaType::QString)
        return QVariant(BooleanWord(value.toString()));
    if (m_kind == FieldKind::Date && value.typeId() == QMetaType::QString) {
        const QDate d = ParseDate(value.toString());
        return d.isValid() ? QVariant(d) : emptyValue();
    }
    if (m_kind == FieldKind::DateTime && value.typeId() == QMetaType::QDate)
        return QVariant(value.toDate().startOfDay());
    // Only Text is cut, not Memo, and a size of 0 means no limit.
    if (m_kind == FieldKind::Text && m_size > 0 && value.toString().size() > m_size)
        return QVariant(value.toString().left(m_size)); // a text field holds its declared length
    if (IsNumericKind(m_kind) && value.typeId() == QMetaType::QString) {
        QString s = value.toString().trimmed();
        // A comma reads as a decimal point, so "3,5" gives 3.5. A grouped "1.234,5" becomes
        // "1.234.5", which does not parse and gives 0. Integers are cut toward zero: "2,9" gives
        // 2.
        s.replace(QLatin1Char(','), QLatin1Char('.'));
        if (s.isEmpty())
            return emptyValue();
        return IsFloatKind(m_kind) ? QVariant(s.toDouble()) : QVariant(qint64(s.toDouble()));
    }
    // All remaining kind and value pairs go through the dialect's storage conversion.
    return SqlDialect::fromStorage(m_kind, value);
}

void Field::setValue(const QVariant &value)
{
    const DataSetState st = m_dataSet.state();
    if (st != DataSetState::Edit && st != DataSetState::Insert)
        throw DbError(ErrNotEditing, QStringLiteral("%1: nicht im Bearbeitungsmodus").arg(m_name));
    // The state check throws before anything is stored; the data set is told only after the new
    // value is in the current row.
    m_dataSet.m_current[m_index] = normalized(value);
    m_dataSet.fieldWritten(*this);
}

void Field::clear()
{
    // Clearing goes through normalization, so a notNull field gets its empty value instead of
    // null.
    setValue(QVariant());
}

QString Field::asString() const
{
    return plainText(value());
}

// These forms ignore the program's symbols and locale, so plain text is the same on every station.
QString Field::plainText(const QVariant &v) const
{
    if (!v.isValid() || v.isNull())
        return {};
    switch (m_kind) {
    case FieldKind::Boolean:
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case FieldKind::Date:
        return v.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case FieldKind::DateTime:
        return v.toDateTime().toString(QStringLiteral("dd.MM.yyyy HH:mm:ss"));
    case FieldKind::Time:
        return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    default:
        return v.toString();
    }
}

namespace {

QString formattedText(const Field &field, const QVariant &v, const QString &format)
{
    if (!v.isValid() || v.isNull())
        return {};
    const FormatSymbols &symbols = FormatSymbols::program();
    if (IsFloatKind(field.kind()))
        return format.isEmpty() ? PlainFloatText(v.toDouble(), symbols) : FormatFloat(v.toDouble(), format, symbols);
    if (IsNumericKind(field.kind()) && !format.isEmpty())
        return FormatFloat(double(v.toLongLong()), format, symbols);
    if (field.kind() == FieldKind::Boolean && format.contains(QLatin1Char(';')))
        return format.section(QLatin1Char(';'), v.toBool() ? 0 : 1, v.toBool() ? 0 : 1);
    if (IsDateKind(field.kind()) && !format.isEmpty()) {
        // A time is placed on a fixed base day so that its time letters can be formatted; date
        // letters in the picture print that base day.
        const QDateTime dt = field.kind() == FieldKind::Time ? QDateTime(QDate(1899, 12, 30), v.toTime())
                             : v.typeId() == QMetaType::QDate                ? v.toDate().startOfDay()
                                                                              : v.toDateTime();
        return FormatDateTime(dt, format, symbols);
    }
    return field.plainText(v);
}

} // namespace

QString Field::displayText() const
{
    return formattedText(*this, value(), displayFormat);
}

QString Field::displayText(const QVariant &value) const
{
    return formattedText(*this, value, displayFormat);
}

QString Field::editText() const
{
    return formattedText(*this, value(), editFormat);
}

qint64 Field::asInteger() const { return value().toLongLong(); }
double Field::asFloat() const { return value().toDouble(); }
bool Field::asBoolean() const { return value().toBool(); }
QDate Field::asDate() const
{
    const QVariant v = value();
    // A DateTime value gives its date, so asDate also works on DateTime fields.
    return v.typeId() == QMetaType::QDateTime ? v.toDateTime().date() : v.toDate();
}
QDateTime Field::asDateTime() const
{
    const QVariant v = value();
    return v.typeId() == QMetaType::QDate ? v.toDate().startOfDay() : v.toDateTime();
}

void Field::setAsString(const QString &text)
{
    // Empty text for a non-text field is stored as null, or as the empty value when notNull, so an
    // empty Boolean is not read as the word false.
    setValue(text.isEmpty() && !IsTextKind(m_kind) ? QVariant() : QVariant(text));
}

} // namespace orvo::db
