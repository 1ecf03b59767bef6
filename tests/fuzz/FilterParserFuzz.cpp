// The filter parser: any text gives a condition or a syntax error, never a crash, and every
// value is bound, never pasted into the SQL.
#include "FuzzTarget.h"
#include "platform/dataset/DbError.h"
#include "platform/dataset/FilterParser.h"
#include "platform/dataset/SqlDialect.h"

namespace {

// Resolves a filter column for the parser. It knows only six names and ignores case: "Betrag"
// gives the quoted SQL name "betrag" of kind Float, and an unknown name gives nullopt.
std::optional<orvo::db::FilterColumn> Columns(const QString &name)
{
    using orvo::db::FieldKind;
    static const QHash<QString, FieldKind> kinds{{"name", FieldKind::Text},     {"zahlziel", FieldKind::Integer},
                                                 {"betrag", FieldKind::Float},  {"aktiv", FieldKind::Boolean},
                                                 {"datum", FieldKind::Date},    {"bemerkung", FieldKind::Memo}};
    const auto it = kinds.constFind(name.toLower());
    if (it == kinds.constEnd())
        return std::nullopt;
    return orvo::db::FilterColumn{QLatin1Char('"') + name.toLower() + QLatin1Char('"'), *it};
}

void FuzzFilterParser(const uint8_t *data, size_t size)
{
    const QString filter = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    // Each input is parsed once with each engine's dialect, so the SQL built for both engines is
    // checked.
    for (const orvo::db::Engine engine : {orvo::db::Engine::Sqlite, orvo::db::Engine::Postgres}) {
        try {
            const orvo::db::SqlCondition c = ParseFilter(filter, Columns, orvo::db::SqlDialect(engine), true);
            // The rule holds only when every placeholder in the SQL text matches exactly one bound
            // value.
            if (c.sql.count(QLatin1Char('?')) != c.binds.size())
                FuzzFailed("a value reached the SQL text");
        } catch (const orvo::db::DbError &e) {
            // A syntax error is the only allowed way to reject an input; any other DbError aborts
            // the fuzz run.
            if (e.code() != orvo::db::ErrSyntax)
                FuzzFailed("an error other than a syntax error");
        }
    }
}

} // namespace

// Registers the target as "filter", the name fuzz_replay takes on its command line.
ORVO_FUZZ_TARGET(filter, FuzzFilterParser)
