/*
 * Feeds the grid from a data set: rows are read through readWindow into windows kept most recently
 * used first, and data() reaches a cell through row() and cellValue. The row count is the layer's
 * known count, or while unknown the rows read so far plus one, with the true count asked on a
 * zero-delay timer. setDataSet, setColumns and reload reset the whole model; a rowsChanged notice
 * reloads only when contentVersion moved. While the data set inserts, one extra row after the
 * records is the current row, added and removed by stateChanged, and only the row in Edit or
 * Insert state can be edited through flags and setData.
 */
#include "dataentry/Ob_DBGridModel.h"

#include "db/Ob_DB_Locks.h"
#include "platform/dataset/Field.h"

#include <QTimer>
#include <algorithm>
#include <climits>

using orvo::db::DataSet;
using orvo::db::DataSetState;
using orvo::db::Field;
using orvo::db::RowValues;

TDBGridModel::TDBGridModel(QObject *parent) : QAbstractTableModel(parent) {}

void TDBGridModel::setDataSet(DataSet *dataSet)
{
    // The old set's rowsChanged must no longer reload this model.
    disconnect(rowsConnection_);
    dataSet_ = dataSet;
    // Selection and count belonged to the old set; a zero count makes setColumns read the first
    // window when the new count is unknown.
    selection_.clear();
    shownCount_ = 0;
    if (dataSet_)
        rowsConnection_ = connect(dataSet_, &DataSet::rowsChanged, this, &TDBGridModel::rowsChanged, Qt::UniqueConnection);
    // setColumns does the reset and resolves the columns against the new set.
    setColumns(columns_);
}

void TDBGridModel::rowsChanged()
{
    // Read again once the change is complete: the data set may be in the middle of a post.
    if (seenVersion_ == (dataSet_ ? dataSet_->contentVersion() : 0))
        return;
    // The queued call checks the version again, so several notices in a row lead to one reload:
    // the first updates seenVersion_ and the rest return.
    QMetaObject::invokeMethod(this, [this] {
        if (dataSet_ && seenVersion_ != dataSet_->contentVersion())
            reload();
    }, Qt::QueuedConnection);
}

void TDBGridModel::setColumns(const QList<TDBGridColumn> &columns)
{
    beginResetModel();
    columns_ = columns;
    fieldIndexes_.clear();
    for (const TDBGridColumn &c : columns_) {
        const Field *f = dataSet_ && dataSet_->isActive() ? dataSet_->findField(c.field) : nullptr;
        // A column whose field is missing, or a closed set, gets -1, so fieldOf gives null and its
        // cells stay empty.
        fieldIndexes_.append(f ? f->index() : -1);
    }
    const Field *key = dataSet_ ? dataSet_->findField(QStringLiteral("DatasetID")) : nullptr;
    // The selection keys rows on the DatasetID field; -1 when the set has none.
    selection_.setKeyField(key ? key->index() : -1);
    // The kept windows may hold stale rows, so all are dropped.
    windows_.clear();
    inserting_ = dataSet_ && dataSet_->state() == DataSetState::Insert;
    rowsKnown_ = 0;
    moreRows_ = false;
    seenVersion_ = dataSet_ ? dataSet_->contentVersion() : 0;
    // A negative known count means the layer does not know it yet; a closed set counts as zero.
    const qint64 known = dataSet_ && dataSet_->isActive() ? dataSet_->knownRecordCount() : 0;
    if (known >= 0) {
        shownCount_ = known;
    } else if (shownCount_ <= 0) {
        // The first rows first; the count follows once they are painted.
        readWindow(0, kWindowRows);
        // Example: a full window of 64 rows sets moreRows_, so 65 rows show and a count is
        // scheduled; 10 rows show exactly 10 with no count.
        shownCount_ = rowsKnown_ + (moreRows_ ? 1 : 0);
        if (moreRows_)
            scheduleCount();
    } else {
        // Reached on reload with an unknown count: the grid keeps its old row count and rows until
        // updateCount changes them.
        scheduleCount(); // the count before stands until the new one is there
    }
    endResetModel();
    emit countChanged(shownCount_);
}

void TDBGridModel::reload()
{
    setColumns(columns_);
}

void TDBGridModel::scheduleCount()
{
    // Several requests before the timer fires share one count.
    if (countScheduled_)
        return;
    countScheduled_ = true;
    // A zero timer runs after the events already queued, so the grid paints its first rows before
    // the count is asked.
    QTimer::singleShot(0, this, [this] {
        countScheduled_ = false;
        updateCount();
    });
}

