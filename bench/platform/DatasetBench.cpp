// The dataset layer against the raw engine (prepared Qt SQL on the same connection), per engine.
// Argument 0 is the engine: 0 SQLite, 1 PostgreSQL.
#include "BenchDatabases.h"
#include "platform/dataset/Table.h"

#include <QRandomGenerator>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

using namespace orvo::bench;
using namespace orvo::db;

namespace {

constexpr int kBatch = 5000;
qint64 g_nextNr = 1;

Database *Setup(benchmark::State &state)
{
    Database *db = BenchDatabase(int(state.range(0)));
    if (!db)
        state.SkipWithError("PostgreSQL not configured (ORVO_BENCH_PG or ORVO_TEST_PG)");
    return db;
}

QString Key(qint64 n) { return QStringLiteral("N%1").arg(n, 7, 10, QLatin1Char('0')); }

QString AllColumns(Database &db)
{
    return QStringLiteral("%1, %2, %3, %4, %5, %6")
        .arg(Quoted(db, kDatasetId), Quoted(db, "Nr"), Quoted(db, "Name"), Quoted(db, "Ort"), Quoted(db, "Betrag"), Quoted(db, "Anzahl"));
}

void BM_BulkInsert_Layer(benchmark::State &state)
{
    Database *db = Setup(state);
    if (!db)
        return;
    Table t(*db, BenchTable(*db, 0));
    t.open();
    Field &nr = t.fieldByName("Nr"), &name = t.fieldByName("Name"), &ort = t.fieldByName("Ort");
    Field &betrag = t.fieldByName("Betrag"), &anzahl = t.fieldByName("Anzahl");
    for (auto _ : state) {
        db->beginTransaction();
        for (int i = 0; i < kBatch; ++i) {
            const qint64 n = 10000000 + g_nextNr++;
            t.append();
            nr.setValue(Key(n));
            name.setValue(QStringLiteral("Kunde %1").arg(n));
            ort.setValue(QStringLiteral("Zürich"));
            betrag.setValue(n * 0.5);
            anzahl.setValue(n % 100);
            t.post();
        }
        db->commit();
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}

void BM_BulkInsert_Raw(benchmark::State &state)
{
    Database *db = Setup(state);
    if (!db)
        return;
    const QString table = db->dialect().tableRef(BenchTable(*db, 0));
    QSqlQuery q(db->connection());
    q.prepare(QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5, %6) VALUES (?, ?, ?, ?, ?)")
                  .arg(table, Quoted(*db, "Nr"), Quoted(*db, "Name"), Quoted(*db, "Ort"), Quoted(*db, "Betrag"), Quoted(*db, "Anzahl")));
    for (auto _ : state) {
        db->connection().transaction();
        for (int i = 0; i < kBatch; ++i) {
            const qint64 n = 10000000 + g_nextNr++;
            q.bindValue(0, Key(n));
            q.bindValue(1, QStringLiteral("Kunde %1").arg(n));
            q.bindValue(2, QStringLiteral("Zürich"));
            q.bindValue(3, n * 0.5);
            q.bindValue(4, n % 100);
            if (!q.exec())
                state.SkipWithError("insert failed");
        }
        db->connection().commit();
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}

constexpr qint64 kLookupRows = 100000;

// Looks up random keys of the lookup table through the layer and reads one field of the row.
template <typename Lookup>
void RunLayerLookups(benchmark::State &state, Lookup lookup)
{
    Database *db = Setup(state);
    if (!db)
        return;
    Table t(*db, BenchTable(*db, kLookupRows));
    t.setIndexName("Nr");
    t.open();
    QRandomGenerator rng(1);
    for (auto _ : state) {
        if (!lookup(t, Key(1 + rng.bounded(int(kLookupRows)))))
            state.SkipWithError("not found");
        benchmark::DoNotOptimize(t.fieldByName("Name").asString());
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_FindKey_Layer(benchmark::State &state)
{
    RunLayerLookups(state, [](Table &t, const QVariant &key) { return t.findKey({key}); });
}

void BM_Locate_Layer(benchmark::State &state)
{
    RunLayerLookups(state, [](Table &t, const QVariant &key) { return t.locate("Nr", {key}); });
}

// The same case-insensitive key comparison the layer uses, so both can use the key index.
void BM_PointSelect_Raw(benchmark::State &state)
{
    Database *db = Setup(state);
    if (!db)
        return;
    const QString table = db->dialect().tableRef(BenchTable(*db, kLookupRows));
    QSqlQuery q(db->connection());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3 %4 = ? LIMIT 1")
                  .arg(AllColumns(*db), table, Quoted(*db, "Nr"), db->dialect().ciCollate()));
    QRandomGenerator rng(1);
    for (auto _ : state) {
        q.bindValue(0, Key(1 + rng.bounded(int(kLookupRows))));
        if (!q.exec() || !q.next())
            state.SkipWithError("not found");
        for (int i = 0; i < 6; ++i)
            benchmark::DoNotOptimize(q.value(i));
        q.finish();
    }
    state.SetItemsProcessed(state.iterations());
}

// Arguments: engine, table rows.
void BM_OpenFirst50_Layer(benchmark::State &state)
{
    Database *db = Setup(state);
    if (!db)
        return;
    const QString name = BenchTable(*db, state.range(1));
    const long before = CurrentRssKb();
    for (auto _ : state) {
        Table t(*db, name);
        t.setIndexName("Name");
        t.open();
        for (int i = 0; i < 50 && !t.eof(); ++i) {
            for (const Field *f : t.fields())
                benchmark::DoNotOptimize(f->value());
            if (i < 49)
                t.next();
        }
    }
    state.counters["rss_growth_kb"] = double(CurrentRssKb() - before);
}

// Scrolling deep into a large table: each new window is one keyset query on the index.
void BM_Scroll1000_Layer(benchmark::State &state)
{
    Database *db = Setup(state);
    if (!db)
        return;
    Table t(*db, BenchTable(*db, state.range(1)));
    t.setIndexName("Name");
    t.open();
    t.setRecNo(state.range(1) / 2);
    const long before = CurrentRssKb();
    for (auto _ : state) {
        for (int i = 0; i < 1000; ++i)
            t.next();
        for (int i = 0; i < 1000; ++i)
            t.prior();
    }
    state.SetItemsProcessed(state.iterations() * 2000);
    state.counters["rss_growth_kb"] = double(CurrentRssKb() - before);
}

void BM_OpenFirst50_Raw(benchmark::State &state)
{
    Database *db = Setup(state);
    if (!db)
        return;
    const QString name = BenchTable(*db, state.range(1));
    const QString sql = QStringLiteral("SELECT %1 FROM %2 ORDER BY %3 %4, %5 LIMIT 50")
                            .arg(AllColumns(*db), db->dialect().tableRef(name), Quoted(*db, "Name"), db->dialect().ciCollate(),
                                 Quoted(*db, kDatasetId));
    const long before = CurrentRssKb();
    for (auto _ : state) {
        QSqlQuery q(db->connection());
        q.setForwardOnly(true);
        q.exec(sql);
        while (q.next())
            for (int i = 0; i < 6; ++i)
                benchmark::DoNotOptimize(q.value(i));
    }
    state.counters["rss_growth_kb"] = double(CurrentRssKb() - before);
}

} // namespace

BENCHMARK(BM_BulkInsert_Layer)->Arg(SqliteArg)->Arg(PostgresArg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BulkInsert_Raw)->Arg(SqliteArg)->Arg(PostgresArg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindKey_Layer)->Arg(SqliteArg)->Arg(PostgresArg)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Locate_Layer)->Arg(SqliteArg)->Arg(PostgresArg)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PointSelect_Raw)->Arg(SqliteArg)->Arg(PostgresArg)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_OpenFirst50_Layer)->Args({SqliteArg, 100000})->Args({SqliteArg, 1000000})->Args({PostgresArg, 100000})
    ->Args({PostgresArg, 1000000})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Scroll1000_Layer)->Args({SqliteArg, 1000000})->Args({PostgresArg, 1000000})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenFirst50_Raw)->Args({SqliteArg, 100000})->Args({SqliteArg, 1000000})->Args({PostgresArg, 100000})
    ->Args({PostgresArg, 1000000})->Unit(benchmark::kMicrosecond);
