/*
 * Reads and writes record fields by name, converting between field kinds and text, and brackets
 * writes with edit state. Getters go through fieldOf, which returns no field for an inactive data
 * set and can report a missing one as message 11011; the getter then falls back to its default.
 * SetFieldValue on a Field converts text by kind. The DataSet overloads and SetFieldValues check
 * the lock, start an edit only when none is running and end it with finishEdit, so an edit open
 * before the call stays open. BeginEdit returns the earlier state, and EndEdit uses it to post
 * only what BeginEdit began.
 */
#include "db/Ob_DB_FieldValues.h"
#include "platform/dataset/DbSchema.h"

#include "core/Ob_MessageBoxes.h"
#include "core/Ob_Strings.h"
#include "db/Ob_DB_Locks.h"
#include "db/Ob_DB_Utils.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/Table.h"

using orvo::db::DataSet;
using orvo::db::DataSetState;
using orvo::db::Field;
using orvo::db::FieldKind;

namespace {

// The field, or none; a missing field is shown with report.
Field *fieldOf(const DataSet *dataSet, const QString &name, bool report)
{
    // An inactive data set yields no field even when the name exists. A null data set is never
    // reported.
    Field *field = dataSet && dataSet->isActive() ? dataSet->findField(name) : nullptr;
    if (!field && report && dataSet)
        ShowErrorBox(11011, GetTableName(dataSet) + ';' + name);
    return field;
}

// One-digit day and month items get their leading zero, so "1.4.1998" reads like "01.04.1998".
QString paddedDateWord(const QString &word)
{
    // Example: "1.4.1998" splits into "1", "4" and "1998" and becomes "01.04.1998"; "1-4-98"
    // becomes "01.04.98". '-' and '/' become '.', and longer items are not cut.
    const QStringList items = word.split(QRegularExpression(QStringLiteral("[.\\-/]")));
    if (items.size() < 2)
        return word;
    QStringList padded;
    for (const QString &item : items) {
        // Any empty or non-digit item, as in "1.4." or "1.Apr", returns the word unchanged.
        if (item.isEmpty() || !std::all_of(item.begin(), item.end(), [](QChar c) { return c.isDigit(); }))
            return word;
        padded << item.rightJustified(2, '0');
    }
    return padded.join('.');
}

void reportUnreadable(const Field *field, const QString &text, const QString &what)
{
    ShowDbError(QStringLiteral("SetFieldValue<3>"), &field->dataSet(),
                QStringLiteral("%1: '%2' ist %3").arg(field->name(), text, what));
}

bool writeDate(Field *field, const QString &input)
{
    const QString text = input.trimmed().toUpper();
    // An empty text or "0" clears the field rather than failing.
    if (text.isEmpty() || text == QLatin1String("0")) {
        field->clear();
        return true;
    }
    if (field->kind() == FieldKind::Time) {
        // NOW gives the current time in whole seconds. ReadTime gets -1 as its default, and a
        // negative result counts as unreadable.
        const int seconds = text == QLatin1String("NOW") ? QTime::currentTime().msecsSinceStartOfDay() / 1000
                                                         : ReadTime(text, -1);
        if (seconds < 0) {
            reportUnreadable(field, input, QStringLiteral("keine Zeit"));
            return false;
        }
        field->setValue(QTime(0, 0).addSecs(seconds));
        return true;
    }
    const QDateTime when = text == QLatin1String("NOW") ? QDateTime::currentDateTime()
                                                        : DateTimeToQDateTime(ReadFieldDateTime(text));
    if (!when.isValid()) {
        reportUnreadable(field, input, QStringLiteral("kein Datum"));
        return false;
    }
    // A Date field keeps only the date part; DateTime keeps date and time.
    field->setValue(field->kind() == FieldKind::Date ? QVariant(when.date()) : QVariant(when));
    return true;
}

// An edit started here ends here: posted after success, cancelled otherwise.
void finishEdit(DataSet *dataSet, bool started, bool success)
{
    // Only an edit begun by the caller, and still running, is ended.
    if (!started || !IsEditing(dataSet))
        return;
    if (success)
        dataSet->post();
    else
        dataSet->cancel();
}

// An edit that failed: shown, and ended when it was started here.
void abandonEdit(const QString &helper, DataSet *dataSet, bool started, const std::exception &error)
{
    ShowEditError(helper, dataSet, error, true);
    try {
        // Errors from the cancel are swallowed, so the error already shown stays the one reported.
        finishEdit(dataSet, started, false);
    } catch (const std::exception &) {
        // the data set reported its own failure already
    }
}

} // namespace

