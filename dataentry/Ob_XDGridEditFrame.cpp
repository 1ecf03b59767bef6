// The grid frame: creation, initialisation and release, actions, keys and the record count.
#include "dataentry/Ob_XDGridEditFrame.h"

#include "core/Ob_IniFiles.h"
#include "core/Ob_MessageBoxes.h"
#include "core/Ob_MessageController.h"
#include "core/Ob_MessageTexts.h"
#include "core/Ob_Rights.h"
#include "core/Ob_Strings.h"
#include "core/Ob_Trace.h"
#include "core/Ob_iniVars.h"
#include "dataentry/Ob_DBGridModel.h"
#include "dataentry/Ob_DBGridView.h"
#include "dataentry/Ob_GridPrintHooks.h"
#include "dataentry/Ob_GridSort.h"
#include "db/Ob_DB_Navigation.h"
#include "db/Ob_DB_TableSettings.h"
#include "db/Ob_DB_Utils.h"
#include "platform/dataset/CachedDataSet.h"
#include "platform/dataset/Query.h"
#include "platform/dataset/Table.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QTabWidget>
#include <QVBoxLayout>

using orvo::db::CachedDataSet;
using orvo::db::DataSet;
using orvo::db::DataSource;
using orvo::db::DataSetEvents;
using orvo::db::Query;
using orvo::db::Table;

TXDGridEditFrame::TXDGridEditFrame(QWidget *parent, const QString &name) : TObBaseFrame(parent, name)
{
    layout_ = new QVBoxLayout(this);
    // Zero margins so the grid fills the whole frame.
    layout_->setContentsMargins(0, 0, 0, 0);
    grid_ = new TDBGridView(this);
    grid_->setObjectName(QStringLiteral("XDBGrid"));
    model_ = new TDBGridModel(this);
    grid_->setGridModel(model_);
    layout_->addWidget(grid_);
    // Both sources are owned by the frame through unique pointers. InitFrame binds them to data
    // sets, and Release unbinds them before the query and cache are destroyed.
    gridSource_ = std::make_unique<DataSource>();
    gridSource_->setObjectName(QStringLiteral("m_DataSourceXDBGrid"));
    sqlSource_ = std::make_unique<DataSource>();
    sqlSource_->setObjectName(QStringLiteral("m_SQLDataSource"));
    // createActions hooks the context menu to grid_, so the grid must exist first.
    createActions();
    // The filter lets eventFilter see the grid's keys before the view handles them.
    grid_->installEventFilter(this);
    connect(grid_, &TDBGridView::titleClicked, this, [this](int column) {
        // Ctrl counts as held when eventFilter saw a Ctrl key press or when Ctrl is down at the
        // moment of the click.
        TitleClick(column, ctrlHeld_ || (QApplication::keyboardModifiers() & Qt::ControlModifier));
    });
    connect(grid_, &TDBGridView::currentRowChanged, this, [this](int row) {
        // When the model cannot make the row current, the view goes back to the record the data
        // set is on, so view and data stay on the same row.
        if (!model_->moveCurrentTo(row))
            grid_->followCurrentRecord();
    });
    connect(grid_, &TDBGridView::cellClicked, this, [this](const QModelIndex &index) {
        // Only check-box columns react, and only while a data set is shown.
        if (!model_->columns().value(index.column()).checkBox || !ShownDataSet())
            return;
        // A click on a check box of the current row switches it, editing the row when needed.
        if (ShownDataSet()->state() == orvo::db::DataSetState::Browse && switches_.enableEdit)
            EditRow();
        // The toggle runs only when the model marks the cell as checkable. Checked becomes
        // Unchecked, and any other state becomes Checked.
        if (model_->flags(index) & Qt::ItemIsUserCheckable)
            model_->setData(index, index.data(Qt::CheckStateRole).toInt() == Qt::Checked ? Qt::Unchecked : Qt::Checked,
                            Qt::CheckStateRole);
    });
    connect(grid_, &QAbstractItemView::doubleClicked, this, [this] {
        // A double click on a memo column opens the memo editor for writing, at its default
        // position.
        if (memoCell())
            EditMemoField(GridDataSource(), model_->fieldOf(grid_->currentIndex().column()), false, -1, -1, false);
    });
    connect(model_, &TDBGridModel::countChanged, this, &TXDGridEditFrame::countChanged);
    // The flag tells the layout code whether a column was moved (true) or only resized (false).
    connect(grid_->horizontalHeader(), &QHeaderView::sectionMoved, this, [this] { columnsMovedOrResized(true); });
    connect(grid_->horizontalHeader(), &QHeaderView::sectionResized, this, [this] { columnsMovedOrResized(false); });
}

