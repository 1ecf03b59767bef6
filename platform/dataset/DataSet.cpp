/*
 * Keeps a cursor over a database result as a small window of rows around the current one, fetched
 * on demand through overridable fetch methods, and runs the browse, edit, insert, post, cancel and
 * delete state changes. Each move first calls checkBrowseMode, which posts a modified record and
 * cancels an unmodified one, so leaving a record does not drop typed changes. The record number
 * and count are cached in m_recNo and m_count, set to -1 whenever they can no longer be known, and
 * computed again lazily by recNo and recordCount. Changes of state and data go to the enabled data
 * sources unless controls are disabled. The events hooks run around each step, and a before-hook
 * that returns false stops it.
 */
#include "platform/dataset/DataSet.h"

#include "platform/dataset/DataSource.h"
#include "platform/dataset/Database.h"
#include "platform/dataset/DbError.h"

#include <QScopedValueRollback>
#include <algorithm>

namespace orvo::db {

// Both before-hooks must agree, and the second runs only when the first returned true. If one hook
// is missing, the other is returned unchanged.
DataSetEvents::Before DataSetEvents::Chain(Before first, Before second)
{
    if (!first)
        return second;
    if (!second)
        return first;
    return [first, second](DataSet &ds) { return first(ds) && second(ds); };
}

// Runs both after-hooks in order; either may be missing.
DataSetEvents::After DataSetEvents::Chain(After first, After second)
{
    if (!first)
        return second;
    if (!second)
        return first;
    return [first, second](DataSet &ds) {
        first(ds);
        second(ds);
    };
}

DataSet::DataSet(Database &database, QObject *parent) : QObject(parent), m_database(&database)
{
    // Each data set registers with its database, closes itself when the database emits closing,
    // and hears of tables changed by other writers.
    m_database->m_dataSets.append(this);
    connect(m_database, &Database::closing, this, [this] { close(); });
    connect(m_database, &Database::tableChanged, this, [this](const QString &table) { tableChangedElsewhere(table); });
}

void DataSet::contentChanged()
{
    ++m_contentVersion;
    emit rowsChanged();
}

void DataSet::resetCursorCache(bool sameRows)
{
    // sameRows keeps the cached count when only the position, not the rows, is in doubt.
    if (!sameRows)
        m_count = -1;
    m_recNo = -1;
    m_sample.valid = false;
    m_anchorPos = -1;
    contentChanged();
}

DataSet::~DataSet()
{
    // Data sources still linked here are unlinked so they never reach a destroyed data set.
    for (DataSource *source : std::as_const(m_sources))
        source->m_dataSet = nullptr;
    if (m_database)
        m_database->m_dataSets.removeAll(this);
}

SqlCondition DataSet::parseFilter(const QString &filter, bool caseInsensitive) const
{
    if (filter.trimmed().isEmpty())
        return {};
    // Filter names resolve only to fields of this set, quoted by the dialect; an unknown name
    // makes the resolver return nothing.
    const ColumnResolver resolver = [this](const QString &name) -> std::optional<FilterColumn> {
        const Field *f = findField(name);
        if (!f)
            return std::nullopt;
        return FilterColumn{database().dialect().quoteName(f->name()), f->kind()};
    };
    return ParseFilter(filter, resolver, database().dialect(), caseInsensitive);
}

Database &DataSet::database() const
{
    if (!m_database)
        throw DbError(ErrUnknown, QStringLiteral("Datenbank wurde geschlossen"));
    return *m_database;
}

void DataSet::requireModifiable() const
{
    requireActive();
    if (!canModify())
        throw DbError(ErrReadOnly, QStringLiteral("%1: Datenmenge ist schreibgeschützt").arg(objectName()));
}

void DataSet::requireActive() const
{
    if (m_state == DataSetState::Inactive)
        throw DbError(ErrUnknown, QStringLiteral("%1: Datenmenge ist nicht geöffnet").arg(objectName()));
}

void DataSet::open()
{
    if (isActive())
        return;
    // The state must already be Browse when first() runs, because first checks that the set is
    // active. If reading the first rows fails, the set returns to Inactive and the cursor is
    // closed before the error is passed on.
    openCursor();
    m_state = DataSetState::Browse;
    resetCursorCache();
    try {
        first();
    } catch (...) {
        m_state = DataSetState::Inactive;
        closeCursor();
        throw;
    }
    notifyState();
}

void DataSet::close()
{
    if (!isActive())
        return;
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert) {
        // Closing drops unsaved changes and gives the record lock back.
        try {
            // Only Edit took a lock in beginEditing; an inserted row exists only in memory. An
            // error while ending the edit is ignored so the close always completes.
            if (m_state == DataSetState::Edit)
                endEditing(m_current);
        } catch (const DbError &) {
        }
    }
    closeCursor();
    m_state = DataSetState::Inactive;
    m_window.clear();
    m_current.clear();
    m_old.clear();
    m_pos = -1;
    m_bof = m_eof = true;
    resetCursorCache();
    notifyState();
    notifyData(nullptr);
}

