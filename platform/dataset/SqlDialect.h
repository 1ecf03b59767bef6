#pragma once
// Everything that differs between SQLite and PostgreSQL lives here: names, literals,
// case-insensitive order, DDL, value storage and catalog look-ups.

#include "platform/dataset/DbSchema.h"
#include "platform/dataset/DbTypes.h"

#include <QString>
#include <QVariant>

namespace orvo::db {

class SqlDialect
{
public:
    explicit SqlDialect(Engine engine) : m_engine(engine) {}

    Engine engine() const { return m_engine; }
    bool isPostgres() const { return m_engine == Engine::Postgres; }

    // Physical spelling of a name: PostgreSQL tables and columns are created in lower case.
    QString physicalName(const QString &name) const;
    QString quoteName(const QString &name) const;
    QString tableRef(const QString &declaredTable) const { return quoteName(EngineTableName(declaredTable)); }

    // Case-insensitive German collation clause, e.g. "COLLATE ORVO_DE".
    QString ciCollate() const;
    // Column expression in the order used for text keys.
    QString orderExpr(const QString &quotedColumn, FieldKind kind) const;

    // Rewrites program SQL for the engine: DATE'…'/TIME'…' literals, IGNORE CASE in ORDER BY,
    // quoted names in any case. DECLARE is refused.
    QString translate(const QString &sql) const;

    // DDL generated from a declaration.
    QString columnType(const FieldDef &field) const;
    QString createTableSql(const TableDef &table) const;
    // Adds a column to an existing table. SQLite cannot add one with the current time as its
    // default: there an added stamped column starts without it.
    QString addColumnSql(const TableDef &table, const FieldDef &field) const;
    QString createIndexSql(const TableDef &table, const IndexDef &index) const;

    // Values as stored and as handed to the program.
    QVariant toStorage(FieldKind kind, const QVariant &value) const;
    static QVariant fromStorage(FieldKind kind, const QVariant &value);
    static FieldKind kindFromTypeName(const QString &typeName);

    // Catalog statements.
    QString listTablesSql() const;
    QString limitClause(int count, qint64 offset = 0) const;

private:
    // Name, type and the defaults of one column.
    QString columnDefinition(const FieldDef &field, bool withStamp) const;

    Engine m_engine;
};

} // namespace orvo::db
