#pragma once
// An SQL query. A SELECT is opened as a windowed result (pages by offset over the statement),
// anything else is executed. Parameters are positional; ":name" markers count as positions too.

#include "platform/dataset/DataSet.h"
#include "platform/dataset/Database.h"

#include <QStringList>
#include <memory>

namespace orvo::db {

class Query : public DataSet
{
    Q_OBJECT
public:
    explicit Query(Database &database, QObject *parent = nullptr);

    QStringList sql; // the statement in lines
    void setSqlText(const QString &text);
    QString sqlText() const { return sql.join(QLatin1Char('\n')); }

    // Parameter i belongs to the i-th '?' or ':name' marker of the statement.
    int paramCount() const;
    QStringList paramNames() const;
    void setParam(int index, const QVariant &value);
    void setParamByName(const QString &name, const QVariant &value); // every marker of that name
    QVariant param(int index) const { return m_params.value(index); }
    void clearParams() { m_params.clear(); }

    // The layer does not write through query results: a live request still reads.
    bool requestLive = false;
    bool readOnly = true;
    // Every statement of this query runs under the engine's read-only guard
    // (Database::ReadOnlyScope), whatever words it holds: for statements typed by users or
    // sent by other stations. A statement that would change something fails with ErrReadOnly.
    bool readOnlyExecution = false;

    // A filter over the result, in the filter texts of tables. A bad text throws DbError
    // and leaves the filter as it was.
    bool filterCaseInsensitive = false;
    QString filter() const { return m_filterText; }
    void setFilter(const QString &filter);
    bool filtered() const { return m_filtered; }
    void setFiltered(bool filtered);

    // Has the engine check the statement without running it (the first one of a script), so a
    // bad statement fails here rather than when it is opened or executed.
    void prepare();
    // Runs a statement without a result; returns the number of rows it changed.
    qint64 execSql();
    // Runs a script of several statements, split outside quotes and comments.
    void execScript();
    void saveSqlToFile(const QString &fileName) const;

    // A SELECT (or WITH) statement, which open() shows as a result; anything else is executed.
    static bool IsSelectStatement(const QString &sql);

protected:
    bool canModify() const override { return false; }
    void openCursor() override;
    QVector<RowValues> fetchFirst(int count) override;
    QVector<RowValues> fetchLast(int count) override;
    QVector<RowValues> fetchAfter(const RowValues &row, int count, bool inclusive) override;
    QVector<RowValues> fetchBefore(const RowValues &row, int count) override;
    QVector<RowValues> fetchAt(qint64 offset, int count) override;
    qint64 countAll() override;
    qint64 countBefore(const RowValues &row) override;
    bool refetch(RowValues &row) override;
    QString rowSource(QVariantList &binds, const QString &extra) const override;
    std::shared_ptr<void> readGuard() const override;
    QString sourceTable() const override;

    // The read-only guard while readOnlyExecution is set, else none.
    std::unique_ptr<Database::ReadOnlyScope> guard() const;
    // The table after the first FROM of the statement, empty when there is none.
    QString fromTable() const;

private:
    QString statement() const; // translated, positional, without a trailing ';'
    qint64 execReading();
    void chooseKeyOrder();
    // Data sets of this connection that show a written table read it again.
    void noteWrittenTables(const QStringList &statements);
    QVariantList binds() const;
    // The result as a row source, " FROM (statement) orvo_q" with the filter, and its values.
    QString fromResult() const;
    QVariantList resultBinds() const;
    void applyFilter(const QString &filter, bool filtered);
    qint64 ordinal(const RowValues &row) const { return row.value(fields().size()).toLongLong(); }

    QVariantList m_params;
    QString m_filterText;
    bool m_filtered = false;
    SqlCondition m_filterCondition;
    QString m_unorderedStatement; // read by key: the statement without its ORDER BY
};

} // namespace orvo::db
