/*
 * Reads a table's completeness figures with one aggregate SELECT and compares two readings of
 * them. Row counts and counters must be equal, and sums may differ only by a small relative
 * rounding margin.
 */
#include "db/Ob_DB_TableFigures.h"

#include "platform/dataset/Database.h"
#include "platform/dataset/DbSchema.h"

#include <QSqlQuery>
#include <algorithm>
#include <cmath>

namespace {

// The tolerance is relative, with a floor of 1.0. For 1e12 and 1e12+500 the allowed gap is 1e-9 *
// 1e12 = 1000, so the two values match. Near zero the allowed gap is 1e-9 in absolute terms.
bool SameSum(double a, double b)
{
    return std::fabs(a - b) <= 1e-9 * std::max({1.0, std::fabs(a), std::fabs(b)});
}

} // namespace

bool TTableFigures::matches(const TTableFigures &other) const
{
    // Sums are compared by position and their names are ignored, so both readings must list the
    // amount columns in the same order.
    if (rows != other.rows || counter != other.counter || sums.size() != other.sums.size())
        return false;
    for (int i = 0; i < sums.size(); ++i)
        if (!SameSum(sums[i].second, other.sums[i].second))
            return false;
    return true;
}

TTableFigures ReadTableFigures(orvo::db::Database &db, const QString &table, const QStringList &amountColumns,
                               bool withCounter)
{
    const orvo::db::SqlDialect &d = db.dialect();
    QStringList expressions{QStringLiteral("COUNT(*)")};
    // The literal 0 keeps the layout fixed whether or not a counter is read: rows are in column 0,
    // the counter in column 1, and the sums start at column 2.
    expressions << (withCounter ? QStringLiteral("MAX(%1)").arg(d.quoteName(orvo::db::kDatasetId)) : QStringLiteral("0"));
    for (const QString &column : amountColumns)
        expressions << QStringLiteral("SUM(%1)").arg(d.quoteName(column));
    QSqlQuery &q = db.run(QStringLiteral("SELECT %1 FROM %2").arg(expressions.join(QStringLiteral(", ")), d.tableRef(table)));
    TTableFigures figures;
    if (q.next()) {
        figures.rows = q.value(0).toLongLong();
        figures.counter = q.value(1).toLongLong();
        for (int i = 0; i < amountColumns.size(); ++i)
            figures.sums.append({amountColumns[i], q.value(i + 2).toDouble()});
    }
    q.finish();
    if (withCounter)
        figures.counter = std::max(figures.counter, db.autoIncValue(table));
    return figures;
}