void TDBGridModel::updateCount()
{
    if (!dataSet_ || !dataSet_->isActive())
        return;
    qint64 count = shownCount_;
    try {
        // A failing count leaves count equal to shownCount_, so nothing below changes.
        count = dataSet_->recordCount();
    } catch (const std::exception &e) {
        ShowEditError(QStringLiteral("RecordCount"), dataSet_, e);
    }
    if (count == shownCount_)
        return;
    // The virtual row of an insert stays last.
    const int extra = inserting_ ? 1 : 0;
    if (count > shownCount_) {
        // Example: 65 rows shown while inserting and a count of 200 insert rows 66 to 200, and the
        // insert row moves to 201; a count of 10 with 65 shown and no insert removes rows 10 to
        // 64.
        beginInsertRows(QModelIndex(), int(shownCount_ + extra), int(std::min<qint64>(count + extra, INT_MAX) - 1));
        shownCount_ = count;
        endInsertRows();
    } else {
        beginRemoveRows(QModelIndex(), int(count + extra), int(shownCount_ + extra - 1));
        shownCount_ = count;
        endRemoveRows();
    }
    emit countChanged(shownCount_);
}

void TDBGridModel::stateChanged()
{
    const bool inserting = dataSet_ && dataSet_->state() == DataSetState::Insert;
    if (inserting != inserting_) {
        // The insert row sits at index shownCount_, kept below INT_MAX.
        const int row = int(std::min<qint64>(shownCount_, INT_MAX - 1));
        // True only while the insert row is being removed, so views can ignore the current-cell
        // move it causes.
        droppingInsertRow_ = !inserting;
        if (inserting)
            beginInsertRows(QModelIndex(), row, row);
        else
            beginRemoveRows(QModelIndex(), row, row);
        // Changed between begin and end, so rowCount gives the new count when the end call informs
        // the views.
        inserting_ = inserting;
        if (inserting)
            endInsertRows();
        else
            endRemoveRows();
        droppingInsertRow_ = false;
    }
    // The current row and the indicator are painted again in either case.
    currentDataChanged();
}

void TDBGridModel::currentDataChanged()
{
    const int row = currentRow();
    if (row >= 0 && row < rowCount())
        emit dataChanged(index(row, 0), index(row, columnCount() - 1));
    // The whole vertical header, because the indicator may have left another row.
    if (rowCount() > 0)
        emit headerDataChanged(Qt::Vertical, 0, rowCount() - 1);
}

void TDBGridModel::setSortFields(const QStringList &fields)
{
    sortFields_ = fields;
    // Only backgrounds depend on the sort fields, so only that role is announced.
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::BackgroundRole});
}

void TDBGridModel::setHighlight(const QColor &background, const QColor &text)
{
    highlight_ = background;
    highlightText_ = text;
    // The current row: a light tint of the selection colour.
    currentRowColor_ = QColor((background.red() + 4 * 255) / 5, (background.green() + 4 * 255) / 5, (background.blue() + 4 * 255) / 5);
}

void TDBGridModel::setRowColour(TRowColour rowColour)
{
    rowColour_ = std::move(rowColour);
    if (rowCount() > 0)
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1), {Qt::BackgroundRole});
}

QVariant TDBGridModel::fieldValue(int row, const QString &field) const
{
    const Field *f = dataSet_ && dataSet_->isActive() ? dataSet_->findField(field) : nullptr;
    // Through cellValue, so the row being edited gives the unposted value.
    return f ? cellValue(row, *f) : QVariant();
}

Field *TDBGridModel::fieldOf(int column) const
{
    const int f = fieldIndexes_.value(column, -1);
    // Also checks the index against the set's current fields, as the set may have changed since
    // setColumns.
    return f >= 0 && dataSet_ && f < dataSet_->fields().size() ? dataSet_->fields()[f] : nullptr;
}

int TDBGridModel::rowCount(const QModelIndex &parent) const
{
    if (parent.isValid() || !dataSet_ || !dataSet_->isActive())
        return 0;
    // One more row while inserting, clamped to the int range of the model.
    const qint64 rows = shownCount_ + (inserting_ ? 1 : 0);
    return int(std::min<qint64>(rows, INT_MAX));
}

int TDBGridModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(columns_.size());
}

