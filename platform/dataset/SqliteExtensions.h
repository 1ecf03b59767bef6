#pragma once
// Our SQLite additions on a Qt SQLite connection.

class QSqlDatabase;
struct sqlite3;

namespace orvo::db {

// The engine handle of an open Qt SQLite connection; nullptr for other connections.
sqlite3 *SqliteHandle(const QSqlDatabase &db);

// Registers the Unicode UPPER/LOWER functions and the ORVO_DE collation (SQLite's own UPPER
// folds ASCII only). Returns false when the connection is not a SQLite one.
bool RegisterSqliteExtensions(QSqlDatabase &db);

} // namespace orvo::db