TXDGridEditFrame::~TXDGridEditFrame()
{
    // Release returns at once when the frame was never initialised or is already released, so
    // destroying an unused frame does no work.
    Release();
}

QString TXDGridEditFrame::GetHelpText() const
{
    // Before InitFrame there is no base table, so the text ends after "von ".
    return QStringLiteral("Tabellenansicht von ") + (baseTable_ ? baseTable_->tableName() : QString());
}

// ---- actions ----

void TXDGridEditFrame::createActions()
{
    // Each action is registered on the frame with a widget-with-children context, so its keys fire
    // only while focus is inside this frame. A null slot leaves the connection to the caller, for
    // slots that take arguments or go through the print functions.
    auto make = [this](const QString &name, const QString &caption, const QString &category, const QList<QKeySequence> &keys,
                       void (TXDGridEditFrame::*slot)()) {
        auto *action = new QAction(caption, this);
        action->setObjectName(name);
        action->setProperty("category", category);
        action->setShortcuts(keys);
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        addAction(action);
        if (slot)
            connect(action, &QAction::triggered, this, slot);
        return action;
    };
    const QString edit = QStringLiteral("Edit Data"), print = QStringLiteral("Printing"), filter = QStringLiteral("Filter"),
                  custom = QStringLiteral("Custumize Grid");
    Action_Add = make(QStringLiteral("Action_Add"), QStringLiteral("Add    [^F2]"), edit, {QKeySequence(Qt::CTRL | Qt::Key_F2)},
                      &TXDGridEditFrame::AddRow);
    // Connected through a lambda because EditRow takes a flag. Passing false keeps the enable-edit
    // switch in force.
    Action_Edit = make(QStringLiteral("Action_Edit"), QStringLiteral("Edit     [F2]"), edit, {QKeySequence(Qt::Key_F2)}, nullptr);
    connect(Action_Edit, &QAction::triggered, this, [this] { EditRow(false); });
    Action_Delete = make(QStringLiteral("Action_Delete"), QStringLiteral("Delete [F4]"), edit,
                         {QKeySequence(Qt::Key_F4), QKeySequence(Qt::CTRL | Qt::Key_Delete)}, &TXDGridEditFrame::DeleteRows);
    Filter_Action = make(QStringLiteral("Filter_Action"), QStringLiteral("Filter (^F)"), filter, {QKeySequence(Qt::CTRL | Qt::Key_F)},
                         &TXDGridEditFrame::ShowFilterDialog);
    CancelFilter_Action = make(QStringLiteral("CancelFilter_Action"), QStringLiteral("Cancel Filter (^G)"), filter,
                               {QKeySequence(Qt::CTRL | Qt::Key_G)}, &TXDGridEditFrame::DropFilter);
    CustomizeGrid = make(QStringLiteral("CustomizeGrid"), QStringLiteral("Customize Gridview"), custom, {},
                         &TXDGridEditFrame::CustomizeGridView);
    Action_RestoreGrid = make(QStringLiteral("Action_RestoreGrid"), QStringLiteral("Restore Grid"), custom,
                              {QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_Z)}, &TXDGridEditFrame::RestoreGrid);
    Action_DuplicateGridField = make(QStringLiteral("Action_DuplicateGridField"), QStringLiteral("Duplicate Field (^K)"), edit,
                                     {QKeySequence(Qt::CTRL | Qt::Key_K)}, &TXDGridEditFrame::DuplicateGridField);
    Action_Print = make(QStringLiteral("Action_Print"), QStringLiteral("Print List"), print, {}, nullptr);
    connect(Action_Print, &QAction::triggered, this, [this] {
        // Each print action looks up the print functions when triggered and does nothing when the
        // table or its entry is absent.
        if (const TGridPrintFunctions *f = GridPrintFunctions(); f && f->printList)
            f->printList(*this, GridProgramStyle(font()).gridReport);
    });
    Action_PrintSelect = make(QStringLiteral("Action_PrintSelect"), QStringLiteral("Print Menue..."), print, {}, nullptr);
    connect(Action_PrintSelect, &QAction::triggered, this, [this] {
        if (const TGridPrintFunctions *f = GridPrintFunctions(); f && f->printMenu)
            f->printMenu(*this);
    });
    Action_PrintDesign = make(QStringLiteral("Action_PrintDesign"), QStringLiteral("Design Print List"), print, {}, nullptr);
    Action_PrintDesign->setToolTip(QStringLiteral("Design Print List layout"));
    connect(Action_PrintDesign, &QAction::triggered, this, [this] {
        if (const TGridPrintFunctions *f = GridPrintFunctions(); f && f->designList)
            f->designList(*this, GridProgramStyle(font()).gridReport, GridProgramStyle(font()).designWithDataFields);
    });
    Action_PrintLabel = make(QStringLiteral("Action_PrintLabel"), QStringLiteral("Print Label"), print, {}, nullptr);
    connect(Action_PrintLabel, &QAction::triggered, this, [this] {
        if (const TGridPrintFunctions *f = GridPrintFunctions(); f && f->printLabels)
            f->printLabels(*this);
    });
    Action_PrintReport = make(QStringLiteral("Action_PrintReport"), QStringLiteral("Print Report"), print, {}, nullptr);
    Action_PrintReport->setVisible(false);
    Action_Datasecurity = make(QStringLiteral("Action_Datasecurity"), QStringLiteral("Security"), edit, {},
                               &TXDGridEditFrame::ShowDataSecurity);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->addActions({Action_Add, Action_Edit, Action_Delete});
    PopupMenu1->addSeparator();
    PopupMenu1->addActions({Filter_Action, CancelFilter_Action});
    PopupMenu1->addSeparator();
    PopupMenu1->addActions({CustomizeGrid, Action_RestoreGrid, Action_DuplicateGridField});
    PopupMenu1->addSeparator();
    PopupMenu1->addActions({Action_Print, Action_PrintSelect, Action_PrintDesign, Action_PrintLabel, Action_PrintReport});
    PopupMenu1->addSeparator();
    PopupMenu1->addAction(Action_Datasecurity);
    grid_->setContextMenuPolicy(Qt::CustomContextMenu);
    // The click point is in viewport coordinates, so it is mapped from the viewport and not from
    // the grid widget.
    connect(grid_, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { PopupMenu1->popup(grid_->viewport()->mapToGlobal(at)); });
    // Until initShown passes the caller's printEnabled option, the print entries are at most
    // visible and disabled.
    enablePrintActions(false);
}

