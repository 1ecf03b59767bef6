#pragma once
// Base of tables and queries: state machine, events, fields and a windowed cursor.
//
// The cursor never holds the whole result: it keeps a window of at most kWindow rows
// around the current record and asks the subclass for the rows after or before a row
// (keyset paging for tables, offsets for queries). Counts and record numbers come from
// counting queries and are cached until the data changes.

#include "platform/dataset/DbTypes.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/FilterParser.h"
#include "platform/dataset/KeyOrder.h"

#include <QBitArray>
#include <QList>
#include <QObject>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace orvo::db {

class Database;
class DataSet;
class DataSource;

// Single replaceable handlers. A before-handler returns false to stop the operation
// silently; clones copy the whole struct, a grid chains its own handler with Chain().
struct DataSetEvents
{
    using Before = std::function<bool(DataSet &)>;
    using After = std::function<void(DataSet &)>;

    Before beforeInsert, beforeEdit, beforePost, beforeCancel, beforeDelete;
    After afterEdit, afterPost, afterCancel, afterDelete, afterScroll;

    // Runs first, then second; stops when first stops.
    static Before Chain(Before first, Before second);
    static After Chain(After first, After second);
};

struct Bookmark
{
    RowValues row;
    bool isNull() const { return row.isEmpty(); }
};

class DataSet : public QObject
{
    Q_OBJECT
public:
    static constexpr int kWindow = 50;

    explicit DataSet(Database &database, QObject *parent = nullptr);
    ~DataSet() override;

    Database &database() const;
    bool hasDatabase() const { return m_database != nullptr; }

    int tag = 0;
    DataSetEvents events;

    void open();
    void close();
    bool isActive() const { return m_state != DataSetState::Inactive; }
    void setActive(bool active) { active ? open() : close(); }
    DataSetState state() const { return m_state; }
    // Re-reads the rows and stays on the current record (or the one after it when it is gone).
    void refresh();

    void first();
    void last();
    void next();
    void prior();
    qint64 moveBy(qint64 distance);
    bool bof() const { return m_bof; }
    bool eof() const { return m_eof; }
    bool isEmpty() const;

    // Counted within the current filter, range and master link.
    qint64 recNo();
    void setRecNo(qint64 recNo);
    qint64 recordCount();
    // The count when it is known without asking the engine, else -1.
    qint64 knownRecordCount() const { return isActive() ? m_count : 0; }

    // Rows at record numbers recNo .. recNo + count - 1 (from 1, counted like recNo) in the
    // current order; the cursor does not move. Fewer rows at the end.
    QVector<RowValues> rowsAt(qint64 recNo, int count);
    // Positions on a row read by rowsAt whose record number is known.
    void gotoRow(const RowValues &row, qint64 recNo);
    // Moves on whenever rows may have changed (open, close, post, delete, refresh, another
    // order, filter, range or master record): a reader that keeps rows reads them again.
    quint64 contentVersion() const { return m_contentVersion; }

    Bookmark bookmark() const;
    bool bookmarkValid(const Bookmark &bookmark);
    void gotoBookmark(const Bookmark &bookmark);

    const QList<Field *> &fields() const { return m_fieldList; }
    Field *findField(const QString &name) const;
    Field &fieldByName(const QString &name) const; // throws when missing

    bool edit();
    bool insert();
    bool append() { return insert(); }
    bool post();
    bool cancel();
    bool remove();
    // A field was written since Edit or Insert began.
    bool modified() const;

    // Bound controls stay silent during long loops; enabling again refreshes them once.
    void disableControls() { ++m_controlsDisabled; }
    void enableControls();
    bool controlsDisabled() const { return m_controlsDisabled > 0; }

    const QList<DataSource *> &dataSources() const { return m_sources; }

signals:
    // contentVersion moved on.
    void rowsChanged();

protected:
    // Subclass hooks; rows come back in ascending cursor order. With a key order (tables, and
    // query results that hold the record key) the reading hooks are the layer's own: rows are
    // read after and before a row by key, jumps start from a sample of every n-th key, and
    // counts are kept across the data set's own changes. Without one the subclass reads.
    virtual bool canModify() const { return true; }
    virtual void openCursor() = 0;
    virtual void closeCursor() {}
    virtual QVector<RowValues> fetchFirst(int count);
    virtual QVector<RowValues> fetchLast(int count);
    virtual QVector<RowValues> fetchAfter(const RowValues &row, int count, bool inclusive);
    virtual QVector<RowValues> fetchBefore(const RowValues &row, int count);
    virtual QVector<RowValues> fetchAt(qint64 offset, int count);
    virtual qint64 countAll();
    virtual qint64 countBefore(const RowValues &row);
    // Re-reads a row by its key; false when it is gone or outside the current set.
    virtual bool refetch(RowValues &row);

