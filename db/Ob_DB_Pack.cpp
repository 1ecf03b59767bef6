/*
 * Packs a table through an engine pack task that is polled from the user-interface thread, and
 * empties a table; both leave the table open when they succeed.
 */
#include "db/Ob_DB_Pack.h"

#include "core/Ob_FileLogger.h"
#include "core/Ob_MessageTexts.h"
#include "core/Ob_Trace.h"
#include "db/Ob_DB_Utils.h"
#include "platform/dataset/DbError.h"
#include "platform/dataset/PackTask.h"
#include "platform/dataset/Table.h"

#include <QCoreApplication>
#include <memory>

bool PackTable(orvo::db::Table &table, bool reopen)
{
    // Decided before close, because close clears isActive.
    const bool openAfterwards = reopen || table.isActive();
    table.close();
    WriteLog(0, QStringLiteral("PackdataTable: <") + table.tableName() + '>', LOG_INFO);
    std::unique_ptr<orvo::db::PackTask> task(table.startPack());
    // Waits in 250 ms steps and processes events in between, so the interface keeps responding.
    while (!task->wait(250))
        QCoreApplication::processEvents();
    const orvo::db::PackTask::Status status = task->status();
    if (status.cancelled)
        return false;
    if (status.errorCode != 0)
        throw orvo::db::DbError(status.errorCode, status.errorText);
    // After a cancelled pack or an engine error, the table stays closed.
    if (openAfterwards)
        table.open();
    return true;
}

void EmptyTable(orvo::db::Table &table, bool reopenAll)
{
    table.close();
    table.emptyTable();
    Trace(MessageText(2003, table.tableName()), QStringLiteral("EmptyTable"), TRACE_INFO);
    table.open();
    if (reopenAll)
        ReopenTables(&table.database());
}
