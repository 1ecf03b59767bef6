#pragma once
// The rows selected in a grid, kept as bookmarks (a row's values, found again by its key), so a
// refresh or newly read rows keep the selection. In grid order: by the place a row had when it
// was selected.

#include "platform/dataset/DataSet.h"

#include <QHash>

class TGridSelection
{
public:
    // The field that identifies a row (the record key); -1: the row's values together.
    void setKeyField(int field) { keyField_ = field; }

    bool isEmpty() const { return !all_ && rows_.isEmpty(); }
    // Rows chosen one by one (all() counts apart).
    int count() const { return int(rows_.size()); }
    bool contains(const orvo::db::RowValues &row) const { return all_ || rows_.contains(keyOf(row)); }
    // Every row, without reading them (Ctrl+A on a large table).
    void setAll(bool all)
    {
        all_ = all;
        rows_.clear();
    }
    bool all() const { return all_; }
    void add(const orvo::db::RowValues &row, qint64 recNo);
    void remove(const orvo::db::RowValues &row) { rows_.remove(keyOf(row)); }
    void toggle(const orvo::db::RowValues &row, qint64 recNo);
    void clear()
    {
        rows_.clear();
        all_ = false;
    }
    // First to last in grid order.
    QList<orvo::db::Bookmark> bookmarks() const;

private:
    struct Entry
    {
        orvo::db::RowValues row;
        qint64 recNo = 0;
    };
    QString keyOf(const orvo::db::RowValues &row) const;

    int keyField_ = -1;
    bool all_ = false;
    QHash<QString, Entry> rows_;
};