// Visibility follows whether print functions exist, and enabling needs that as well as the
// caller's wish. Example: functions present and asked false gives four visible, greyed entries,
// while no functions hides them whatever was asked.
void TXDGridEditFrame::enablePrintActions(bool asked)
{
    // Without a report module nobody could print: its entries are not offered at all.
    const bool available = GridPrintFunctions() != nullptr;
    for (QAction *action : {Action_Print, Action_PrintSelect, Action_PrintDesign, Action_PrintLabel}) {
        action->setVisible(available);
        action->setEnabled(available && asked);
    }
}

// ---- initialisation ----

bool TXDGridEditFrame::InitFrame(DataSource *source, const TInitOptions &options)
{
    // A missing source, or one without a data set, is refused with message 0, and nothing changes.
    if (!source || !source->dataSet()) {
        ShowErrorBox(0, QStringLiteral("TXDGridEditFrame.InitFrame invalid DataSet"), this);
        return false;
    }
    // The grid's source runs the caller's handlers from now on, after its own.
    callerSource_ = source;
    // The caller's handlers are moved out of its source so they run only once. The grid source's
    // handlers call them after the grid's own work, and Release hands them back.
    callerEvents_ = source->events;
    source->events = {};
    // callerSource_ is already set, so the data-set overload skips its warning trace.
    return InitFrame(source->dataSet(), options);
}

