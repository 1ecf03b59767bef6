/*
 * Copies a database into an empty target. MigrateDatabase refuses a target that holds tables,
 * opens a read snapshot on the source, builds the plan with PlanMigration, creates every planned
 * table in one transaction and then copies the tables one by one through CopyTable. For each
 * table, CopyTable reads the source figures, drops the target's indexes, copies the rows in
 * batches kept under the parameter limit, rebuilds the indexes, carries the counter over, commits
 * and reads the target's figures for comparison. A DbError or a differing check ends in
 * RemoveCreated, which drops the planned tables. MigrationCheckLines turns the checks into report
 * lines.
 */
#include "db/Ob_DB_Migration.h"

#include "db/Ob_DB_MigrationPlan.h"
#include "db/Ob_DB_TableCopy.h"
#include "platform/dataset/Database.h"
#include "platform/dataset/DbError.h"

#include <algorithm>

using orvo::db::Database;
using orvo::db::DbError;

namespace {

// Far below the bound-parameter limits of both engines (SQLite 32766, PostgreSQL 65535).
constexpr int kMaxParameters = 30000;

// Reading the source in one snapshot keeps rows, counters and sums consistent with each other.
void BeginSnapshot(Database &source)
{
    // The transaction itself is begun on every engine. PostgreSQL is also set to repeatable read,
    // read only, so every later read sees one state.
    source.beginTransaction();
    if (source.dialect().isPostgres())
        source.exec(QStringLiteral("SET TRANSACTION ISOLATION LEVEL REPEATABLE READ, READ ONLY"));
}

QString RefusalText(const QStringList &tables)
{
    // At most five names are listed, plus an ellipsis: seven tables give "7 Tabellen: a, b, c, d,
    // e, …".
    QStringList shown = tables.mid(0, 5);
    if (tables.size() > shown.size())
        shown << QStringLiteral("…");
    return QStringLiteral("Die Zieldatenbank ist nicht leer (%1 Tabellen: %2). Es wurde nichts geschrieben.")
        .arg(tables.size())
        .arg(shown.join(QStringLiteral(", ")));
}

// Leaves the target as empty as it was found; a note when that fails too.
QString RemoveCreated(Database &target, const QList<TMigrationTable> &plan)
{
    // The rollback ends any copy transaction that a throw inside CopyTable left open, before the
    // tables are dropped.
    target.rollback();
    try {
        // IF EXISTS lets the drop pass over planned tables that were never created.
        for (const TMigrationTable &table : plan)
            target.exec(QStringLiteral("DROP TABLE IF EXISTS ") + target.dialect().tableRef(table.def.name));
        target.forgetMetadata();
    } catch (const DbError &e) {
        // This note is appended to the failure message; the outcome stays failed either way.
        return QStringLiteral(" Die angelegten Tabellen konnten nicht entfernt werden: ") + e.text();
    }
    return QStringLiteral(" Die Zieldatenbank ist wieder leer.");
}

int BatchRows(const TMigrationOptions &options, const TMigrationTable &table)
{
    // With 40 columns, 30000/40 = 750 is clamped to batchRows 500; with 120 columns the batch is
    // 250. The column count is at least 1, so there is no division by zero, and a batchRows below
    // 1 is treated as 1.
    return std::clamp(kMaxParameters / int(qMax<qsizetype>(1, table.columns.size())), 1, qMax(1, options.batchRows));
}

TTableCheck CopyTable(Database &source, Database &target, const TMigrationTable &table, const TMigrationOptions &options,
                      TMigrationProgress progress)
{
    TTableCheck check{table.def.name, true, {}, {}};
    const QStringList amounts = table.amountColumns();
    // The source figures are read inside the snapshot, before the target's transaction begins.
    check.source = ReadTableFigures(source, table.sourceName, amounts, table.hasCounter());
    progress.total = check.source.rows;
    // The first report carries the total and 0 rows copied.
    if (options.progress)
        options.progress(progress);
    // Each table commits on its own. A later failure therefore leaves earlier tables in place,
    // which is why RemoveCreated drops the whole plan.
    target.beginTransaction();
    // An index built once over all rows costs a fraction of one kept up to date row by row.
    const QString engineTable = orvo::db::EngineTableName(table.def.name);
    // These indexes were created by createTable in CopyAll. They are dropped by the physical name
    // derived from the engine table name.
    for (const orvo::db::IndexDef &index : table.def.indexes)
        target.exec(QStringLiteral("DROP INDEX ")
                    + target.dialect().quoteName(orvo::db::PhysicalIndexName(engineTable, index.name)));
    // The callback receives the running count of copied rows.
    CopyTableRows(source, target, table, BatchRows(options, table), [&](qint64 rows) {
        progress.rows = rows;
        if (options.progress)
            options.progress(progress);
    });
    for (const orvo::db::IndexDef &index : table.def.indexes)
        target.exec(target.dialect().createIndexSql(table.def, index));
    // The next insert on the target continues after the source's counter, never below it.
    if (table.hasCounter())
        target.setAutoIncValue(table.def.name, check.source.counter);
    target.commit();
    // Read after the commit, so the check compares what was committed.
    check.target = ReadTableFigures(target, table.def.name, amounts, table.hasCounter());
    progress.finished = true;
    if (options.progress)
        options.progress(progress);
    return check;
}

void CopyAll(Database &source, Database &target, const QList<TMigrationTable> &plan, const TMigrationOptions &options,
             TMigrationResult &result)
{
    // Every table is created before any row is copied, so declared tables that the source lacks
    // still exist, empty.
    target.beginTransaction();
    for (const TMigrationTable &table : plan)
        target.createTable(table.def);
    target.commit();

    // Only tables present in the source are numbered: a plan of 10 with 2 missing reports 1 to 8
    // of 8.
    const int count = int(std::count_if(plan.begin(), plan.end(), [](const TMigrationTable &t) { return t.inSource(); }));
    int number = 0;
    for (const TMigrationTable &table : plan) {
        if (!table.inSource()) {
            result.checks << TTableCheck{table.def.name, false, {}, {}};
            continue;
        }
        // The progress fields are table, number, count, rows 0 and total 0; CopyTable fills in the
        // total.
        result.checks << CopyTable(source, target, table, options, {table.def.name, ++number, count, 0, 0});
    }
}

} // namespace