bool IsStringField(const Field *field)
{
    return field && field->kind() == FieldKind::Text;
}

bool IsMemoField(const Field *field)
{
    return field && field->kind() == FieldKind::Memo;
}

bool IsNumericField(const Field *field)
{
    return field && orvo::db::IsNumericKind(field->kind());
}

bool IsDateField(const Field *field)
{
    return field && orvo::db::IsDateKind(field->kind());
}

QString GetFieldText(const DataSet *dataSet, const QString &field, bool report)
{
    const Field *f = fieldOf(dataSet, field, report);
    return f ? f->displayText().trimmed() : QString();
}

double GetFieldFloat(const DataSet *dataSet, const QString &field, double defaultValue, bool report)
{
    const Field *f = fieldOf(dataSet, field, report);
    if (!f)
        return defaultValue;
    if (IsNumericField(f)) // the value itself: a display format may group the digits
        return f->isNull() ? defaultValue : f->asFloat();
    // Text fields are parsed, with defaultValue for unreadable text.
    return TextToFloat(f->asString().trimmed(), defaultValue);
}

qint64 GetFieldInteger(const DataSet *dataSet, const QString &field, qint64 defaultValue, bool report)
{
    const Field *f = fieldOf(dataSet, field, report);
    if (!f)
        return defaultValue;
    // Rounds half away from zero: 2.5 gives 3, and -2.5 gives -3.
    if (IsNumericField(f))
        return f->isNull() ? defaultValue : qint64(std::llround(f->asFloat()));
    return TextToInt64(f->asString().trimmed(), defaultValue);
}

bool GetFieldBoolean(const DataSet *dataSet, const QString &field, bool report)
{
    const Field *f = fieldOf(dataSet, field, report);
    if (!f)
        return false;
    if (f->kind() == FieldKind::Boolean)
        return f->asBoolean();
    // Non-boolean fields are parsed as text, with false for unreadable text.
    return TextToBool(f->asString().trimmed(), false);
}

TObDateTime GetFieldDateTime(const DataSet *dataSet, const QString &field)
{
    // A missing field is always reported here.
    const Field *f = fieldOf(dataSet, field, true);
    if (!f || f->isNull())
        return NoDate;
    TObDateTime value = NoDate;
    if (f->kind() == FieldKind::Time)
        value = f->value().toTime().msecsSinceStartOfDay() / 86400000.0;
    else if (IsDateField(f))
        value = DateTimeFromQDateTime(f->asDateTime());
    else
        value = ReadFieldDateTime(f->asString());
    // A result of 0 counts as no date, so a time of 00:00 also gives NoDate.
    return value == 0 ? NoDate : value;
}

QStringList GetFieldLines(const DataSet *dataSet, const QString &field, bool report)
{
    const Field *f = fieldOf(dataSet, field, report);
    if (!f || f->isNull())
        return {};
    QString text = f->asString();
    // CRLF is replaced before a lone CR, so "a\r\nb" gives two lines, not three. A trailing line
    // break leaves an empty last line.
    text.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace('\r', '\n');
    return text.split('\n');
}

QString GetKeyValue(const DataSet *dataSet, int n)
{
    // n is a zero-based field index. Out of range gives an empty text.
    if (!dataSet || !dataSet->isActive() || n < 0 || n >= dataSet->fields().size())
        return QString();
    return dataSet->fields().at(n)->displayText();
}

TObDateTime ReadFieldDateTime(const QString &text)
{
    const QStringList words = text.simplified().split(' ', Qt::SkipEmptyParts);
    // Only a date, or a date and a time, are accepted. Three or more words give NoDate.
    if (words.isEmpty() || words.size() > 2)
        return NoDate;
    // Only the date word is padded; the time word passes as it is.
    QString normalised = paddedDateWord(words.first());
    if (words.size() == 2)
        normalised += ' ' + words.at(1);
    return ReadDateTime(normalised);
}

