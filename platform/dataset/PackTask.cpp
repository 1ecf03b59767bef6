/*
 * Rebuilds one table on a worker thread by copying all its rows into a fresh table and swapping
 * that in for the old one. run opens a connection cloned with the source session's login, then
 * pack does the work in one transaction and copyRows copies the rows in chunks. Progress goes into
 * a Status that other threads read through status(), and every Status access holds m_mutex.
 * Cancellation is checked between chunks and after the copy, and ends in a rollback with cancelled
 * set.
 */
#include "platform/dataset/PackTask.h"

#include "platform/dataset/Database.h"
#include "platform/dataset/DbError.h"
#include "platform/dataset/Session.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <memory>

namespace orvo::db {

PackTask::PackTask(Database &database, const QString &tableName, QObject *parent)
    : QThread(parent), m_source(database), m_table(tableName)
{
}

PackTask::~PackTask()
{
    // Cancels and then waits for run to return, so the thread has ended before the members go
    // away.
    cancel();
    wait();
}

PackTask::Status PackTask::status() const
{
    QMutexLocker lock(&m_mutex);
    return m_status;
}

void PackTask::setProgress(qint64 done, qint64 total)
{
    QMutexLocker lock(&m_mutex);
    m_status.done = done;
    m_status.total = total;
    // Example: 250 of 1000 rows gives 25; with nothing to count, the task shows 100.
    m_status.percent = total > 0 ? int(done * 100 / total) : 100;
}

void PackTask::run()
{
    Session session;
    const Session &from = m_source.session();
    session.userName = from.userName;
    session.password = from.password;
    session.station = from.station;
    session.timeoutSeconds = from.timeoutSeconds;
    std::unique_ptr<Database> db(m_source.cloneConnection(session));
    db->recordLocks = false;
    try {
        db->open();
        pack(*db);
    } catch (const DbError &e) {
        QMutexLocker lock(&m_mutex);
        // A cancellation only sets cancelled. Other errors keep their code, with 0 turned into 1,
        // so errorCode is nonzero whenever an error is stored.
        if (e.code() == ErrCancelled) {
            m_status.cancelled = true;
        } else {
            m_status.errorCode = e.code() ? e.code() : 1;
            m_status.errorText = e.text();
        }
    }
    db->close();
    QMutexLocker lock(&m_mutex);
    // finished is set last, after the connection is closed, so a reader that sees it also sees the
    // final counts or error.
    m_status.finished = true;
}

void PackTask::copyRows(Database &db, const QString &from, const QString &to)
{
    const QString id = db.dialect().quoteName(kDatasetId);
    QSqlQuery countQuery = db.exec(QStringLiteral("SELECT COUNT(*) FROM %1").arg(from));
    const qint64 total = countQuery.next() ? countQuery.value(0).toLongLong() : 0;
    setProgress(0, total);
    qint64 done = 0;
    qint64 last = -1;
    for (;;) {
        if (m_cancel)
            throw DbError(ErrCancelled, QStringLiteral("abgebrochen"));
        // Chunks are keyed by id: the boundary is the chunkSize-th id after last (OFFSET is never
        // negative), and the insert copies the ids in (last, upTo]. When fewer than chunkSize rows
        // remain there is no boundary, and the final insert copies the rest.
        QSqlQuery boundary = db.exec(QStringLiteral("SELECT %1 FROM %2 WHERE %1 > ? ORDER BY %1 LIMIT 1 OFFSET %3")
                                         .arg(id, from)
                                         .arg(qMax(0, chunkSize - 1)),
                                     {last});
        if (boundary.next()) {
            const qint64 upTo = boundary.value(0).toLongLong();
            QSqlQuery copy = db.exec(QStringLiteral("INSERT INTO %1 SELECT * FROM %2 WHERE %3 > ? AND %3 <= ?").arg(to, from, id),
                                     {last, upTo});
            done += copy.numRowsAffected();
            last = upTo;
            setProgress(done, total);
            continue;
        }
        QSqlQuery copy = db.exec(QStringLiteral("INSERT INTO %1 SELECT * FROM %2 WHERE %3 > ?").arg(to, from, id), {last});
        done += copy.numRowsAffected();
        // The count taken at the start can be overtaken; qMax keeps the percentage from passing
        // 100.
        setProgress(done, qMax(total, done));
        return;
    }
}

void PackTask::pack(Database &db)
{
    const SqlDialect &d = db.dialect();
    const QString physical = d.physicalName(EngineTableName(m_table));
    const QString table = d.quoteName(physical);
    const QString copy = d.quoteName(physical + QStringLiteral("__pack"));
    const bool sqlite = db.engine() == Engine::Sqlite;
    if (!db.tableExists(m_table))
        throw DbError(ErrTableMissing, QStringLiteral("Tabelle '%1' fehlt").arg(m_table));

    // BEGIN IMMEDIATE takes SQLite's write lock at once, so no other writer gets in between the
    // copy and the swap.
    db.exec(sqlite ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"));
    try {
        // The auto-increment counter is read before the drop so that it can be restored
        // afterwards.
        const qint64 counter = db.autoIncValue(m_table);
        QStringList indexSql;
        if (sqlite) {
            QSqlQuery def = db.exec(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'table' AND name = ?"), {physical});
            if (!def.next())
                throw DbError(ErrTableMissing, m_table);
            QString create = def.value(0).toString();
            // The table's own CREATE statement is reused, with only its name, quoted or bare,
            // replaced by the copy's name.
            create.replace(QRegularExpression(QStringLiteral("^\\s*CREATE\\s+TABLE\\s+(\"(?:[^\"]|\"\")*\"|\\S+)"),
                                              QRegularExpression::CaseInsensitiveOption),
                           QStringLiteral("CREATE TABLE ") + copy);
            // Indexes that SQLite creates itself have no sql and are skipped. The rest are
            // replayed after the swap, because dropping the table drops them.
            QSqlQuery indexes = db.exec(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' AND tbl_name = ? "
                                                       "AND sql IS NOT NULL"),
                                        {physical});
            while (indexes.next())
                indexSql.append(indexes.value(0).toString());
            db.exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(copy));
            db.exec(create);
        } else {
            // The primary-key index is skipped because the key is added again after the rename;
            // LIKE without INCLUDING INDEXES copies no indexes.
            QSqlQuery indexes = db.exec(QStringLiteral("SELECT indexdef FROM pg_indexes WHERE schemaname = current_schema() "
                                                       "AND tablename = ? AND indexname NOT LIKE '%\\_pkey'"),
                                        {physical});
            while (indexes.next())
                indexSql.append(indexes.value(0).toString());
            db.exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(copy));
            db.exec(QStringLiteral("CREATE TABLE %1 (LIKE %2 INCLUDING DEFAULTS INCLUDING IDENTITY INCLUDING CONSTRAINTS)")
                        .arg(copy, table));
        }
        copyRows(db, table, copy);
        if (m_cancel)
            throw DbError(ErrCancelled, QStringLiteral("abgebrochen"));
        db.exec(QStringLiteral("DROP TABLE %1").arg(table));
        db.exec(QStringLiteral("ALTER TABLE %1 RENAME TO %2").arg(copy, table));
        if (!sqlite)
            db.exec(QStringLiteral("ALTER TABLE %1 ADD PRIMARY KEY (%2)").arg(table, d.quoteName(kDatasetId)));
        for (const QString &sql : std::as_const(indexSql))
            db.exec(sql);
        db.forgetMetadata(m_table);
        // The counter becomes the larger of the saved value and the current one, so ids handed out
        // before the pack are not issued again.
        db.setAutoIncValue(m_table, qMax(counter, db.autoIncValue(m_table)));
        db.exec(QStringLiteral("COMMIT"));
    } catch (...) {
        // Any failure, cancellation included, rolls back the whole transaction, and the error is
        // passed on to run.
        db.exec(QStringLiteral("ROLLBACK"));
        throw;
    }
}

} // namespace orvo::db