TMigrationResult MigrateDatabase(Database &source, Database &target, const TMigrationOptions &options)
{
    TMigrationResult result;
    // Any table at all refuses the target, before the source is touched.
    const QStringList existing = target.tableNames();
    if (!existing.isEmpty()) {
        result.outcome = TMigrationResult::Outcome::Refused;
        result.message = RefusalText(existing);
        return result;
    }
    // The snapshot starts before planning, so the column and length probes see the same state as
    // the copy.
    BeginSnapshot(source);
    QList<TMigrationTable> plan;
    try {
        plan = PlanMigration(source, result.notes);
        // The outcome stays Failed, but nothing was created, so only the snapshot is ended.
        if (std::none_of(plan.begin(), plan.end(), [](const TMigrationTable &t) { return t.inSource(); })) {
            source.rollback();
            result.message = QStringLiteral("Die Quelle enthält keine Tabellen. Es wurde nichts geschrieben.");
            return result;
        }
        CopyAll(source, target, plan, options, result);
        // Only the first differing table is named. The outcome stays Failed, so the target is
        // emptied again even though every row was written.
        const auto differs = std::find_if(result.checks.begin(), result.checks.end(),
                                          [](const TTableCheck &c) { return !c.matches(); });
        if (differs != result.checks.end())
            result.message = QStringLiteral("Die Prüfung ergibt einen Unterschied in der Tabelle %1.").arg(differs->table);
        else
            result.outcome = TMigrationResult::Outcome::Copied;
    } catch (const DbError &e) {
        result.message = e.text() + QLatin1Char('.');
    }
    // The source is never written, so this rollback only ends the snapshot.
    source.rollback();
    if (!result.ok())
        result.message += RemoveCreated(target, plan);
    return result;
}

QStringList MigrationCheckLines(const TMigrationResult &result)
{
    // Equal values appear once; different ones as "source / target", for example "120 / 119".
    auto both = [](const QString &a, const QString &b) { return a == b ? a : a + QStringLiteral(" / ") + b; };
    auto amount = [](double value) { return QString::number(value, 'f', 2); };
    QStringList lines;
    for (const TTableCheck &c : result.checks) {
        if (!c.inSource) {
            lines << QStringLiteral("%1: in der Quelle nicht vorhanden, leer angelegt").arg(c.table);
            continue;
        }
        lines << QStringLiteral("%1: %2 Zeilen, Zähler %3 – %4")
                     .arg(c.table, both(QString::number(c.source.rows), QString::number(c.target.rows)),
                          both(QString::number(c.source.counter), QString::number(c.target.counter)),
                          c.matches() ? QStringLiteral("gleich") : QStringLiteral("UNTERSCHIED"));
        // Sums that are zero on both sides say nothing; they are only counted.
        QStringList sums;
        // Sums that are zero on both sides are only counted.
        int zero = 0;
        // Sums are paired by position, up to the shorter of the two lists.
        for (int i = 0; i < c.source.sums.size() && i < c.target.sums.size(); ++i) {
            const double s = c.source.sums[i].second, t = c.target.sums[i].second;
            if (s == 0 && t == 0)
                ++zero;
            else
                sums << c.source.sums[i].first + QLatin1Char(' ') + both(amount(s), amount(t));
        }
        if (zero > 0)
            sums << QStringLiteral("%1 weitere mit Summe 0").arg(zero);
        QString line = QStringLiteral("    Summen:");
        // Lines wrap near 100 characters. Continuation lines start with eleven blanks, the width
        // of "    Summen:", so the items line up.
        for (int i = 0; i < sums.size(); ++i) {
            const QString item = sums[i] + (i + 1 < sums.size() ? QStringLiteral(",") : QString());
            if (line.size() + item.size() > 100) {
                lines << line;
                line = QStringLiteral("           ");
            }
            line += QLatin1Char(' ') + item;
        }
        // A table with no sums to list gets no sums line at all.
        if (!sums.isEmpty())
            lines << line;
    }
    return lines;
}