const TDBGridModel::Window &TDBGridModel::readWindow(qint64 start, int count) const
{
    QVector<RowValues> rows;
    try {
        // Record numbers of the data set start at 1, model rows at 0.
        rows = dataSet_->rowsAt(start + 1, count);
    } catch (const std::exception &e) {
        // After an error the window is still kept, with no rows.
        ShowEditError(QStringLiteral("GridRows"), dataSet_, e);
    }
    const qint64 end = start + rows.size();
    // rowsKnown_ only grows; moreRows_ is set when the window came back full. Reading 64 from 64
    // and getting 30 gives rowsKnown_ 94 and moreRows_ false.
    if (end >= rowsKnown_) {
        rowsKnown_ = end;
        moreRows_ = rows.size() == count;
    }
    windows_.push_front({start, std::move(rows)});
    // At most kKeptWindows (12) windows stay; the least recently used goes.
    if (windows_.size() > size_t(kKeptWindows))
        windows_.pop_back();
    return windows_.front();
}

const RowValues *TDBGridModel::row(qint64 row, bool read) const
{
    for (auto it = windows_.begin(); it != windows_.end(); ++it) {
        if (it->holds(row)) {
            // Splicing moves the hit window to the front without copying its rows.
            windows_.splice(windows_.begin(), windows_, it);
            return &windows_.front().rows[row - windows_.front().start];
        }
    }
    // During a scroll-bar drag, or when reading is not asked for, a row not held shows empty.
    if (!read || deferReading_ || !dataSet_ || !dataSet_->isActive())
        return nullptr;
    // Scrolling reads aligned windows: row 130 reads 128 to 191.
    const Window &window = readWindow(row / kWindowRows * kWindowRows, kWindowRows);
    // The last window may be short, so the row can still be outside it.
    return window.holds(row) ? &window.rows[row - window.start] : nullptr;
}

void TDBGridModel::readRows(int first, int last)
{
    if (first < 0 || last < first || !dataSet_ || !dataSet_->isActive())
        return;
    bool missing = false;
    // The check does not read, so a window is read only when a shown row is missing.
    for (int r = first; r <= last && !missing; ++r)
        missing = !row(r, false);
    // The rows shown after a jump come in one read from where the view starts.
    if (missing)
        readWindow(first, std::max(kWindowRows, last - first + 1));
    // Emitted even without a read, so rows left empty during a drag are painted again.
    emit dataChanged(index(first, 0), index(last, columnCount() - 1), {Qt::DisplayRole, Qt::CheckStateRole});
}

RowValues TDBGridModel::rowValues(int row) const
{
    // Rows at or past shownCount_, the insert row too, have no stored values.
    if (row < 0 || row >= shownCount_)
        return {};
    const RowValues *values = this->row(row, true);
    return values ? *values : RowValues();
}

int TDBGridModel::currentRow() const
{
    if (!dataSet_ || !dataSet_->isActive())
        return -1;
    // The insert row follows all records.
    if (inserting_)
        return int(shownCount_);
    if (dataSet_->isEmpty())
        return -1;
    try {
        const qint64 recNo = dataSet_->recNo();
        // recNo 5 is row 4; zero, negative or an error gives no current row.
        return recNo > 0 ? int(std::min<qint64>(recNo - 1, INT_MAX)) : -1;
    } catch (const std::exception &) {
        return -1;
    }
}

bool TDBGridModel::moveCurrentTo(int row)
{
    if (!dataSet_ || row == currentRow())
        return true;
    const RowValues values = rowValues(row);
    // Empty values mean a row outside the count or a failed read; the record stays where it is.
    if (values.isEmpty())
        return false;
    try {
        dataSet_->gotoRow(values, row + 1);
        return true;
    } catch (const std::exception &e) {
        ShowEditError(QStringLiteral("GridScroll"), dataSet_, e);
        return false;
    }
}

bool TDBGridModel::editingRow(int row) const
{
    if (!dataSet_)
        return false;
    const DataSetState state = dataSet_->state();
    // Only the current row, and only while the set is in Edit or Insert state.
    return (state == DataSetState::Edit || state == DataSetState::Insert) && row == currentRow();
}

bool TDBGridModel::rowSelected(int row) const
{
    // Rows are matched by their values, which the selection keys on the DatasetID field.
    return !selection_.isEmpty() && selection_.contains(rowValues(row));
}

QVariant TDBGridModel::cellValue(int row, const Field &field) const
{
    // The row being edited shows the field's current value, not the values read before the edit.
    if (editingRow(row))
        return field.value();
    const RowValues *values = this->row(row, true);
    return values ? values->value(field.index()) : QVariant();
}

