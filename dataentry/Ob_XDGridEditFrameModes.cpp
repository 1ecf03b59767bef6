// The grid frame: its three modes, filters and SQL statements.
#include "dataentry/Ob_XDGridEditFrame.h"

#include "core/Ob_MessageBoxes.h"
#include "core/Ob_MessageController.h"
#include "core/Ob_MessageTexts.h"
#include "core/Ob_PasswordRequest.h"
#include "core/Ob_Rights.h"
#include "core/Ob_Configuration.h"
#include "core/Ob_IniFiles.h"
#include "core/Ob_Strings.h"
#include "core/Ob_Trace.h"
#include "dataentry/Ob_DBGridModel.h"
#include "dataentry/Ob_DBGridView.h"
#include "db/Ob_DB_Locks.h"
#include "db/Ob_DB_Navigation.h"
#include "db/Ob_DB_SQL.h"
#include "db/Ob_DB_Utils.h"
#include "db/Ob_SQLFilterText.h"
#include "db/ui/Ob_SQLFilterDialog.h"
#include "platform/dataset/CachedDataSet.h"
#include "platform/dataset/Query.h"
#include "platform/dataset/SqlLexer.h"
#include "platform/dataset/Table.h"

#include <QAction>
#include <QHeaderView>

using orvo::db::DataSet;
using orvo::db::DataSetState;
using orvo::db::Table;

