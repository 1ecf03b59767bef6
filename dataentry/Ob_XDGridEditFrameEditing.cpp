// The grid frame: editing in the grid, the result row edited along with its table row, sorting
// by a title click and the actions on one row.
#include "dataentry/Ob_XDGridEditFrame.h"

#include "core/Ob_IniFiles.h"
#include "core/Ob_MessageBoxes.h"
#include "core/Ob_MessageController.h"
#include "core/Ob_Rights.h"
#include "core/Ob_Strings.h"
#include "core/Ob_Trace.h"
#include "core/Ob_UserInterface.h"
#include "dataentry/Ob_DBGridModel.h"
#include "dataentry/Ob_DBGridView.h"
#include "dataentry/Ob_GridSort.h"
#include "dataentry/Ob_SetupDataSecurityFrame.h"
#include "db/Ob_DB_Access.h"
#include "db/Ob_DB_Editing.h"
#include "db/Ob_DB_Locks.h"
#include "db/Ob_DB_Navigation.h"
#include "db/Ob_DB_SQL.h"
#include "db/Ob_DB_Utils.h"
#include "platform/dataset/CachedDataSet.h"
#include "platform/dataset/DbError.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/Query.h"
#include "platform/dataset/Table.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QVBoxLayout>

using orvo::db::DataSet;
using orvo::db::DataSetState;
using orvo::db::Field;
using orvo::db::Table;

namespace {

// One process-wide guard: a state change started by the handler does not run it again.
bool g_inStateChange = false;

QString TableOf(const Table *table)
{
    // A null table gives an empty name. The name addresses the table's handler in SendCommand and
    // fills the messages.
    return table ? GetTableName(table) : QString();
}

} // namespace

// ---- the root record ----

Table *TXDGridEditFrame::FindRootRecord(DataSet *dataSet)
{
    // Gives null when there is no data set or base table, or when the table is closed.
    if (!dataSet || !baseTable_ || !baseTable_->isActive())
        return nullptr;
    // With the table itself shown, its current row is already the record.
    if (dataSet == baseTable_)
        return baseTable_;
    const Field *key = keyField_.isEmpty() ? nullptr : dataSet->findField(keyField_);
    // No key name, no key field in the shown data, an empty data set or a null key gives null.
    if (!key || dataSet->isEmpty() || key->isNull())
        return nullptr;
    const QVariant value = key->value();
    try {
        // The record key finds the row directly while the table shows all its rows.
        if (!baseTable_->filtered() && !baseTable_->masterSource() && !baseTable_->hasRange())
            return baseTable_->locate(keyField_, {value}) ? baseTable_ : nullptr;
        // With the key as an index, the record is found through it even while the table is
        // filtered, linked or ranged.
        if (keyIsIndex_)
            return FindDataRecord(baseTable_, keyField_, value.toString()) ? baseTable_ : nullptr;
        // Numeric keys go in bare and others quoted. With key field DatasetID and the value 42,
        // the filter is "DatasetID = 42".
        const QString literal = orvo::db::IsNumericKind(key->kind()) ? value.toString() : QuotedSqlString(value.toString());
        // rootFiltered_ records the filter so that endMirror can remove it. A filter that leaves
        // the table empty gives null.
        rootFiltered_ = ApplyFilter(baseTable_, keyField_ + QStringLiteral(" = ") + literal);
        return rootFiltered_ && !baseTable_->isEmpty() ? baseTable_ : nullptr;
    } catch (const std::exception &e) {
        // Errors are shown and give null.
        ShowEditError(QStringLiteral("FindRootRecord"), baseTable_, e);
        return nullptr;
    }
}

bool TXDGridEditFrame::RowIsLocked(DataSet *dataSet, bool report)
{
    Table *root = FindRootRecord(dataSet);
    // A row without a table record counts as unlocked.
    return root && RecordIsLocked(root, report);
}