bool SetFieldValue(Field *field, const QString &name, const QString &text)
{
    if (!field) {
        // With no field there is no table name, so the message shows "<?>".
        ShowErrorBox(11011, QStringLiteral("<?>;") + name);
        return false;
    }
    switch (field->kind()) {
    case FieldKind::Text:
    case FieldKind::Memo:
        field->setValue(text);
        return true;
    case FieldKind::Integer:
    case FieldKind::LargeInt:
    case FieldKind::AutoInc:
        // Unreadable numbers are written as 0, not reported.
        field->setValue(TextToInt64(text.trimmed(), 0));
        return true;
    case FieldKind::Float:
    case FieldKind::Currency:
        field->setValue(TextToFloat(text.trimmed(), 0));
        return true;
    case FieldKind::Boolean:
        field->setValue(TextToBool(text.trimmed(), false));
        return true;
    case FieldKind::Date:
    case FieldKind::Time:
    case FieldKind::DateTime:
        // Only the date kinds can fail to read their text.
        return writeDate(field, text);
    }
    // Kinds the switch does not cover end here with message 11015.
    ShowErrorBox(11015, GetTableName(&field->dataSet()) + ';' + field->name());
    return false;
}

bool SetFieldValue(DataSet *dataSet, const QString &field, const QString &text)
{
    if (!dataSet || !dataSet->isActive())
        return false;
    Field *f = fieldOf(dataSet, field, true);
    // The lock is checked before any edit begins, so a locked record is never put into edit state.
    if (!f || RecordIsLocked(dataSet, true))
        return false;
    const bool started = !IsEditing(dataSet);
    bool written = false;
    try {
        // When the edit cannot start, nothing is written.
        if (started && !dataSet->edit())
            return false;
        written = SetFieldValue(f, field, text);
        // Posted when written, cancelled when the conversion failed, and in either case only if
        // the edit began here.
        finishEdit(dataSet, started, written);
        return written;
    } catch (const std::exception &e) {
        abandonEdit(QStringLiteral("SetFieldValue<2>"), dataSet, started, e);
        return false;
    }
}

bool SetFieldValues(DataSet *dataSet, const QString &assignments)
{
    if (!dataSet || !dataSet->isActive())
        return false;
    // An empty data set is accepted only while inserting.
    if ((dataSet->state() != DataSetState::Insert && dataSet->isEmpty()) || RecordIsLocked(dataSet, true))
        return false;
    DataSet *current = dataSet;
    bool started = false;
    bool ok = true;
    // Switches the write target and records whether its edit began here. A locked, empty or
    // uneditable target stops the whole call.
    auto enter = [&](DataSet *target) {
        current = target;
        started = !IsEditing(current);
        if (!started)
            return true;
        if (RecordIsLocked(current, true)) // says why
            return false;
        if (current->isEmpty() || !current->edit()) {
            ShowErrorBox(0, QStringLiteral("Datensatz kann nicht bearbeitet werden; Feld:") + assignments);
            return false;
        }
        return true;
    };
    try {
        if (!enter(dataSet))
            return false;
        // Assignments are separated by '|' or ';', as in Name=Muster|Ort="Bern ".
        for (const QString &assignment : Items(assignments, QStringLiteral("|;"))) {
            QString name = assignment.section('=', 0, 0).trimmed();
            QString value = assignment.section('=', 1).trimmed(); // quotes keep blanks: Name=" x "
            if (value.size() >= 2 && value.startsWith('"') && value.endsWith('"'))
                value = value.mid(1, value.size() - 2);
            // $DATE, in any case, stands for today's date as text.
            if (SameText(value, QStringLiteral("$DATE")))
                value = DateToText(TodayDayNumber());
            // "Table.Field" writes into another table of the same database. The part after the
            // first '.' is the field name.
            if (name.contains('.')) {
                orvo::db::Table *target = nullptr;
                FindDataSet(&dataSet->database(), name.section('.', 0, 0), target, false, true, true);
                name = name.section('.', 1);
                // An unknown table skips this assignment and makes the result false, but the
                // others still run.
                if (!target) {
                    ok = false;
                    continue;
                }
                if (target != current) {
                    // Leaving a target posts the edit begun there before the next target is
                    // entered. Returning to an earlier table starts a fresh edit.
                    finishEdit(current, started, true);
                    if (!enter(target))
                        return false;
                }
            }
            Field *f = current->findField(name);
            if (!f) {
                ShowErrorBox(11011, GetTableName(current) + ';' + name);
                ok = false;
                continue;
            }
            // A failed conversion does not stop the remaining assignments.
            ok = SetFieldValue(f, name, value) && ok;
        }
        finishEdit(current, started, true);
        return ok;
    } catch (const std::exception &e) {
        // Only the current target is cancelled. Targets left earlier were posted already.
        abandonEdit(QStringLiteral("SetFieldValues"), current, started, e);
        return false;
    }
}