void DataSet::setFields(const QList<FieldShape> &shapes)
{
    // The existing fields are kept when names (ignoring case) and kinds match in order, so Field
    // pointers held elsewhere stay valid across a reopen with the same shape.
    bool same = shapes.size() == m_fieldList.size();
    for (int i = 0; same && i < shapes.size(); ++i)
        same = m_fieldList[i]->name().compare(shapes[i].name, Qt::CaseInsensitive) == 0 && m_fieldList[i]->kind() == shapes[i].kind;
    if (same)
        return;
    m_fields.clear();
    m_fieldList.clear();
    for (int i = 0; i < shapes.size(); ++i) {
        const FieldShape &s = shapes[i];
        // Position i of a field is its column in every RowValues of this set.
        m_fields.push_back(std::make_unique<Field>(*this, i, s.name, s.kind, s.size, s.notNull));
        m_fields.back()->description = s.description;
        m_fieldList.append(m_fields.back().get());
    }
}

Field *DataSet::findField(const QString &name) const
{
    // Case is ignored, and the first match wins.
    for (Field *f : m_fieldList)
        if (f->name().compare(name, Qt::CaseInsensitive) == 0)
            return f;
    return nullptr;
}

Field &DataSet::fieldByName(const QString &name) const
{
    Field *f = findField(name);
    if (!f)
        throw DbError(ErrUnknown, QStringLiteral("%1: Feld '%2' nicht gefunden").arg(objectName(), name));
    return *f;
}

bool DataSet::isEmpty() const
{
    // An insert is not empty even when there are no rows, so the new record can be edited.
    return m_window.isEmpty() && m_state != DataSetState::Insert;
}

void DataSet::setWindow(QVector<RowValues> rows, int pos)
{
    m_window = std::move(rows);
    m_pos = pos;
    // The current row is a copy of the window row; callers pass only non-empty rows and a valid
    // position.
    m_current = m_window[m_pos];
}

void DataSet::setEmpty()
{
    m_window.clear();
    m_pos = -1;
    // An empty set still has a current row with one slot per field, so field reads have something
    // to read.
    m_current = RowValues(m_fieldList.size());
    m_bof = m_eof = true;
    m_recNo = 0;
    m_count = 0;
}

void DataSet::scrolled()
{
    notifyData(nullptr);
    if (events.afterScroll)
        events.afterScroll(*this);
}

void DataSet::checkBrowseMode()
{
    requireActive();
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert) {
        if (modified())
            post();
        else
            cancel();
    }
}

void DataSet::first()
{
    checkBrowseMode();
    QVector<RowValues> rows = fetchFirst(kWindow);
    if (rows.isEmpty()) {
        setEmpty();
    } else {
        setWindow(std::move(rows), 0);
        m_bof = true;
        m_eof = false;
        m_recNo = 1;
    }
    scrolled();
}

void DataSet::last()
{
    checkBrowseMode();
    QVector<RowValues> rows = fetchLast(kWindow);
    if (rows.isEmpty()) {
        setEmpty();
    } else {
        const int pos = int(rows.size()) - 1;
        setWindow(std::move(rows), pos);
        m_bof = false;
        m_eof = true;
        // The last record's number is known only when a count is cached, e.g. a count of 120 makes
        // it 120; otherwise -1 leaves it to recNo.
        m_recNo = m_count >= 0 ? m_count : -1;
    }
    scrolled();
}

void DataSet::next()
{
    checkBrowseMode();
    // On an empty set, next only sets eof, without scrolling or notifying.
    if (isEmpty()) {
        m_eof = true;
        return;
    }
    // Inside the window no query is needed. At its end, the rows after the current one are fetched
    // and form a new window.
    if (m_pos + 1 < m_window.size()) {
        setWindow(std::move(m_window), m_pos + 1);
    } else {
        QVector<RowValues> rows = fetchAfter(m_current, kWindow, false);
        // With no following row, eof is set, the current record stays and no scroll is signalled.
        if (rows.isEmpty()) {
            m_eof = true;
            return;
        }
        setWindow(std::move(rows), 0);
    }
    m_bof = false;
    m_eof = false;
    // An unknown number (-1) stays unknown, and a known one counts along, e.g. 7 becomes 8.
    if (m_recNo > 0)
        ++m_recNo;
    scrolled();
}

