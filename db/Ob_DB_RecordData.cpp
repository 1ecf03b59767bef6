/*
 * A record snapshot: Load copies the named fields of the current record into value objects built
 * by valueOf according to each field's kind, keyed by upper-case name. The typed accessors and
 * Changed look these values up through find. Store writes them into a record that is being
 * inserted. The data set that Load remembers is the one that Changed later reads the current
 * values from.
 */
#include "db/Ob_DB_RecordData.h"

#include "core/Ob_Strings.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/Field.h"

using orvo::db::DataSet;
using orvo::db::DataSetState;
using orvo::db::Field;
using orvo::db::FieldKind;

namespace {

bool wanted(const QStringList &names, const QString &field)
{
    // A "*" anywhere in the list selects every field. Other names are trimmed and compared without
    // regard to case.
    return names.contains(QStringLiteral("*")) || std::any_of(names.begin(), names.end(), [&](const QString &n) {
               return SameText(n.trimmed(), field);
           });
}

QStringList fieldNames(const QString &fields)
{
    // Both ',' and ';' separate the names.
    return Items(fields, QStringLiteral(",;"));
}

} // namespace

QString TDate::text() const
{
    if (!value_.isValid() || value_.isNull())
        return QString();
    if (value_.typeId() == QMetaType::QTime)
        return TimeToText(value_.toTime().msecsSinceStartOfDay() / 1000);
    if (value_.typeId() == QMetaType::QDate)
        return DateToText(DayNumberFromQDate(value_.toDate()));
    // Any other type is read as a date-time.
    return DateTimeText(DateTimeFromQDateTime(value_.toDateTime()));
}

std::unique_ptr<TRecordValue> TDBRecordData::valueOf(const Field &field)
{
    switch (field.kind()) {
    case FieldKind::Text:
        return std::make_unique<TString>(field.asString());
    case FieldKind::Memo:
        return std::make_unique<TMemoString>(field.asString());
    case FieldKind::Integer:
    case FieldKind::LargeInt: // qint64 holds them as well
    case FieldKind::AutoInc:
        return std::make_unique<TInteger>(field.asInteger());
    case FieldKind::Boolean:
        return std::make_unique<TBoolean>(field.asBoolean());
    case FieldKind::Float:
    case FieldKind::Currency:
        return std::make_unique<TFloat>(field.asFloat());
    case FieldKind::Date:
    case FieldKind::Time:
    case FieldKind::DateTime:
        return std::make_unique<TDate>(field.value());
    }
    // Any other kind yields null. Load still keeps such an entry, but find returns null for it, so
    // every accessor treats the field as not kept.
    return nullptr;
}

void TDBRecordData::Clear()
{
    values_.clear();
}

bool TDBRecordData::Load(DataSet *dataSet, const QString &fields)
{
    // A closed or empty data set leaves the kept values as they were.
    if (!dataSet || !dataSet->isActive() || dataSet->isEmpty())
        return false;
    // The old values are cleared first, so fields of different loads never mix.
    Clear();
    dataSet_ = dataSet;
    const QStringList names = fieldNames(fields);
    for (const Field *f : dataSet->fields())
        if (wanted(names, f->name()))
            values_.emplace_back(f->name().toUpper(), valueOf(*f));
    return true;
}

bool TDBRecordData::Store(DataSet *dataSet, const QString &fields, bool overwrite)
{
    if (!dataSet || !dataSet->isActive())
        return false;
    // In Browse this call inserts and posts its own record. In Insert it fills the caller's
    // record. Every other state, Edit included, is refused.
    const bool started = dataSet->state() == DataSetState::Browse;
    if (dataSet->state() != DataSetState::Insert && !started)
        return false;
    try {
        if (started)
            dataSet->insert();
        const QStringList names = fieldNames(fields);
        for (Field *f : dataSet->fields()) {
            const TRecordValue *kept = find(f->name());
            // Fields that were not kept or not named are skipped, and so are auto-increment
            // fields, so the new record gets its own key.
            if (!kept || !wanted(names, f->name()) || f->kind() == FieldKind::AutoInc)
                continue;
            if (f->kind() == FieldKind::Text || f->kind() == FieldKind::Memo) {
                // An empty kept text never overwrites a field. Without overwrite, a field that
                // already holds text, for example from defaults, keeps it.
                if (kept->text().isEmpty() || (!overwrite && !f->asString().isEmpty()))
                    continue;
            } else if (orvo::db::IsDateKind(f->kind()) && (!kept->value().isValid() || kept->value().isNull())) {
                continue;
            }
            // Numbers and Booleans are always written, zero and false included.
            f->setValue(kept->value());
        }
        if (started)
            dataSet->post();
        return true;
    } catch (const std::exception &) {
        // Only a record inserted by this call is cancelled; a caller's insert is left as it is.
        if (started && dataSet->state() == DataSetState::Insert)
            dataSet->cancel();
        return false;
    }
}

const TRecordValue *TDBRecordData::find(const QString &field) const
{
    // The key is trimmed and upper-cased the same way Load stores names. The scan is linear, and
    // the first match wins.
    const QString key = field.trimmed().toUpper();
    for (const auto &[name, value] : values_)
        if (name == key)
            return value.get();
    return nullptr;
}

QString TDBRecordData::AsText(const QString &field) const
{
    const TRecordValue *v = find(field);
    return v ? v->text() : QString();
}

qint64 TDBRecordData::AsInteger(const QString &field) const
{
    const TRecordValue *v = find(field);
    return v ? v->value().toLongLong() : 0;
}

bool TDBRecordData::AsBoolean(const QString &field) const
{
    const TRecordValue *v = find(field);
    return v && v->value().toBool();
}

double TDBRecordData::AsFloat(const QString &field) const
{
    const TRecordValue *v = find(field);
    return v ? v->value().toDouble() : 0.0;
}

TObDateTime TDBRecordData::AsDate(const QString &field) const
{
    const TRecordValue *v = find(field);
    // A field that is not kept gives the current date and time. A field kept as a time or an empty
    // value gives NoDate.
    if (!v)
        return NowDateTime();
    const QVariant value = v->value();
    if (value.typeId() == QMetaType::QDate)
        return DateTimeFromQDate(value.toDate());
    if (value.typeId() == QMetaType::QDateTime)
        return DateTimeFromQDateTime(value.toDateTime());
    return NoDate;
}

QVariant TDBRecordData::Value(const QString &field) const
{
    const TRecordValue *v = find(field);
    return v ? v->value() : QVariant();
}

bool TDBRecordData::Changed(const QString &field) const
{
    const TRecordValue *kept = find(field);
    // Compares against the current record of the data set used by Load. A field that is not kept,
    // or no longer present there, never counts as changed.
    const Field *current = dataSet_ && dataSet_->isActive() ? dataSet_->findField(field) : nullptr;
    if (!kept || !current)
        return false;
    const std::unique_ptr<TRecordValue> now = valueOf(*current);
    // A fresh value object is built from the field, and its QVariant is compared with the kept
    // one.
    return now->value() != kept->value();
}