void TXDGridEditFrame::endMirror()
{
    mirroring_ = false;
    // The filter is lifted only when FindRootRecord set it. A failure to lift it is shown, not
    // thrown.
    if (rootFiltered_) {
        rootFiltered_ = false;
        try {
            baseTable_->setFiltered(false);
        } catch (const std::exception &e) {
            ShowEditError(QStringLiteral("EndMirror"), baseTable_, e);
        }
    }
}

// ---- handlers of the base table and the result ----

void TXDGridEditFrame::setEditColours(bool editing)
{
    QPalette palette = grid_->palette();
    // Editing paints the edit colour without alternating rows. Leaving it restores the mode's
    // colours through colourByMode.
    if (editing) {
        palette.setColor(QPalette::Base, GridProgramStyle(font()).tableEdit);
        grid_->setPalette(palette);
        grid_->setAlternatingRowColors(false);
    } else {
        colourByMode();
    }
    grid_->setCellEditing(editing);
}

bool TXDGridEditFrame::tableBeforeEdit(DataSet &dataSet)
{
    const bool base = &dataSet == baseTable_;
    // For the table, its own handler runs first and can refuse the edit.
    if (base && saved_.events.beforeEdit && !saved_.events.beforeEdit(dataSet))
        return false;
    if (base && mirroring_)
        return true; // the result row is edited; its table row follows
    // The table's handler gets CANCELSUBFILTER before the lock check. A locked row refuses the
    // edit.
    SendCommand(TableOf(baseTable_), QStringLiteral("CANCELSUBFILTER"));
    if (RowIsLocked(&dataSet, true))
        return false;
    setEditColours(true);
    return true;
}

bool TXDGridEditFrame::tableBeforeInsert(DataSet &dataSet)
{
    const bool base = &dataSet == baseTable_;
    // An insert on the table while mirroring only asks the table's own handler, with no colour or
    // selection change.
    if (base && mirroring_)
        return !saved_.events.beforeInsert || saved_.events.beforeInsert(dataSet);
    // An insert on the table while a result is shown drops the filter first, so the new row is
    // made with the table shown.
    if (base && mode_ != TGridMode::Table)
        DropFilter();
    SendCommand(TableOf(baseTable_), QStringLiteral("CANCELSUBFILTER"));
    // Here the table's own handler runs after the filter is dropped and can still refuse.
    if (base && saved_.events.beforeInsert && !saved_.events.beforeInsert(dataSet))
        return false;
    setEditColours(true);
    model_->selection().clear();
    return true;
}

bool TXDGridEditFrame::tableBeforePost(DataSet &dataSet)
{
    if (&dataSet == baseTable_) {
        // The table's handler can refuse the post. The colours stay while mirroring because the
        // result row is still being edited.
        if (saved_.events.beforePost && !saved_.events.beforePost(dataSet))
            return false;
        if (!mirroring_)
            setEditColours(false);
        return true;
    }
    if (mirroring_) {
        // The table row is posted first, so its own rules run on it; the result follows.
        for (const Field *f : dataSet.fields()) {
            Field *target = baseTable_->findField(f->name());
            // Fields are matched by name. Fields the table lacks are skipped, and equal values are
            // not written again.
            if (target && target->value() != f->value())
                target->setValue(f->value());
        }
        // A refused table post refuses the result post too, and mirroring stays on.
        if (!baseTable_->post())
            return false;
        endMirror();
    }
    setEditColours(false);
    return true;
}

bool TXDGridEditFrame::tableBeforeCancel(DataSet &dataSet)
{
    if (&dataSet == baseTable_) {
        if (saved_.events.beforeCancel && !saved_.events.beforeCancel(dataSet))
            return false;
        if (!mirroring_)
            setEditColours(false);
        return true;
    }
    if (mirroring_) {
        // A failing table cancel is shown, and the mirror still ends so that the result cancel
        // goes on.
        try {
            baseTable_->cancel();
        } catch (const std::exception &e) {
            ShowEditError(QStringLiteral("TableBeforeCancel"), baseTable_, e);
        }
        endMirror();
    }
    setEditColours(false);
    return true;
}

