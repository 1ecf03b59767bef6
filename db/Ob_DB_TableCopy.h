#pragma once
// Copies the rows of one table between two databases of either engine, in batches.

#include "db/Ob_DB_MigrationPlan.h"

#include <functional>

namespace orvo::db {
class Database;
}

// Copies every row of table.sourceName into table.def.name; the caller holds the transactions.
// A value the target's field cannot hold (text in a number field, an impossible date, a fraction
// in an integer field) stops the copy with a DbError naming table, row and field.
// progress gets the rows copied so far after each batch. Returns the highest DatasetID copied.
qint64 CopyTableRows(orvo::db::Database &source, orvo::db::Database &target, const TMigrationTable &table, int batchRows,
                     const std::function<void(qint64 rows)> &progress);
