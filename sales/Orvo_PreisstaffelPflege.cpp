/*
 * Applies the record rules of the tier table. Creation and change days are written into their
 * fields. PreisstaffelFehler rejects an empty or duplicate key, counting duplicates with a
 * case-insensitive SQL query that leaves out the current row once it has an id.
 */
#include "sales/Orvo_PreisstaffelPflege.h"

#include "db/Ob_DB_Utils.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/Database.h"
#include "platform/dataset/DbSchema.h"
#include "platform/dataset/Field.h"

#include <QSqlQuery>

namespace orvo::sales {

namespace {

const QString kSchluessel = QStringLiteral("Preisstaffel");

// Rows other than the current one whose key equals key without regard to case.
qint64 andereMitSchluessel(const orvo::db::DataSet &satz, const QString &key)
{
    orvo::db::Database &db = satz.database();
    const orvo::db::SqlDialect &d = db.dialect();
    QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ? %3")
                      .arg(d.tableRef(GetTableName(&satz)), d.quoteName(kSchluessel), d.ciCollate());
    QVariantList params{key};
    // A new row has no id yet, so every row with the key counts; a stored row is left out so that
    // saving it again does not count itself.
    const orvo::db::Field *id = satz.findField(orvo::db::kDatasetId);
    if (id && !id->isNull()) {
        sql += QStringLiteral(" AND %1 <> ?").arg(d.quoteName(orvo::db::kDatasetId));
        params << id->value();
    }
    QSqlQuery &q = db.run(sql, params);
    const qint64 count = q.next() ? q.value(0).toLongLong() : 0;
    q.finish();
    return count;
}

} // namespace

void PreisstaffelAnlegen(orvo::db::DataSet &satz, const QDate &heute)
{
    satz.fieldByName(QStringLiteral("AngelegtAm")).setValue(heute);
}

QString PreisstaffelFehler(const orvo::db::DataSet &satz)
{
    // Surrounding blanks are trimmed, so a key of only blanks counts as not set and the duplicate
    // search uses the trimmed key.
    const QString key = satz.fieldByName(kSchluessel).asString().trimmed();
    if (key.isEmpty())
        return QStringLiteral("Preisstaffel ist nicht gesetzt");
    if (andereMitSchluessel(satz, key) > 0)
        return QStringLiteral("Preisstaffel ") + key + QStringLiteral(" gibt es schon");
    return {};
}

void PreisstaffelGeaendert(orvo::db::DataSet &satz, const QDate &heute)
{
    satz.fieldByName(QStringLiteral("GeaendertAm")).setValue(heute);
}

} // namespace orvo::sales
