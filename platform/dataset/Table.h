#pragma once
// A table of the database with index order, ranges, filters, master link and record locks.

#include "platform/dataset/DataSet.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/DbSchema.h"
#include "platform/dataset/FilterParser.h"
#include "platform/dataset/PackTask.h"

#include <QPointer>

namespace orvo::db {

class DataSource;

class Table : public DataSet
{
    Q_OBJECT
public:
    // Name of the first pseudo index: the physical order (by record key).
    static inline const QString kSequentialIndex = QStringLiteral("Sequential Access Index");

    enum Option { RecordNumbers = 1 };

    explicit Table(Database &database, const QString &tableName = {}, QObject *parent = nullptr);
    ~Table() override;

    QString tableName() const { return m_tableName; }
    void setTableName(const QString &declaredName);
    QString engineTableName() const { return EngineTableName(m_tableName); }
    bool exists();

    int options = RecordNumbers;
    bool filterCaseInsensitive = false;

    // Order: an index by name or a ';'-list of field names (field names win when both are set).
    QStringList indexNames();
    QString indexName() const { return m_indexName; }
    void setIndexName(const QString &name);
    QString indexFieldNames() const { return m_indexFieldNames; }
    void setIndexFieldNames(const QString &fieldNames);
    QStringList currentIndexFields() const;

    QString filter() const { return m_filterText; }
    void setFilter(const QString &filter);
    bool filtered() const { return m_filtered; }
    void setFiltered(bool filtered);

    // Inclusive bounds on the first fields of the current index.
    void setRange(const QVariantList &low, const QVariantList &high);
    void cancelRange();
    bool hasRange() const { return m_hasRange; }

    // The detail shows only rows whose link fields equal the master's key fields. The link
    // fields are the first fields of the current index, or the master field names without one.
    DataSource *masterSource() const { return m_masterSource; }
    void setMasterSource(DataSource *source);
    QString masterFields() const { return m_masterFields.join(QLatin1Char(';')); }
    void setMasterFields(const QString &fields);

    // Exact search on the first fields of the current index; text without regard to case.
    bool findKey(const QVariantList &values);
    // First record at or after the key.
    void findNearest(const QVariantList &values);
    // First record whose fields (';'-list) equal the values; partial: text values match a prefix.
    bool locate(const QString &fields, const QVariantList &values, bool caseInsensitive = true, bool partial = false);

    qint64 autoIncValue();
    void setAutoIncValue(qint64 value);
    // The auto-increment value moved on by one without any other station seeing the same number.
    qint64 advanceAutoIncValue();

    // The stored value of a numeric field of the record being edited, from 0 with reset, moved
    // by step and kept within minimum..maximum, in one transaction: two stations incrementing
    // the same record never read the same value. The record shows the new value, which is
    // stored already (a later cancel keeps it). Returns the new value.
    QVariant incrementStoredValue(const QString &field, double step, double minimum, double maximum, bool reset);

    LockStatus lockStatus();

    // Rewrites the table compactly with its indexes in a task of its own connection.
    // The table is closed while the task runs and may be opened again afterwards.
    PackTask *startPack(QObject *parent = nullptr, int chunkSize = PackTask::kDefaultChunkSize);
    // All records removed; structure, indexes and counter kept.
    void emptyTable();

    // A new table object on the same database with options, order, tag and events,
    // and with the master link when asked.
    Table *clone(bool withMasterLink, QObject *parent = nullptr) const;

protected:
    void openCursor() override;
    void closeCursor() override;
    QString rowSource(QVariantList &binds, const QString &extra) const override;
    QString columnList() const override { return m_columnList; }
    QString sourceTable() const override { return engineTableName().toLower(); }
    void beginEditing(RowValues &row) override;
    void endEditing(const RowValues &row) override;
    void initNewRecord() override;
    void writeInsert(RowValues &row, const QBitArray &changed) override;
    void writeUpdate(const RowValues &row, const QBitArray &changed) override;
    void writeDelete(const RowValues &row) override;

private:
    void buildOrder();
    void rebuildFilter();
    void conditionsChanged(bool sameRows = false);
    QStringList linkFields() const;
    QVariantList masterKey() const;
    void masterChanged();
    int fieldIndex(const QString &name) const;
    QString quoted(int field) const;
    QString compareExpr(int field) const; // text with the case-insensitive collation

    QString where(QVariantList &binds, const QString &extra = {}) const;
    QString orderBy(bool descending) const;
    qint64 recordKey(const RowValues &row) const { return row.value(m_idField).toLongLong(); }
    QString lockName() const { return engineTableName(); }

    QString m_tableName;
    QString m_indexName;
    QString m_indexFieldNames;
    QString m_filterText;
    bool m_filtered = false;
    SqlCondition m_filterCondition;
    bool m_hasRange = false;
    QVariantList m_rangeLow, m_rangeHigh;
    QPointer<DataSource> m_masterSource;
    QMetaObject::Connection m_masterData, m_masterState;
    QStringList m_masterFields;
    QVariantList m_lastMasterKey;
    qint64 m_lockedKey = 0; // record key locked by the pending edit

    QList<IndexDef> m_indexes;
    QString m_quotedTable;
    QString m_columnList;
    int m_idField = -1;
    QString m_orderAsc, m_orderDesc;
    QHash<QBitArray, QString> m_insertSql; // by the set of written fields
};

} // namespace orvo::db
