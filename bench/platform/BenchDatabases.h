#pragma once
// One benchmark database per engine, made once per run: SQLite in a temporary folder and,
// when ORVO_BENCH_PG (or ORVO_TEST_PG) names a server, a fresh PostgreSQL database.

#include "platform/dataset/Database.h"

namespace orvo::bench {

enum EngineArg { SqliteArg = 0, PostgresArg = 1 };

// Null when the engine is not available (PostgreSQL without settings).
orvo::db::Database *BenchDatabase(int engineArg);
// A table "Bench" with the given number of rows (made once per size and engine).
QString BenchTable(orvo::db::Database &db, qint64 rows);
// The record-key column and the ordered-by columns in the engine's spelling.
QString Quoted(orvo::db::Database &db, const QString &name);
void DropBenchDatabases();
long CurrentRssKb();

} // namespace orvo::bench
