/*
 * Installs table event hooks and keeps detail rows in line with their master when the master's key
 * changes or the master is deleted. InstallDeleteHooks fills only empty beforeDelete and
 * afterDelete slots: the first traces the delete and asks the table's window with DELETECLEANUP,
 * the second announces AFTERDELETE. SetMasterUpdateEvents always overwrites afterPost and
 * afterDelete with UpdateMasterTable. Calling it after InstallDeleteHooks therefore drops the
 * AFTERDELETE hook, while the reverse order keeps both. UpdateSlaveDataSet and DeleteDetailData
 * change detail rows by SQL on the link field. DeleteSlaveDatasets instead rebinds the detail to
 * the master and deletes row by row through the detail's handler.
 */
#include "db/Ob_DB_DataModul.h"

#include "core/Ob_FileLogger.h"
#include "core/Ob_MessageController.h"
#include "core/Ob_ObjectRefs.h"
#include "core/Ob_Strings.h"
#include "core/Ob_Trace.h"
#include "db/Ob_DB_SQL.h"
#include "db/Ob_DB_Utils.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/Database.h"
#include "platform/dataset/Query.h"
#include "platform/dataset/Table.h"

// The delete and master-update hooks of tables and the key maintenance of detail tables.

using orvo::db::Database;
using orvo::db::DataSet;
using orvo::db::DataSource;
using orvo::db::Query;
using orvo::db::Table;

namespace {

// The detail's link field, which names the master's key (the link is one field).
QString masterKeyField(const Table &detail)
{
    // Takes item 1 of masterFields split at ';' or ','. Any further link fields are ignored, and
    // callers treat an empty name as "no link".
    return ItemAt(1, detail.masterFields(), QStringLiteral(";,"));
}

QString fieldText(const DataSet &dataSet, const QString &name)
{
    const orvo::db::Field *field = dataSet.findField(name);
    // A missing field gives an empty text, which every caller reads as "no key". Trimming means a
    // key of blanks also counts as empty.
    return field ? field->asString().trimmed() : QString();
}

bool isNumericField(const DataSet &dataSet, const QString &name)
{
    const orvo::db::Field *field = dataSet.findField(name);
    // A missing field counts as non-numeric, so its key is quoted in SQL.
    return field && orvo::db::IsNumericKind(field->kind());
}

// A key value in SQL: a number stays bare only when it reads as one.
QString keyLiteral(const QString &value, bool numeric)
{
    // Example: a numeric field with "42" gives 42 bare, a numeric field with "4A" gives a quoted
    // string, and a text field with "42" is quoted too.
    bool isNumber = false;
    value.toDouble(&isNumber);
    return numeric && isNumber ? value : QuotedSqlString(value);
}

// Runs one maintenance statement through ExecSQL on a query of its own.
bool runStatement(TDBM &module, Database &database, const QString &sql, const QString &dumpName)
{
    // The query is freed right after ExecSQL. A result of 0 or more counts as success.
    Query *query = module.CreateQuery(&database);
    const bool ok = ExecSQL(*query, sql, QString(), QString(), true, dumpName) >= 0;
    module.FreeQuery(query);
    return ok;
}

} // namespace

void TDBM::InstallDeleteHooks(Table &table)
{
    // An existing handler is kept, so this only supplies defaults.
    if (!table.events.beforeDelete) {
        table.events.beforeDelete = [this](DataSet &dataSet) {
            TraceDelete(dataSet);
            // A window whose details could not go refuses the delete ("FALSE").
            QString answer;
            SendCommandResult(GetTableName(&dataSet), QStringLiteral("DELETECLEANUP"), QString(), answer);
            // Only the answer FALSE, in any case, stops the delete. An empty or any other answer
            // lets it proceed.
            return answer.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) != 0;
        };
    }
    if (!table.events.afterDelete) {
        table.events.afterDelete = [](DataSet &dataSet) {
            SendCommand(GetTableName(&dataSet), QStringLiteral("AFTERDELETE"));
        };
    }
}

void TDBM::SetMasterUpdateEvents(Table *table)
{
    auto update = [this](DataSet &detail) { UpdateMasterTable(detail); };
    // Both slots are replaced unconditionally, so a master refresh follows a post as well as a
    // delete of a detail row.
    table->events.afterPost = update;
    table->events.afterDelete = update;
}

void TDBM::UpdateMasterTable(DataSet &detail)
{
    auto *table = qobject_cast<Table *>(&detail);
    // Acts only for a Table whose master source has a data set bound. Anything else returns
    // without a command.
    if (!table || !table->masterSource() || !table->masterSource()->dataSet())
        return;
    SendCommandLine(GetTableName(table), QStringLiteral("UPDATEMASTER ") + ObjectRef(table));
    trace(QStringLiteral("AfterPost()"), TRACE_INVOC);
}

