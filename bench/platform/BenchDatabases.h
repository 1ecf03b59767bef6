#pragma once
// One demo database of the firm per engine (and an empty one), made once per run in a temporary
// place: SQLite in a temporary folder and, when ORVO_BENCH_PG (or ORVO_TEST_PG) names a server, a fresh PostgreSQL
// database. ORVO_BENCH_ORDERS sets its size (default 100,000 orders, about 350,000 positions).

#include "platform/dataset/Database.h"

#include <QStringList>

namespace orvo::bench {

enum EngineArg { SqliteArg = 0, PostgresArg = 1 };

// Null when the engine is not available (PostgreSQL without settings).
orvo::db::Database *DemoDatabase(int engineArg);
// An empty database, for benchmarks that make their own tables.
orvo::db::Database *EmptyDatabase(int engineArg);
// The values of a column of a demo table, read once (the keys the lookups pick from).
QStringList DemoKeys(orvo::db::Database &db, const QString &table, const QString &column);
// A name in the engine's spelling, quoted.
QString Quoted(orvo::db::Database &db, const QString &name);
void DropBenchDatabases();
long CurrentRssKb();

} // namespace orvo::bench
