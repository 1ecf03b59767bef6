/*
 * Helpers that move to records and set filters, ranges, orders and master links on the engine's
 * Table and Query data sets. Most of them catch engine exceptions, report them through ShowDbError
 * and return a neutral value (false, 0 or null). FindDataRecord and CancelFilter share a
 * process-wide map of dropped master links: FindDataRecord detaches a table from its master before
 * a key search and stores that source, and CancelFilter reattaches it, so the detail link comes
 * back only after a CancelFilter. ApplyFilter, CountFiltered, SetRange and SetMasterLink all pick
 * the order through selectIndex, deciding by flag or by IsIndexName whether the text is an index
 * name or a list of field names.
 */
#include "db/Ob_DB_Navigation.h"

#include "core/Ob_Strings.h"
#include "db/Ob_DB_SQL.h"
#include "db/Ob_DB_Utils.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/Query.h"
#include "platform/dataset/Table.h"

#include <QHash>
#include <QPointer>
#include <memory>

using orvo::db::DataSet;
using orvo::db::DataSource;
using orvo::db::Query;
using orvo::db::Table;

namespace {

// Master links dropped by FindDataRecord, put back by CancelFilter.
QHash<const Table *, QPointer<DataSource>> &droppedLinks()
{
    // The map is keyed by table address and built on first use. QPointer lets a master source that
    // was destroyed in the meantime read as null instead of dangling.
    static QHash<const Table *, QPointer<DataSource>> links;
    return links;
}

// A table without a master changes nothing here, so a link stored by an earlier drop is not
// overwritten with null.
void dropMasterLink(Table *table)
{
    if (!table->masterSource())
        return;
    // The destroyed hook is connected only on the first drop for a table, so repeated drops add no
    // further connections. It removes the entry, so a later table at the same address cannot pick
    // up a stale link.
    if (!droppedLinks().contains(table))
        QObject::connect(table, &QObject::destroyed, [table] { droppedLinks().remove(table); });
    // A later drop overwrites the stored source with the table's current master.
    droppedLinks().insert(table, table->masterSource());
    table->setMasterSource(nullptr);
}

void restoreMasterLink(Table *table)
{
    // take removes the entry, so a second CancelFilter restores nothing. The link comes back only
    // while the source still exists and no other master was set in the meantime, for example by
    // SetMasterLink.
    const QPointer<DataSource> source = droppedLinks().take(table);
    if (source && !table->masterSource())
        table->setMasterSource(source);
}

// An empty index leaves the current order untouched. byName chooses between an index name and a
// list of field names.
void selectIndex(Table *table, const QString &index, bool byName)
{
    if (index.isEmpty())
        return;
    if (byName)
        table->setIndexName(index);
    else
        table->setIndexFieldNames(index);
}

// Wraps the value in single quotes and doubles its own quotes: O'Brien* becomes 'O''Brien*'.
QString quotedFilterText(const QString &value)
{
    return QLatin1Char('\'') + QString(value).replace(QLatin1String("'"), QLatin1String("''")) + QLatin1Char('\'');
}

} // namespace

// A null or closed data set counts 0, and so does an engine failure after it has been reported.
qint64 GetRecordCount(DataSet *dataSet)
{
    try {
        return dataSet && dataSet->isActive() ? dataSet->recordCount() : 0;
    } catch (const std::exception &e) {
        ShowDbError(QStringLiteral("GetRecordCount"), dataSet, e);
        return 0;
    }
}

qint64 GetRecordCount(DataSource *source)
{
    return source ? GetRecordCount(source->dataSet()) : 0;
}

bool IsActive(const DataSet *dataSet)
{
    return dataSet && dataSet->isActive();
}

bool IsActive(const DataSource *source)
{
    return source && IsActive(source->dataSet());
}

// A query's order comes from the ORDER BY of its SQL. A table's index name wins over its field
// names. Any other data set kind gives an empty text.
QString GetIndexDescription(const DataSet *dataSet)
{
    if (auto *query = qobject_cast<const Query *>(dataSet))
        return GetQueryOrderBy(*query).toUpper();
    if (auto *table = qobject_cast<const Table *>(dataSet))
        return (table->indexName().isEmpty() ? table->indexFieldNames() : table->indexName()).toUpper();
    return QString();
}

// The name is trimmed and compared without regard to case. Blank names, and failures while listing
// indexes, count as no index name and are not reported.
bool IsIndexName(Table *table, const QString &name)
{
    if (!table || name.trimmed().isEmpty())
        return false;
    try {
        const QStringList names = table->indexNames();
        return std::any_of(names.begin(), names.end(), [&](const QString &n) { return SameText(n, name.trimmed()); });
    } catch (const std::exception &) {
        return false;
    }
}

