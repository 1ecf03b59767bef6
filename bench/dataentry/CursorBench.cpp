// The dataset layer under a grid over 1,000,000 rows, against the raw indexed statement that
// reads the same window: the first window, a count, the key sample, jumps (a scroll-bar drag),
// the last rows, a record number. Argument 0 is the engine: 0 SQLite, 1 PostgreSQL.
#include "BenchDatabases.h"
#include "BigTable.h"
#include "platform/dataset/Table.h"

#include <QRandomGenerator>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

using namespace orvo::bench;
using namespace orvo::db;

namespace {

void OpenInNameOrder(Table &table)
{
    table.setIndexName("Name");
    table.open();
}

constexpr int kWindowRows = 64; // the grid reads windows of this size

QString Columns(Database &db)
{
    QStringList names;
    for (const ColumnInfo &c : db.columns(kBigTable))
        names.append(Quoted(db, c.name));
    return names.join(", ");
}

// The raw statement of one window in name order, from a key on (the first window without one).
QString RawWindow(Database &db, bool fromKey)
{
    const QString name = Quoted(db, "Name") + ' ' + db.dialect().ciCollate();
    return QStringLiteral("SELECT %1 FROM %2%3 ORDER BY %4, %5 LIMIT %6")
        .arg(Columns(db), db.dialect().tableRef(kBigTable),
             fromKey ? QStringLiteral(" WHERE %1 >= ? AND (%1, %2) >= (?, ?)").arg(name, Quoted(db, kDatasetId)) : QString(),
             name, Quoted(db, kDatasetId))
        .arg(kWindowRows);
}

void ReadAll(QSqlQuery &q, int columns)
{
    while (q.next())
        for (int i = 0; i < columns; ++i)
            benchmark::DoNotOptimize(q.value(i));
}

void BM_FirstWindow_Raw(benchmark::State &state)
{
    Database *db = BigTableOrSkip(state);
    if (!db)
        return;
    const QString sql = RawWindow(*db, false);
    for (auto _ : state) {
        QSqlQuery q(db->connection());
        q.setForwardOnly(true);
        q.exec(sql);
        ReadAll(q, 7);
    }
}

// Opening the table in name order and reading the first window: no count, no sample.
void BM_FirstWindow_Layer(benchmark::State &state)
{
    Database *db = BigTableOrSkip(state);
    if (!db)
        return;
    for (auto _ : state) {
        Table t(*db, kBigTable);
        t.setIndexName("Name");
        t.open();
        benchmark::DoNotOptimize(t.rowsAt(1, kWindowRows));
    }
}

// One window read from a key: what the layer's keyset reads cost at least.
void BM_WindowAtKey_Raw(benchmark::State &state)
{
    Database *db = BigTableOrSkip(state);
    if (!db)
        return;
    QList<QPair<QString, qint64>> keys;
    QSqlQuery k = db->exec(QStringLiteral("SELECT %1, %2 FROM %3 WHERE %2 % 997 = 0").arg(Quoted(*db, "Name"), Quoted(*db, kDatasetId),
                                                                                       db->dialect().tableRef(kBigTable)));
    while (k.next())
        keys.append({k.value(0).toString(), k.value(1).toLongLong()});
    QSqlQuery q(db->connection());
    q.setForwardOnly(true);
    q.prepare(RawWindow(*db, true));
    QRandomGenerator rng(3);
    for (auto _ : state) {
        const auto &key = keys.at(rng.bounded(int(keys.size())));
        q.bindValue(0, key.first);
        q.bindValue(1, key.first);
        q.bindValue(2, key.second);
        q.exec();
        ReadAll(q, 7);
        q.finish();
    }
}

void BM_Count_Layer(benchmark::State &state)
{
    Database *db = BigTableOrSkip(state);
    if (!db)
        return;
    Table t(*db, kBigTable);
    t.open();
    for (auto _ : state) {
        t.refresh();
        benchmark::DoNotOptimize(t.recordCount());
    }
}

// The first far jump in an order builds the sample of every n-th key (one pass over the index).
void BM_FirstJump_Layer(benchmark::State &state)
{
    Database *db = BigTableOrSkip(state);
    if (!db)
        return;
    Table t(*db, kBigTable);
    OpenInNameOrder(t);
    const qint64 n = t.recordCount();
    for (auto _ : state) {
        t.refresh();
        state.PauseTiming();
        benchmark::DoNotOptimize(t.recordCount());
        state.ResumeTiming();
        benchmark::DoNotOptimize(t.rowsAt(n / 2, kWindowRows));
    }
}

// Jumps to random places, as a scroll-bar drag asks for them, once the sample is there.
void BM_Jump_Layer(benchmark::State &state)
{
    Database *db = BigTableOrSkip(state);
    if (!db)
        return;
    Table t(*db, kBigTable);
    OpenInNameOrder(t);
    const qint64 n = t.recordCount();
    t.rowsAt(n / 2, kWindowRows);
    QRandomGenerator rng(5);
    for (auto _ : state)
        benchmark::DoNotOptimize(t.rowsAt(1 + rng.bounded(n - kWindowRows), kWindowRows));
}

void BM_LastWindow_Layer(benchmark::State &state)
{
    Database *db = BigTableOrSkip(state);
    if (!db)
        return;
    Table t(*db, kBigTable);
    OpenInNameOrder(t);
    const qint64 n = t.recordCount();
    for (auto _ : state) {
        t.last();
        benchmark::DoNotOptimize(t.rowsAt(n - kWindowRows + 1, kWindowRows));
    }
}

// The record number of a row found by its key, once the sample is there.
void BM_RecNo_Layer(benchmark::State &state)
{
    Database *db = BigTableOrSkip(state);
    if (!db)
        return;
    Table t(*db, kBigTable);
    OpenInNameOrder(t);
    t.rowsAt(t.recordCount() / 2, kWindowRows);
    QRandomGenerator rng(7);
    for (auto _ : state) {
        if (!t.findKey({QStringLiteral("Name %1").arg(rng.bounded(50000), 5, 10, QLatin1Char('0'))}))
            state.SkipWithError("not found");
        benchmark::DoNotOptimize(t.recNo());
    }
}

} // namespace

#define ORVO_BOTH_ENGINES(bench, unit) BENCHMARK(bench)->Arg(SqliteArg)->Arg(PostgresArg)->Unit(unit)

ORVO_BOTH_ENGINES(BM_FirstWindow_Raw, benchmark::kMicrosecond);
ORVO_BOTH_ENGINES(BM_FirstWindow_Layer, benchmark::kMicrosecond);
ORVO_BOTH_ENGINES(BM_WindowAtKey_Raw, benchmark::kMicrosecond);
ORVO_BOTH_ENGINES(BM_Jump_Layer, benchmark::kMicrosecond);
ORVO_BOTH_ENGINES(BM_LastWindow_Layer, benchmark::kMicrosecond);
ORVO_BOTH_ENGINES(BM_RecNo_Layer, benchmark::kMicrosecond);
ORVO_BOTH_ENGINES(BM_Count_Layer, benchmark::kMillisecond);
ORVO_BOTH_ENGINES(BM_FirstJump_Layer, benchmark::kMillisecond);