bool TXDGridEditFrame::InitFrame(DataSet *dataSet, const TInitOptions &options)
{
    ctrlHeld_ = false;
    // A count of -1 makes the first count reported after the start differ from the stored one, so
    // the caption gets painted.
    recordCount_ = -1;
    options_ = options;
    // A language below 1, such as 0 or -3, becomes 1.
    options_.language = std::max(1, options.language);
    // Only a Table can serve as the base table. Any other data set, or null, is refused with
    // message 2051.
    auto *table = qobject_cast<Table *>(dataSet);
    if (!table) {
        ShowErrorBox(2051, QStringLiteral("Dataset:<%1>;Function:<%2.%3>;%4; ")
                               .arg(dataSet ? dataSet->objectName() : QString(), objectName(), QStringLiteral("InitFrame"),
                                    QStringLiteral("Grid Dataset is not assigned")),
                     this);
        return false;
    }
    if (!callerSource_)
        trace(QStringLiteral("init XDBGRID init with dataset :") + table->objectName(), TRACE_WARNING);
    baseTable_ = table;
    // applyGridStyle reads options_, so it must come after the options are stored.
    applyGridStyle();
    // Without settings, the switches keep their defaults and the table keeps its order.
    tableSettings_ = GetTableSettings(table);
    masterSource_ = table->masterSource();
    masterFields_ = table->masterFields();
    if (tableSettings_) {
        switches_ = ReadGridSwitches(*tableSettings_, GridProgramStyle(font()));
        const QString fields = tableSettings_->ReadString(QStringLiteral("DATATABLE"), QStringLiteral("IndexFieldName"), QString());
        const QString index = tableSettings_->ReadString(QStringLiteral("DATATABLE"), QStringLiteral("IndexName"), QString());
        // Index field names win over an index name. A bad order is only traced, and the table
        // keeps the order it had.
        try {
            if (!fields.isEmpty())
                table->setIndexFieldNames(fields);
            else if (!index.isEmpty())
                table->setIndexName(index);
        } catch (const std::exception &e) {
            trace(QStringLiteral("InitFrame: order ") + ErrorText(e), TRACE_WARNING);
        }
    }
    varFile_ = GetTableVarFile(table);

    // A new init replaces any earlier query and cache. Both work on the base table's database.
    query_ = std::make_unique<Query>(table->database());
    query_->setObjectName(QStringLiteral("m_nxQuery"));
    query_->filterCaseInsensitive = true;
    cache_ = std::make_unique<CachedDataSet>(*query_);
    cache_->setObjectName(QStringLiteral("nxCachedDataSet1"));
    sqlSource_->setDataSet(query_.get());
    // The caller's update-data handler also runs for controls bound to the SQL source.
    if (options_.updateData)
        sqlSource_->events.updateData = options_.updateData;
    // The grid source's handlers must be in place before initShown switches the shown data set.
    wireGridSource();
    return initShown(options);
}

