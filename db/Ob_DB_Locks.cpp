/*
 * Decides whether another workstation holds the lock on the record behind a data set's current
 * row, and reports such locks as message 2000. GetLockTarget maps a data set to the table record
 * standing for it: a table is its own target, while a query row is matched to the table of the
 * same name through the key field named in that table's settings, and the table is moved onto the
 * row's key. RecordIsLocked tests that target and reports through ShowLockedRecord, which uses
 * RecordKeyText for the key shown. The "no current record" error is swallowed by the testers; any
 * other error goes to ShowDbError.
 */
#include "db/Ob_DB_Locks.h"

#include "core/Ob_IniFiles.h"
#include "core/Ob_MessageBoxes.h"
#include "core/Ob_MessageTexts.h"
#include "core/Ob_Strings.h"
#include "core/Ob_Trace.h"
#include "db/Ob_DB_TableSettings.h"
#include "db/Ob_DB_Utils.h"
#include "platform/dataset/Database.h"
#include "platform/dataset/DbError.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/Query.h"
#include "platform/dataset/Table.h"

using orvo::db::DataSet;
using orvo::db::DataSetState;
using orvo::db::Field;
using orvo::db::LockStatus;
using orvo::db::Table;

namespace {

// The key field finds one record quickly: the record key or the first field of an index.
bool isKeyField(Table &table, const QString &field)
{
    // The record key always counts. Otherwise a field counts only when it is the first field of
    // some index: for an index on (CUSTNO, DATE), CUSTNO counts and DATE does not.
    if (SameText(field, orvo::db::kDatasetId))
        return true;
    const QList<orvo::db::IndexDef> indexes = table.database().indexes(table.tableName());
    return std::any_of(indexes.begin(), indexes.end(), [&](const orvo::db::IndexDef &index) {
        return !index.fields.isEmpty() && SameText(index.fields.first(), field);
    });
}

} // namespace

QString RecordKeyText(const DataSet *dataSet)
{
    // An absent, inactive or empty data set gives an empty key, so the message then reads "table;"
    // with nothing after it.
    if (!dataSet || !dataSet->isActive() || dataSet->isEmpty())
        return QString();
    // Only a Table can pick another field, so a query always shows its record key field.
    QString keyField = orvo::db::kDatasetId;
    if (auto *table = qobject_cast<const Table *>(dataSet)) {
        const QList<orvo::db::IndexDef> indexes = table->database().indexes(table->tableName());
        // The first unique index that has fields wins, even when the table is ordered by a
        // different current index.
        const auto unique = std::find_if(indexes.begin(), indexes.end(),
                                         [](const orvo::db::IndexDef &i) { return i.unique && !i.fields.isEmpty(); });
        const QStringList current = table->currentIndexFields();
        if (unique != indexes.end())
            keyField = unique->fields.first();
        else if (!current.isEmpty())
            keyField = current.first();
    }
    const Field *field = dataSet->findField(keyField);
    // A data set without the chosen field gives an empty key rather than an error.
    return field ? field->displayText().trimmed() : QString();
}

bool RecordLocked(DataSet *dataSet, bool)
{
    // Only tables are tested here, so a query answers false; RecordIsLocked follows a query to its
    // table instead.
    auto *table = qobject_cast<Table *>(dataSet);
    if (!table || !table->isActive() || table->isEmpty())
        return false;
    try {
        // A lock held by this session counts as unlocked, because only LockedByOther is compared.
        return table->lockStatus() == LockStatus::LockedByOther;
    } catch (const std::exception &e) {
        if (!IsNoCurrentRecord(e))
            ShowDbError(QStringLiteral("RecordLocked<1>"), dataSet, e);
        return false;
    }
}

Table *GetLockTarget(DataSet *dataSet, bool &sameRecord)
{
    // Reset first, so every early return leaves it false.
    sameRecord = false;
    if (!dataSet || !dataSet->isActive())
        return nullptr;
    if (auto *table = qobject_cast<Table *>(dataSet)) {
        sameRecord = true;
        return table;
    }
    Table *target = nullptr;
    if (!FindDataSet(&dataSet->database(), GetTableName(dataSet), target, false, true) || !target)
        return nullptr;
    // The key field is read from the table's settings, section SQLUPDATE, entry DATASETID. Missing
    // settings or an empty entry give no target.
    tOb_MemIniFile *settings = GetTableSettings(target);
    const QString keyField =
        settings ? settings->ReadString(QStringLiteral("SQLUPDATE"), QStringLiteral("DATASETID"), QString()).trimmed()
                 : QString();
    const Field *rowKey = keyField.isEmpty() ? nullptr : dataSet->findField(keyField);
    const Field *tableKey = keyField.isEmpty() ? nullptr : target->findField(keyField);
    if (!rowKey || !tableKey)
        return nullptr;
    if (!isKeyField(*target, keyField))
        return nullptr;
    // The cheap comparison comes first. When it fails, locate moves the target's current record as
    // a side effect. A null key is never searched and leaves sameRecord false.
    sameRecord = !target->isEmpty() && tableKey->value() == rowKey->value();
    if (!sameRecord && !rowKey->isNull())
        sameRecord = target->locate(tableKey->name(), {rowKey->value()});
    return target;
}

bool RecordIsLocked(DataSet *dataSet, bool show)
{
    try {
        bool sameRecord = false;
        Table *target = GetLockTarget(dataSet, sameRecord);
        // Each of these conditions answers false: no target, a target not on the row's record, a
        // target being edited, an empty target, or no lock held by another session.
        if (!target || !sameRecord || target->state() != DataSetState::Browse || target->isEmpty()
            || target->lockStatus() != LockStatus::LockedByOther)
            return false;
        // The message names the target table and its key, not the query.
        ShowLockedRecord(target, show);
        return true;
    } catch (const std::exception &e) {
        if (!IsNoCurrentRecord(e))
            ShowDbError(QStringLiteral("RecordIsLocked"), dataSet, e);
        return false;
    }
}

void ShowEditError(const QString &helper, DataSet *dataSet, const std::exception &error, bool quietNoRecord)
{
    const auto *dbError = dynamic_cast<const orvo::db::DbError *>(&error);
    // A lock conflict is always shown as a box, whatever quietNoRecord says.
    if (dbError && dbError->isLockConflict())
        ShowLockedRecord(dataSet, true);
    else if (!quietNoRecord || !IsNoCurrentRecord(error))
        ShowDbError(helper, dataSet, error);
}

void ShowLockedRecord(DataSet *dataSet, bool show)
{
    // For table ORDERS and key 1024, the data is "ORDERS;1024".
    const QString data = GetTableName(dataSet) + ';' + RecordKeyText(dataSet);
    if (show)
        ShowErrorBox(2000, data);
    else
        Trace(MessageText(2000, data), QStringLiteral("RecordIsLocked"), TRACE_WARNING, LOG_WARNING);
}
