#pragma once
// An editable copy of a query's result: it shows the rows of the source query's statement and
// writes every change back through three statements of its own (delete, modify, insert).
// In them ":Field" stands for the field's new value and ":old$Field" for its value before the
// change, so a row is found by what it held even when its key changes.

#include "platform/dataset/Query.h"

#include <QPointer>

namespace orvo::db {

struct UpdateStatements
{
    QString deleteSql;
    QString modifySql;
    QString insertSql;
    bool isEmpty() const { return deleteSql.isEmpty() && modifySql.isEmpty() && insertSql.isEmpty(); }
};

class CachedDataSet : public Query
{
    Q_OBJECT
public:
    explicit CachedDataSet(Query &source, QObject *parent = nullptr);

    Query *source() const { return m_source; }
    // Without statements the copy is read-only; a change whose statement is empty is refused.
    UpdateStatements updateSql;

protected:
    bool canModify() const override { return !updateSql.isEmpty(); }
    void openCursor() override;
    void writeInsert(RowValues &row, const QBitArray &changed) override;
    void writeUpdate(const RowValues &row, const QBitArray &changed) override;
    void writeDelete(const RowValues &row) override;

private:
    // Runs the statement with its markers bound to the row's new and old values; returns the
    // number of rows it changed.
    qint64 write(const QString &statement, const QString &kind, const RowValues &row, const RowValues &old);

    QPointer<Query> m_source;
};

} // namespace orvo::db
