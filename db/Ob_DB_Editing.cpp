/*
 * Wraps edit, post and delete of data sets so that refused locks and exceptions end as false
 * results with a message instead of escaping. It also hands out numbers from a table's
 * auto-increment or from a numeric field. DatasetDelete runs DatasetPost first, so a pending
 * change is stored, or the delete refused, before the record goes.
 */
#include "db/Ob_DB_Editing.h"

#include "core/Ob_MessageBoxes.h"
#include "db/Ob_DB_FieldValues.h"
#include "db/Ob_DB_Locks.h"
#include "db/Ob_DB_Utils.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/Table.h"

#include <QThread>

using orvo::db::DataSet;
using orvo::db::DataSetState;
using orvo::db::Table;

bool DatasetEdit(DataSet *dataSet, DataSetState &previous)
{
    // previous is set before any check, so callers always get a state: Inactive for a null data
    // set.
    previous = dataSet ? dataSet->state() : DataSetState::Inactive;
    if (!dataSet || !dataSet->isActive())
        return false;
    if (IsEditing(dataSet))
        return true;
    if (RecordIsLocked(dataSet, true))
        return false;
    try {
        dataSet->edit();
    } catch (const std::exception &e) {
        ShowEditError(QStringLiteral("DatasetEdit"), dataSet, e);
    }
    // After a caught exception the result reports the real state instead of assuming failure.
    return IsEditing(dataSet);
}

bool DatasetEdit(DataSet *dataSet)
{
    DataSetState previous;
    return DatasetEdit(dataSet, previous);
}

bool DatasetPost(DataSet *dataSet)
{
    // Null gives false. An inactive data set, or one not editing, gives true because there is
    // nothing to post.
    if (!dataSet || !dataSet->isActive() || !IsEditing(dataSet))
        return dataSet != nullptr;
    try {
        return dataSet->post();
    } catch (const std::exception &e) {
        ShowEditError(QStringLiteral("DatasetPost"), dataSet, e);
        return false;
    }
}

bool DatasetDelete(DataSet *dataSet)
{
    if (!DatasetPost(dataSet) || !dataSet->isActive())
        return false;
    // Deletes only from Browse state and only a non-empty data set. A post that left the set
    // editing refuses the delete.
    if (dataSet->state() != DataSetState::Browse || dataSet->isEmpty() || RecordIsLocked(dataSet, true))
        return false;
    try {
        return dataSet->remove();
    } catch (const std::exception &e) {
        ShowEditError(QStringLiteral("DatasetDelete"), dataSet, e);
        return false;
    }
}

qint64 GetAutoIncvalue(Table *table, bool advance)
{
    if (!table)
        return 0;
    try {
        // Each round reads twice, 100 ms apart. The loop repeats only while the user answers "yes"
        // to question 2018.
        for (;;) {
            qint64 value = table->autoIncValue();
            if (value == 0) {
                // Blocks the calling thread for the pause.
                QThread::msleep(100);
                value = table->autoIncValue();
            }
            if (value != 0)
                return advance ? table->advanceAutoIncValue() : value;
            if (AskYesNo(2018, table->tableName()) != TMsgButton::Yes)
                return 0;
        }
    } catch (const std::exception &e) {
        ShowDbError(QStringLiteral("GetAutoIncvalue"), table, e);
        return 0;
    }
}

double incNumDBField(DataSet *dataSet, const QString &field, bool reset, double maximum, double minimum, double step)
{
    if (!dataSet || !dataSet->isActive() || !IsEditing(dataSet))
        return 0;
    orvo::db::Field *f = dataSet->findField(field);
    if (!IsNumericField(f))
        return f ? f->asFloat() : 0;
    try {
        auto *table = qobject_cast<Table *>(dataSet);
        // Only a stored record in Edit state with the field untouched goes through the table.
        // Inserts and fields the user changed are computed locally.
        if (table && table->state() == DataSetState::Edit && !f->isChanged())
            return table->incrementStoredValue(f->name(), step, minimum, maximum, reset).toDouble();
        // Example: value 5, step 1, maximum 5 gives min(5, 6) = 5. With reset, or a null field,
        // the start is 0, so the result is 1.
        const double value = reset || f->isNull() ? 0.0 : f->asFloat();
        f->setValue(std::min(maximum, std::max(minimum, value + step)));
        return f->asFloat();
    } catch (const std::exception &e) {
        ShowDbError(QStringLiteral("incNumDBField"), dataSet, e);
        return 0;
    }
}
