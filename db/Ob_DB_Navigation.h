#pragma once
// Moving to records, filters, ranges, orders and master links of tables (and the filter of
// queries). Failures are shown as message 2008 with the helper's name and give false.

#include <QString>
#include <QVariant>

namespace orvo::db {
class Database;
class DataSet;
class DataSource;
class Table;
}

qint64 GetRecordCount(orvo::db::DataSet *dataSet);
qint64 GetRecordCount(orvo::db::DataSource *source);
bool IsActive(const orvo::db::DataSet *dataSet);
bool IsActive(const orvo::db::DataSource *source);
// In capitals: a query's ORDER BY part, a table's index name or else its index field names.
QString GetIndexDescription(const orvo::db::DataSet *dataSet);
bool IsIndexName(orvo::db::Table *table, const QString &name);

// Exact key search on an open table: its master link is dropped (CancelFilter puts it back),
// range and filter go, the index is selected. A key of several fields is written "a;b".
bool FindDataRecord(orvo::db::DataSet *dataSet, const QString &indexName, const QString &value);
// The first record whose fields (';'-list) equal the values without regard to case.
bool locatedataSet(orvo::db::DataSet *dataSet, const QString &fields, const QVariantList &values);

// Filters without regard to case, ordered by the index (a name, or field names when
// byIndexName is off); from and to set an inclusive range on it. An empty filter with only a
// from value searches the index field for that prefix. Returns whether the data set is filtered.
bool ApplyFilter(orvo::db::DataSet *dataSet, const QString &filter, const QString &index = QString(),
                 bool byIndexName = true, bool cancelFirst = false, bool goFirst = true, const QString &from = QString(),
                 const QString &to = QString());
// Tables: filter off and cleared, the order set (field names before an index name), range off,
// a master link dropped by FindDataRecord back, last record. Queries: filter off; with an SQL
// statement in indexFields the query runs that statement.
void CancelFilter(orvo::db::DataSet *dataSet, const QString &indexFields = QString(),
                  const QString &indexName = QString());
// The records the filter leaves in the index's order, counted on a copy of the table.
qint64 CountFiltered(orvo::db::Table *table, const QString &filter, const QString &index = QString());
// A key range on the index; with prefixEnds an empty end of a text key becomes its start padded
// with 'Z' to 30 characters (everything that begins with the start).
void SetRange(orvo::db::Table *table, const QString &index, const QVariantList &from, QVariantList to,
              bool prefixEnds = true);

// link: master fields (';'-list) + "," + index name (default: the master fields). Returns the
// master source before; nothing changes when source and index are those already set.
orvo::db::DataSource *SetMasterLink(orvo::db::Table *table, orvo::db::DataSource *master, const QString &link);
orvo::db::DataSource *LinkTableToMaster(orvo::db::Database *database, const QString &tableName,
                                        orvo::db::DataSource *master, const QString &link);
// The table's master source shows another data set; returns the one before.
orvo::db::DataSet *SwapMasterDataSet(orvo::db::Table *table, orvo::db::DataSet *dataSet);
orvo::db::DataSource *GetMasterSource(const orvo::db::DataSet *dataSet);
orvo::db::DataSet *GetMasterDataSet(const orvo::db::DataSet *dataSet);
QString GetMasterFields(const orvo::db::DataSet *dataSet);
