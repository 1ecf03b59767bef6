#pragma once
// The figures that show a copied table is complete: rows, the sums of its amount columns and
// its counter (the next DatasetID follows it).

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace orvo::db {
class Database;
}

struct TTableFigures
{
    qint64 rows = 0;
    qint64 counter = 0;               // the higher of auto-increment value and largest DatasetID
    QList<QPair<QString, double>> sums; // per amount column

    // Equal rows and counter; sums equal up to the rounding of adding in another order.
    bool matches(const TTableFigures &other) const;
};

// table: the engine's table; withCounter: the table has a DatasetID.
TTableFigures ReadTableFigures(orvo::db::Database &db, const QString &table, const QStringList &amountColumns,
                               bool withCounter);
