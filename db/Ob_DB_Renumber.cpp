/*
 * Gives the DatasetID keys of a table's records new consecutive numbers through SQL updates in one
 * transaction. The order is the one the table shows under its current index, range and filter,
 * read into a list before any update.
 */
#include "db/Ob_DB_Renumber.h"

#include "db/Ob_DB_SQL.h"
#include "db/Ob_DB_Utils.h"
#include "platform/dataset/Database.h"
#include "platform/dataset/DbSchema.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/Table.h"

#include <QVector>

using orvo::db::Database;
using orvo::db::Table;

namespace {

QVector<qint64> ShownKeys(Table &table)
{
    // Controls are disabled while the cursor walks all records, and the walk leaves the cursor
    // past the last record.
    QVector<qint64> keys;
    table.disableControls();
    table.first();
    while (!table.eof()) {
        keys << table.fieldByName(orvo::db::kDatasetId).asInteger();
        table.next();
    }
    table.enableControls();
    return keys;
}

} // namespace

qint64 RenumberDatasetIDs(Table *table, qint64 start, const std::function<void(qint64)> &progress)
{
    if (!table || !table->isActive())
        return -1;
    try {
        // A pending edit is posted first, so both the key list and the SQL see it.
        table->post();
        const QVector<qint64> keys = ShownKeys(*table);
        if (keys.isEmpty())
            return 0;
        Database &db = table->database();
        const QString name = QuoteIdent(GetTableName(table)), key = QuoteIdent(orvo::db::kDatasetId);
        const QString update = QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(name, key);
        const qint64 count = keys.size();
        Database::Transaction transaction(db);
        // The parking numbers start above both the new range and the current maximum. For keys 5,
        // 9, 2 with start 1, highest is max(1 + 3, 9) = 9, so the keys are parked at 10, 11, 12
        // and then set to 1, 2, 3.
        qint64 highest = start + count;
        QSqlQuery max = db.exec(QStringLiteral("SELECT MAX(%2) FROM %1").arg(name, key));
        if (max.next())
            highest = qMax(highest, max.value(0).toLongLong());
        const qint64 parking = highest + 1;
        for (qint64 i = 0; i < count; ++i)
            db.exec(update, {parking + i, keys[i]});
        for (qint64 i = 0; i < count; ++i) {
            db.exec(update, {start + i, parking + i});
            if (progress)
                progress(i + 1);
        }
        // Set to the last number used, start + count − 1.
        table->setAutoIncValue(start + count - 1);
        transaction.commit();
        table->refresh();
        table->first();
        return count;
    } catch (const std::exception &e) {
        ShowDbError(QStringLiteral("RenumberDatasetID"), table, e);
        if (table->isActive())
            table->refresh();
        return -1;
    }
}
