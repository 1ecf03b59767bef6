// The grid frame: several rows at once, the column dialog and the memo dialog.
#include "dataentry/Ob_XDGridEditFrame.h"

#include "core/Ob_Configuration.h"
#include "core/Ob_IniFiles.h"
#include "core/Ob_MessageBoxes.h"
#include "core/Ob_MessageTexts.h"
#include "core/Ob_Trace.h"
#include "core/Ob_UserInterface.h"
#include "dataentry/Ob_CheckListForm.h"
#include "dataentry/Ob_DBGridModel.h"
#include "dataentry/Ob_DBGridView.h"
#include "dataentry/Ob_FieldCaption.h"
#include "dataentry/Ob_GridLayout.h"
#include "dataentry/Ob_GridMemoDialog.h"
#include "db/Ob_DB_Locks.h"
#include "db/Ob_DB_Utils.h"
#include "db/ui/Ob_ProgressForm.h"
#include "platform/dataset/Database.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/Table.h"

#include <QApplication>
#include <QHeaderView>
#include <stdexcept>

using orvo::db::Bookmark;
using orvo::db::DataSet;
using orvo::db::Field;

namespace {

// Rows are selected one by one, or all of them: then they are read from the data set itself.
QList<Bookmark> AllRows(DataSet &dataSet)
{
    QList<Bookmark> rows;
    // Controls are disabled during the walk so bound views do not follow each step. The walk
    // leaves the cursor past the last record, so callers position it themselves.
    dataSet.disableControls();
    for (dataSet.first(); !dataSet.eof(); dataSet.next())
        rows.append(dataSet.bookmark());
    dataSet.enableControls();
    return rows;
}

} // namespace

// Switching on sets the selection's all-flag rather than listing bookmarks. The viewport is
// repainted so the row marks show the new state at once.
void TXDGridEditFrame::SelectAllRows(bool on)
{
    if (on)
        model_->selection().setAll(true);
    else
        model_->selection().clear();
    grid_->viewport()->update();
}

qint64 TXDGridEditFrame::SelectedCount() const
{
    const TGridSelection &selection = model_->selection();
    // With the all-flag set, the count is the shown data set's record count, or 0 without a data
    // set.
    if (selection.all())
        return ShownDataSet() ? ShownDataSet()->recordCount() : 0;
    return selection.count();
}

// Returns false without an active shown data set or when a deletion throws. A run stopped through
// the progress form still returns true. Rows whose bookmark is no longer valid are reported,
// counted as done and skipped.
bool TXDGridEditFrame::DeleteSelectedRows()
{
    DataSet *shown = ShownDataSet();
    if (!shown || !shown->isActive())
        return false;
    QList<Bookmark> rows = model_->selection().all() ? AllRows(*shown) : model_->selection().bookmarks();
    // With no row selected, only the current record is deleted, without a progress form or busy
    // cursor.
    if (rows.isEmpty()) {
        try {
            removeRowWithDetails(*shown);
            return true;
        } catch (const std::exception &e) {
            ShowEditError(QStringLiteral("DeleteSelectedRows"), shown, e);
            return false;
        }
    }
    QApplication::setOverrideCursor(Qt::BusyCursor);
    shown->disableControls();
    // The part of the message before the first ';' is the progress title, and the rest is its
    // text, where %d becomes the number of rows.
    const QString message = MessageText(2105);
    ShowProgress(message.section(';', 0, 0), int(rows.size()),
                 message.section(';', 1).replace(QLatin1String("%d"), QString::number(rows.size())));
    bool ok = true;
    int done = 0;
    const QString table = GetTableName(baseTable_);
    // From the last selected row to the first; the run can be stopped between rows.
    for (auto it = rows.crbegin(); it != rows.crend(); ++it) {
        try {
            if (!shown->bookmarkValid(*it)) {
                ShowErrorBox(2051, '<' + table + QStringLiteral(">; ;Bookmark invalid"), this);
            } else {
                shown->gotoBookmark(*it);
                // The detail tables follow the row, so its cleanup deletes the right details.
                shown->enableControls();
                removeRowWithDetails(*shown);
                shown->disableControls();
            }
        } catch (const std::exception &e) {
            ShowEditError(QStringLiteral("DeleteSelectedRows"), shown, e);
            ok = false;
            break;
        }
        ++done;
        // Progress steps every fourth row but never after the last: with 10 rows the form is asked
        // at 4 and 8 only.
        if (done % 4 == 0 && done < rows.size() && !StepProgress(done)) {
            trace(QStringLiteral("DeleteSelectedRows: stopped after %1 of %2 rows").arg(done).arg(rows.size()), TRACE_WARNING);
            break;
        }
    }
    CloseProgress();
    // Moving to the last record may fail; the error is swallowed so that controls, cursor and
    // selection are restored in any case.
    try {
        if (!shown->isEmpty())
            shown->last();
    } catch (const std::exception &) {
    }
    shown->enableControls();
    QApplication::restoreOverrideCursor();
    model_->selection().clear();
    return ok;
}

