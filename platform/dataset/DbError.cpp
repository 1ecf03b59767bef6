/*
 * Maps Qt SQL errors to the layer's own error numbers and wraps them in DbError exceptions; the
 * field-kind classification helpers are defined here as well. SQLite errors are classified by
 * their primary result code, with the driver's message text deciding where one code covers several
 * causes; PostgreSQL errors are classified by their exact SQLSTATE. fromSql picks the mapper by
 * engine, then builds the message from the driver text, an optional context prefix and, for busy
 * errors, a retry wording.
 */
#include "platform/dataset/DbError.h"

namespace orvo::db {

bool IsTextKind(FieldKind kind) { return kind == FieldKind::Text || kind == FieldKind::Memo; }

bool IsNumericKind(FieldKind kind)
{
    // AutoInc counts as numeric, and Float and Currency come in through IsFloatKind; Boolean and
    // the date kinds are never numeric.
    return kind == FieldKind::Integer || kind == FieldKind::LargeInt || kind == FieldKind::AutoInc
        || IsFloatKind(kind);
}

bool IsFloatKind(FieldKind kind)
{
    return kind == FieldKind::Float || kind == FieldKind::Currency;
}

bool IsDateKind(FieldKind kind)
{
    return kind == FieldKind::Date || kind == FieldKind::Time || kind == FieldKind::DateTime;
}

DbError::DbError(int code, const QString &text, const QString &nativeCode)
    : std::runtime_error(text.toStdString()), m_code(code), m_text(text), m_native(nativeCode)
{
}

namespace {

// The "no such table" text test runs before any code test, so it wins whatever result code the
// driver reports.
int SqliteCode(const QSqlError &error)
{
    // Masking keeps the low byte, so an extended code such as 2067 (a unique constraint) becomes
    // 19. A native code that is not a number reads as 0 and ends in ErrUnknown unless the table
    // text matches.
    const int native = error.nativeErrorCode().toInt() & 0xff; // primary result code
    const QString text = error.databaseText();
    if (text.contains(QLatin1String("no such table")))
        return ErrTableMissing;
    if (native == 5 || native == 6) // SQLITE_BUSY, SQLITE_LOCKED
        return ErrDatabaseBusy;
    if (native == 11) // SQLITE_CORRUPT
        return ErrDamagedTable;
    if (native == 26) // SQLITE_NOTADB
        return ErrDamagedFile;
    if (native == 8 || native == 23) // SQLITE_READONLY (query_only), SQLITE_AUTH (authorizer)
        return ErrReadOnly;
    // Code 19 also covers NOT NULL, CHECK and foreign-key failures; only messages naming UNIQUE or
    // PRIMARY KEY become key violations, and the rest fall to ErrUnknown.
    if (native == 19 && (text.contains(QLatin1String("UNIQUE")) || text.contains(QLatin1String("PRIMARY KEY"))))
        return ErrKeyViolation;
    return ErrUnknown;
}

int PostgresCode(const QSqlError &error)
{
    // SQLSTATE values are compared exactly; any state not listed below gives ErrUnknown.
    const QString state = error.nativeErrorCode();
    if (state == QLatin1String("42P01"))
        return ErrTableMissing;
    if (state == QLatin1String("XX001"))
        return ErrDamagedTable;
    if (state == QLatin1String("XX002"))
        return ErrDamagedFile;
    if (state == QLatin1String("23505"))
        return ErrKeyViolation;
    if (state == QLatin1String("25006")) // read_only_sql_transaction
        return ErrReadOnly;
    if (state == QLatin1String("57014"))
        return ErrCancelled;
    if (state == QLatin1String("55P03")) // lock_not_available: lock_timeout ran out
        return ErrDatabaseBusy;
    return ErrUnknown;
}

} // namespace

DbError DbError::fromSql(Engine engine, const QSqlError &error, const QString &context)
{
    const int code = engine == Engine::Sqlite ? SqliteCode(error) : PostgresCode(error);
    // Qt's general error text is the fallback when the driver gave no database text, so the
    // message is empty only if both are empty.
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.text().trimmed();
    if (!context.isEmpty())
        text = context + QLatin1String(": ") + text;
    // Only busy errors get the retry wording, with the detail in parentheses. The native code is
    // kept unchanged for callers that need the raw value.
    if (code == ErrDatabaseBusy)
        text = QStringLiteral("Datenbank ist beschäftigt, bitte erneut versuchen (%1)").arg(text);
    return DbError(code, text, error.nativeErrorCode());
}

} // namespace orvo::db
