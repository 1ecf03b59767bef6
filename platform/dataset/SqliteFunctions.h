#pragma once
// The ORVO_DE collation and the Unicode UPPER/LOWER of our SQLite databases. The same source is
// built into the dataset layer and, with ORVO_SQLITE_LOADABLE, into the loadable extension
// "orvo_sqlite" with which the standard sqlite3 tool can read and check the database.

struct sqlite3;

namespace orvo::db {

// SQLITE_OK when the collation and both functions are registered on the connection.
int RegisterOrvoSqliteFunctions(sqlite3 *db);

} // namespace orvo::db