namespace {

// Help contexts of the filter dialog: assisted SQL, free SQL, simple filter.
constexpr int kHelpSql = 14680, kHelpFreeSql = 14670, kHelpSimple = 14660;

// Only whole Word tokens match, case-insensitively, so a name such as WHEREABOUTS does not count
// as WHERE.
bool HasWord(const QString &text, const char *word)
{
    for (const orvo::db::SqlToken &t : orvo::db::TokenizeSql(text))
        if (t.kind == orvo::db::SqlToken::Word && t.text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

} // namespace

bool TXDGridEditFrame::Filtered() const
{
    // Every result mode counts as filtered. In table mode, only a filter active on the base table
    // does.
    return mode_ != TGridMode::Table || (baseTable_ && baseTable_->filtered());
}

void TXDGridEditFrame::reportFrameError(int number, const QString &function, const QString &message)
{
    ShowErrorBox(number, QStringLiteral("Dataset:<%1>;Function:<%2.%3>;%4; ")
                             .arg(baseTable_ ? GetTableName(baseTable_) : QString(), objectName(), function, message),
                 this);
}

void TXDGridEditFrame::showDataSet(DataSet *dataSet)
{
    // The grid's source and the model are switched together, so editing and display use the same
    // dataset.
    gridSource_->setDataSet(dataSet);
    model_->setDataSet(dataSet);
}

void TXDGridEditFrame::prepareUpdateSql()
{
    // The update statements are cleared first, so statements built for an earlier result never
    // apply to a new one.
    cache_->updateSql = {};
    const QString find = tableSettings_ ? tableSettings_->ReadString(QStringLiteral("SQLUPDATE"), QStringLiteral("Find"), QString()) : QString();
    // A cache that is not active also returns here with no update statements.
    if (find.trimmed().isEmpty() || !cache_->isActive())
        return; // without a key condition the result cannot be written back
    cache_->updateSql.deleteSql = BuildDeleteSQL(cache_.get());
    cache_->updateSql.modifySql = BuildUpdateSQL(cache_.get());
    cache_->updateSql.insertSql = BuildInsertSQL(cache_.get());
}

// ---- modes ----

void TXDGridEditFrame::ResetToTable()
{
    accumulatedSort_.clear();
    const bool resultShown = mode_ != TGridMode::Table;
    try {
        // Only when leaving a result: the selection is cleared, a pending edit is cancelled, and
        // both the cache and the query are closed.
        if (resultShown) {
            model_->selection().clear();
            if (ShownDataSet() && IsEditing(ShownDataSet()))
                ShownDataSet()->cancel();
            cache_->close();
            query_->close();
        }
        mode_ = TGridMode::Table;
        showDataSet(baseTable_);
        if (resultShown) {
            // The master link that UseCachedResult removed is restored. The master is refreshed
            // only while it is browsing, not while it is being edited.
            if (masterSource_ && baseTable_->masterSource() != masterSource_) {
                baseTable_->setMasterFields(masterFields_);
                baseTable_->setMasterSource(masterSource_);
                if (masterSource_->dataSet() && masterSource_->dataSet()->state() == DataSetState::Browse)
                    masterSource_->dataSet()->refresh();
            }
            if (baseTable_->isActive())
                baseTable_->last();
        }
    } catch (const std::exception &e) {
        ShowErrorBox(2050, QStringLiteral("Dataset:<%1>;Class:<%2>;Frame:<%3>;<%4>")
                               .arg(GetTableName(baseTable_), QString::fromLatin1(metaObject()->className()), objectName(), ErrorText(e)),
                     this);
        // After an error the base table is still shown, so the grid is not left on a closed
        // result.
        showDataSet(baseTable_);
    }
    for (QAction *action : {Action_Add, Action_Edit, Action_Delete, CustomizeGrid})
        action->setEnabled(true);
    CancelFilter_Action->setEnabled(Filtered());
}

void TXDGridEditFrame::UseCachedResult(bool reload)
{
    try {
        // Already in editable mode: the cache and query are only closed, and SetSQLString opens
        // the cache again after running the statement.
        if (mode_ == TGridMode::EditableResult) {
            cache_->close(); // the caller opens it again
            query_->close();
            return;
        }
        model_->selection().clear();
        // The base table is unlinked from its master, and ResetToTable links it again.
        if (baseTable_->masterSource())
            baseTable_->setMasterSource(nullptr);
        cache_->close();
        query_->close();
        query_->requestLive = false;
        // With reload, a select of the base table is built into the query, so the cache can show
        // the table's rows.
        if (reload)
            BuildSelect(baseTable_, QString(), query_.get());
        mode_ = TGridMode::EditableResult;
        showDataSet(cache_.get());
        // New rows cannot be added to a cached result, but rows can be edited and deleted.
        Action_Add->setEnabled(false);
        Action_Edit->setEnabled(true);
        Action_Delete->setEnabled(true);
        CancelFilter_Action->setEnabled(true);
    } catch (const std::exception &e) {
        ShowErrorBox(2053, QStringLiteral("Class:<%1>;Frame:<%2>;%3").arg(QString::fromLatin1(metaObject()->className()), objectName(), ErrorText(e)),
                     this);
    }
}

void TXDGridEditFrame::UseSQLResult()
{
    try {
        // The layout must be saved before the mode changes, because SaveLayout does nothing in
        // ReadOnlyResult mode.
        if (mode_ == TGridMode::Table)
            SaveLayout(true);
        cache_->close();
        mode_ = TGridMode::ReadOnlyResult;
        showDataSet(query_.get());
        for (QAction *action : {CustomizeGrid, Action_Add, Action_Edit, Action_Delete})
            action->setEnabled(false);
        CancelFilter_Action->setEnabled(true);
    } catch (const std::exception &e) {
        ShowErrorBox(2051, QStringLiteral("Tabelle:<") + GetTableName(baseTable_) + QStringLiteral(">;") + ErrorText(e), this);
        // On failure the frame falls back to the base table.
        ResetToTable();
    }
}

// ---- filters ----

QVariant TXDGridEditFrame::currentKey() const
{
    DataSet *shown = ShownDataSet();
    // Returns an invalid QVariant when no dataset is shown, the dataset is closed or empty, or no
    // key field is set.
    const orvo::db::Field *key = shown && shown->isActive() && !shown->isEmpty() && !keyField_.isEmpty() ? shown->findField(keyField_) : nullptr;
    return key ? key->value() : QVariant();
}

void TXDGridEditFrame::relocate(const QVariant &key)
{
    // An invalid or null key, or a closed base table, leaves the position as it is. A failed
    // locate is only traced.
    if (!key.isValid() || key.isNull() || !baseTable_->isActive())
        return;
    try {
        baseTable_->locate(keyField_, {key});
    } catch (const std::exception &e) {
        trace(QStringLiteral("relocate: ") + ErrorText(e), TRACE_WARNING);
    }
}

void TXDGridEditFrame::DropFilter()
{
    // The row that was current is found again in the table.
    const QVariant key = currentKey();
    try {
        ResetToTable();
        // Both the filter flag and the filter text are cleared.
        if (baseTable_->filtered() || !baseTable_->filter().isEmpty()) {
            baseTable_->setFiltered(false);
            baseTable_->setFilter(QString());
        }
        currentFilter_.clear();
        resultFiltered_ = false;
        colourByMode();
        sortDescription_ = RemoveChars(GetIndexDescription(baseTable_), QStringLiteral("\""));
        // Relocating to the key puts the user back on the row that was current before the filter
        // was dropped.
        relocate(key);
        markSortColumns(false);
    } catch (const std::exception &e) {
        ShowErrorBox(2051, QStringLiteral("Tabelle:<") + GetTableName(baseTable_) + QStringLiteral(">;") + ErrorText(e), this);
    }
    CancelFilter_Action->setEnabled(Filtered());
}

bool TXDGridEditFrame::editableStatement(const QString &statement) const
{
    // SELECT * of the base table itself: its rows can go back into it. Another table's rows
    // would overwrite records of the base table that happen to have the same key.
    QList<orvo::db::SqlToken> solid;
    for (const orvo::db::SqlToken &t : orvo::db::TokenizeSql(statement))
        if (t.kind != orvo::db::SqlToken::Space && t.kind != orvo::db::SqlToken::Comment)
            solid.append(t);
    // "SELECT * FROM t" can be editable. "SELECT name FROM t" or "SELECT COUNT(*) ..." never is.
    if (solid.size() < 2 || !SameText(solid[0].text, QStringLiteral("SELECT")) || solid[1].text != QLatin1String("*"))
        return false;
    // A query that is never opened is used only to find the table name the statement reads.
    orvo::db::Query probe(baseTable_->database());
    probe.sql = QStringList{statement};
    return SameText(GetTableName(&probe), GetTableName(baseTable_));
}

bool TXDGridEditFrame::SetSQLString(const QString &statement, bool &layoutReplaced)
{
    layoutReplaced = false;
    // $TableName is always set. $FIELDVALUE and $FIELDNAME come from the current cell only when
    // the shown dataset has rows. Both are upper-cased and quoted.
    QString assignments = QStringLiteral("$TableName=") + GetTableName(baseTable_);
    const orvo::db::Field *column = model_->fieldOf(grid_->currentIndex().column());
    if (column && ShownDataSet() && ShownDataSet()->isActive() && !ShownDataSet()->isEmpty())
        assignments += QStringLiteral(";$FIELDVALUE=") + QuotedSqlString(column->displayText().toUpper())
                       + QStringLiteral(";$FIELDNAME=") + QuoteIdent(column->name().toUpper());
    const QString sql = ReplaceMacros(statement, assignments, QStringLiteral(";"));
    // WHERE or GROUP in the expanded statement marks the result as filtered, which decides the
    // grid's colour.
    resultFiltered_ = HasWord(sql, "WHERE") || HasWord(sql, "GROUP");
    try {
        const bool editable = editableStatement(sql);
        if (editable)
            UseCachedResult(false);
        // Typed by a person or sent by another station: the engine refuses anything but reading.
        query_->readOnlyExecution = true;
        // A negative result means the statement failed. The frame returns to the base table and
        // reports failure.
        if (ExecSQL(*query_, sql, QString(), GetTableName(baseTable_), false, QStringLiteral("FILTER")) < 0) {
            ResetToTable();
            return false;
        }
        // An editable result is opened through the cache, and its update statements are prepared.
        // Any other result is shown read-only from the query, and layoutReplaced tells the caller
        // its columns may differ from the base table's.
        if (editable) {
            cache_->open();
            prepareUpdateSql();
            showDataSet(cache_.get());
        } else {
            UseSQLResult();
            query_->open();
            showDataSet(query_.get());
            layoutReplaced = true;
        }
        return true;
    } catch (const std::exception &e) {
        reportFrameError(2051, QStringLiteral("SetSQLString"), ErrorText(e));
        ResetToTable();
        return false;
    }
}

bool TXDGridEditFrame::SetFilter(const QString &text)
{
    QElapsedTimer started;
    started.start();
    // -1 marks the record count as unknown until it is counted again.
    recordCount_ = -1;
    if (!text.trimmed().isEmpty()) {
        currentFilter_ = text;
        // lastFilter_ keeps the last non-empty text for the filter dialog, even after the filter
        // is dropped.
        lastFilter_ = text;
    } else {
        currentFilter_.clear();
    }
    bool ok = true;
    bool layoutChanged = false;
    const QString sortBefore = sortDescription_;
    // Empty text drops the filter. An SQL statement becomes a result. Any other text filters the
    // base table and keeps the current row.
    if (currentFilter_.isEmpty()) {
        DropFilter();
    } else if (IsSQLStatement(currentFilter_)) {
        ok = SetSQLString(currentFilter_, layoutChanged);
        if (!ok)
            currentFilter_.clear();
    } else {
        const QVariant key = currentKey();
        ResetToTable();
        ok = ApplyFilter(baseTable_, currentFilter_, QString(), true, false, true);
        resultFiltered_ = ok;
        relocate(key);
    }
    // The sort description is taken from whatever is shown now. A change from before moves to the
    // default row.
    sortDescription_ = RemoveChars(GetIndexDescription(ShownDataSet()), QStringLiteral("\""));
    finishFilter(layoutChanged, sortBefore != sortDescription_, started);
    return ok;
}

void TXDGridEditFrame::finishFilter(bool layoutChanged, bool sortChanged, const QElapsedTimer &started)
{
    // A replaced layout is rebuilt from empty text, so all visible fields of the new result are
    // shown and nothing is saved.
    if (layoutChanged)
        buildColumns(QString(), false);
    else
        buildColumns(shownLayout_, sortDescending_);
    if (Filtered())
        model_->selection().clear();
    if (Filtered() || sortChanged)
        moveToDefaultRow();
    colourByMode();
    CancelFilter_Action->setEnabled(Filtered());
    model_->updateCount();
    // The elapsed time is at least 1 ms and replaces "%d" in the status text.
    if (MainConfiguration() && MainConfiguration()->ReadBool(QStringLiteral("DEBUG"), QStringLiteral("SHOWSEARCHTIME"), false)) {
        const qint64 ms = std::max<qint64>(1, started.elapsed());
        SendCommand(QStringLiteral("*"), QStringLiteral("STATUS"), QString(MessageText(1208)).replace(QLatin1String("%d"), QString::number(ms)));
    }
}

void TXDGridEditFrame::moveToDefaultRow()
{
    DataSet *shown = ShownDataSet();
    if (!shown || !shown->isActive())
        return;
    try {
        // switches_.moveToLast chooses the last record over the first.
        if (switches_.moveToLast)
            shown->last();
        else
            shown->first();
    } catch (const std::exception &e) {
        ShowEditError(QStringLiteral("MoveToDefaultRow"), shown, e);
    }
}

void TXDGridEditFrame::colourByMode()
{
    QPalette palette = grid_->palette();
    // In table mode the base table's filter decides. In result modes resultFiltered_ decides.
    const bool filtered = mode_ == TGridMode::Table ? baseTable_ && baseTable_->filtered() : resultFiltered_;
    QColor background;
    if (filtered)
        background = QColor(0xA6, 0xCA, 0xF0); // $F0CAA6
    else if (mode_ == TGridMode::Table)
        background = gridColour_.isValid() ? gridColour_ : palette.color(QPalette::Base);
    else
        background = QColor(0xCC, 0xE6, 0xFF); // $FFE6CC
    palette.setColor(QPalette::Base, background);
    // The stripe colour is used only when it is valid, and alternating rows show only in an
    // unfiltered table.
    palette.setColor(QPalette::AlternateBase, switches_.stripe.isValid() ? switches_.stripe : background);
    grid_->setPalette(palette);
    grid_->setAlternatingRowColors(!filtered && mode_ == TGridMode::Table);
}

void TXDGridEditFrame::RefreshResult(DataSet *dataSet)
{
    // A null argument refreshes the dataset that is shown.
    DataSet *shown = dataSet ? dataSet : ShownDataSet();
    if (!shown || !shown->isActive())
        return;
    try {
        // The cache is reopened rather than refreshed, and its update statements are rebuilt. The
        // old position is restored only if the record count is unchanged and the bookmark is still
        // valid.
        if (shown == cache_.get()) {
            const qint64 count = shown->recordCount();
            const orvo::db::Bookmark mark = shown->bookmark();
            cache_->close();
            cache_->open();
            prepareUpdateSql();
            if (shown->recordCount() == count && cache_->bookmarkValid(mark))
                cache_->gotoBookmark(mark);
        } else {
            shown->refresh();
        }
    } catch (const std::exception &e) {
        ShowEditError(QStringLiteral("RefreshResult"), shown, e);
    }
    // The model reloads even after an error.
    model_->reload();
}

// ---- the filter dialog ----

void TXDGridEditFrame::ShowFilterDialog()
{
    if (!CheckFunctionAccess(FUNC_SQLFILTER))
        return;
    // The dialog opens with the last filter text and uses the base table when no dataset is shown.
    QString text = lastFilter_;
    if (!EditSQLFilter(this, ShownDataSet() ? ShownDataSet() : baseTable_, text, kHelpSql, kHelpFreeSql, kHelpSimple))
        return;
    ApplyFilterDialogText(text);
}

bool TXDGridEditFrame::ApplyFilterDialogText(const QString &text)
{
    // Text without a changing word is treated like any filter and needs no password.
    if (!ContainsChangingWord(text))
        return SetFilter(text);
    // A script that changes data runs only after the script password, and only from here.
    if (!AskPassword(this, SqlScriptPassword(), 0, MessageText(2080), QStringLiteral("SQL-Script")))
        return false;
    lastFilter_ = text;
    // Changing statements may run only on this path. SetSQLString sets readOnlyExecution back to
    // true.
    query_->readOnlyExecution = false;
    const qint64 result = ExecSQL(*query_, text, QString(), GetTableName(baseTable_), true, QStringLiteral("FILTER"));
    // Only the first 200 characters of the whitespace-simplified text go to the trace.
    trace(QStringLiteral("SQL-Script: ") + text.simplified().left(200), TRACE_USER);
    if (result < 0)
        return false;
    // An active query means the script produced a result. It is closed and run again through
    // SetSQLString, so it is shown like a filter.
    if (query_->isActive()) {
        // A reading statement among them: shown like a filter, editable or not.
        bool layoutChanged = false;
        query_->close();
        const bool shown = SetSQLString(text, layoutChanged);
        QElapsedTimer started;
        started.start();
        finishFilter(layoutChanged, false, started);
        return shown;
    }
    // A script with no result drops any filter and refreshes the base table, so the changes are
    // shown.
    DropFilter();
    RefreshResult(baseTable_);
    return true;
}