    // The cursor order for keyset reading; its last column is unique. recordKeyField: the field
    // a row is found by (the record key).
    void setKeyOrder(KeyOrder order, int recordKeyField);
    const KeyOrder &keyOrder() const { return m_keyOrder; }
    bool readsByKey() const { return !m_keyOrder.isEmpty(); }
    // " FROM … [WHERE …]": the rows of the current filter, range and master link, with extra
    // as a further condition; the values are appended to binds (those of extra come after).
    virtual QString rowSource(QVariantList &binds, const QString &extra) const;
    // The columns of a full row, in field order.
    virtual QString columnList() const { return QStringLiteral("*"); }
    // Held while the data set's statements run (the read-only guard of queries).
    virtual std::shared_ptr<void> readGuard() const { return {}; }
    // The engine's table whose changes through this connection concern the rows, lower case.
    virtual QString sourceTable() const { return {}; }
    // Rows of a statement, each value converted from storage by its field's kind.
    QVector<RowValues> readRows(const QString &sql, const QVariantList &binds);
    qint64 readCount(const QString &sql, const QVariantList &binds);
    // A value of the field as the engine compares and stores it.
    QVariant storageValue(int field, const QVariant &value) const;

    virtual void beginEditing(RowValues &row) { Q_UNUSED(row); }
    virtual void endEditing(const RowValues &row) { Q_UNUSED(row); }
    virtual void initNewRecord() {}
    virtual void writeInsert(RowValues &row, const QBitArray &changed);
    virtual void writeUpdate(const RowValues &row, const QBitArray &changed);
    virtual void writeDelete(const RowValues &row);

    // Field list from metadata; kept when the names did not change.
    struct FieldShape
    {
        QString name;
        FieldKind kind;
        int size;
        bool notNull;
        QString description = {};
    };
    void setFields(const QList<FieldShape> &shapes);

    // A filter text over this data set's fields as bound SQL; throws DbError on bad text.
    SqlCondition parseFilter(const QString &filter, bool caseInsensitive) const;

    // Positions on rows the subclass found (findKey, locate); empty rows leave the position.
    bool positionOn(const QVector<RowValues> &rows);
    void checkBrowseMode();
    void requireActive() const;
    void requireModifiable() const;
    // The rows may have changed: counts, record numbers and samples are read again. Another
    // order of the same rows keeps the count.
    void resetCursorCache(bool sameRows = false);
    void notifyState();
    void notifyData(const Field *field);
    // A value the subclass stored itself: current and old value, not counted as a change.
    void setStoredValue(int field, const QVariant &value);
    RowValues &currentRow() { return m_current; }
    const RowValues &currentRow() const { return m_current; }

private:
    friend class Database;
    friend class DataSource;
    friend class Field;

    void setWindow(QVector<RowValues> rows, int pos);
    void setEmpty();
    void scrolled();
    void notifyUpdateData();
    void fieldWritten(const Field &field);
    void contentChanged();
    // Keyset reading (DataSetKeys.cpp).
    QString selectRows(QVariantList &binds, const QString &extra, bool reversed, int count, qint64 skip = 0) const;
    QVector<RowValues> rowsFrom(const RowValues &key, qint64 skip, int count);
    qint64 countRange(const RowValues &from, const RowValues &to, qint64 limit);
    bool ensureSample();
    qint64 keyedRecNo();
    // The data set's own write moved rows: the count follows it, positions are read again.
    void ownRowsChanged(std::optional<qint64> countChange, bool positionsMoved);
    std::optional<bool> inCurrentSet(const RowValues &row);
    void tableChangedElsewhere(const QString &engineTable);

    Database *m_database;
    DataSetState m_state = DataSetState::Inactive;
    std::vector<std::unique_ptr<Field>> m_fields;
    QList<Field *> m_fieldList;
    QVector<RowValues> m_window;
    int m_pos = -1;
    bool m_bof = true;
    bool m_eof = true;
    qint64 m_recNo = -1;
    qint64 m_count = -1;
    RowValues m_current;
    RowValues m_old;
    QBitArray m_changed;
    bool m_modified = false;
    RowValues m_beforeInsert;
    bool m_hadRowBeforeInsert = false;
    int m_controlsDisabled = 0;
    quint64 m_contentVersion = 0;
    bool m_writing = false;
    KeyOrder m_keyOrder;
    int m_recordKeyField = -1;
    // Every step-th key of the current order, from the first row (positions 0, step, …).
    struct KeySample
    {
        QVector<RowValues> keys;
        int step = 0;
        bool valid = false;
    } m_sample;
    // A row whose position is known, from the last read: the next rows follow it directly.
    RowValues m_anchorKey;
    qint64 m_anchorPos = -1;
    QList<DataSource *> m_sources;
};

} // namespace orvo::db
