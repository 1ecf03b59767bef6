#pragma once
// Pack and rebuild of one table as a task: the rows are copied into a fresh table in
// chunks on a connection of its own, then the copy replaces the original. Everything runs
// in one transaction, so a cancelled or failed pack leaves the table as it was.

#include <QMutex>
#include <QString>
#include <QThread>
#include <atomic>

namespace orvo::db {

class Database;

class PackTask : public QThread
{
    Q_OBJECT
public:
    struct Status
    {
        qint64 done = 0;
        qint64 total = 0;
        int percent = 0;
        int errorCode = 0;
        QString errorText;
        bool finished = false;
        bool cancelled = false;
    };

    PackTask(Database &database, const QString &tableName, QObject *parent = nullptr);
    ~PackTask() override;

    Status status() const;
    void cancel() { m_cancel = true; }

    // Rows copied per step; small values make progress and cancelling finer. Set before start().
    static constexpr int kDefaultChunkSize = 5000;
    int chunkSize = kDefaultChunkSize;

protected:
    void run() override;

private:
    void pack(Database &db);
    void copyRows(Database &db, const QString &from, const QString &to);
    void setProgress(qint64 done, qint64 total);

    Database &m_source;
    QString m_table;
    std::atomic<bool> m_cancel{false};
    mutable QMutex m_mutex;
    Status m_status;
};

} // namespace orvo::db