bool TXDGridEditFrame::initShown(const TInitOptions &options)
{
    if (options.startInEditableResult) {
        UseCachedResult(true);
        try {
            // When the result cannot be opened, the frame falls back to showing the table.
            cache_->open();
        } catch (const std::exception &e) {
            reportFrameError(2053, QStringLiteral("InitFrame"), ErrorText(e));
            ResetToTable();
        }
    } else {
        ResetToTable();
    }
    try {
        // A table without a name is left closed. A failure to open is reported, but init goes on
        // and still returns true.
        if (!baseTable_->isActive() && !baseTable_->tableName().isEmpty())
            baseTable_->open();
    } catch (const std::exception &e) {
        reportFrameError(2051, QStringLiteral("InitFrame"), ErrorText(e));
    }
    const QString find = tableSettings_ ? tableSettings_->ReadString(QStringLiteral("SQLUPDATE"), QStringLiteral("FIND"), QString()) : QString();
    keyField_ = GridKeyFieldName(baseTable_->findField(QStringLiteral("DatasetID")) != nullptr, find);
    // The key found is written back to DATASETID only when it differs, so unchanged settings are
    // not rewritten.
    if (tableSettings_ && !keyField_.isEmpty()
        && tableSettings_->ReadString(QStringLiteral("SQLUPDATE"), QStringLiteral("DATASETID"), QString()) != keyField_)
        tableSettings_->WriteString(QStringLiteral("SQLUPDATE"), QStringLiteral("DATASETID"), keyField_);
    // The update statements are prepared only after the key field is known.
    prepareUpdateSql();
    // The plain base colour is kept before colourByMode repaints by mode.
    gridColour_ = grid_->palette().color(QPalette::Base);
    // For a table named Orders the section is Orders_REVIEW. Release saves the variables under it.
    reviewSection_ = GetTableName(baseTable_) + QStringLiteral("_REVIEW");
    // installTableHandlers returns at once while its handlers are in place, so a second init
    // without Release does not store the frame's handlers as the table's own.
    installTableHandlers();
    sortDescription_ = RemoveChars(GetIndexDescription(ShownDataSet()), QStringLiteral("\""));
    initLayouts(options.layoutName);
    autoEditMemo_ = GridProgramStyle(font()).autoEditMemo;
    grid_->setSingleClick(GridProgramStyle(font()).singleClick);
    enablePrintActions(options.printEnabled);
    // keyIsIndex_ lets FindRootRecord look the key up through the index.
    keyIsIndex_ = !keyField_.isEmpty() && IsIndexName(baseTable_, keyField_);
    Action_Datasecurity->setEnabled(IsAdmin());
    // A name set before init is kept. Otherwise the name comes from GetReportName's fallback, the
    // grid source's object name m_DataSourceXDBGrid.
    if (reportName_.isEmpty())
        reportName_ = GetReportName();
    colourByMode();
    initialised_ = true;
    // released_ is cleared so Release works again after a re-init.
    released_ = false;
    return true;
}

void TXDGridEditFrame::applyGridStyle()
{
    const TGridProgramStyle &style = GridProgramStyle(font());
    grid_->applyFont(style.font, 2);
    // With paintCounts off, the sort colour is an invalid QColor.
    model_->setSortColor(options_.paintCounts ? style.sortColumn : QColor());
    const QPalette palette = grid_->palette();
    model_->setHighlight(palette.color(QPalette::Highlight), palette.color(QPalette::HighlightedText));
}

void TXDGridEditFrame::ReloadGridStyle()
{
    if (!tableSettings_)
        return;
    // Only the edit, delete and move-to-last switches are taken over. The others keep the values
    // read by InitFrame.
    const TGridSwitches read = ReadGridSwitches(*tableSettings_, GridProgramStyle(font()));
    switches_.enableEdit = read.enableEdit;
    switches_.enableDelete = read.enableDelete;
    switches_.moveToLast = read.moveToLast;
}

