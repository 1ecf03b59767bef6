#pragma once
// Record locks between workstations as the helpers see them: testing never waits, and a query
// row stands for the record of its table named by [SQLUPDATE] DATASETID.

#include <QString>
#include <exception>

namespace orvo::db {
class DataSet;
class Table;
}

// The current record of a table is locked by another session (false for queries and empty
// data sets). Errors other than 8705 are shown.
bool RecordLocked(orvo::db::DataSet *dataSet, bool report = false);

// The table whose record stands for the data set's current row: a table is its own target; for a
// query, the table of the same name with the key field of its [SQLUPDATE] DATASETID, positioned
// on the row's key (sameRecord: it was found there). None when that key field is not set, is
// missing on either side or is neither the record key nor the first field of an index.
orvo::db::Table *GetLockTarget(orvo::db::DataSet *dataSet, bool &sameRecord);

// The target's record is locked by another session while the target browses: message 2000 with
// table and key, shown as error (show) or traced as a warning and logged.
bool RecordIsLocked(orvo::db::DataSet *dataSet, bool show);
// Message 2000 for the data set's current record.
void ShowLockedRecord(orvo::db::DataSet *dataSet, bool show);
// An error of an edit helper: a refused lock as message 2000, anything else as 2008 with the
// helper's name (engine error 8705 left out with quietNoRecord).
void ShowEditError(const QString &helper, orvo::db::DataSet *dataSet, const std::exception &error,
                   bool quietNoRecord = false);

// The current record as messages and log lines name it: the first field of the table's first
// unique index, else of its current index, else the record key.
QString RecordKeyText(const orvo::db::DataSet *dataSet);