void DataSet::prior()
{
    checkBrowseMode();
    if (isEmpty()) {
        m_bof = true;
        return;
    }
    if (m_pos > 0) {
        setWindow(std::move(m_window), m_pos - 1);
    } else {
        QVector<RowValues> rows = fetchBefore(m_current, kWindow);
        if (rows.isEmpty()) {
            m_bof = true;
            return;
        }
        // The fetched rows end with the one just before the current row, so that row becomes the
        // last window position.
        const int pos = int(rows.size()) - 1;
        setWindow(std::move(rows), pos);
    }
    m_bof = false;
    m_eof = false;
    if (m_recNo > 1)
        --m_recNo;
    scrolled();
}

qint64 DataSet::moveBy(qint64 distance)
{
    // moved counts only the steps that reached a row. E.g. moveBy(3) with two rows after the
    // current one returns 2: the third next sets eof and adds nothing.
    qint64 moved = 0;
    while (distance > 0 && !m_eof) {
        next();
        if (!m_eof)
            ++moved;
        --distance;
    }
    while (distance < 0 && !m_bof) {
        prior();
        if (!m_bof)
            --moved;
        ++distance;
    }
    return moved;
}

qint64 DataSet::recNo()
{
    requireActive();
    if (m_state == DataSetState::Insert)
        return -1;
    if (isEmpty())
        return 0;
    // Computed lazily. Sets that read by key ask keyedRecNo; others count the rows before the
    // current one and add 1, e.g. 41 rows before gives 42.
    if (m_recNo < 0)
        m_recNo = readsByKey() ? keyedRecNo() : countBefore(m_current) + 1;
    return m_recNo;
}

void DataSet::setRecNo(qint64 recNo)
{
    checkBrowseMode();
    // Numbers below 1 mean the first record, and a number past the end lands on the last record.
    if (recNo < 1)
        recNo = 1;
    QVector<RowValues> rows = rowsAt(recNo, kWindow);
    if (rows.isEmpty()) {
        last();
        return;
    }
    setWindow(std::move(rows), 0);
    m_recNo = recNo;
    m_bof = recNo == 1;
    m_eof = false;
    scrolled();
}

qint64 DataSet::recordCount()
{
    if (!isActive())
        return 0;
    // countAll runs once, until the cache is reset to -1.
    if (m_count < 0)
        m_count = countAll();
    return m_count;
}

void DataSet::gotoRow(const RowValues &row, qint64 recNo)
{
    checkBrowseMode();
    // The record number is taken only when the row could be positioned on.
    if (positionOn({row}))
        m_recNo = recNo;
}

Bookmark DataSet::bookmark() const
{
    if (!isActive() || isEmpty())
        return {};
    return {m_current};
}

bool DataSet::bookmarkValid(const Bookmark &bookmark)
{
    if (!isActive() || bookmark.isNull())
        return false;
    RowValues row = bookmark.row;
    // The bookmark is valid when its row can still be read again; refetch works on a copy, so the
    // bookmark itself stays unchanged.
    return refetch(row);
}

void DataSet::gotoBookmark(const Bookmark &bookmark)
{
    checkBrowseMode();
    RowValues row = bookmark.row;
    if (bookmark.isNull() || !refetch(row))
        throw DbError(ErrNoCurrentRecord, QStringLiteral("%1: Datensatz nicht gefunden").arg(objectName()));
    positionOn({row});
}

bool DataSet::positionOn(const QVector<RowValues> &rows)
{
    if (rows.isEmpty())
        return false;
    setWindow(rows, 0);
    // The row may lie anywhere in the set, so its number is forgotten.
    m_recNo = -1;
    m_bof = m_eof = false;
    scrolled();
    return true;
}

void DataSet::refresh()
{
    checkBrowseMode();
    // All caches are dropped. If the current row can still be read, the window is fetched from its
    // re-read values; otherwise it is fetched from its old values. When nothing comes back, the
    // set moves to the last record.
    resetCursorCache();
    if (isEmpty()) {
        first();
        return;
    }
    RowValues row = m_current;
    QVector<RowValues> rows = refetch(row) ? fetchAfter(row, kWindow, true) : fetchAfter(m_current, kWindow, false);
    if (rows.isEmpty()) {
        last();
        return;
    }
    setWindow(std::move(rows), 0);
    m_bof = m_eof = false;
    // Unlike a move, refresh sends only a data notification and runs no afterScroll hook.
    notifyData(nullptr);
}

bool DataSet::modified() const
{
    return (m_state == DataSetState::Insert || m_state == DataSetState::Edit) && m_modified;
}