bool FindDataRecord(DataSet *dataSet, const QString &indexName, const QString &value)
{
    auto *table = qobject_cast<Table *>(dataSet);
    // Only open tables support the key search, and an empty value is never searched.
    if (!table || !table->isActive() || value.isEmpty())
        return false;
    try {
        // The master link, range and filter are removed before the index is set, so the search
        // covers all records of the table and not just the master's details or the filtered ones.
        dropMasterLink(table);
        table->cancelRange();
        table->setIndexName(indexName);
        table->setFiltered(false);
        QVariantList key;
        const QStringList parts = value.split(';');
        // The value becomes a compound key only with at least two parts and no more parts than the
        // index has fields. "A;B" on a two-field index gives the key [A, B]; "A;B;C" on the same
        // index is searched as one whole string.
        if (parts.size() > 1 && parts.size() <= table->currentIndexFields().size())
            for (const QString &part : parts)
                key << part;
        else
            key << value;
        return table->findKey(key);
    } catch (const std::exception &e) {
        ShowDbError(QStringLiteral("FindDataRecord<1>"), dataSet, e);
        return false;
    }
}

// Query data sets are not searched; only an open table can give true.
bool locatedataSet(DataSet *dataSet, const QString &fields, const QVariantList &values)
{
    auto *table = qobject_cast<Table *>(dataSet);
    if (!table || !table->isActive())
        return false;
    try {
        return table->locate(fields, values, true);
    } catch (const std::exception &e) {
        ShowDbError(QStringLiteral("locatedataSet"), dataSet, e);
        return false;
    }
}

bool ApplyFilter(DataSet *dataSet, const QString &filter, const QString &index, bool byIndexName, bool cancelFirst,
                 bool goFirst, const QString &from, const QString &to)
{
    if (!dataSet || !dataSet->isActive())
        return false;
    auto *table = qobject_cast<Table *>(dataSet);
    auto *query = qobject_cast<Query *>(dataSet);
    if (!table && !query)
        return false;
    try {
        // The index goes into the CancelFilter slot that matches byIndexName: field names into
        // indexFields, an index name into indexName.
        if (cancelFirst)
            CancelFilter(dataSet, byIndexName ? QString() : index, byIndexName ? index : QString());
        QString text = filter.trimmed();
        if (table) {
            // Filtering is off while index, range and filter text change. It is switched on again
            // only for non-empty text, so an empty text leaves the table unfiltered, though a
            // range can still apply.
            table->setFiltered(false);
            table->filterCaseInsensitive = true;
            selectIndex(table, index, byIndexName);
            // Any old range always goes. A new one is set only when both ends are given; one end
            // alone sets no range.
            table->cancelRange();
            if (!from.isEmpty() && !to.isEmpty())
                table->setRange({from}, {to});
            const QStringList fields = table->currentIndexFields();
            // Prefix search: with an empty filter, from "MEI", no to and NAME as the first index
            // field, the filter becomes NAME = 'MEI*'.
            if (text.isEmpty() && !from.isEmpty() && to.isEmpty() && !fields.isEmpty())
                text = fields.first() + QStringLiteral(" = ") + quotedFilterText(from + QLatin1Char('*'));
            table->setFilter(text);
            table->setFiltered(!text.isEmpty());
        } else {
            query->setFiltered(false);
            query->filterCaseInsensitive = true;
            query->setFilter(text);
            query->setFiltered(!text.isEmpty());
        }
        if (goFirst)
            dataSet->first();
        // Reports the filtered state after the call, so an empty filter gives false even when a
        // range was set.
        return table ? table->filtered() : query->filtered();
    } catch (const std::exception &e) {
        ShowDbError(QStringLiteral("ApplyFilter"), dataSet, e);
        // After a failure the filter is switched off as a best effort. A second exception here is
        // swallowed, so the report above stays the only one.
        try {
            if (table)
                table->setFiltered(false);
            else
                query->setFiltered(false);
        } catch (const std::exception &) {
        }
        return false;
    }
}

void CancelFilter(DataSet *dataSet, const QString &indexFields, const QString &indexName)
{
    if (!dataSet || !dataSet->isActive())
        return;
    try {
        if (auto *table = qobject_cast<Table *>(dataSet)) {
            table->setFiltered(false);
            // Field names take precedence; the index name is used only when no field names are
            // given.
            if (!indexFields.isEmpty())
                table->setIndexFieldNames(indexFields);
            else if (!indexName.isEmpty())
                table->setIndexName(indexName);
            table->cancelRange();
            // The master link comes back only after range and filter are gone, and the table then
            // moves to its last record.
            restoreMasterLink(table);
            table->setFilter(QString());
            table->last();
        } else if (auto *query = qobject_cast<Query *>(dataSet)) {
            query->setFiltered(false);
            query->setFilter(QString());
            // For queries, indexFields carries a statement instead of field names. It is run only
            // when IsSQLStatement finds SELECT, UPDATE or DELETE as a word.
            if (IsSQLStatement(indexFields))
                ExecSQL(*query, indexFields);
        }
    } catch (const std::exception &e) {
        ShowDbError(QStringLiteral("CancelFilter"), dataSet, e);
    }
}

