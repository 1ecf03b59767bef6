/*
 * Opens as a copy of its source query's current statement, parameters and read-only setting, and
 * writes each insert, update and delete through the matching statement in updateSql. write binds
 * every parameter name found in the statement to a field of this data set, taking the old row for
 * names with the old$ prefix. Each value is converted for storage by the database dialect, and the
 * table is reported as changed so other data sets can react. An update or delete that changes no
 * row is raised as an error.
 */
#include "platform/dataset/CachedDataSet.h"

#include "platform/dataset/DbError.h"
#include "platform/dataset/SqlLexer.h"

namespace orvo::db {

namespace {

const QString kOldPrefix = QStringLiteral("old$");

} // namespace

CachedDataSet::CachedDataSet(Query &source, QObject *parent) : Query(source.database(), parent), m_source(&source)
{
    filterCaseInsensitive = true;
}

void CachedDataSet::openCursor()
{
    // m_source is a QPointer, so it becomes null once the source query is destroyed.
    if (!m_source)
        throw DbError(ErrUnknown, QStringLiteral("%1: keine Abfrage").arg(objectName()));
    // The copy shows what the query selects now, with its parameters.
    sql = m_source->sql;
    // Cleared before copying so no parameter of an earlier open remains when the source now has
    // fewer.
    clearParams();
    for (int i = 0; i < m_source->paramCount(); ++i)
        setParam(i, m_source->param(i));
    readOnlyExecution = m_source->readOnlyExecution;
    Query::openCursor();
}

qint64 CachedDataSet::write(const QString &statement, const QString &kind, const RowValues &row, const RowValues &old)
{
    if (statement.trimmed().isEmpty())
        throw DbError(ErrReadOnly, QStringLiteral("%1: keine Anweisung für %2").arg(objectName(), kind));
    const SqlDialect &dialect = database().dialect();
    QVariantList binds;
    for (const QString &name : ToPositionalParameters(statement).names) {
        // E.g. :old$Nummer binds the value Nummer had before the change and :Nummer its new value;
        // the prefix matches regardless of case.
        const bool wantsOld = name.startsWith(kOldPrefix, Qt::CaseInsensitive);
        const Field *f = findField(wantsOld ? name.mid(kOldPrefix.size()) : name);
        // A name matching no field stops the write before anything is executed.
        if (!f)
            throw DbError(ErrUnknown, QStringLiteral("%1: Parameter '%2' ist kein Feld").arg(objectName(), name));
        binds.append(dialect.toStorage(f->kind(), (wantsOld ? old : row).value(f->index())));
    }
    const qint64 changed = database().exec(statement, binds).numRowsAffected();
    const QString table = fromTable();
    // The change is announced only when fromTable gives a table name.
    if (!table.isEmpty())
        database().noteTableChanged(table);
    return changed;
}

void CachedDataSet::writeInsert(RowValues &row, const QBitArray &)
{
    // An insert has no earlier values, so old$ names bind the new ones.
    write(updateSql.insertSql, QStringLiteral("INSERT"), row, row);
}

void CachedDataSet::writeUpdate(const RowValues &row, const QBitArray &)
{
    // The old row is rebuilt from each field's oldValue, its value before editing.
    RowValues old(fields().size());
    for (const Field *f : fields())
        old[f->index()] = f->oldValue();
    // Found by what it held: gone or changed meanwhile by another station means nothing written.
    if (write(updateSql.modifySql, QStringLiteral("UPDATE"), row, old) == 0)
        throw DbError(ErrNoCurrentRecord, QStringLiteral("%1: Datensatz wurde inzwischen gelöscht").arg(objectName()));
}

void CachedDataSet::writeDelete(const RowValues &row)
{
    // The deleted row serves as its own old row; when the statement matches no row, the delete is
    // reported as failed.
    if (write(updateSql.deleteSql, QStringLiteral("DELETE"), row, row) == 0)
        throw DbError(ErrNoCurrentRecord, QStringLiteral("%1: Datensatz wurde inzwischen gelöscht").arg(objectName()));
}

} // namespace orvo::db