DataSetState BeginEdit(DataSet *dataSet)
{
    if (!dataSet || !dataSet->isActive())
        return DataSetState::Inactive;
    const DataSetState previous = dataSet->state();
    // Already editing, empty or locked: no edit is begun, and the state is returned so EndEdit
    // will leave it alone.
    if (IsEditing(dataSet) || dataSet->isEmpty() || RecordIsLocked(dataSet, true))
        return previous;
    try {
        dataSet->edit();
    } catch (const std::exception &e) {
        // An error is shown and the earlier state is still returned. Callers check the state
        // themselves.
        ShowEditError(QStringLiteral("BeginEdit"), dataSet, e, true);
    }
    return previous;
}

bool EndEdit(DataSet *dataSet, DataSetState previous)
{
    // An earlier Edit or Insert state means the caller's edit, which stays open. A data set not
    // editing has nothing to post.
    if (!dataSet || previous == DataSetState::Edit || previous == DataSetState::Insert || !IsEditing(dataSet))
        return true;
    try {
        return dataSet->post();
    } catch (const std::exception &e) {
        ShowDbError(QStringLiteral("EndEdit"), dataSet, e);
        return false;
    }
}

void ClearFields(DataSet *dataSet, const QString &fields)
{
    for (const QString &name : Items(fields, QStringLiteral(","))) {
        // Fields that do not exist are skipped without a message. Each field goes through its own
        // SetFieldValue, so outside an edit every field is posted separately.
        if (fieldOf(dataSet, name.trimmed(), false))
            SetFieldValue(dataSet, name.trimmed(), QString());
    }
}

void NormalizeNullFields(DataSet *dataSet)
{
    if (!dataSet || !IsEditing(dataSet))
        return;
    // Only null fields change: text and memo become "", numeric fields become 0, and dates and
    // booleans stay null.
    for (Field *f : dataSet->fields()) {
        // The record key is the engine's to give, whatever kind the engine reports for it.
        if (!f->isNull() || f->kind() == FieldKind::AutoInc || f->name().compare(orvo::db::kDatasetId, Qt::CaseInsensitive) == 0)
            continue;
        if (f->kind() == FieldKind::Text || f->kind() == FieldKind::Memo)
            f->setValue(QString(QLatin1String("")));
        else if (IsNumericField(f))
            f->setValue(0);
    }
}

QString ExpandFieldMacros(const DataSet *dataSet, const QString &text)
{
    QString out;
    int i = 0;
    while (i < text.size()) {
        const int start = text.indexOf('$', i);
        const int end = start < 0 ? -1 : text.indexOf('$', start + 1);
        // A '$' with no closing partner is copied literally with the rest of the text.
        if (end < 0) {
            out += text.mid(i);
            break;
        }
        out += text.mid(i, start - i);
        // For a null or inactive data set no name matches, and the text stays as written.
        const Field *f = dataSet && dataSet->isActive() ? dataSet->findField(text.mid(start + 1, end - start - 1)) : nullptr;
        if (f) {
            out += f->displayText();
            i = end + 1;
        } else {
            // Example: in "$5 and $NAME$" the text between the first two '$' names no field. So
            // '$' is written, scanning resumes after it, and "$NAME$" is expanded, giving "$5 and
            // Muster".
            out += '$'; // the closing '$' may open the next macro
            i = start + 1;
        }
    }
    return out;
}