// A table without a before-delete handler lets the delete go on.
bool TXDGridEditFrame::cacheBeforeDelete(DataSet &dataSet)
{
    // The table's delete hooks (clean-up of details) run for the result's row.
    return !baseTable_->events.beforeDelete || baseTable_->events.beforeDelete(dataSet);
}

void TXDGridEditFrame::cacheAfterDelete(DataSet &dataSet)
{
    orvo::db::DataSource *linked = nullptr;
    // With connectRoot2Master on and the table not linked, the table is linked to the saved master
    // only for its after-delete handler. A link that is already present is left alone.
    if (switches_.connectRoot2Master && masterSource_ && !baseTable_->masterSource()) {
        baseTable_->setMasterFields(masterFields_);
        baseTable_->setMasterSource(masterSource_);
        linked = masterSource_;
        if (DataSet *master = masterSource_->dataSet(); master && master->isActive() && !masterFields_.isEmpty()) {
            // Only the first master field is used. For "CustID;Branch", the master is moved to the
            // deleted row's CustID value.
            const Field *link = dataSet.findField(Items(masterFields_, QStringLiteral(";")).value(0));
            if (link)
                locatedataSet(master, Items(masterFields_, QStringLiteral(";")).value(0), {link->value()});
        }
    }
    if (baseTable_->events.afterDelete)
        baseTable_->events.afterDelete(dataSet);
    // Only a link made here is removed.
    if (linked)
        baseTable_->setMasterSource(nullptr);
}

void TXDGridEditFrame::gridSourceStateChanged()
{
    DataSet *shown = ShownDataSet();
    // Only the result is handled, and not while the guard is set, since setValue and edit below
    // change states again.
    if (g_inStateChange || shown != cache_.get())
        return;
    g_inStateChange = true;
    try {
        // On entering edit, the result's fields take the table row's current values, and then the
        // table row goes into edit too.
        if (shown->state() == DataSetState::Edit && !mirroring_) {
            Table *root = FindRootRecord(shown);
            const Field *key = shown->findField(keyField_);
            if (!root) {
                // A result row with no table record is reported with its key, and its edit goes on
                // without a mirror.
                ShowErrorBox(2024, TableOf(baseTable_) + QStringLiteral(";StateChange.DatasetID=") + (key ? key->asString() : QString()), this);
            } else {
                // The result shows what the table holds now, and the table row is edited along.
                for (Field *f : shown->fields()) {
                    const Field *source = root->findField(f->name());
                    if (source && source->value() != f->value())
                        f->setValue(source->value());
                }
                // mirroring_ is set before root->edit, so the table's before-edit handler returns
                // without a second lock check. A refused edit ends the mirror.
                mirroring_ = true;
                if (!root->edit())
                    endMirror();
            }
        } else if (shown->state() == DataSetState::Insert) {
            // A new result row with a numeric key gets the table's next automatic value.
            Field *key = shown->findField(keyField_);
            if (key && IsNumericKind(key->kind()))
                key->setValue(GetAutoIncvalue(baseTable_, true));
        }
    } catch (const std::exception &e) {
        // Any error ends the mirror before it is shown.
        endMirror();
        ShowEditError(QStringLiteral("StateChange"), baseTable_, e);
    }
    // The guard is reset after a caught error as well.
    g_inStateChange = false;
}

// ---- actions on a row ----

void TXDGridEditFrame::AddRow()
{
    DataSet *shown = ShownDataSet();
    // Does nothing without a data set, on a read-only result, or without the add right.
    if (!shown || mode_ == TGridMode::ReadOnlyResult || !CheckAccess(shown, tableSettings_, ACCESS_ADD))
        return;
    try {
        // A pending edit is posted first.
        shown->post();
        // A new row is stored at once (with its automatic values) and then edited.
        shown->insert();
        shown->post();
        // The result is read again so the stored row shows up in it.
        if (shown == cache_.get())
            RefreshResult(shown);
        // Passing true skips the enable-edit switch, so the new row is edited even when editing is
        // switched off.
        EditRow(true);
    } catch (const std::exception &e) {
        reportFrameError(2051, QStringLiteral("Action_AddExecute"), ErrorText(e));
    }
}

