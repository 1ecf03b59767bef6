#pragma once
// The order of a cursor as columns whose last one is unique, and the conditions that find the
// rows after or before a row in it (keyset reading). NULL counts as the smallest value on both
// engines.

#include "platform/dataset/DbTypes.h"

#include <QBitArray>
#include <QList>
#include <QString>
#include <QVariantList>
#include <functional>

namespace orvo::db {

struct OrderColumn
{
    QString expr; // the column as written in the order, with its collation
    int field = -1;
    bool notNull = false;
    bool descending = false;
};

class KeyOrder
{
public:
    // A value of the field as the engine compares it.
    using Binder = std::function<QVariant(int field, const QVariant &value)>;

    QList<OrderColumn> columns;

    bool isEmpty() const { return columns.isEmpty(); }
    // " ORDER BY …" in cursor order, or reversed.
    QString orderBy(bool reversed, bool postgres) const;
    // The rows after (">", ">=") or before ("<", "<=") the row in cursor order; the values of
    // the row's order fields are appended to binds.
    QString condition(const RowValues &row, const QString &op, QVariantList &binds, const Binder &bind) const;
    // The values of the order fields alone, and a row holding only them.
    RowValues keyOf(const RowValues &row) const;
    RowValues rowOf(const RowValues &key, int width) const;
    // A change of one of these fields may move the row.
    bool touches(const QBitArray &fields) const;
};

} // namespace orvo::db