bool DataSet::edit()
{
    requireModifiable();
    if (m_state == DataSetState::Edit || m_state == DataSetState::Insert)
        return true;
    if (isEmpty())
        throw DbError(ErrNoCurrentRecord, QStringLiteral("%1: kein aktueller Datensatz").arg(objectName()));
    if (events.beforeEdit && !events.beforeEdit(*this))
        return false;
    beginEditing(m_current); // locks and re-reads, so a stale copy is never written back
    // The window copy is replaced with the re-read row so both agree.
    if (m_pos >= 0)
        m_window[m_pos] = m_current;
    // m_old holds the values from before editing; cancel restores them.
    m_old = m_current;
    m_changed = QBitArray(m_fieldList.size());
    m_modified = false;
    m_state = DataSetState::Edit;
    notifyState();
    notifyData(nullptr);
    if (events.afterEdit)
        events.afterEdit(*this);
    return true;
}

bool DataSet::insert()
{
    requireModifiable();
    checkBrowseMode();
    if (events.beforeInsert && !events.beforeInsert(*this))
        return false;
    // Remembered so cancel can return to the row that was current, or to an empty row when the set
    // had none.
    m_hadRowBeforeInsert = !m_window.isEmpty();
    m_beforeInsert = m_current;
    m_current = RowValues(m_fieldList.size());
    // Each field starts with its empty value, which also counts as its old value.
    for (Field *f : std::as_const(m_fieldList))
        m_current[f->index()] = f->emptyValue();
    m_old = m_current;
    m_changed = QBitArray(m_fieldList.size());
    m_state = DataSetState::Insert;
    initNewRecord(); // link fields are written with the record, but alone they change nothing
    // Cleared after initNewRecord, so checkBrowseMode cancels rather than posts an insert nobody
    // typed into.
    m_modified = false;
    notifyState();
    notifyData(nullptr);
    return true;
}

bool DataSet::post()
{
    requireActive();
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert)
        return true;
    // Sources are asked for their pending data through updateData before the before-post hook
    // runs.
    notifyUpdateData();
    if (events.beforePost && !events.beforePost(*this))
        return false;
    if (m_state == DataSetState::Edit) {
        // An edit without changed fields writes nothing but still ends editing, which gives the
        // lock back.
        const bool changed = m_changed.count(true) > 0;
        if (changed) {
            // m_writing is true only while the write runs, and it is restored even if the write
            // throws.
            const QScopedValueRollback writing(m_writing, true);
            writeUpdate(m_current, m_changed);
        }
        endEditing(m_current);
        if (m_pos >= 0)
            m_window[m_pos] = m_current;
        if (changed) {
            // Still in the set, or gone from it (a filtered field changed); moved when an order field changed.
            const std::optional<bool> inSet = inCurrentSet(m_current);
            // A move is assumed unless all of these hold: the set reads by key, no key-order field
            // changed, and the row is known to stay in the set. E.g. editing a non-order field of
            // a row that stays keeps recNo.
            const bool moved = !readsByKey() || m_keyOrder.touches(m_changed) || inSet != true;
            if (moved)
                m_recNo = -1;
            // The count changes by 0 when the row stays and by -1 when it has left the set; it is
            // unknown when inCurrentSet cannot say.
            ownRowsChanged(inSet ? std::optional<qint64>(*inSet ? 0 : -1) : std::nullopt, moved);
        }
    } else {
        {
            const QScopedValueRollback writing(m_writing, true);
            writeInsert(m_current, m_changed);
        }
        // After an insert, the window holds only the new row, and its record number is unknown.
        m_window = {m_current};
        m_pos = 0;
        m_recNo = -1;
        m_bof = m_eof = false;
        const std::optional<bool> inSet = inCurrentSet(m_current);
        // The new row adds 1 to the count only when it belongs to the set.
        ownRowsChanged(inSet ? std::optional<qint64>(*inSet ? 1 : 0) : std::nullopt, true);
    }
    m_state = DataSetState::Browse;
    m_changed.fill(false);
    notifyState();
    notifyData(nullptr);
    if (events.afterPost)
        events.afterPost(*this);
    return true;
}

bool DataSet::cancel()
{
    requireActive();
    if (m_state != DataSetState::Edit && m_state != DataSetState::Insert)
        return true;
    if (events.beforeCancel && !events.beforeCancel(*this))
        return false;
    // An edit returns to the values read when editing began and gives the lock back. An insert
    // returns to the previous current row; insert did not touch the window, so the window still
    // holds the rows around it.
    if (m_state == DataSetState::Edit) {
        m_current = m_old;
        endEditing(m_current);
    } else {
        m_current = m_hadRowBeforeInsert ? m_beforeInsert : RowValues(m_fieldList.size());
    }
    m_state = DataSetState::Browse;
    m_changed.fill(false);
    notifyState();
    notifyData(nullptr);
    if (events.afterCancel)
        events.afterCancel(*this);
    return true;
}