void TXDGridEditFrame::EditRow(bool fromControl)
{
    DataSet *shown = ShownDataSet();
    if (!shown || !shown->isActive() || mode_ == TGridMode::ReadOnlyResult)
        return;
    // With editing switched off, only a call with fromControl set goes on. Others get message
    // 2017.
    if (!switches_.enableEdit && !fromControl) {
        ShowInfoBox(2017, TableOf(baseTable_), this);
        return;
    }
    try {
        if (IsEditing(shown)) {
            shown->post(); // a second F2 saves
            return;
        }
        if (shown->isEmpty()) {
            // Nothing to edit: a new row is made and edited.
            shown->insert();
            shown->post();
        }
        // The table record is needed for the rights and lock checks. Without it, message 2024
        // names the key.
        Table *root = FindRootRecord(shown);
        if (!root) {
            const Field *key = shown->findField(keyField_);
            ShowErrorBox(2024, TableOf(baseTable_) + QStringLiteral(";RootDataset.DatasetID=") + (key ? key->asString() : QString()), this);
            return;
        }
        if (!CheckAccess(root, tableSettings_, ACCESS_EDIT))
            return;
        // A locked row is not edited, but a memo cell still opens read-only.
        if (RowIsLocked(shown, true)) {
            if (memoCell())
                EditMemoField(GridDataSource(), model_->fieldOf(grid_->currentIndex().column()), true, -1, -1, false);
            return;
        }
        grid_->setCellEditing(true);
        grid_->setFocus();
        // The cell editor opens only when the row went into edit, a cell is current and it is not
        // a memo cell.
        if (shown->edit() && grid_->currentIndex().isValid() && !memoCell())
            grid_->edit(grid_->currentIndex());
    } catch (const std::exception &e) {
        // Errors give message 2008 with the table name and the error text.
        ShowErrorBox(2008, TableOf(baseTable_) + ';' + ErrorText(e), this);
    }
}

void TXDGridEditFrame::DeleteRows()
{
    DataSet *shown = ShownDataSet();
    if (!shown || !shown->isActive() || mode_ == TGridMode::ReadOnlyResult)
        return;
    const QString table = TableOf(baseTable_);
    // The checks run in order: the delete switch (2044), empty data (2016), editing (2001), the
    // rights, then the question (2006).
    if (!switches_.enableDelete) {
        ShowInfoBox(2044, table, this);
        return;
    }
    if (shown->isEmpty()) {
        ShowWarningBox(2016, table, this);
        return;
    }
    if (IsEditing(shown)) {
        ShowErrorBox(2001, table, this);
        return;
    }
    Table *root = FindRootRecord(shown);
    // Rights are checked on the table record when one is found, otherwise on the shown data.
    if (!CheckAccess(root ? static_cast<DataSet *>(root) : shown, tableSettings_, ACCESS_DELETE))
        return;
    if (AskYesNo(2006, table, this) != TMsgButton::Yes)
        return;
    // Zero or one selected row deletes just the current row.
    if (SelectedCount() < 2) {
        try {
            removeRowWithDetails(*shown);
        } catch (const std::exception &e) {
            ShowEditError(QStringLiteral("Delete"), shown, e);
        }
    } else {
        // Record frames stay silent while many rows go.
        SendCommand(QStringLiteral("*"), QStringLiteral("BULKUPDATE"), QStringLiteral("TRUE"));
        DeleteSelectedRows();
        // The closing BULKUPDATE notice is sent whatever DeleteSelectedRows returns.
        SendCommand(QStringLiteral("*"), QStringLiteral("BULKUPDATE"), QStringLiteral("FALSE"));
    }
    // After a confirmed delete, the selection is cleared and the grid repainted in both branches.
    model_->selection().clear();
    grid_->viewport()->update();
}

// ---- sorting ----

