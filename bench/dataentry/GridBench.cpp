// The grid (model and view, painting offscreen) over the table of 1,000,000 rows, beside the raw
// indexed statements of CursorBench: the first rows shown, a drag of the scroll bar, the end of
// the table, a sort by a title through an index, and the memory all that takes.
// Argument 0 is the engine: 0 SQLite, 1 PostgreSQL.
#include "BenchDatabases.h"
#include "BigTable.h"
#include "dataentry/Ob_DBGridModel.h"
#include "dataentry/Ob_DBGridView.h"
#include "platform/dataset/Table.h"

#include <QApplication>
#include <QHeaderView>
#include <QRandomGenerator>
#include <QScrollBar>
#include <benchmark/benchmark.h>

using namespace orvo::bench;
using namespace orvo::db;

namespace {

QList<TDBGridColumn> Columns()
{
    QList<TDBGridColumn> columns;
    for (const char *name : {"Nummer", "Name", "Ort", "Betrag", "Datum"})
        columns.append({QString::fromLatin1(name), QString::fromLatin1(name)});
    return columns;
}

// A grid of about 30 visible rows over the table in name order.
struct Grid
{
    explicit Grid(Database &db) : table(db, kBigTable)
    {
        table.setIndexName("Name");
        table.open();
        model.setDataSet(&table);
        model.setColumns(Columns());
        view.setGridModel(&model);
        view.resize(900, 30 * view.verticalHeader()->defaultSectionSize() + view.horizontalHeader()->height() + 20);
    }
    // What the view reads and paints for its visible rows.
    void paint() { benchmark::DoNotOptimize(view.grab()); }
    // As after the first paint: counted and on screen.
    void showCounted()
    {
        model.updateCount();
        view.show();
    }

    Table table;
    TDBGridModel model;
    TDBGridView view;
};

// Opening the grid and reading the rows of its first paint (the count follows later).
void BM_GridFirstRows(benchmark::State &state)
{
    Database *db = BigTableOrSkip(state);
    if (!db)
        return;
    for (auto _ : state) {
        Grid grid(*db);
        for (int row = 0; row < 30; ++row)
            benchmark::DoNotOptimize(grid.model.index(row, 1).data());
    }
}

// The same with the painting of the view.
void BM_GridFirstPaint(benchmark::State &state)
{
    Database *db = BigTableOrSkip(state);
    if (!db)
        return;
    for (auto _ : state) {
        Grid grid(*db);
        grid.paint();
    }
}

// One step of a scroll-bar drag when it pauses: the rows now visible read in one go (a jump
// through the key sample). The count and the sample are there already, as after the first paint.
void BM_GridDragStep(benchmark::State &state)
{
    Database *db = BigTableOrSkip(state);
    if (!db)
        return;
    Grid grid(*db);
    grid.showCounted();
    QScrollBar *bar = grid.view.verticalScrollBar();
    bar->setValue(bar->maximum() / 2);
    grid.view.readVisibleRows();
    const long before = CurrentRssKb();
    QRandomGenerator rng(11);
    for (auto _ : state) {
        bar->setValue(int(rng.bounded(bar->maximum())));
        grid.view.readVisibleRows();
    }
    state.counters["rss_growth_kb"] = double(CurrentRssKb() - before);
}

// The drag steps at 10 %, 50 %, 99 % and back to the top, each painted.
void BM_GridDragPainted(benchmark::State &state)
{
    Database *db = BigTableOrSkip(state);
    if (!db)
        return;
    Grid grid(*db);
    grid.showCounted();
    QScrollBar *bar = grid.view.verticalScrollBar();
    const long before = CurrentRssKb();
    for (auto _ : state) {
        for (const double place : {0.1, 0.5, 0.99, 0.0}) {
            bar->setValue(int(bar->maximum() * place));
            grid.view.readVisibleRows();
            grid.paint();
        }
    }
    state.SetItemsProcessed(state.iterations() * 4);
    state.counters["rss_growth_kb"] = double(CurrentRssKb() - before);
}

// End: the last rows, read backwards from the end, without reading the table.
void BM_GridScrollToEnd(benchmark::State &state)
{
    Database *db = BigTableOrSkip(state);
    if (!db)
        return;
    for (auto _ : state) {
        state.PauseTiming();
        Grid grid(*db);
        grid.showCounted();
        state.ResumeTiming();
        grid.view.scrollToBottom();
        grid.view.readVisibleRows();
    }
}

// A title click in table mode: the order through an index, the count kept, the visible rows read.
void BM_GridSortByIndex(benchmark::State &state)
{
    Database *db = BigTableOrSkip(state);
    if (!db)
        return;
    Grid grid(*db);
    grid.showCounted();
    bool byNumber = false;
    for (auto _ : state) {
        byNumber = !byNumber;
        grid.table.setIndexFieldNames(byNumber ? "Nummer" : "Name");
        grid.model.reload();
        grid.view.scrollToTop();
        grid.view.readVisibleRows();
    }
}

} // namespace

#define ORVO_BOTH_ENGINES(bench, unit) BENCHMARK(bench)->Arg(SqliteArg)->Arg(PostgresArg)->Unit(unit)

ORVO_BOTH_ENGINES(BM_GridFirstRows, benchmark::kMicrosecond);
ORVO_BOTH_ENGINES(BM_GridFirstPaint, benchmark::kMicrosecond);
ORVO_BOTH_ENGINES(BM_GridDragStep, benchmark::kMicrosecond);
ORVO_BOTH_ENGINES(BM_GridDragPainted, benchmark::kMicrosecond);
ORVO_BOTH_ENGINES(BM_GridScrollToEnd, benchmark::kMicrosecond);
ORVO_BOTH_ENGINES(BM_GridSortByIndex, benchmark::kMicrosecond);