bool DataSet::remove()
{
    requireModifiable();
    // Deleting an insert row only cancels it, because nothing was written.
    if (m_state == DataSetState::Insert)
        return cancel();
    checkBrowseMode();
    if (isEmpty())
        throw DbError(ErrNoCurrentRecord, QStringLiteral("%1: kein aktueller Datensatz").arg(objectName()));
    if (events.beforeDelete && !events.beforeDelete(*this))
        return false;
    const RowValues deleted = m_current;
    // The current row may have left the set with its last post.
    const std::optional<bool> inSet = inCurrentSet(deleted);
    {
        const QScopedValueRollback writing(m_writing, true);
        writeDelete(deleted);
    }
    // The count drops by 1 only when the deleted row belonged to the set.
    ownRowsChanged(inSet ? std::optional<qint64>(*inSet ? -1 : 0) : std::nullopt, true);
    // The row after the deleted one becomes current. At the end of the set, the row before it
    // becomes current, and with none left the set is empty.
    QVector<RowValues> rows = fetchAfter(deleted, kWindow, false);
    if (!rows.isEmpty()) {
        setWindow(std::move(rows), 0);
        // The following row takes the deleted row's number, so m_recNo stays; e.g. after deleting
        // record 5 the next row is record 5.
        m_eof = false;
    } else {
        rows = fetchBefore(deleted, kWindow);
        if (rows.isEmpty()) {
            setEmpty();
        } else {
            const int pos = int(rows.size()) - 1;
            setWindow(std::move(rows), pos);
            m_eof = true;
            // Stepping back lowers the number by one, e.g. deleting record 10 of 10 shows record
            // 9.
            if (m_recNo > 1)
                --m_recNo;
        }
    }
    // afterDelete runs before the scroll notification and the afterScroll hook.
    if (events.afterDelete)
        events.afterDelete(*this);
    scrolled();
    return true;
}

// A data set without write methods of its own refuses every change.
void DataSet::writeInsert(RowValues &, const QBitArray &)
{
    throw DbError(ErrReadOnly, QStringLiteral("%1: Datenmenge ist schreibgeschützt").arg(objectName()));
}

void DataSet::writeUpdate(const RowValues &, const QBitArray &)
{
    throw DbError(ErrReadOnly, QStringLiteral("%1: Datenmenge ist schreibgeschützt").arg(objectName()));
}

void DataSet::writeDelete(const RowValues &)
{
    throw DbError(ErrReadOnly, QStringLiteral("%1: Datenmenge ist schreibgeschützt").arg(objectName()));
}

void DataSet::fieldWritten(const Field &field)
{
    // The mark makes post write this field and makes checkBrowseMode post rather than cancel.
    m_changed.setBit(field.index());
    m_modified = true;
    notifyData(&field);
}

// Sets the current, old and window copies at once without marking the field changed, so the value
// is not written back and cancel keeps it.
void DataSet::setStoredValue(int field, const QVariant &value)
{
    m_current[field] = value;
    // m_old can be empty, e.g. after close.
    if (field < m_old.size())
        m_old[field] = value;
    if (m_pos >= 0 && m_pos < m_window.size())
        m_window[m_pos][field] = value;
    notifyData(m_fieldList[field]);
}

void DataSet::enableControls()
{
    // m_controlsDisabled counts nested disables. Only the call that brings it to zero sends one
    // state and one data notification, covering everything skipped meanwhile.
    if (m_controlsDisabled > 0 && --m_controlsDisabled == 0) {
        notifyState();
        notifyData(nullptr);
    }
}

void DataSet::notifyState()
{
    // While controls are disabled, notifications are dropped, not queued; enableControls makes up
    // for them.
    if (m_controlsDisabled > 0)
        return;
    for (DataSource *s : std::as_const(m_sources))
        if (s->isEnabled())
            emit s->stateChanged();
}

void DataSet::notifyData(const Field *field)
{
    if (m_controlsDisabled > 0)
        return;
    for (DataSource *s : std::as_const(m_sources))
        if (s->isEnabled())
            emit s->dataChanged(field);
}

void DataSet::notifyUpdateData()
{
    if (m_controlsDisabled > 0)
        return;
    for (DataSource *s : std::as_const(m_sources))
        if (s->isEnabled())
            emit s->updateData();
}

} // namespace orvo::db