// A refused remove throws before the commit, so the commit only follows a successful remove, and
// the caller reports the exception.
void TXDGridEditFrame::removeRowWithDetails(DataSet &shown)
{
    orvo::db::Database::Transaction transaction(shown.database());
    if (!shown.remove())
        throw std::runtime_error("Datensatz nicht gelöscht: seine Detaildaten bleiben");
    transaction.commit();
}

// The callback runs in three phases. In phase 0, before any row, false ends the whole call with
// false and nothing else runs. In phase 1 it runs once per row with the cursor on it, and false
// stops the run. In phase 2 it runs once at the end, even after an error or stop.
bool TXDGridEditFrame::ForEachSelectedRow(const TRowCallback &callback, bool selectAllWhenNone, bool showProgress)
{
    DataSet *shown = ShownDataSet();
    if (!shown || !shown->isActive() || !callback || !callback(0, *shown))
        return false;
    const TGridSelection &selection = model_->selection();
    QList<Bookmark> rows;
    // An empty data set with no selection gives no rows, so only phases 0 and 2 run.
    if (selection.all() || (selection.isEmpty() && selectAllWhenNone))
        rows = AllRows(*shown);
    else if (!selection.isEmpty())
        rows = selection.bookmarks();
    else if (!shown->isEmpty())
        rows = {shown->bookmark()};
    if (showProgress)
        ShowProgress(windowTitle().isEmpty() ? GetTableName(baseTable_) : windowTitle(), int(rows.size()));
    bool completed = true;
    shown->disableControls();
    for (int i = 0; i < rows.size(); ++i) {
        try {
            // Invalid bookmarks are skipped without a message.
            if (!shown->bookmarkValid(rows[i]))
                continue;
            shown->gotoBookmark(rows[i]);
            if (!callback(1, *shown)) {
                completed = false;
                break;
            }
        } catch (const std::exception &e) {
            ShowEditError(QStringLiteral("ForEachSelectedRow"), shown, e);
            completed = false;
            break;
        }
        // A stop only counts while rows remain. With 25 rows the form is asked at 10, 20 and 25,
        // and a stop at 25 still completes.
        if (showProgress && ((i + 1) % 10 == 0 || i + 1 == rows.size()) && !StepProgress(i + 1) && i + 1 < rows.size()) {
            completed = false;
            break;
        }
    }
    shown->enableControls();
    if (showProgress)
        CloseProgress();
    callback(2, *shown);
    return completed;
}