void TXDGridEditFrame::wireGridSource()
{
    // Each handler does the grid's work first and then calls the caller's saved handler, if there
    // is one.
    orvo::db::DataSourceEvents &events = gridSource_->events;
    events.stateChange = [this](DataSource &source) {
        // gridSourceStateChanged starts the mirrored edit before the model and the view react to
        // the new state.
        gridSourceStateChanged();
        model_->stateChanged();
        grid_->followCurrentRecord();
        if (callerEvents_.stateChange)
            callerEvents_.stateChange(source);
    };
    events.dataChange = [this](DataSource &source, const orvo::db::Field *field) {
        // A field change only repaints the current row. A change without a field means the row or
        // the data set changed, so the view follows the current record.
        if (field)
            model_->currentDataChanged();
        else
            grid_->followCurrentRecord();
        if (callerEvents_.dataChange)
            callerEvents_.dataChange(source, field);
    };
    events.updateData = [this](DataSource &source) {
        // Committed first so that the caller's handlers read the text just typed.
        grid_->commitEditor(); // the cell editor writes its text
        if (callerEvents_.updateData)
            callerEvents_.updateData(source);
        if (options_.updateData)
            options_.updateData(source);
    };
}

void TXDGridEditFrame::installTableHandlers()
{
    if (saved_.installed)
        return;
    // The table's own handlers are saved before they are overwritten, so tableBefore* can still
    // call them.
    saved_.events = baseTable_->events;
    saved_.installed = true;
    // The frame's handlers run the table's own at their place; the result's run the frame's only
    // (the table's run when the base table row is edited along).
    for (DataSetEvents *events : {&baseTable_->events, &cache_->events}) {
        // Both data sets get the same handlers. Each handler tells them apart by comparing the
        // data set with baseTable_.
        events->beforeInsert = [this](DataSet &ds) { return tableBeforeInsert(ds); };
        events->beforeEdit = [this](DataSet &ds) { return tableBeforeEdit(ds); };
        events->beforePost = [this](DataSet &ds) { return tableBeforePost(ds); };
        events->beforeCancel = [this](DataSet &ds) { return tableBeforeCancel(ds); };
    }
    // Only the result gets delete handlers. They forward to the table's own handlers, which stay
    // untouched.
    cache_->events.beforeDelete = [this](DataSet &ds) { return cacheBeforeDelete(ds); };
    cache_->events.afterDelete = [this](DataSet &ds) { cacheAfterDelete(ds); };
}

void TXDGridEditFrame::restoreTableHandlers()
{
    if (!saved_.installed || !baseTable_)
        return;
    // Only the base table's handlers are restored. The result's handlers go away with the cache.
    baseTable_->events = saved_.events;
    saved_.installed = false;
}

void TXDGridEditFrame::Release()
{
    // Does nothing before a successful init and after an earlier release.
    if (released_ || !initialised_)
        return;
    // Set first so that a call reached again through handlers during the release returns at once.
    released_ = true;
    try {
        // The layout is stored, with column widths, only while the table is shown.
        if (mode_ == TGridMode::Table)
            SaveLayout(true);
        // Errors while storing or switching back are only traced, so the release still finishes.
        ResetToTable();
    } catch (const std::exception &e) {
        trace(QStringLiteral("Release: ") + ErrorText(e), TRACE_WARNING);
    }
    if (varFile_)
        varFile_->SaveIniVars(reviewSection_);
    layoutVar_.reset();
    defaultLineVar_.reset();
    lineNamesVar_.reset();
    restoreTableHandlers();
    if (callerSource_) {
        callerSource_->events = callerEvents_;
        callerSource_ = nullptr;
    }
    // The model and the sources are detached before the cache and query are destroyed, so none of
    // them keeps a pointer to a deleted data set.
    model_->setDataSet(nullptr);
    gridSource_->setDataSet(nullptr);
    sqlSource_->setDataSet(nullptr);
    cache_.reset();
    query_.reset();
    initialised_ = false;
}

QString TXDGridEditFrame::GetReportName() const
{
    if (!reportName_.isEmpty())
        return reportName_;
    return gridSource_->objectName();
}

// ---- keys ----