qint64 CountFiltered(Table *table, const QString &filter, const QString &index)
{
    if (!table)
        return 0;
    try {
        // The counting happens on a copy held by unique_ptr, so the caller's table keeps its
        // position, filter and order. The copy is freed on return and on failure.
        std::unique_ptr<Table> copy(table->clone(true));
        // Only a known index name is applied; a list of field names leaves the copy in its cloned
        // order.
        if (IsIndexName(copy.get(), index))
            copy->setIndexName(index);
        copy->filterCaseInsensitive = true;
        copy->setFilter(filter);
        // A filter of only blanks counts as no filter, though its text is still set.
        copy->setFiltered(!filter.trimmed().isEmpty());
        copy->open();
        return copy->recordCount();
    } catch (const std::exception &e) {
        ShowDbError(QStringLiteral("CountFiltered"), table, e);
        return 0;
    }
}

void SetRange(Table *table, const QString &index, const QVariantList &from, QVariantList to, bool prefixEnds)
{
    if (!table)
        return;
    try {
        // The index is treated as a name when it is found among the table's index names, and as
        // field names otherwise.
        selectIndex(table, index, IsIndexName(table, index));
        const QStringList fields = table->currentIndexFields();
        // to is padded with null values up to the length of from, so each start has an end. Extra
        // entries of to are kept.
        while (to.size() < from.size())
            to << QVariant();
        // Index fields are matched to the range values by position, and only text fields get
        // prefix ends. With index NAME;CITY, from ["MEI","BERLIN"] and to empty, to becomes "MEI"
        // plus 27 'Z' and "BERLIN" plus 24 'Z'. Non-text fields, and values beyond the index
        // fields, keep a null end.
        for (int i = 0; prefixEnds && i < from.size(); ++i) {
            const orvo::db::Field *f = i < fields.size() ? table->findField(fields[i]) : nullptr;
            if (f && orvo::db::IsTextKind(f->kind()) && to[i].toString().isEmpty())
                to[i] = from[i].toString().leftJustified(30, QLatin1Char('Z'));
        }
        table->setRange(from, to);
    } catch (const std::exception &e) {
        ShowDbError(QStringLiteral("SetRange"), table, e);
    }
}

DataSource *SetMasterLink(Table *table, DataSource *master, const QString &link)
{
    if (!table)
        return nullptr;
    DataSource *previous = table->masterSource();
    // "CUSTNO;BRANCH,BYCUST" gives master fields CUSTNO;BRANCH and index BYCUST. "CUSTNO" alone
    // also uses CUSTNO as the index field names.
    const QString fields = link.section(',', 0, 0).trimmed();
    QString index = link.section(',', 1).trimmed();
    if (index.isEmpty())
        index = fields;
    // The index counts as unchanged when it matches either the index name or the index field
    // names, without regard to case.
    const bool sameIndex = SameText(table->indexName(), index) || SameText(table->indexFieldNames(), index);
    if (master == previous && sameIndex)
        return previous;
    try {
        // The master is detached before fields and index change, so the old link never runs with
        // the new fields. With a null master or no fields, the table is only relinked, or unlinked
        // when the master is null.
        if (master && !fields.isEmpty()) {
            table->setMasterSource(nullptr);
            table->setMasterFields(fields);
            selectIndex(table, index, IsIndexName(table, index));
        }
        table->setMasterSource(master);
    } catch (const std::exception &e) {
        // The report carries the link text after the error text, and the previous source is still
        // returned.
        ShowDbError(QStringLiteral("SetMasterLink"), table, ErrorText(e) + QStringLiteral(" Indexname:") + link);
    }
    return previous;
}

DataSource *LinkTableToMaster(orvo::db::Database *database, const QString &tableName, DataSource *master,
                              const QString &link)
{
    Table *table = nullptr;
    // When FindDataSet yields no table, nothing is linked and null is returned.
    FindDataSet(database, tableName, table, true);
    return table ? SetMasterLink(table, master, link) : nullptr;
}

DataSet *SwapMasterDataSet(Table *table, DataSet *dataSet)
{
    DataSource *source = table ? table->masterSource() : nullptr;
    if (!source)
        return nullptr;
    // The source object stays attached to the table; only the data set behind it changes. A table
    // without a master gives null.
    DataSet *previous = source->dataSet();
    source->setDataSet(dataSet);
    return previous;
}

DataSource *GetMasterSource(const DataSet *dataSet)
{
    // Only tables have master links, so queries and null give null here and an empty text in
    // GetMasterFields.
    auto *table = qobject_cast<const Table *>(dataSet);
    return table ? table->masterSource() : nullptr;
}

DataSet *GetMasterDataSet(const DataSet *dataSet)
{
    DataSource *source = GetMasterSource(dataSet);
    return source ? source->dataSet() : nullptr;
}

QString GetMasterFields(const DataSet *dataSet)
{
    auto *table = qobject_cast<const Table *>(dataSet);
    return table ? table->masterFields() : QString();
}
