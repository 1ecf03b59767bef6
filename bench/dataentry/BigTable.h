#pragma once
// A table of 1,000,000 customers (ORVO_BENCH_GRID_ROWS changes the number) in the empty
// benchmark database of an engine, made once per run: key, name (repeating), town, amount, date.

#include "platform/dataset/Database.h"

#include <benchmark/benchmark.h>

namespace orvo::bench {

inline const QString kBigTable = QStringLiteral("Grosse-Liste");

// Null when the engine is not available.
orvo::db::Database *BigTableDatabase(int engineArg);
// The database of the benchmark's engine argument; null, and the benchmark skipped, without it.
orvo::db::Database *BigTableOrSkip(benchmark::State &state);
qint64 BigTableRows();

} // namespace orvo::bench
