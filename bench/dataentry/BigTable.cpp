/*
 * Creates and fills a large benchmark table, once per engine argument, in the empty benchmark
 * database. The table has a unique index on Nummer and a non-unique index on Name. A single INSERT
 * with WITH RECURSIVE lets the engine generate every row itself, and the time taken is printed.
 * BigTableOrSkip serves benchmarks by skipping the run when that engine has no database.
 */
#include "BigTable.h"

#include "BenchDatabases.h"

#include <QElapsedTimer>
#include <cstdio>
#include <set>

namespace orvo::bench {

using namespace orvo::db;

qint64 BigTableRows()
{
    // The row count comes from ORVO_BENCH_GRID_ROWS when it is set, and is one million otherwise.
    return qEnvironmentVariableIsSet("ORVO_BENCH_GRID_ROWS") ? qEnvironmentVariableIntValue("ORVO_BENCH_GRID_ROWS") : 1000000;
}

Database *BigTableDatabase(int engineArg)
{
    // Records which engine arguments have been filled, so later calls return the database without
    // refilling it. A null database is never recorded.
    static std::set<int> made;
    Database *db = EmptyDatabase(engineArg);
    if (!db || made.count(engineArg))
        return db;
    made.insert(engineArg);
    TableDef def;
    def.name = kBigTable;
    def.fields = {{kDatasetId, FieldKind::AutoInc, 0, true},   {QStringLiteral("Nummer"), FieldKind::Text, 10, true},
                  {QStringLiteral("Name"), FieldKind::Text, 40, true}, {QStringLiteral("Ort"), FieldKind::Text, 30},
                  {QStringLiteral("Betrag"), FieldKind::Float},        {QStringLiteral("Datum"), FieldKind::Date},
                  {QStringLiteral("Bemerkung"), FieldKind::Memo}};
    def.indexes = {{QStringLiteral("Nummer"), {QStringLiteral("Nummer")}, true},
                   {QStringLiteral("Name"), {QStringLiteral("Name")}, false}};
    db->createTable(def);
    QElapsedTimer timer;
    timer.start();
    const bool pg = db->engine() == Engine::Postgres;
    // Rows made by the engine itself: a number sequence and text from it.
    const QString number = pg ? QStringLiteral("'K' || lpad(x::text, 7, '0')") : QStringLiteral("printf('K%07d', x)");
    const QString name = pg ? QStringLiteral("'Name ' || lpad(((x::bigint * 7919) % 50000)::text, 5, '0')")
                            : QStringLiteral("printf('Name %05d', (x * 7919) % 50000)");
    const QString town = QStringLiteral("CASE x % 3 WHEN 0 THEN 'Bern' WHEN 1 THEN 'Thun' ELSE 'Zürich' END");
    const QString date = pg ? QStringLiteral("DATE '2020-01-01' + (x % 1500)::int") : QStringLiteral("date('2020-01-01', '+' || (x % 1500) || ' days')");
    // Betrag is (x % 1000) / 10.0, e.g. x = 1234 gives 123.4. Datum is the start day plus x % 1500
    // days, and Bemerkung is left unset.
    db->exec(QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5, %6) "
                            "WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < %7) "
                            "SELECT %8, %9, %10, (x % 1000) / 10.0, %11 FROM c")
                 .arg(db->dialect().tableRef(kBigTable), Quoted(*db, "Nummer"), Quoted(*db, "Name"), Quoted(*db, "Ort"),
                      Quoted(*db, "Betrag"), Quoted(*db, "Datum"))
                 .arg(BigTableRows())
                 .arg(number, name, town, date));
    // ANALYZE runs only on PostgreSQL, so the planner has statistics for the new rows.
    if (pg)
        db->exec(QStringLiteral("ANALYZE"));
    std::fprintf(stderr, "%s: %lld rows in %.1f s\n", pg ? "PostgreSQL" : "SQLite", static_cast<long long>(BigTableRows()),
                 timer.elapsed() / 1000.0);
    return db;
}

Database *BigTableOrSkip(benchmark::State &state)
{
    Database *db = BigTableDatabase(int(state.range(0)));
    if (!db)
        state.SkipWithError("PostgreSQL not configured (ORVO_BENCH_PG or ORVO_TEST_PG)");
    return db;
}

} // namespace orvo::bench