void TXDGridEditFrame::CustomizeGridView()
{
    DataSet *shown = ShownDataSet();
    // The current layout is saved before its text is read below.
    if (!shown || !shown->isActive() || mode_ == TGridMode::ReadOnlyResult)
        return;
    SaveLayout(true);
    QList<TCheckListForm::TField> fields;
    const QStringList layout = [this] {
        QStringList names;
        for (const TGridLayoutColumn &c : ParseGridLayout(GetLayoutText(false)))
            names << c.field;
        return names;
    }();
    // Layout columns come first, in order and checked, then every other field unchecked. Layout
    // names without a matching field are dropped, and the comparison ignores case.
    for (const QString &name : layout)
        if (const Field *f = shown->findField(name))
            fields.append({f->name(), GetFieldCaption(f, options_.language, false, QString()), true});
    for (const Field *f : shown->fields())
        if (!layout.contains(f->name(), Qt::CaseInsensitive))
            fields.append({f->name(), GetFieldCaption(f, options_.language, false, QString()), false});

    TCheckListForm::TLayouts layouts;
    layouts.names = LayoutNames();
    layouts.current = CurrentLayoutName();
    // Asking for a layout's fields makes it the frame's current layout.
    layouts.fieldsOf = [this](const QString &name) {
        SelectLayout(name);
        QStringList names;
        for (const TGridLayoutColumn &c : ParseGridLayout(GetLayoutText(false)))
            names << c.field;
        return names;
    };
    layouts.save = [this](const QString &name, const QStringList &checked) {
        SelectLayout(name);
        ApplyLayout(checked.join(','), sortDescending_, true);
    };
    layouts.remove = [this](const QString &name) { DeleteLayout(name); };
    // QStringList::value gives an empty name when no layout exists.
    layouts.resetWidths = [this] {
        SaveLayout(false);
        SelectLayout(LayoutNames().value(0));
    };
    layouts.setCaption = [this](const QString &field, const QString &caption) {
        if (tableSettings_)
            SetFieldCaption(field, caption, *tableSettings_, MainConfiguration(), options_.language);
    };
    TCheckListForm dialog(CustomizeGrid->text(), fields, layouts, this);
    dialog.setFitToGrid(grid_->horizontalHeader()->stretchLastSection());
    if (!UserInterface()->runDialog({dialog.windowTitle(), this}, [&] { return dialog.exec() == QDialog::Accepted; }))
        return;
    // The fit-to-grid choice sets both the resize mode and the last section's stretch. A cancelled
    // dialog changes nothing here.
    grid_->horizontalHeader()->setSectionResizeMode(dialog.fitToGrid() ? QHeaderView::Stretch : QHeaderView::Interactive);
    grid_->horizontalHeader()->setStretchLastSection(dialog.fitToGrid());
    ApplyLayout(dialog.checkedFields().join(','), sortDescending_, true);
    SaveLayout(true);
    moveToDefaultRow();
}

bool TXDGridEditFrame::EditMemoField(orvo::db::DataSource *source, Field *field, bool readOnly, int top, int left, bool force)
{
    // Returns true whenever the dialog is shown, whether or not it was accepted.
    if (!field || !source || !source->dataSet() || (!autoEditMemo_ && !force))
        return false;
    DataSet &dataSet = *source->dataSet();
    const bool editing = IsEditing(&dataSet);
    const bool locked = readOnly || field->readOnly || !editing;
    TGridMemoDialog dialog(GetFieldCaption(field, options_.language, false, QString()), field->asString(), locked,
                           GridProgramStyle(font()).activeField, this);
    // Both coordinates must be non-negative; they are frame coordinates mapped to the screen.
    if (top >= 0 && left >= 0)
        dialog.placeAt(mapToGlobal(QPoint(left, top)));
    const bool accepted = UserInterface()->runDialog({dialog.windowTitle(), this}, [&] { return dialog.exec() == QDialog::Accepted; });
    // A failing write is reported and not passed on.
    if (accepted && !locked && dialog.text() != field->asString()) {
        try {
            field->setValue(dialog.text());
        } catch (const std::exception &e) {
            ShowEditError(QStringLiteral("EditMemoField"), &dataSet, e);
        }
    }
    return true;
}