void TXDGridEditFrame::TitleClick(int column, bool ctrl)
{
    DataSet *shown = ShownDataSet();
    const Field *field = model_->fieldOf(column);
    // Does nothing with sorting switched off, without data, or for a column without a field.
    if (!switches_.indexSortClickEnabled || !shown || !field)
        return;
    const QString fieldName = field->name();
    // A pending edit is saved first, and a failed save ends the sort.
    if (!DatasetPost(shown))
        return;
    if (mode_ == TGridMode::Table) {
        // A linked table gets warning 2025 but is still sorted.
        if (baseTable_->masterSource())
            ShowWarningBox(2025, TableOf(baseTable_), this);
        model_->selection().clear();
        // The old order is kept for the case that the new one fails. Field names are preferred
        // over the index name when going back.
        const QString fields = baseTable_->indexFieldNames(), index = baseTable_->indexName();
        try {
            baseTable_->setIndexFieldNames(fieldName);
        } catch (const std::exception &e) {
            trace(QStringLiteral("Sort: ") + ErrorText(e), TRACE_WARNING);
            try {
                if (!fields.isEmpty())
                    baseTable_->setIndexFieldNames(fields);
                else
                    baseTable_->setIndexName(index);
            } catch (const std::exception &) {
            }
            RunBeep(TMsgKind::Warning);
        }
        // A table sort by a title click is ascending.
        sortDescending_ = false;
    } else {
        if (field->kind() == orvo::db::FieldKind::Memo) {
            // Memo columns cannot sort a result, and the click ends with warning 2014.
            ShowWarningBox(2014, GetTableName(shown, true) + ';' + fieldName + QStringLiteral(";Memo"), this);
            return;
        }
        TSortClick click;
        click.statement = query_->sqlText();
        click.field = fieldName;
        click.ctrl = ctrl;
        click.baseOrder = tableSettings_ ? tableSettings_->ReadString(QStringLiteral("SQLUPDATE"), QStringLiteral("SortOrder"), QString()) : QString();
        for (const Field *f : shown->fields())
            if (orvo::db::IsTextKind(f->kind()))
                click.textFields << f->name();
        // accumulatedSort_ carries the columns of earlier Ctrl clicks into the next statement.
        const TSortResult sorted = BuildSortStatement(click, accumulatedSort_);
        accumulatedSort_ = sorted.accumulatedSort;
        sortDescending_ = sorted.descending;
        // A statement that fails is replaced by a plain select of the table, with a warning beep.
        if (!SetFilter(sorted.statement)) {
            SetFilter(BuildSelect(baseTable_));
            RunBeep(TMsgKind::Warning);
        }
    }
    // Both branches end by describing the new order, marking the sort columns and moving to the
    // default row.
    sortDescription_ = RemoveChars(GetIndexDescription(ShownDataSet()), QStringLiteral("\""));
    trace(QStringLiteral("GridSortorder:") + sortDescription_, TRACE_DEBUG);
    markSortColumns(sortDescending_);
    moveToDefaultRow();
}

// ---- further actions ----

void TXDGridEditFrame::DuplicateGridField()
{
    // A column without a field sends nothing.
    if (const Field *field = model_->fieldOf(grid_->currentIndex().column()))
        SendCommand(TableOf(baseTable_), QStringLiteral("DUPLICATEFIELD"), field->name());
}

void TXDGridEditFrame::RestoreGrid()
{
    DropFilter();
    // The layout the columns were built from is applied again, ascending and without being saved.
    ApplyLayout(shownLayout_, false, false);
}

void TXDGridEditFrame::ShowDataSecurity()
{
    // Only an administrator with table settings gets the dialog.
    if (!IsAdmin() || !tableSettings_)
        return;
    QDialog dialog(this);
    dialog.setWindowTitle(QStringLiteral("Security ") + TableOf(baseTable_));
    auto *layout = new QVBoxLayout(&dialog);
    auto *page = new TOb_SetupDataSecurityFrame(*tableSettings_, &dialog);
    // The page is filled from the settings and writes them back only when the dialog is accepted.
    page->SetValues();
    layout->addWidget(page);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    layout->addWidget(buttons);
    if (UserInterface()->runDialog({dialog.windowTitle(), this}, [&] { return dialog.exec() == QDialog::Accepted; }))
        page->GetValues(true);
}
