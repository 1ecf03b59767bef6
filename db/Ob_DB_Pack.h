#pragma once
// Packing and emptying one table through the engine's task. The progress window of the pack
// comes with the maintenance windows; until then the task runs while the user interface waits.

namespace orvo::db {
class Table;
}

// Packs and rebuilds the table; reopens it when asked or when it was open. Engine errors are
// raised as orvo::db::DbError; a cancelled task gives false.
bool PackTable(orvo::db::Table &table, bool reopen);
// Removes all records (structure, indexes and counter stay) and opens the table; with
// reopenAll every table of its database is opened or refreshed afterwards.
void EmptyTable(orvo::db::Table &table, bool reopenAll);
