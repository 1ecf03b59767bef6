/*
 * Copies values field by field from a source record into a destination record, and renders a
 * record's fields as SQL text. CopyFields splits both ','-lists and puts the destination into edit
 * state with BeginEdit. It handles each destination entry as a constant or through copyOne,
 * reports every failing pair as message 2005 and carries on. EndEdit then posts only an edit that
 * was begun here. FieldList walks every field and turns its value into a literal with sqlLiteral.
 */
#include "db/Ob_DB_FieldCopy.h"

#include "core/Ob_MessageBoxes.h"
#include "core/Ob_Strings.h"
#include "db/Ob_DB_FieldValues.h"
#include "db/Ob_DB_SQL.h"
#include "db/Ob_DB_Utils.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/DbSchema.h"
#include "platform/dataset/Field.h"

using orvo::db::DataSet;
using orvo::db::DataSetState;
using orvo::db::Field;
using orvo::db::FieldKind;

namespace {

// Separators that join several source names or list several destinations in one entry.
const QString kJoiners = QStringLiteral("|+");

bool isTextField(const Field *field)
{
    return IsStringField(field) || IsMemoField(field);
}

// The text of one or several source fields ("Name|Vorname" -> "Muster Hans").
QString joinedText(const DataSet *source, const QStringList &names)
{
    QStringList parts;
    // Names that match no field are skipped silently here, unlike a single source name, which
    // throws.
    for (const QString &name : names)
        if (const Field *f = source->findField(name.trimmed()))
            parts << f->displayText().trimmed();
    return parts.join(' ');
}

void copyOne(const DataSet *source, const QStringList &sourceNames, Field *dest, bool onlyIfEmpty, bool appendMemos)
{
    // With onlyIfEmpty a destination counts as filled when it is non-null and its text is
    // non-empty.
    if (onlyIfEmpty && !dest->isNull() && !dest->asString().isEmpty())
        return;
    // NULL is recognised only as the sole source name, in any case.
    if (sourceNames.size() == 1 && SameText(sourceNames.first(), QStringLiteral("NULL"))) {
        dest->clear();
        return;
    }
    const Field *single = sourceNames.size() == 1 ? source->findField(sourceNames.first()) : nullptr;
    // Thrown errors are caught by CopyFields and shown as message 2005 for this pair.
    if (sourceNames.size() == 1 && !single)
        throw std::runtime_error(QStringLiteral("Feld fehlt").toStdString());
    QString text = single ? single->asString() : joinedText(source, sourceNames);
    if (single && IsMemoField(single) && IsStringField(dest))
        text = text.section(QRegularExpression(QStringLiteral("[\r\n]")), 0, 0);
    // Appending happens only when the destination already holds text. An empty destination falls
    // through to a plain copy.
    if (appendMemos && isTextField(dest) && !dest->asString().isEmpty()) {
        dest->setValue(dest->asString() + QStringLiteral("\r\n") + text);
        return;
    }
    // The order of the cases matters. Same kind copies the raw value unchanged. A text destination
    // takes the display text of a non-text source. Every other destination has the text parsed by
    // its kind.
    if (single && single->kind() == dest->kind()) {
        dest->setValue(single->value());
        return;
    }
    if (isTextField(dest)) {
        dest->setValue(single && !isTextField(single) ? single->displayText() : text);
        return;
    }
    SetFieldValue(dest, dest->name(), text);
}

QString sqlLiteral(const Field *field)
{
    // A null field is NULL whatever its kind.
    if (field->isNull())
        return QStringLiteral("NULL");
    switch (field->kind()) {
    case FieldKind::Text:
    case FieldKind::Memo:
        return QuotedSqlString(field->asString());
    case FieldKind::Boolean:
        return field->asBoolean() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case FieldKind::Date:
        return DateLiteral(field->asDate());
    case FieldKind::Time:
        return QStringLiteral("TIME'") + field->value().toTime().toString(QStringLiteral("HH:mm:ss")) + '\'';
    case FieldKind::DateTime:
        return QStringLiteral("TIMESTAMP'") + field->asDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) + '\'';
    case FieldKind::Float:
    case FieldKind::Currency:
        // Fifteen significant digits. QString::number always writes '.' as the decimal point.
        return QString::number(field->asFloat(), 'g', 15);
    default:
        // Integer kinds and every kind not listed above are written as integers.
        return QString::number(field->asInteger());
    }
}

} // namespace

bool CopyFields(DataSet *source, DataSet *destination, const QString &sourceFields, bool onlyIfEmpty,
                bool appendMemos, bool keep, const QString &destFields)
{
    if (!source || !destination || !source->isActive() || !destination->isActive())
        return false;
    const QStringList sources = Items(sourceFields, QStringLiteral(","));
    // Without destFields the destinations have the same names as the sources.
    const QStringList dests = Items(destFields.isEmpty() ? sourceFields : destFields, QStringLiteral(","));
    const DataSetState previous = BeginEdit(destination);
    // When BeginEdit could not start an edit (locked, empty or inactive), nothing is written and
    // false is returned.
    if (destination->state() != DataSetState::Edit && destination->state() != DataSetState::Insert)
        return false;
    bool ok = true;
    // Entries beyond the shorter list are ignored.
    for (int i = 0; i < qMin(sources.size(), dests.size()); ++i) {
        const QString sourceEntry = StripQuotes(sources[i].trimmed());
        for (const QString &destEntry : Items(dests[i], kJoiners)) {
            const QString destName = destEntry.section('=', 0, 0).trimmed();
            try {
                Field *dest = destination->findField(destName);
                if (!dest)
                    throw std::runtime_error(QStringLiteral("Feld fehlt").toStdString());
                // The constant is everything after the first '=', so "Note=a=b" writes "a=b".
                if (destEntry.contains('='))
                    SetFieldValue(dest, destName, destEntry.section('=', 1));
                else
                    copyOne(source, Items(sourceEntry, kJoiners), dest, onlyIfEmpty, appendMemos);
            } catch (const std::exception &e) {
                // The message text carries the error, the source table, the source entry, the
                // destination table and the field, separated by ';'.
                ShowErrorBox(2005, ErrorText(e) + ';' + GetTableName(source) + ';' + sourceEntry + ';'
                                       + GetTableName(destination) + ';' + destName);
                ok = false;
            }
        }
    }
    if (!keep)
        ok = EndEdit(destination, previous) && ok;
    return ok;
}

QString FieldList(const DataSet *dataSet, bool skipDatasetId, bool withValues, const QString &prefix, bool quoteNames,
                  const QString &separator)
{
    if (!dataSet)
        return QString();
    QStringList parts;
    for (const Field *f : dataSet->fields()) {
        // The record id is skipped by name, case-insensitively.
        if (skipDatasetId && SameText(f->name(), orvo::db::kDatasetId))
            continue;
        QString part = prefix + (quoteNames ? QuoteIdent(f->name()) : f->name());
        // Example: prefix "t." with withValues gives entries such as t.NAME='x' or t.QTY=3.
        if (withValues)
            part += '=' + sqlLiteral(f);
        parts << part;
    }
    return parts.join(separator);
}
