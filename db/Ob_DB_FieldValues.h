#pragma once
// Reading and writing field values with the program's conversion rules: numbers with ',' or
// '.', the Boolean words, dates as users write them. None of these raise: failures are shown
// (message 2008 with the helper's name, 11011 for a missing field) and give false or an empty
// value. Engine error 8705 (no current record) is never shown by the writers.

#include "core/Ob_DateTime.h"
#include "platform/dataset/DbTypes.h"

#include <QString>
#include <QStringList>

namespace orvo::db {
class DataSet;
class Field;
}

// Kinds: text (not memo), memo, numbers (integers, auto-increment, floating, currency), dates
// (date, time, date and time).
bool IsStringField(const orvo::db::Field *field);
bool IsMemoField(const orvo::db::Field *field);
bool IsNumericField(const orvo::db::Field *field);
bool IsDateField(const orvo::db::Field *field);

// The field's trimmed display text; a missing field gives "" (with report: message 11011).
QString GetFieldText(const orvo::db::DataSet *dataSet, const QString &field, bool report = false);
// Numeric fields give their value; other fields their text read as a number (',' or '.'); the
// default when the field is empty or its text no number.
double GetFieldFloat(const orvo::db::DataSet *dataSet, const QString &field, double defaultValue = 0,
                     bool report = false);
qint64 GetFieldInteger(const orvo::db::DataSet *dataSet, const QString &field, qint64 defaultValue = 0,
                       bool report = false);
// Boolean fields their value; other fields their text read with the Boolean words.
bool GetFieldBoolean(const orvo::db::DataSet *dataSet, const QString &field, bool report = false);
// The date and time, or -1 when the field is empty or missing (a missing field is always shown).
TObDateTime GetFieldDateTime(const orvo::db::DataSet *dataSet, const QString &field);
// The text split at its line breaks.
QStringList GetFieldLines(const orvo::db::DataSet *dataSet, const QString &field, bool report = false);
// The display text of field n (from 0) of the data set.
QString GetKeyValue(const orvo::db::DataSet *dataSet, int n);

// A date as users write it, with an optional time after a blank: "14.04.1998", "1.4.1998",
// "14041998", "1998-04-14 13:30". -1 when it is none.
TObDateTime ReadFieldDateTime(const QString &text);

// Writes text into a field being edited, by its kind: text and memo as they are; integers and
// numbers read with ',' or '.' (0 when unreadable); Booleans by the Boolean words; dates: "NOW"
// (any case) the current date and time, empty or "0" clears, otherwise ReadFieldDateTime; a
// date text that is none leaves the field as it was and is shown. False when nothing was written.
bool SetFieldValue(orvo::db::Field *field, const QString &name, const QString &text);
// The same on a data set's current record: refused (false) while another station holds its lock
// (message 2000); puts the data set into edit state when needed and then posts.
bool SetFieldValue(orvo::db::DataSet *dataSet, const QString &field, const QString &text);
// Assignments "field=value" separated by '|' or ';'; the value without surrounding double
// quotes, "$DATE" (any case) today's date. "table.field" writes into that table of the same
// database (the data set before it is posted first). Each data set is posted once, when this
// helper put it into edit state.
bool SetFieldValues(orvo::db::DataSet *dataSet, const QString &assignments);

// Edit state unless the record is locked or the data set edits already; the state before.
orvo::db::DataSetState BeginEdit(orvo::db::DataSet *dataSet);
// Posts when BeginEdit started the edit.
bool EndEdit(orvo::db::DataSet *dataSet, orvo::db::DataSetState previous);
// SetFieldValue with an empty text for every ','-separated field that exists.
void ClearFields(orvo::db::DataSet *dataSet, const QString &fields);
// While editing: empty dates cleared, empty texts "", empty numbers 0.
void NormalizeNullFields(orvo::db::DataSet *dataSet);

// Every $name$ replaced by the display text of the field name when the data set has one;
// other $…$ stay as written.
QString ExpandFieldMacros(const orvo::db::DataSet *dataSet, const QString &text);