QVariant TDBGridModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.column() >= columns_.size())
        return QVariant();
    const Field *field = fieldOf(index.column());
    if (!field)
        return QVariant();
    const TDBGridColumn &column = columns_[index.column()];
    const int row = index.row();
    switch (role) {
    case Qt::DisplayRole: {
        // A check box column shows no text, only CheckStateRole.
        if (column.checkBox)
            return QVariant();
        const QVariant value = cellValue(row, *field);
        return value.isValid() ? field->displayText(value) : QVariant();
    }
    case Qt::EditRole:
        // Only the edited row gives an edit value, taken from the field's edit text.
        return editingRow(row) ? QVariant(field->editText()) : QVariant();
    case Qt::CheckStateRole: {
        if (!column.checkBox)
            return QVariant();
        const QVariant value = cellValue(row, *field);
        if (!value.isValid())
            return QVariant();
        return value.toBool() ? Qt::Checked : Qt::Unchecked;
    }
    case Qt::TextAlignmentRole:
        // The column's own alignment wins over the field's; vertical centring is always added.
        return int((column.format.alignmentGiven ? column.format.alignment : field->alignment) | Qt::AlignVCenter);
    case Qt::BackgroundRole:
        // Order of precedence: selection, then the row colour callback, the sort colour, and last
        // the current row's tint.
        if (rowSelected(row))
            return highlight_;
        if (rowColour_)
            if (const QColor colour = rowColour_(*this, row); colour.isValid())
                return colour;
        if (sortColor_.isValid() && sortFields_.contains(field->name(), Qt::CaseInsensitive))
            return sortColor_;
        if (currentRowColor_.isValid() && row == currentRow())
            return currentRowColor_;
        return QVariant();
    case Qt::ForegroundRole:
        return rowSelected(row) ? QVariant(highlightText_) : QVariant();
    default:
        return QVariant();
    }
}

QVariant TDBGridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Vertical) {
        if (role != Qt::DisplayRole || section != currentRow())
            return QVariant();
        const DataSetState state = dataSet_ ? dataSet_->state() : DataSetState::Inactive;
        // Only the current row has a header mark: "*" while inserting, "I" while editing, an arrow
        // otherwise.
        return state == DataSetState::Insert ? QStringLiteral("*") : state == DataSetState::Edit ? QStringLiteral("I") : QStringLiteral("\u25B6");
    }
    if (section < 0 || section >= columns_.size())
        return QVariant();
    const TDBGridColumn &column = columns_[section];
    if (role == Qt::DisplayRole) {
        const bool headerLines = std::any_of(columns_.begin(), columns_.end(), [](const TDBGridColumn &c) { return !c.headerLine.isEmpty(); });
        // If any column has a header line, every title gets two lines, a column without one
        // showing an empty first line.
        return headerLines ? column.headerLine + '\n' + column.title : column.title;
    }
    if (role == Qt::TextAlignmentRole) {
        const Field *field = fieldOf(section);
        const Qt::Alignment alignment = column.format.alignmentGiven ? column.format.alignment
                                        : field                      ? field->alignment
                                                                     : Qt::AlignLeft;
        return int(alignment | Qt::AlignVCenter);
    }
    if (role == Qt::BackgroundRole && column.buttonFaceTitle)
        return QColor(0xF0, 0xF0, 0xF0);
    return QVariant();
}

Qt::ItemFlags TDBGridModel::flags(const QModelIndex &index) const
{
    Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // Every row but the one being edited is only selectable.
    if (!index.isValid() || !editingRow(index.row()))
        return flags;
    const Field *field = fieldOf(index.column());
    const TDBGridColumn &column = columns_[index.column()];
    // The record key is the engine's: an editor on it would write it back on every post.
    if (!field || column.readOnly || field->readOnly || field->kind() == orvo::db::FieldKind::AutoInc
        || field->name().compare(QLatin1String("DatasetID"), Qt::CaseInsensitive) == 0)
        return flags;
    // Check box columns are checked, the others edited as text.
    return flags | (column.checkBox ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable);
}

bool TDBGridModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    Field *field = fieldOf(index.column());
    // The same rules as flags apply, so a call from outside a view cannot write a read-only field.
    if (!field || !editingRow(index.row()) || !(flags(index) & (Qt::ItemIsEditable | Qt::ItemIsUserCheckable)))
        return false;
    try {
        if (role == Qt::CheckStateRole)
            field->setValue(value.toInt() == Qt::Checked);
        else if (role == Qt::EditRole)
            field->setAsString(value.toString());
        else
            return false;
    } catch (const std::exception &e) {
        ShowEditError(QStringLiteral("GridEdit"), dataSet_, e);
        return false;
    }
    // Only the written cell is announced.
    emit dataChanged(index, index);
    return true;
}
