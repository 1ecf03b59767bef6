#pragma once

class QSqlDatabase;

namespace orvo::db {

// Registers the Unicode UPPER/LOWER functions and the ORVO_DE collation on an open
// Qt SQLite connection (SQLite's own UPPER folds ASCII only). Returns false when the
// connection is not a SQLite one.
bool RegisterSqliteExtensions(QSqlDatabase &db);

} // namespace orvo::db
