// The dataset layer against raw Qt SQL reading the same columns on the same connection, on the
// real tables of a demo database of the firm: orders (95 columns, 9 dates), positions and open
// items. Argument 0 is the engine: 0 SQLite, 1 PostgreSQL.
#include "BenchDatabases.h"
#include "platform/dataset/Table.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <benchmark/benchmark.h>

using namespace orvo::bench;
using namespace orvo::db;

namespace {

// Table names in the demo database.
const QString kOrders = QStringLiteral("Verkauf");
const QString kPositions = QStringLiteral("Verkauf-Artikel");
const QString kOpenItems = QStringLiteral("OPListe");
const QString kMovements = QStringLiteral("LagerBewegung");

// On null the benchmark is marked skipped, and the caller returns before its timing loop.
Database *Setup(benchmark::State &state)
{
    Database *db = DemoDatabase(int(state.range(0)));
    if (!db)
        state.SkipWithError("PostgreSQL not configured (ORVO_BENCH_PG or ORVO_TEST_PG)");
    return db;
}

// Every column in the order db.columns lists them, quoted and comma-separated, so the raw
// statements read the same columns as the layer.
QString AllColumns(Database &db, const QString &table)
{
    QStringList names;
    for (const ColumnInfo &c : db.columns(table))
        names.append(Quoted(db, c.name));
    return names.join(QStringLiteral(", "));
}

// How a lookup finds its row: by the key of an index, or with Locate on a field.
struct Lookup
{
    QString table;
    QString field;
    // True: findKey on the index of the same name; false: locate on the field.
    bool byIndex;
};

// Looks up random existing keys through the layer and reads every field of the row.
void LayerLookup(benchmark::State &state, const Lookup &lookup)
{
    Database *db = Setup(state);
    if (!db)
        return;
    // Keys come from the table itself, so every lookup should find a row.
    const QStringList keys = DemoKeys(*db, lookup.table, lookup.field);
    Table t(*db, lookup.table);
    // The index is set before open, so the table is opened in that order.
    if (lookup.byIndex)
        t.setIndexName(lookup.field);
    t.open();
    // Seed 1, as in RawLookup, so both sides look up the same sequence of keys.
    QRandomGenerator rng(1);
    for (auto _ : state) {
        const QString key = keys.at(rng.bounded(int(keys.size())));
        if (!(lookup.byIndex ? t.findKey({key}) : t.locate(lookup.field, {key})))
            state.SkipWithError("not found");
        // Reading every field matches the raw side, which reads each column.
        for (const Field *f : t.fields())
            benchmark::DoNotOptimize(f->value());
    }
    state.SetItemsProcessed(state.iterations());
}

// The same statement the layer runs (case-insensitive key, first row in the index order),
// prepared once, every column read.
void RawLookup(benchmark::State &state, const Lookup &lookup)
{
    Database *db = Setup(state);
    if (!db)
        return;
    const QStringList keys = DemoKeys(*db, lookup.table, lookup.field);
    const int columns = int(db->columns(lookup.table).size());
    QSqlQuery q(db->connection());
    q.setForwardOnly(true);
    // By index, e.g. WHERE "AuftragNummer" <collation> = ? ORDER BY "AuftragNummer" <collation>,
    // <id> LIMIT 1; with locate only the id orders the rows. The id as the last order column makes
    // the single row returned deterministic among equal keys.
    q.prepare(QStringLiteral("SELECT %1 FROM %2 WHERE %3 %4 = ? ORDER BY %5 LIMIT 1")
                  .arg(AllColumns(*db, lookup.table), db->dialect().tableRef(lookup.table), Quoted(*db, lookup.field),
                       db->dialect().ciCollate(),
                       lookup.byIndex ? Quoted(*db, lookup.field) + QLatin1Char(' ') + db->dialect().ciCollate() + QStringLiteral(", ")
                                            + Quoted(*db, kDatasetId)
                                      : Quoted(*db, kDatasetId)));
    QRandomGenerator rng(1);
    for (auto _ : state) {
        q.bindValue(0, keys.at(rng.bounded(int(keys.size()))));
        // A failed exec or an empty result both count as not found.
        if (!q.exec() || !q.next())
            state.SkipWithError("not found");
        for (int i = 0; i < columns; ++i)
            benchmark::DoNotOptimize(q.value(i));
        // Releases the result, so the next exec of the prepared statement starts from a clean
        // state.
        q.finish();
    }
    state.SetItemsProcessed(state.iterations());
}

// Orders are looked up both by index and with locate on the same field, so the two ways can be
// compared directly.
const Lookup kOrderByKey{kOrders, QStringLiteral("AuftragNummer"), true};
const Lookup kOrderLocate{kOrders, QStringLiteral("AuftragNummer"), false};
const Lookup kPositionLocate{kPositions, QStringLiteral("AuftragNummer"), false};
const Lookup kOpenItemByKey{kOpenItems, QStringLiteral("RechnungNr"), true};

void BM_OrderFindKey_Layer(benchmark::State &state) { LayerLookup(state, kOrderByKey); }
void BM_OrderFindKey_Raw(benchmark::State &state) { RawLookup(state, kOrderByKey); }
void BM_OrderLocate_Layer(benchmark::State &state) { LayerLookup(state, kOrderLocate); }
void BM_OrderLocate_Raw(benchmark::State &state) { RawLookup(state, kOrderLocate); }
void BM_PositionLocate_Layer(benchmark::State &state) { LayerLookup(state, kPositionLocate); }
void BM_PositionLocate_Raw(benchmark::State &state) { RawLookup(state, kPositionLocate); }
void BM_OpenItemFindKey_Layer(benchmark::State &state) { LayerLookup(state, kOpenItemByKey); }
void BM_OpenItemFindKey_Raw(benchmark::State &state) { RawLookup(state, kOpenItemByKey); }

// Each timed iteration is one transaction of this many rows, and items processed is iterations
// times kBatch.
constexpr int kBatch = 5000;

// Stock movements (two dates each) written in transactions of kBatch rows.
void BM_MovementInsert_Layer(benchmark::State &state)
{
    Database *db = Setup(state);
    if (!db)
        return;
    Table t(*db, kMovements);
    t.open();
    // The field references are looked up once, outside the timed loop.
    Field &article = t.fieldByName("ArtikelNummer"), &order = t.fieldByName("AuftragNummer");
    Field &quantity = t.fieldByName("Menge"), &harvest = t.fieldByName("DatumErnte"), &at = t.fieldByName("Datum");
    const QDateTime now = QDateTime::currentDateTime();
    qint64 n = 0;
    for (auto _ : state) {
        db->beginTransaction();
        // n runs across iterations, so order numbers keep rising (B0 to B4999, then B5000 on);
        // articles cycle through T1000 to T1119, quantities go from -0.25 to -2.0, harvest dates
        // reach back 0 to 399 days.
        for (int i = 0; i < kBatch; ++i, ++n) {
            t.append();
            article.setValue(QStringLiteral("T%1").arg(1000 + n % 120));
            order.setValue(QStringLiteral("B%1").arg(n));
            quantity.setValue(-0.25 * double(n % 8 + 1));
            harvest.setValue(now.date().addDays(-int(n % 400)));
            at.setValue(now);
            t.post();
        }
        db->commit();
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}

void BM_MovementInsert_Raw(benchmark::State &state)
{
    Database *db = Setup(state);
    if (!db)
        return;
    QSqlQuery q(db->connection());
    q.prepare(QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5, %6) VALUES (?, ?, ?, ?, ?)")
                  .arg(db->dialect().tableRef(kMovements), Quoted(*db, "ArtikelNummer"), Quoted(*db, "AuftragNummer"),
                       Quoted(*db, "Menge"), Quoted(*db, "DatumErnte"), Quoted(*db, "Datum")));
    const QDateTime now = QDateTime::currentDateTime();
    qint64 n = 0;
    for (auto _ : state) {
        // The transaction goes straight to the Qt connection, bypassing the layer's
        // beginTransaction.
        db->connection().transaction();
        for (int i = 0; i < kBatch; ++i, ++n) {
            q.bindValue(0, QStringLiteral("T%1").arg(1000 + n % 120));
            // Raw rows get "R" order numbers and layer rows "B" numbers, so the two sets stay
            // apart in the same table.
            q.bindValue(1, QStringLiteral("R%1").arg(n));
            q.bindValue(2, -0.25 * double(n % 8 + 1));
            // Converts the values to the engine's stored form, so the raw side binds what the
            // layer would write.
            q.bindValue(3, db->dialect().toStorage(FieldKind::Date, now.date().addDays(-int(n % 400))));
            q.bindValue(4, db->dialect().toStorage(FieldKind::DateTime, now));
            // A failed row marks the benchmark as errored, but the batch goes on and is committed.
            if (!q.exec())
                state.SkipWithError("insert failed");
        }
        db->connection().commit();
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}

// Opening the positions in article order: one indexed query for the first window, whatever the
// table's size; memory is the window.
void BM_PositionsOpenFirst50_Layer(benchmark::State &state)
{
    Database *db = Setup(state);
    if (!db)
        return;
    // The growth counter is the RSS after the loop minus this, in KB; it is 0 where /proc cannot
    // be read.
    const long before = CurrentRssKb();
    for (auto _ : state) {
        Table t(*db, kPositions);
        t.setIndexName("ArtikelNummer");
        t.open();
        // Reads at most 50 rows and stops early at eof; next is skipped after the 50th row, so no
        // row beyond the first window is asked for.
        for (int i = 0; i < 50 && !t.eof(); ++i) {
            for (const Field *f : t.fields())
                benchmark::DoNotOptimize(f->value());
            if (i < 49)
                t.next();
        }
    }
    state.counters["rss_growth_kb"] = double(CurrentRssKb() - before);
}

void BM_PositionsOpenFirst50_Raw(benchmark::State &state)
{
    Database *db = Setup(state);
    if (!db)
        return;
    // Orders by the collated article number with the id as a tie-breaker, which gives the same
    // first 50 rows the layer shows.
    const QString sql = QStringLiteral("SELECT %1 FROM %2 ORDER BY %3 %4, %5 LIMIT 50")
                            .arg(AllColumns(*db, kPositions), db->dialect().tableRef(kPositions), Quoted(*db, "Artikelnummer"),
                                 db->dialect().ciCollate(), Quoted(*db, kDatasetId));
    const int columns = int(db->columns(kPositions).size());
    for (auto _ : state) {
        QSqlQuery q(db->connection());
        q.setForwardOnly(true);
        q.exec(sql);
        while (q.next())
            for (int i = 0; i < columns; ++i)
                benchmark::DoNotOptimize(q.value(i));
    }
}

// Scrolling deep inside the positions: each new window is one keyset query on the index.
void BM_PositionsScroll1000_Layer(benchmark::State &state)
{
    Database *db = Setup(state);
    if (!db)
        return;
    Table t(*db, kPositions);
    t.setIndexName("ArtikelNummer");
    t.open();
    // Starts mid-table; with the default of about 350,000 positions that is near row 175,000, far
    // from both ends for 1,000 steps either way.
    t.setRecNo(t.recordCount() / 2);
    const long before = CurrentRssKb();
    for (auto _ : state) {
        // A thousand steps forward, then the same number back, so each iteration ends where it
        // started and counts 2,000 moves.
        for (int i = 0; i < 1000; ++i)
            t.next();
        for (int i = 0; i < 1000; ++i)
            t.prior();
    }
    state.SetItemsProcessed(state.iterations() * 2000);
    state.counters["rss_growth_kb"] = double(CurrentRssKb() - before);
}

} // namespace

// Registers each benchmark twice, with argument 0 for SQLite and 1 for PostgreSQL, reported in the
// given unit.
#define ORVO_BOTH_ENGINES(bench, unit) BENCHMARK(bench)->Arg(SqliteArg)->Arg(PostgresArg)->Unit(unit)

ORVO_BOTH_ENGINES(BM_OrderFindKey_Layer, benchmark::kMicrosecond);
ORVO_BOTH_ENGINES(BM_OrderFindKey_Raw, benchmark::kMicrosecond);
ORVO_BOTH_ENGINES(BM_OrderLocate_Layer, benchmark::kMicrosecond);
ORVO_BOTH_ENGINES(BM_OrderLocate_Raw, benchmark::kMicrosecond);
ORVO_BOTH_ENGINES(BM_PositionLocate_Layer, benchmark::kMicrosecond);
ORVO_BOTH_ENGINES(BM_PositionLocate_Raw, benchmark::kMicrosecond);
ORVO_BOTH_ENGINES(BM_OpenItemFindKey_Layer, benchmark::kMicrosecond);
ORVO_BOTH_ENGINES(BM_OpenItemFindKey_Raw, benchmark::kMicrosecond);
// These report in milliseconds, since one iteration is 5,000 inserts or 2,000 moves.
ORVO_BOTH_ENGINES(BM_MovementInsert_Layer, benchmark::kMillisecond);
ORVO_BOTH_ENGINES(BM_MovementInsert_Raw, benchmark::kMillisecond);
ORVO_BOTH_ENGINES(BM_PositionsOpenFirst50_Layer, benchmark::kMicrosecond);
ORVO_BOTH_ENGINES(BM_PositionsOpenFirst50_Raw, benchmark::kMicrosecond);
ORVO_BOTH_ENGINES(BM_PositionsScroll1000_Layer, benchmark::kMillisecond);
