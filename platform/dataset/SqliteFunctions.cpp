/*
 * Supplies the ORVO_DE collation and replacement UPPER and LOWER functions, and registers all
 * three on one connection. Built as a loadable extension, the same code first installs SQLite's
 * routine table through its entry point and then registers.
 */
#include "platform/dataset/SqliteFunctions.h"

#include "platform/dataset/GermanCollation.h"

#include <QString>

#ifdef ORVO_SQLITE_LOADABLE
// Inside a loadable extension every SQLite call goes through the host's routine table.
#include <sqlite3ext.h>
SQLITE_EXTENSION_INIT1
#else
#include <sqlite3.h>
#endif

namespace orvo::db {

namespace {

// SQLite passes both operands as UTF-8 byte ranges with lengths and no terminating zero, so each
// is wrapped as a view of exactly n bytes.
int CollateGerman(void *, int n1, const void *s1, int n2, const void *s2)
{
    return CompareGermanUtf8(QByteArrayView(static_cast<const char *>(s1), n1),
                             QByteArrayView(static_cast<const char *>(s2), n2));
}

void CaseFunction(sqlite3_context *ctx, sqlite3_value **argv, bool upper)
{
    // NULL in gives NULL out, as the built-in functions do, rather than an empty string.
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    const int size = sqlite3_value_bytes(argv[0]);
    const QString in = QString::fromUtf8(text, size);
    const QByteArray out = (upper ? UpperSimple(in) : in.toLower()).toUtf8();
    // SQLITE_TRANSIENT makes SQLite copy the bytes, because out is freed when this function
    // returns.
    sqlite3_result_text(ctx, out.constData(), int(out.size()), SQLITE_TRANSIENT);
}

void UpperFunction(sqlite3_context *ctx, int, sqlite3_value **argv) { CaseFunction(ctx, argv, true); }
void LowerFunction(sqlite3_context *ctx, int, sqlite3_value **argv) { CaseFunction(ctx, argv, false); }

} // namespace

int RegisterOrvoSqliteFunctions(sqlite3 *db)
{
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    // Registration stops at the first failing call and returns its code; registrations made before
    // it stay in place.
    int rc = sqlite3_create_collation_v2(db, "ORVO_DE", SQLITE_UTF8, nullptr, CollateGerman, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(db, "UPPER", 1, flags, nullptr, UpperFunction, nullptr, nullptr, nullptr);
    if (rc == SQLITE_OK)
        rc = sqlite3_create_function_v2(db, "LOWER", 1, flags, nullptr, LowerFunction, nullptr, nullptr, nullptr);
    return rc;
}

} // namespace orvo::db

#ifdef ORVO_SQLITE_LOADABLE
// Entry point found by name: ".load orvo_sqlite" looks for sqlite3_orvosqlite_init.
extern "C" __attribute__((visibility("default"))) int sqlite3_orvosqlite_init(sqlite3 *db, char **, const sqlite3_api_routines *api)
{
    // Runs before any other SQLite call here, since in a loadable build those calls go through the
    // routine table set by this macro.
    SQLITE_EXTENSION_INIT2(api);
    return orvo::db::RegisterOrvoSqliteFunctions(db);
}
#endif