bool TXDGridEditFrame::memoCell() const
{
    const orvo::db::Field *field = model_->fieldOf(grid_->currentIndex().column());
    // Without a field for the current column, the cell is not a memo cell.
    return field && field->kind() == orvo::db::FieldKind::Memo;
}

bool TXDGridEditFrame::eventFilter(QObject *watched, QEvent *event)
{
    // Only the grid's events are handled here. Others go to the base frame.
    if (watched != grid_)
        return TObBaseFrame::eventFilter(watched, event);
    if (event->type() == QEvent::KeyRelease) {
        // Releasing a key without Ctrl down stops title clicks from appending to the sort. The
        // release is not consumed.
        if (!(static_cast<QKeyEvent *>(event)->modifiers() & Qt::ControlModifier))
            ctrlHeld_ = false;
        return false;
    }
    if (event->type() != QEvent::KeyPress)
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    const Qt::KeyboardModifiers mods = key->modifiers();
    // Alt+F10 opens the context menu at the centre of the current cell.
    if (key->key() == Qt::Key_F10 && (mods & Qt::AltModifier)) {
        PopupMenu1->popup(grid_->viewport()->mapToGlobal(grid_->visualRect(grid_->currentIndex()).center()));
        return true;
    }
    if (mods & Qt::ControlModifier) {
        if (key->key() == Qt::Key_A) {
            SelectAllRows(true);
            return true;
        }
        // Another Ctrl key: a title click now appends its column to the sort.
        ctrlHeld_ = true;
        // Not consumed, so the Ctrl shortcuts of the actions still fire.
        return false;
    }
    switch (key->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // Enter opens the memo editor only on a memo cell with automatic memo editing. Otherwise
        // the grid handles the key.
        if (memoCell() && autoEditMemo_) {
            EditMemoField(GridDataSource(), model_->fieldOf(grid_->currentIndex().column()), false, -1, -1, false);
            return true;
        }
        return false;
    case Qt::Key_F5:
        // F5 reads the shown result or table again, and the key is consumed.
        RefreshResult(ShownDataSet());
        return true;
    default:
        return false;
    }
}

// ---- record count ----

void TXDGridEditFrame::countChanged(qint64 count)
{
    // With counts off, or with the count already shown, nothing is repainted or sent. For example,
    // 120 followed by 120 does nothing.
    if (!options_.paintCounts || count == recordCount_)
        return;
    recordCount_ = count;
    showCountInCaption(count);
    if (!countReceiver_.isEmpty())
        SendCommand(countReceiver_, QStringLiteral("RECCOUNT"), QString::number(count));
}

void TXDGridEditFrame::showCountInCaption(qint64 count)
{
    const QString suffix = QStringLiteral(" [ %1 ]").arg(count);
    auto captionWithCount = [&](QString caption) {
        // The old count is cut at the first bracket and trailing blanks are trimmed. "Orders [ 12
        // ]" with 15 becomes "Orders [ 15 ]", and "Orders" without a bracket also becomes "Orders
        // [ 15 ]".
        const int bracket = int(caption.indexOf('['));
        if (bracket >= 0)
            caption = caption.left(bracket);
        return TrimTrailing(caption) + suffix;
    };
    // From the frame itself: a frame that is a tab sheet shows its count on its own tab.
    for (QWidget *w = this; w; w = w->parentWidget()) {
        // The first group box or tab page found on the way up gets the count. With neither, no
        // caption changes.
        if (auto *box = qobject_cast<QGroupBox *>(w)) {
            box->setTitle(captionWithCount(box->title()));
            return;
        }
        // A tab sheet: its page sits in the stack of a tab widget.
        if (auto *tabs = qobject_cast<QTabWidget *>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr)) {
            const int page = tabs->indexOf(w);
            // indexOf gives -1 when this widget is not a page of the tab widget, and the search
            // goes on upward.
            if (page >= 0) {
                tabs->setTabText(page, captionWithCount(tabs->tabText(page)));
                return;
            }
        }
    }
}
