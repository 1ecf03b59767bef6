/*
 * Turns demo rows into INSERT statements with bound values. statement() builds and caches one
 * INSERT per table and exact column list, together with each column's field kind, and insert()
 * converts each value with the database dialect before running it. Every kRowsPerCommit rows,
 * counted across all tables, the writer commits, begins a new transaction and reports the running
 * count, so it expects a transaction to be open before the first insert. Rows after the last full
 * batch stay in the transaction it leaves open.
 */
#include "app/demodata/Orvo_DemoWriter.h"

#include "db/Orvo_ZeSchema.h"
#include "platform/dataset/Database.h"

namespace orvo::demo {

namespace {
// With 20000, commits follow row 20000, 40000 and so on of the whole run, not of each table.
constexpr qint64 kRowsPerCommit = 20000;
}

DemoWriter::DemoWriter(orvo::db::Database &db, Progress progress) : m_db(db), m_progress(std::move(progress)) {}

void DemoWriter::insert(const QString &table, const QStringList &columns, const QVariantList &values)
{
    const Statement &st = statement(table, columns);
    const orvo::db::SqlDialect &d = m_db.dialect();
    QVariantList binds;
    binds.reserve(columns.size());
    for (int i = 0; i < columns.size(); ++i)
        binds.append(d.toStorage(st.kinds[i], values.value(i)));
    m_db.run(st.sql, binds);
    if (++m_rows % kRowsPerCommit == 0) {
        m_db.commit();
        m_db.beginTransaction();
        if (m_progress)
            m_progress(table, m_rows);
    }
}

void DemoWriter::insert(const QString &table, const QVariantMap &row)
{
    // A QVariantMap returns keys() and values() in the same key order, so names and values stay
    // paired, and equal name sets give equal cache keys.
    insert(table, row.keys(), row.values());
}

const DemoWriter::Statement &DemoWriter::statement(const QString &table, const QStringList &columns)
{
    // For example, table orders with columns id and total gives the key "orders|id,total", and the
    // same columns in another order build a separate statement.
    const QString key = table + QLatin1Char('|') + columns.join(QLatin1Char(','));
    auto it = m_statements.find(key);
    if (it != m_statements.end())
        return *it;
    const orvo::schema::ZeTable *t = orvo::schema::FindZeTable(table);
    const orvo::db::SqlDialect &d = m_db.dialect();
    Statement st;
    QStringList quoted, marks;
    for (const QString &c : columns) {
        quoted.append(d.quoteName(c));
        marks.append(QStringLiteral("?"));
        // A column the schema does not know, or every column of an unknown table, is treated as
        // Text.
        const orvo::db::FieldDef *f = t ? t->def.field(c) : nullptr;
        st.kinds.append(f ? f->kind : orvo::db::FieldKind::Text);
    }
    st.sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                 .arg(d.tableRef(table), quoted.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
    return *m_statements.insert(key, st);
}

} // namespace orvo::demo
