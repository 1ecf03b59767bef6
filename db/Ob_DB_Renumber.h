#pragma once
// New record keys for every record of a table, in the order the table shows them.

#include <QtGlobal>
#include <functional>

namespace orvo::db {
class Table;
}

// The keys of the shown records (a fixed list read first) become start, start + 1, … in two
// steps inside one transaction: first above every key in use, then to their new numbers, so no
// key ever meets one still in use and no row moves under the cursor while the list is worked.
// The table's auto-increment value ends at the last number. progress gets the records done.
// Returns the records renumbered; -1 on failure (nothing changed, reported as message 2008).
qint64 RenumberDatasetIDs(orvo::db::Table *table, qint64 start, const std::function<void(qint64)> &progress = {});
