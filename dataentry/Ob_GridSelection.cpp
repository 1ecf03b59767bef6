/*
 * Keeps the selected rows in a hash under a key string built from the row. Each entry also stores
 * the row's record number, which puts the bookmarks back into grid order.
 */
#include "dataentry/Ob_GridSelection.h"

#include <QStringList>
#include <algorithm>

QString TGridSelection::keyOf(const orvo::db::RowValues &row) const
{
    if (keyField_ >= 0)
        return row.value(keyField_).toString();
    QStringList values;
    for (const QVariant &v : row)
        values << v.toString();
    // Without a key field, the values are joined with character 1 between them, so ("ab","c") and
    // ("a","bc") get different keys.
    return values.join(QChar(1));
}

void TGridSelection::add(const orvo::db::RowValues &row, qint64 recNo)
{
    // While all rows are selected, single adds are ignored, and an empty row is skipped. A row
    // whose key is already stored replaces that entry together with its recNo.
    if (all_ || row.isEmpty())
        return;
    rows_.insert(keyOf(row), {row, recNo});
}

void TGridSelection::toggle(const orvo::db::RowValues &row, qint64 recNo)
{
    // Toggling leaves the all-rows state first, so contains() then answers from the hash alone.
    all_ = false;
    if (contains(row))
        remove(row);
    else
        add(row, recNo);
}

QList<orvo::db::Bookmark> TGridSelection::bookmarks() const
{
    QList<Entry> entries = rows_.values();
    // QHash keeps no order, so the entries are sorted by the record number they had when selected.
    std::sort(entries.begin(), entries.end(), [](const Entry &a, const Entry &b) { return a.recNo < b.recNo; });
    QList<orvo::db::Bookmark> out;
    for (const Entry &e : entries)
        out.append({e.row});
    return out;
}
