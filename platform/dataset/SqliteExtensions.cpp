/*
 * Reaches the raw SQLite handle behind a Qt connection and registers the extra collation and case
 * functions on it. Any connection that is not SQLite yields nullptr, and so false.
 */
#include "platform/dataset/SqliteExtensions.h"

#include "platform/dataset/SqliteFunctions.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>
#include <sqlite3.h>

namespace orvo::db {

sqlite3 *SqliteHandle(const QSqlDatabase &db)
{
    if (!db.driver())
        return nullptr;
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    // The driver's handle variant holds a sqlite3 pointer, so data() points at that pointer and is
    // dereferenced once.
    return *static_cast<sqlite3 *const *>(handle.data());
}

bool RegisterSqliteExtensions(QSqlDatabase &db)
{
    sqlite3 *h = SqliteHandle(db);
    return h && RegisterOrvoSqliteFunctions(h) == SQLITE_OK;
}

} // namespace orvo::db
