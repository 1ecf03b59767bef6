#pragma once
// The ORDER BY of a statement as columns of its result, so the result can be read by key.

#include <QString>
#include <QStringList>
#include <optional>

namespace orvo::db {

struct ResultOrderItem
{
    QString column;   // the result column's name as written (qualifier dropped), or
    int position = 0; // its place in the select list (ORDER BY 2), from 1
    QString collation; // "COLLATE …" as written, or empty
    bool descending = false;
};

struct ResultOrder
{
    QString statement; // without its ORDER BY
    QList<ResultOrderItem> items;
};

// The statement's last ORDER BY outside parentheses, when every item is a plain column (with
// collation and direction) and nothing (LIMIT, OFFSET, FETCH, FOR) follows it. A statement
// without ORDER BY gives no items. None when the order cannot be read as columns.
std::optional<ResultOrder> SplitResultOrder(const QString &statement);

} // namespace orvo::db
