#pragma once
// One column of the current record of a data set.

#include "platform/dataset/DbTypes.h"

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVariant>

namespace orvo::db {

class DataSet;

class Field
{
public:
    Field(DataSet &dataSet, int index, const QString &name, FieldKind kind, int size, bool notNull);

    DataSet &dataSet() const { return m_dataSet; }
    int index() const { return m_index; }
    QString name() const { return m_name; }
    FieldKind kind() const { return m_kind; }
    int size() const { return m_size; }
    bool notNull() const { return m_notNull; }

    // Presentation, set by the program (field properties). Formats: number pictures such as
    // "#,##0.00" ('.' the decimal point, ',' thousands groups, whatever the locale), date and
    // time letters such as "dd.mm.yyyy hh:nn", Booleans "true text;false text".
    QString displayLabel;
    QString displayFormat;
    QString editFormat;
    Qt::Alignment alignment = Qt::AlignLeft;
    QString description; // from the table's declaration; the caption rule reads it first
    // Bound controls do not change a read-only field and do not show an invisible one; the
    // program itself may still write it.
    bool readOnly = false;
    bool visible = true;

    // The value as shown: after the display format, with the program's separators and names.
    QString displayText() const;
    // The same for a value of this field in another row (a grid shows many rows).
    QString displayText(const QVariant &value) const;
    // The value as edited: after the edit format; a number without one keeps every digit and
    // is never grouped, so the text reads back.
    QString editText() const;

    QVariant value() const;
    QVariant oldValue() const; // value when editing started
    bool isNull() const;
    bool isChanged() const;
    // Writing needs edit or insert state; values are converted to the field's kind.
    void setValue(const QVariant &value);
    // Empty: NULL, or the empty value for key fields that may not be NULL.
    void clear();

    QString asString() const;
    // A value of this field as asString writes it.
    QString plainText(const QVariant &value) const;
    qint64 asInteger() const;
    double asFloat() const;
    bool asBoolean() const;
    QDate asDate() const;
    QDateTime asDateTime() const;
    void setAsString(const QString &text);

    // The value a field of this kind holds when it is empty but may not be NULL.
    QVariant emptyValue() const;
    QVariant normalized(const QVariant &value) const;

private:
    DataSet &m_dataSet;
    int m_index;
    QString m_name;
    FieldKind m_kind;
    int m_size;
    bool m_notNull;
};

} // namespace orvo::db
