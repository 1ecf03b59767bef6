#include "platform/dataset/SqliteExtensions.h"

#include "platform/dataset/GermanCollation.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QVariant>
#include <sqlite3.h>

namespace orvo::db {

namespace {

int CollateGerman(void *, int n1, const void *s1, int n2, const void *s2)
{
    return CompareGermanUtf8(QByteArrayView(static_cast<const char *>(s1), n1),
                             QByteArrayView(static_cast<const char *>(s2), n2));
}

void CaseFunction(sqlite3_context *ctx, int, sqlite3_value **argv, bool upper)
{
    if (sqlite3_value_type(argv[0]) == SQLITE_NULL) {
        sqlite3_result_null(ctx);
        return;
    }
    const auto *text = reinterpret_cast<const char *>(sqlite3_value_text(argv[0]));
    const int size = sqlite3_value_bytes(argv[0]);
    const QString in = QString::fromUtf8(text, size);
    const QByteArray out = (upper ? UpperSimple(in) : in.toLower()).toUtf8();
    sqlite3_result_text(ctx, out.constData(), int(out.size()), SQLITE_TRANSIENT);
}

void UpperFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv) { CaseFunction(ctx, argc, argv, true); }
void LowerFunction(sqlite3_context *ctx, int argc, sqlite3_value **argv) { CaseFunction(ctx, argc, argv, false); }

} // namespace

bool RegisterSqliteExtensions(QSqlDatabase &db)
{
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return false;
    sqlite3 *h = *static_cast<sqlite3 *const *>(handle.data());
    if (!h)
        return false;
    const int flags = SQLITE_UTF8 | SQLITE_DETERMINISTIC;
    bool ok = sqlite3_create_collation_v2(h, "ORVO_DE", SQLITE_UTF8, nullptr, CollateGerman, nullptr) == SQLITE_OK;
    ok &= sqlite3_create_function_v2(h, "UPPER", 1, flags, nullptr, UpperFunction, nullptr, nullptr, nullptr) == SQLITE_OK;
    ok &= sqlite3_create_function_v2(h, "LOWER", 1, flags, nullptr, LowerFunction, nullptr, nullptr, nullptr) == SQLITE_OK;
    return ok;
}

} // namespace orvo::db
