#pragma once
// Writes the demo rows with one prepared INSERT per table and column list, committing in large
// batches so that a million orders stay fast on both engines.

#include <QHash>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <functional>

namespace orvo::db {
class Database;
enum class FieldKind;
} // namespace orvo::db

namespace orvo::demo {

class DemoWriter
{
public:
    using Progress = std::function<void(const QString &table, qint64 rows)>;

    DemoWriter(orvo::db::Database &db, Progress progress);

    void insert(const QString &table, const QStringList &columns, const QVariantList &values);
    // Columns by name; rows of one table with the same names share their statement.
    void insert(const QString &table, const QVariantMap &row);

private:
    struct Statement
    {
        QString sql;
        QList<orvo::db::FieldKind> kinds;
    };
    const Statement &statement(const QString &table, const QStringList &columns);

    orvo::db::Database &m_db;
    Progress m_progress;
    qint64 m_rows = 0;
    QHash<QString, Statement> m_statements;
};

} // namespace orvo::demo