void TDBM::TraceDelete(DataSet &dataSet)
{
    // Nothing is read or built unless the delete log category is on.
    if (!LogCategoryActive(LOG_DELETE))
        return;
    const QList<orvo::db::Field *> &fields = dataSet.fields();
    // The first two fields serve as the key in the log line. A data set with fewer fields logs
    // empty parts.
    const QString first = fields.size() > 0 ? fields[0]->asString() : QString();
    const QString second = fields.size() > 1 ? fields[1]->asString() : QString();
    WriteLog(0,
             QStringLiteral("Delete Dataset, Table:<") + GetTableName(&dataSet) + QStringLiteral(">  Key:<") + first
                 + QStringLiteral(">,<") + second + '>',
             LOG_DELETE);
}

bool TDBM::UpdateSlaveDataSet(DataSet *master, Table *slave, const QString &oldKey)
{
    if (!master || !slave)
        return false;
    const QString keyField = masterKeyField(*slave);
    // Both keys are compared in upper case after trimming. Example: old " ab1 " and new "ab1" both
    // become "AB1", so nothing is updated and false is returned.
    const QString newKey = fieldText(*master, keyField).toUpper();
    const QString oldUpper = oldKey.trimmed().toUpper();
    if (keyField.isEmpty() || newKey.isEmpty() || newKey == oldUpper)
        return false;
    const bool numeric = isNumericField(*slave, keyField);
    // The SET writes the upper-cased new key, and the WHERE matches rows whose upper-cased link
    // equals the old key. Example: old 17, new 18 on a numeric link gives SET link=18 WHERE
    // UPPER(link)=17.
    const QString sql = QStringLiteral("UPDATE ") + QuoteIdent(GetTableName(slave)) + QStringLiteral(" SET ")
                        + QuoteIdent(keyField) + '=' + keyLiteral(newKey, numeric) + QStringLiteral(" WHERE ")
                        + UpperExpr(keyField) + '=' + keyLiteral(oldUpper, numeric);
    if (!runStatement(*this, slave->database(), sql, QStringLiteral("UPDATE.SQL")))
        return false;
    if (TraceLevelActive(TRACE_DEBUG))
        trace(QStringLiteral("UpdateSlaveDataSet  <%1> Change Masterkey :<%2> -> <%3>")
                  .arg(GetTableName(slave), oldUpper, newKey),
              TRACE_DEBUG);
    // The detail is refreshed only after the statement succeeded. A failed statement returns false
    // with no refresh and no trace.
    RefreshTable(&slave->database(), slave);
    return true;
}

void TDBM::DeleteDetailData(DataSet *master, Table *detail)
{
    if (!master || !detail)
        return;
    const QString keyField = masterKeyField(*detail);
    const QString key = fieldText(*master, keyField);
    // A master without a key owns no details: rows with an empty link are not its own.
    if (keyField.isEmpty() || key.isEmpty())
        return;
    // The key is compared in upper case on both sides, as the detail rows store it.
    const QString sql = QStringLiteral("DELETE FROM ") + QuoteIdent(GetTableName(detail)) + QStringLiteral(" WHERE ")
                        + UpperExpr(keyField) + '=' + QuotedSqlString(key.toUpper());
    // On failure the detail is neither refreshed nor traced.
    if (!runStatement(*this, detail->database(), sql, QStringLiteral("DELETE.SQL")))
        return;
    // An inactive detail is left as it is. Only an open one is reloaded to drop the deleted rows.
    if (detail->isActive())
        detail->refresh();
    trace(QStringLiteral("Delete DetailData <%1> from:%2").arg(key, GetTableName(detail)), TRACE_INFO);
}

void TDBM::DeleteSlaveDatasets(DataSet *master, Table *slave, const QString &handlerName)
{
    // A detail with no link fields is never touched.
    if (!master || !slave || slave->masterFields().isEmpty())
        return;
    const QString key = fieldText(*master, masterKeyField(*slave));
    if (key.isEmpty())
        return;
    // The detail's master source is pointed at the given master for the duration, so the detail
    // shows exactly that master's rows. The earlier binding is put back afterwards, also after a
    // caught error.
    DataSource *link = slave->masterSource();
    DataSet *previous = link ? link->dataSet() : nullptr;
    try {
        if (link)
            link->setDataSet(master);
        slave->first();
        // The row count is read once after first(). That many DELETE NOCONFIRM commands go to
        // handlerName, and which row each one removes is up to that handler.
        const qint64 count = slave->recordCount();
        for (qint64 i = 0; i < count; ++i)
            SendCommandLine(handlerName, QStringLiteral("DELETE NOCONFIRM"));
        trace(QStringLiteral("Delete Slave Dataset <%1> from:%2").arg(key, handlerName), TRACE_INFO);
    } catch (const std::exception &e) {
        // A failure stops the remaining deletes and is shown under the detail's table name.
        ShowTableError(GetTableName(slave), ErrorText(e));
    }
    if (link)
        link->setDataSet(previous);
}
