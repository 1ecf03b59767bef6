// The record editing frame: state, modes, hooks and the working steps insert, edit, post or
// cancel and delete.
#include "dataentry/Ob_DB_MaskEditBaseFrame.h"

#include "core/Ob_CoreSettings.h"
#include "core/Ob_IniFiles.h"
#include "core/Ob_MessageBoxes.h"
#include "core/Ob_MessageController.h"
#include "core/Ob_MessageTexts.h"
#include "core/Ob_Strings.h"
#include "dataentry/Ob_ControlValues.h"
#include "dataentry/Ob_DBControls.h"
#include "dataentry/Ob_DataLinks.h"
#include "dataentry/Ob_DatePickerForm.h"
#include "dataentry/Ob_FieldProperties.h"
#include "dataentry/Ob_GridStyle.h"
#include "dataentry/Ob_XDGridEditFrame.h"
#include "dataentry/Ob_xDbMaskedit.h"
#include "db/Ob_DB_Access.h"
#include "db/Ob_DB_DataModul.h"
#include "db/Ob_DB_Editing.h"
#include "db/Ob_DB_FieldValues.h"
#include "db/Ob_DB_Locks.h"
#include "db/Ob_DB_SQL.h"
#include "db/Ob_DB_TableSettings.h"
#include "db/Ob_DB_Utils.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/Database.h"
#include "platform/dataset/DbError.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/Table.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <stdexcept>

using orvo::db::DataSet;
using orvo::db::DataSetState;
using orvo::db::DataSource;
using orvo::db::Field;
using orvo::db::Table;

namespace {

// A function-local static holds the one lookup handler; it starts empty and is replaced by
// SetDataLinkLookupHandler.
TDataLinkLookupHandler &LinkHandler()
{
    static TDataLinkLookupHandler handler;
    return handler;
}

// A detail delete that did not happen stops the delete of its master.
class TCleanupFailed : public std::runtime_error
{
public:
    explicit TCleanupFailed(const QString &table)
        : std::runtime_error(("Details not deleted: " + table).toStdString())
    {
    }
};

} // namespace

void SetDataLinkLookupHandler(TDataLinkLookupHandler handler)
{
    LinkHandler() = std::move(handler);
}

TMaskEditBaseFrame::TMaskEditBaseFrame(QWidget *parent, const QString &name, TInstanceCounter *counter)
    : TObBaseFrame(parent, name, counter)
{
    // Every focus change in the application reaches focusChanged, which filters out those that do
    // not leave this frame.
    connect(qApp, &QApplication::focusChanged, this, &TMaskEditBaseFrame::focusChanged);
}

TMaskEditBaseFrame::~TMaskEditBaseFrame()
{
    // The connections to the data source are removed explicitly because the source can outlive the
    // frame.
    for (const QMetaObject::Connection &c : sourceConnections_)
        disconnect(c);
}

// ---- state ----

DataSource *TMaskEditBaseFrame::ControlSource() const
{
    // Once the grid frame is initialised, its data source drives the controls; before that, or
    // without a grid, the frame's own source does.
    return grid_ && grid_->Initialised() ? grid_->GridDataSource() : dataSource_;
}

DataSet *TMaskEditBaseFrame::MainDataSet() const
{
    const DataSource *source = ControlSource();
    return source ? source->dataSet() : nullptr;
}

QString TMaskEditBaseFrame::TableName() const
{
    if (grid_ && grid_->BaseTable())
        return GetTableName(grid_->BaseTable());
    return dataSource_ && dataSource_->dataSet() ? GetTableName(dataSource_->dataSet()) : QString();
}

IDBControl *TMaskEditBaseFrame::ControlOf(const QString &fieldName) const
{
    // The first pass prefers an enabled control bound to the field (matched with SameText). The
    // second pass accepts a disabled one. Null means no control shows the field.
    for (IDBControl *control : controls_)
        if (SameText(control->dataField(), fieldName) && control->widget()->isEnabled())
            return control;
    for (IDBControl *control : controls_)
        if (SameText(control->dataField(), fieldName))
            return control;
    return nullptr;
}

IDBControl *TMaskEditBaseFrame::CurrentControl() const
{
    return currentControl_ ? AsDBControl(currentControl_) : nullptr;
}

void TMaskEditBaseFrame::AddSubTable(const QString &tableName, Table *dataSet)
{
    // The table pointer may be null; subTableObject then looks the table up by name whenever it is
    // needed.
    subTables_.append({tableName, dataSet});
}

QStringList TMaskEditBaseFrame::SubTables() const
{
    QStringList names;
    for (const SubTable &sub : subTables_)
        names << sub.name;
    return names;
}

void TMaskEditBaseFrame::AddPendingCommand(const QString &line)
{
    // The line is split at ";" and each part is queued; ActivateFame sends the queued lines to the
    // active handler.
    pending_ << Items(line, QStringLiteral(";"));
}

Table *TMaskEditBaseFrame::subTableObject(const SubTable &sub) const
{
    // An explicitly given table wins; otherwise FindDataSet searches by name, and null comes back
    // when nothing is found.
    if (sub.table)
        return sub.table;
    Table *table = nullptr;
    FindDataSet(nullptr, sub.name, table);
    return table;
}

// ---- initialisation ----

void TMaskEditBaseFrame::InitBase(DataSource *source, TXDGridEditFrame *grid)
{
    // The order matters. Table settings must exist before the data links and the active colour are
    // read, and activeColor_ must be set before CollectControls copies it into the mask edits.
    dataSource_ = source;
    grid_ = grid;
    ApplyGlobalFontSize();
    DataSet *dataSet = source ? source->dataSet() : nullptr;
    tableSettings_ = dataSet ? GetTableSettings(dataSet) : nullptr;
    LoadDataLinks();
    // "clYellow" is used when there are no table settings or when the FIELDSTYLE section has no
    // ACTIVECOLOR entry.
    const QString colour = tableSettings_ ? tableSettings_->ReadString(QStringLiteral("FIELDSTYLE"), QStringLiteral("ACTIVECOLOR"),
                                                                        QStringLiteral("clYellow"))
                                          : QStringLiteral("clYellow");
    activeColor_ = SettingColor(colour, QColor(Qt::yellow));
    // Old connections are dropped first, so calling InitBase again does not deliver each state or
    // data change twice.
    for (const QMetaObject::Connection &c : sourceConnections_)
        disconnect(c);
    sourceConnections_.clear();
    if (DataSource *controls = ControlSource()) {
        sourceConnections_ << connect(controls, &DataSource::stateChanged, this, &TMaskEditBaseFrame::DataStateChange);
        sourceConnections_ << connect(controls, &DataSource::dataChanged, this, &TMaskEditBaseFrame::DataChange);
    }
    if (dataSet) {
        // The frame's hooks are installed only when the data set has none, so an existing
        // beforePost or beforeEdit handler stays in place.
        if (!dataSet->events.beforePost)
            dataSet->events.beforePost = [this](DataSet &d) { return OnBeforePost(d); };
        if (!dataSet->events.beforeEdit)
            dataSet->events.beforeEdit = [this](DataSet &d) { return OnBeforeEdit(d); };
    }
    CollectControls();
    // Gives DataStateChange its starting state, so only later transitions trigger the begin-edit
    // or begin-insert work.
    lastState_ = MainDataSet() ? MainDataSet()->state() : DataSetState::Inactive;
}

void TMaskEditBaseFrame::ApplyGlobalFontSize()
{
    bool number = false;
    // A setting of "12" gives a 12-point font; empty text, non-numeric text or a value of 0 or
    // below leaves the font as it is.
    const int size = CoreSettings().globalFontSizeText.trimmed().toInt(&number);
    if (!number || size <= 0)
        return;
    QFont sized = font();
    sized.setPointSize(size);
    setFont(sized);
}

void TMaskEditBaseFrame::CollectControls()
{
    controls_.clear();
    DataSource *source = ControlSource();
    for (QWidget *widget : findChildren<QWidget *>()) {
        IDBControl *control = AsDBControl(widget);
        // Controls inside the grid frame are skipped. A control with no source, or bound to the
        // frame's own source, is moved to ControlSource(), which may be the grid's source.
        if (!control || (grid_ && grid_->isAncestorOf(widget)))
            continue;
        if (!control->dataSource() || control->dataSource() == dataSource_)
            control->setDataSource(source);
        if (auto *edit = dynamic_cast<TXDbMaskEdit *>(widget))
            edit->activeColor = activeColor_;
        // A field menu is attached only when the widget does not already use a custom context menu
        // of its own.
        if (widget->contextMenuPolicy() != Qt::CustomContextMenu) {
            widget->setContextMenuPolicy(Qt::CustomContextMenu);
            connect(widget, &QWidget::customContextMenuRequested, this, [this, widget] { ShowFieldMenu(widget); });
        }
        // The event filter gives eventFilter the focus and key events of every collected control.
        widget->installEventFilter(this);
        controls_ << control;
    }
}

void TMaskEditBaseFrame::LoadDataLinks()
{
    dataLinks_.clear();
    if (!tableSettings_)
        return;
    // Keys are stored in upper case, so lookups must upper-case the field name.
    for (const QString &name : tableSettings_->ReadSection(QStringLiteral("DATALINKS")))
        dataLinks_.insert(name.toUpper(), tableSettings_->ReadString(QStringLiteral("DATALINKS"), name, QString()));
}

bool TMaskEditBaseFrame::HasDataLinkFor(const QString &fieldName) const
{
    // Reads the links again from the table settings rather than from dataLinks_.
    return tableSettings_ && FindDataLink(ReadDataLinks(*tableSettings_), fieldName);
}

void TMaskEditBaseFrame::ReloadGridStyle()
{
    if (grid_)
        grid_->ReloadGridStyle();
}

// ---- modes and actions ----

void TMaskEditBaseFrame::AddFrameAction(QAction *action, int tag)
{
    // The tag stored in the action's data decides, in EnableActionsForMode, in which modes the
    // action is enabled.
    action->setData(tag);
    actions_ << action;
}

void TMaskEditBaseFrame::EnableActionsForMode(int mode)
{
    for (QAction *action : actions_) {
        const int tag = action->data().toInt();
        // Tags outside 1..199 are never touched. Browse enables 1..99. Search enables 3 and
        // 100..120. Insert and edit enable 2 and 100..120. A tag of 150 is therefore disabled in
        // every mode.
        if (tag < 1 || tag > 199)
            continue;
        bool on = false;
        if (mode == MODE_BROWSE)
            on = tag <= 99;
        else if (mode == MODE_SEARCH)
            on = tag == 3 || (tag >= 100 && tag <= 120);
        else
            on = tag == 2 || (tag >= 100 && tag <= 120);
        action->setEnabled(on);
    }
}

void TMaskEditBaseFrame::SetMode(int mode)
{
    // The mode is recorded even when silent; only the action and status updates are suppressed.
    mode_ = mode;
    if (silent_)
        return;
    EnableActionsForMode(mode);
    if (mode == MODE_BROWSE)
        SendCommand(QStringLiteral("MAIN"), QStringLiteral("EnableActions"), QStringLiteral("80;true"));
    else if (mode == MODE_SEARCH)
        SendCommand(QStringLiteral("MAIN"), QStringLiteral("EnableActions"), QStringLiteral("80;false"));
}

void TMaskEditBaseFrame::SendStatus(int messageNumber)
{
    if (!silent_)
        SendCommand(QStringLiteral("MAIN"), QStringLiteral("STATUS"), MessageText(messageNumber));
}

void TMaskEditBaseFrame::ActivateFame(const QString &name)
{
    // Re-applies the current mode's action states, because another frame may have changed them
    // while this one was inactive.
    SetMode(mode_);
    trace(QStringLiteral("ActivateFame(%1)  CurrentActionID=%2").arg(name).arg(mode_), TRACE_INFO);
    if (!FieldHasFocus() && isVisible() && tableSettings_ && mode_ != MODE_SEARCH)
        FocusField(ReadFirstFields(*tableSettings_).edit);
    // The queue is copied and cleared before sending, so commands queued while sending wait for
    // the next activation instead of running in this loop.
    const QStringList pending = pending_;
    pending_.clear();
    for (const QString &line : pending)
        SendCommandLine(activeHandler_.isEmpty() ? HandlerName() : activeHandler_, line.trimmed());
}

// ---- data notifications ----

void TMaskEditBaseFrame::DataStateChange()
{
    DataSet *dataSet = MainDataSet();
    if (inStateChange_ || !dataSet)
        return;
    // The guard stops re-entry when the handlers below change the data set's state again.
    inStateChange_ = true;
    const DataSetState state = dataSet->state();
    // Only real transitions are handled; a repeated notification with the same state does nothing.
    if (state != lastState_) {
        const DataSetState previous = lastState_;
        lastState_ = state;
        if (state == DataSetState::Browse) {
            SendStatus(2030);
            AfterBrowse(dataSet);
        } else if (state == DataSetState::Edit) {
            BeginEdit(dataSet);
        } else if (state == DataSetState::Insert) {
            BeginInsert(dataSet);
        }
        if (mode_ != MODE_SEARCH) {
            const bool editing = state == DataSetState::Edit || state == DataSetState::Insert;
            ColourControls(dataSet, editing);
            // The focused field is entered again so its active look matches the new state.
            if (QWidget *focused = QApplication::focusWidget(); focused && controls_.contains(AsDBControl(focused)))
                OnFieldEnter(AsDBControl(focused));
            // Leaving edit or insert returns to browse mode; entering either sets the matching
            // mode. Browse-to-browse changes keep the mode.
            const bool wasEditing = previous == DataSetState::Edit || previous == DataSetState::Insert;
            if (wasEditing && !editing)
                SetMode(MODE_BROWSE);
            else if (editing)
                SetMode(state == DataSetState::Insert ? MODE_INSERT : MODE_EDIT);
        }
    }
    inStateChange_ = false;
}

void TMaskEditBaseFrame::DataChange(const Field *field)
{
    DataSet *dataSet = MainDataSet();
    if (inDataChange_ || !field || !dataSet || !IsEditing(dataSet))
        return;
    inDataChange_ = true;
    // Insert state gives UPDATE_INSERT; otherwise silent (bulk) work gives UPDATE_BULK, and normal
    // editing gives UPDATE_EDIT.
    const int mode = dataSet->state() == DataSetState::Insert ? UPDATE_INSERT : (silent_ ? UPDATE_BULK : UPDATE_EDIT);
    try {
        UpdateDataset(dataSet, mode);
    } catch (const std::exception &e) {
        ShowErrorBox(0, ErrorText(e), this);
    }
    inDataChange_ = false;
}

// ---- hooks ----

void TMaskEditBaseFrame::WriteControlsToFields()
{
    // Only modified controls that have a field are written, so untouched controls never overwrite
    // field values.
    for (IDBControl *control : controls_)
        if (control->isModified() && control->field())
            control->writeToField();
}

int TMaskEditBaseFrame::DataLinkLookup(IDBControl *control, const QString &value, int key)
{
    // Returns 0 when no handler has been set.
    return LinkHandler() ? LinkHandler()(*this, control, value, key) : 0;
}

// In this base class the result is always false, so FieldExitAction never reaches AfterFieldChange
// unless a subclass overrides it.
bool TMaskEditBaseFrame::IsFieldChanged(IDBControl *, int, bool)
{
    return false;
}

QString TMaskEditBaseFrame::GetAccessAnswer(DataSet *dataSet)
{
    if (!dataSet || dataSet->isEmpty())
        return QString();
    // A locked row gives "-,0,0"; an unlocked row, an empty data set or a null data set gives an
    // empty answer.
    const bool locked = grid_ ? grid_->RowIsLocked(dataSet, false) : RecordLocked(dataSet);
    return locked ? QStringLiteral("-,0,0") : QString();
}

void TMaskEditBaseFrame::BeginFilter(DataSet *dataSet)
{
    trace(QStringLiteral("Dataset:<") + GetTableName(dataSet) + QStringLiteral("> Begin Filter"), TRACE_INVOC);
}

void TMaskEditBaseFrame::AfterBrowse(DataSet *) {}

void TMaskEditBaseFrame::BeginEdit(DataSet *dataSet)
{
    // The snapshot keeps the record as it was before editing; AfterPost compares keys against it.
    snapshot_.Load(dataSet);
    cancelled_ = false;
    trace(QStringLiteral("Dataset:<") + GetTableName(dataSet) + QStringLiteral("> Begin Edit"), TRACE_INFO);
    SendStatus(2029);
}

void TMaskEditBaseFrame::BeginInsert(DataSet *dataSet)
{
    // Mask edits set their own default value; combo boxes and check boxes take theirs from the
    // table settings.
    for (IDBControl *control : controls_) {
        if (auto *edit = dynamic_cast<TXDbMaskEdit *>(control->widget()))
            edit->SetDefaultValue();
        else if (dynamic_cast<QComboBox *>(control->widget()) || dynamic_cast<QCheckBox *>(control->widget()))
            ApplyInputDefault(control->widget(), tableSettings_, dataSet);
    }
    snapshot_.Load(dataSet);
    trace(QStringLiteral("Dataset:<") + GetTableName(dataSet) + QStringLiteral("> Begin insert"), TRACE_INFO);
}

void TMaskEditBaseFrame::BeforePost(DataSet *) {}

void TMaskEditBaseFrame::AfterPost(DataSet *dataSet, DataSetState previous)
{
    // Only a post from edit can change an existing key. An insert has no old key and leaves the
    // details untouched.
    if (previous != DataSetState::Edit || !DBM())
        return;
    for (const SubTable &sub : subTables_) {
        Table *detail = subTableObject(sub);
        if (!detail || detail->masterFields().isEmpty())
            continue;
        // The first master field links master and detail. Keys are compared in upper case: "ab" to
        // "AB" counts as unchanged and is skipped.
        const QString keyField = ItemAt(1, detail->masterFields(), QStringLiteral(";,"));
        const QString oldKey = snapshot_.AsText(keyField).trimmed().toUpper();
        const QString newKey = GetFieldText(dataSet, keyField).toUpper();
        if (newKey.isEmpty() || newKey == oldKey)
            continue;
        // The throw happens inside PostOrCancel's transaction, before its commit, and PostOrCancel
        // reports it as a post error.
        if (!DBM()->UpdateSlaveDataSet(dataSet, detail, oldKey))
            throw TCleanupFailed(sub.name);
    }
}

bool TMaskEditBaseFrame::OnBeforePost(DataSet &)
{
    return true;
}

bool TMaskEditBaseFrame::OnBeforeEdit(DataSet &)
{
    return true;
}

bool TMaskEditBaseFrame::subTableHasHandler(const QString &name) const
{
    // Without a message controller, no detail table counts as having its own window.
    if (!MessageController())
        return false;
    for (const QString &registered : MessageController()->RegisteredNames())
        if (SameText(registered, name))
            return true;
    return false;
}

qint64 TMaskEditBaseFrame::remainingDetails(DataSet *master, Table *detail) const
{
    // The key is taken from the snapshot, because the master row may already be gone when the
    // count runs. A missing key field or an empty key counts as 0 remaining rows.
    const QString keyField = ItemAt(1, detail->masterFields(), QStringLiteral(";,"));
    const QString key = snapshot_.AsText(keyField).trimmed();
    if (keyField.isEmpty() || key.isEmpty())
        return 0;
    Q_UNUSED(master);
    QSqlQuery q = detail->database().exec(QStringLiteral("SELECT COUNT(*) FROM ") + QuoteIdent(GetTableName(detail))
                                              + QStringLiteral(" WHERE ") + UpperExpr(keyField) + QStringLiteral(" = ?"),
                                          {key.toUpper()});
    // Counts the detail rows whose upper-cased key column still equals the old key; a query with
    // no row returns 0.
    return q.next() ? q.value(0).toLongLong() : 0;
}

void TMaskEditBaseFrame::Dataset_DeleteCleanup(DataSet *dataSet)
{
    // The snapshot keeps the master's keys readable while its details are deleted.
    snapshot_.Load(dataSet);
    for (const SubTable &sub : subTables_) {
        trace(QStringLiteral("DeleteCleanup:<") + GetTableName(dataSet) + QStringLiteral("> SubTable:<") + sub.name + '>',
              TRACE_INFO);
        Table *detail = subTableObject(sub);
        if (!detail || !DBM())
            continue;
        // A detail window deletes its rows by its own rules; without one the rows go directly.
        if (subTableHasHandler(sub.name))
            DBM()->DeleteSlaveDatasets(dataSet, detail, sub.name);
        else
            DBM()->DeleteDetailData(dataSet, detail);
        // Rows left behind set cleanupFailed_, and DeleteDataSet then turns that flag into a
        // failure of the whole delete.
        if (remainingDetails(dataSet, detail) > 0) {
            trace(QStringLiteral("DeleteCleanup: rows of <") + sub.name + QStringLiteral("> remain"), TRACE_ERROR);
            cleanupFailed_ = true;
        }
    }
}

void TMaskEditBaseFrame::Dataset_AfterDelete(DataSet *dataSet)
{
    trace(QStringLiteral("Dataset:<") + GetTableName(dataSet) + QStringLiteral("> After Delete"), TRACE_INFO);
}

void TMaskEditBaseFrame::BeforeSave(DataSet *) {}

void TMaskEditBaseFrame::UpdateDataset(DataSet *dataSet, int mode)
{
    // NormalizeNullFields runs on every update, whatever the mode.
    NormalizeNullFields(dataSet);
    trace(QStringLiteral("UpdateDataset:") + GetTableName(dataSet) + QStringLiteral("  UpdateMode:") + QString::number(mode),
          TRACE_DEBUG);
}

void TMaskEditBaseFrame::OnFieldEnter(IDBControl *control)
{
    auto *edit = control ? dynamic_cast<TXDbMaskEdit *>(control->widget()) : nullptr;
    if (!edit)
        return;
    const DataSet *dataSet = MainDataSet();
    const Field *field = control->field();
    // The active look appears only while editing, outside search mode, and on a field that exists
    // and is writable.
    edit->ShowActive(dataSet && IsEditing(dataSet) && mode_ != MODE_SEARCH && field && !field->readOnly);
}

void TMaskEditBaseFrame::OnFieldExit(IDBControl *) {}

void TMaskEditBaseFrame::LeaveField(IDBControl *control)
{
    if (!control)
        return;
    OnFieldExit(control);
    FieldExitAction(control);
}

void TMaskEditBaseFrame::FieldExitAction(IDBControl *control, int key)
{
    if (control && IsFieldChanged(control, key, true))
        AfterFieldChange(control, key);
}

void TMaskEditBaseFrame::AfterFieldChange(IDBControl *control, int key)
{
    DataSet *dataSet = MainDataSet();
    if (!control || !dataSet || !IsEditing(dataSet))
        return;
    try {
        control->writeToField();
        const QString value = control->field() ? control->field()->asString().trimmed() : QString();
        // The lookup runs for a non-empty value, or for any value when F3 forced it.
        if (pendingF3_ || !value.isEmpty()) {
            pendingF3_ = false;
            DataLinkLookup(control, value, key);
        }
        // The flag keeps DataChange from running UpdateDataset a second time for the fields this
        // update writes.
        inDataChange_ = true;
        UpdateDataset(dataSet, UPDATE_FIELD);
        inDataChange_ = false;
    } catch (const std::exception &e) {
        inDataChange_ = false;
        ShowErrorBox(0, ErrorText(e), this);
    }
}

void TMaskEditBaseFrame::ColourControls(DataSet *dataSet, bool editing)
{
    for (IDBControl *control : controls_) {
        if (!control->dataSource() || control->dataSource()->dataSet() != dataSet)
            continue;
        QWidget *widget = control->widget();
        QPalette palette = widget->palette();
        // Text is blue while editing and the application's button-text colour otherwise.
        // WindowText copies it so labels and check boxes follow too.
        palette.setColor(QPalette::Text, editing ? QColor(0, 0, 0xFF) : QApplication::palette().color(QPalette::ButtonText));
        palette.setColor(QPalette::WindowText, palette.color(QPalette::Text));
        widget->setPalette(palette);
    }
}

bool TMaskEditBaseFrame::ValidateRecord(DataSet *)
{
    return true;
}

// ---- working steps ----

void TMaskEditBaseFrame::FocusField(const QString &fieldName)
{
    if (fieldName.isEmpty())
        return;
    if (IDBControl *control = ControlOf(fieldName)) {
        QWidget *widget = control->widget();
        // A tab page's grandparent is the QTabWidget (the page sits in its stacked widget), so
        // every enclosing tab is switched to the page holding the field.
        for (QWidget *w = widget->parentWidget(); w && w != this; w = w->parentWidget())
            if (auto *tabs = qobject_cast<QTabWidget *>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr))
                tabs->setCurrentWidget(w);
        widget->setFocus();
        // currentControl_ is set here as well as on focus-in, because setFocus on a hidden widget
        // does not send a focus event at once.
        currentControl_ = widget;
    }
}

bool TMaskEditBaseFrame::FieldHasFocus() const
{
    QWidget *focus = QApplication::focusWidget();
    // Only a data control inside this frame counts; focus in the grid or in another window does
    // not.
    return focus && AsDBControl(focus) && isAncestorOf(focus);
}

bool TMaskEditBaseFrame::AnyControlModified() const
{
    for (IDBControl *control : controls_)
        if (control->isModified() && control->field())
            return true;
    return false;
}

void TMaskEditBaseFrame::ShowPostError(const std::exception &error)
{
    const auto *db = dynamic_cast<const orvo::db::DbError *>(&error);
    // Error 9729 gets its own message box, and a lock conflict goes through ShowEditError; any
    // other error shows its text.
    if (db && db->code() == 9729)
        ShowErrorBox(9729, ErrorText(error), this);
    else if (db && db->code() == orvo::db::ErrLockConflict)
        ShowEditError(QStringLiteral("Post"), MainDataSet(), error);
    else
        ShowErrorBox(0, ErrorText(error), this);
}

bool TMaskEditBaseFrame::InsertDataSet(DataSet *dataSet, const QString &)
{
    // A filtered grid that is not in table mode drops its filter first, and the data set is
    // fetched again because it may have changed.
    if (grid_ && grid_->Filtered() && grid_->Mode() != TXDGridEditFrame::TGridMode::Table) {
        grid_->DropFilter();
        dataSet = MainDataSet();
    }
    if (!dataSet)
        return false;
    if (mode_ == MODE_SEARCH) {
        trace(QStringLiteral("Insertmode not allowed in searchmode"), TRACE_WARNING);
        return false;
    }
    // An insert already in progress counts as success, so pressing insert twice does nothing.
    if (dataSet->state() == DataSetState::Insert)
        return true;
    if (InsertBlocked) {
        ShowWarningBox(2043, TableName(), this);
        return false;
    }
    // A detail table whose master is inactive or empty cannot insert, because the new row would
    // have no master key.
    if (auto *table = qobject_cast<Table *>(dataSet)) {
        DataSet *master = table->masterSource() ? table->masterSource()->dataSet() : nullptr;
        if (master && (!master->isActive() || master->isEmpty())) {
            ShowWarningBox(2040, TableName(), this);
            return false;
        }
    }
    if (activeHandler_ != HandlerName())
        SendCommand(activeHandler_, QStringLiteral("CANCELFILTER"));
    if (!CheckAccess(dataSet, tableSettings_, ACCESS_ADD))
        return false;
    // A pending edit or insert is saved first without asking; if that fails, no new row is
    // started.
    if (IsEditing(dataSet) && !PostOrCancel(dataSet, false))
        return false;
    try {
        // mode_ is set directly before insert(), so the state-change handlers that insert()
        // triggers already see insert mode.
        mode_ = MODE_INSERT;
        dataSet->insert();
        ColourControls(dataSet, true);
        if (tableSettings_)
            FocusField(ReadFirstFields(*tableSettings_).insert);
    } catch (const std::exception &e) {
        SetMode(MODE_BROWSE);
        ShowPostError(e);
        return false;
    }
    return true;
}

bool TMaskEditBaseFrame::EditDataSet(DataSet *dataSet)
{
    // Only the read-only result view drops its filter before editing; other filtered modes edit in
    // place.
    if (grid_ && grid_->Filtered() && grid_->Mode() == TXDGridEditFrame::TGridMode::ReadOnlyResult) {
        grid_->DropFilter();
        dataSet = MainDataSet();
    }
    if (!dataSet)
        return false;
    if (searchMaskActive_ || mode_ == MODE_SEARCH) {
        trace(QStringLiteral("Editmode not allowed in searchmode"), TRACE_WARNING);
        return false;
    }
    // Edit while already editing saves the record, so the key toggles.
    if (IsEditing(dataSet))
        return PostOrCancel(dataSet, false);
    if (EditBlocked) {
        ShowErrorBox(2042, TableName(), this);
        return false;
    }
    if (dataSet->isEmpty()) {
        ShowWarningBox(2016, TableName(), this);
        return false;
    }
    DataSet *accessTarget = dataSet;
    // Access is checked against the root record the grid finds. If there is none, error 2024 names
    // the table and the key value.
    if (grid_) {
        Table *root = grid_->FindRootRecord(dataSet);
        if (!root) {
            ShowErrorBox(2024, TableName() + QStringLiteral(";RootDataset.DatasetID=") + GetFieldText(dataSet, grid_->KeyFieldName()),
                         this);
            return false;
        }
        accessTarget = root;
    }
    if (!CheckAccess(accessTarget, tableSettings_, ACCESS_EDIT)) {
        // After a refused access the grid reloads its result row.
        if (grid_)
            grid_->RefreshResult(dataSet);
        return false;
    }
    if (!FieldHasFocus() && tableSettings_)
        FocusField(ReadFirstFields(*tableSettings_).edit);
    // The lock check runs last, after access and focus, so a locked row leaves the controls
    // unchanged.
    if (grid_ && grid_->RowIsLocked(dataSet, true))
        return false;
    const bool edited = DatasetEdit(dataSet);
    ColourControls(dataSet, IsEditing(dataSet));
    return edited;
}

bool TMaskEditBaseFrame::PostOrCancel(DataSet *dataSet, bool ask, bool focus, bool cancel)
{
    Q_UNUSED(focus);
    if (!dataSet || !IsEditing(dataSet))
        return false;
    const DataSetState previous = dataSet->state();
    const bool inserting = previous == DataSetState::Insert;
    // A record counts as changed when the data set or any bound control holds changes.
    bool modified = dataSet->modified() || AnyControlModified();
    bool requestedCancel = false;
    // When asking, anything other than Yes turns the save into a cancel, and cancelled_ records
    // that the user chose it.
    if (ask && (modified || inserting) && !cancel) {
        if (AskYesNo(2004, TableName(), this) != TMsgButton::Yes) {
            cancel = true;
            requestedCancel = true;
        }
    }
    // Validation runs only before a real save of a changed record; a failure leaves the record in
    // edit.
    if (modified && !cancel && !ValidateRecord(dataSet))
        return false;
    // With the cancelEmptyInsert setting, an untouched new row is dropped without asking.
    if (!ask && inserting && !modified && CoreSettings().cancelEmptyInsert)
        cancel = true;
    // Exit actions for the current field run before saving, so that lookups and writes from it are
    // part of the post.
    if (!cancel)
        LeaveField(CurrentControl());
    try {
        if (cancel) {
            // A cancel always returns false. The controls reload the restored field values, and
            // after an insert the grid reloads its result row.
            dataSet->cancel();
            for (IDBControl *control : controls_)
                control->loadFromField();
            if (inserting && grid_)
                grid_->RefreshResult(dataSet);
            cancelled_ = requestedCancel;
            SetMode(MODE_BROWSE);
            ColourControls(dataSet, false);
            return false;
        }
        BeforeSave(dataSet);
        // Checked again because BeforeSave may have changed fields.
        modified = modified || dataSet->modified();
        // An edit with no changes is cancelled instead of posted, yet still returns true.
        if (!inserting && !modified) {
            dataSet->cancel();
        } else {
            // BeforePost, the control writes, post and the detail-key updates share one
            // transaction; commit is reached only when each step succeeded.
            orvo::db::Database::Transaction transaction(dataSet->database());
            BeforePost(dataSet);
            WriteControlsToFields();
            dataSet->post();
            AfterPost(dataSet, previous);
            transaction.commit();
        }
    } catch (const std::exception &e) {
        // The record stays in edit with what was typed.
        ShowPostError(e);
        // When the post left the data set in browse state, refresh reloads the stored values in
        // place of what the failed save left.
        if (dataSet->state() == DataSetState::Browse)
            dataSet->refresh();
        return false;
    }
    SetMode(MODE_BROWSE);
    ColourControls(dataSet, false);
    return true;
}

bool TMaskEditBaseFrame::DeleteDataSet(DataSet *dataSet, bool ask)
{
    if (!dataSet)
        return false;
    const QString table = TableName();
    if (dataSet->isEmpty()) {
        ShowWarningBox(2016, table, this);
        return false;
    }
    if (IsEditing(dataSet)) {
        ShowErrorBox(2001, table, this);
        return false;
    }
    if (DeleteBlocked) {
        ShowErrorBox(2044, table, this);
        return false;
    }
    // With several selected rows and a confirmation, the grid's own delete handles them all.
    if (ask && grid_ && grid_->SelectedCount() > 1) {
        grid_->DeleteRows(); // several rows: the grid asks and deletes them together
        return true;
    }
    DataSet *root = grid_ ? grid_->FindRootRecord(dataSet) : dataSet;
    if (ask) {
        if (!CheckAccess(root ? root : dataSet, tableSettings_, ACCESS_DELETE))
            return false;
        if (AskYesNo(2006, table, this) != TMsgButton::Yes)
            return false;
    } else if (grid_ ? grid_->RowIsLocked(dataSet, true) : RecordIsLocked(dataSet, true)) {
        return false;
    }
    // deletingNoConfirm_ holds for the whole remove(), so hooks running inside it can read it; it
    // is cleared afterwards.
    deletingNoConfirm_ = !ask;
    cleanupFailed_ = false;
    bool ok = false;
    try {
        orvo::db::Database::Transaction transaction(dataSet->database());
        const bool removed = dataSet->remove();
        // cleanupFailed_ is set by Dataset_DeleteCleanup during remove(). The throw skips the
        // commit, so the master stays together with its details.
        if (cleanupFailed_)
            throw TCleanupFailed(table);
        if (removed)
            transaction.commit();
        ok = removed;
    } catch (const std::exception &e) {
        ShowEditError(QStringLiteral("DeleteDataSet"), dataSet, e);
    }
    // After any failure the detail tables and the master are refreshed, so they show the stored
    // rows again.
    if (!ok) {
        // Everything the delete touched is back: show it again.
        for (const SubTable &sub : subTables_)
            if (Table *detail = subTableObject(sub); detail && detail->isActive())
                detail->refresh();
        if (dataSet->isActive())
            dataSet->refresh();
    }
    deletingNoConfirm_ = false;
    cleanupFailed_ = false;
    return ok;
}

void TMaskEditBaseFrame::NextDataSet(DataSet *dataSet)
{
    ActivateFame(HandlerName());
    // The record moves only when its pending changes were saved.
    if (dataSet && DatasetPost(dataSet))
        dataSet->next();
}

void TMaskEditBaseFrame::PreviousDataSet(DataSet *dataSet)
{
    ActivateFame(HandlerName());
    if (dataSet && DatasetPost(dataSet))
        dataSet->prior();
}

void TMaskEditBaseFrame::FrameExit()
{
    DataSet *dataSet = MainDataSet();
    // Colours return to browse even when nothing is being edited.
    ColourControls(dataSet, false);
    trace(QStringLiteral("FrameExit()  -> Sender:") + objectName(), TRACE_INFO);
    // Leaving the frame saves an open record without asking; search mode is left as it is.
    if (dataSet && IsEditing(dataSet) && mode_ != MODE_SEARCH)
        PostOrCancel(dataSet, false, false);
}

void TMaskEditBaseFrame::focusChanged(QWidget *old, QWidget *now)
{
    // Only a move from inside this frame to a widget outside it counts.
    if (!old || !now || !isAncestorOf(old) || isAncestorOf(now) || now == this)
        return;
    // Another part of the same window: the record is saved. A dialog on top keeps it.
    if (now->window() == window())
        FrameExit();
}

// ---- keys ----

bool TMaskEditBaseFrame::eventFilter(QObject *watched, QEvent *event)
{
    auto *widget = qobject_cast<QWidget *>(watched);
    IDBControl *control = widget ? AsDBControl(widget) : nullptr;
    if (!control)
        return TObBaseFrame::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::FocusIn:
        // Focus on a field makes this frame the active handler, so its actions and queued commands
        // apply.
        currentControl_ = widget;
        if (activeHandler_ != HandlerName())
            ActivateFame(HandlerName());
        OnFieldEnter(control);
        break;
    case QEvent::FocusOut:
        // In search mode, leaving a field runs no exit actions or lookups.
        if (mode_ != MODE_SEARCH)
            LeaveField(control);
        break;
    case QEvent::ShortcutOverride: {
        // The field keys win over the window's shortcuts; the frame's own actions keep theirs.
        auto *key = static_cast<QKeyEvent *>(event);
        // Enabled shortcuts of the frame's own actions stay with those actions. F1-F12, Escape and
        // Ctrl combinations are claimed, so they arrive as key presses in OnFieldKeyDown.
        if (isFrameShortcut(QKeySequence(key->keyCombination())))
            break;
        if ((key->key() >= Qt::Key_F1 && key->key() <= Qt::Key_F12) || key->key() == Qt::Key_Escape
            || (key->modifiers() & Qt::ControlModifier)) {
            event->accept();
            return true;
        }
        break;
    }
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        // A key that OnFieldKeyDown handled is consumed and does not reach the widget.
        if (OnFieldKeyDown(widget, key->key(), key->modifiers()))
            return true;
        break;
    }
    default:
        break;
    }
    return TObBaseFrame::eventFilter(watched, event);
}

bool TMaskEditBaseFrame::isFrameShortcut(const QKeySequence &keys) const
{
    for (const QAction *action : actions_)
        if (action->isEnabled() && action->shortcuts().contains(keys))
            return true;
    return false;
}

namespace {
// Date and date-and-time fields pick their day from the calendar; a time field has no day.
bool TakesCalendar(const Field *field)
{
    return field && (field->kind() == orvo::db::FieldKind::Date || field->kind() == orvo::db::FieldKind::DateTime);
}
} // namespace

void TMaskEditBaseFrame::PickFieldDate(TXDbMaskEdit *edit)
{
    // An empty or invalid date starts the calendar at now. The chosen day keeps the old time of
    // day.
    QDateTime current = edit->DateValue();
    if (!current.isValid())
        current = QDateTime::currentDateTime();
    QString label = edit->label() ? edit->label()->text() : edit->dataField();
    // "&Birth date:" becomes the title "Birth date setzen".
    label.remove(QLatin1Char('&')).remove(QLatin1Char(':'));
    QDate day = current.date();
    if (!PickDate(edit, label.trimmed() + QStringLiteral(" setzen"), day))
        return;
    edit->TypeDateValue(QDateTime(day, current.time()));
    // The picked date goes through the same exit action as a typed value.
    FieldExitAction(edit);
}

void TMaskEditBaseFrame::ShowFieldMenu(QWidget *) {}

bool TMaskEditBaseFrame::OnFieldKeyDown(QWidget *widget, int key, Qt::KeyboardModifiers shift)
{
    DataSet *dataSet = MainDataSet();
    IDBControl *control = AsDBControl(widget);
    const bool ctrl = shift & Qt::ControlModifier;
    const bool shiftKey = shift & Qt::ShiftModifier;
    const bool alt = shift & Qt::AltModifier;
    const bool editing = dataSet && IsEditing(dataSet);
    const bool browsing = dataSet && !editing && mode_ != MODE_SEARCH;
    const QString target = activeHandler_.isEmpty() ? HandlerName() : activeHandler_;
    // F5 switches tabs in any state: Shift+F5 goes back, F5 forward.
    if (key == Qt::Key_F5) {
        SendCommand(parentHandler_.isEmpty() ? HandlerName() : parentHandler_,
                    shiftKey ? QStringLiteral("PREVTAB") : QStringLiteral("NEXTTAB"));
        return true;
    }
    // These keys work only in browse: not while editing, and not in search mode.
    if (browsing) {
        if ((key == Qt::Key_F4 && !alt) || (ctrl && key == Qt::Key_Delete)) {
            DeleteDataSet(dataSet, true);
            return true;
        }
        if (ctrl && (key == Qt::Key_Insert || key == Qt::Key_F2)) {
            InsertDataSet(dataSet);
            return true;
        }
        if (ctrl && key == Qt::Key_F) {
            SearchDataSet(dataSet, QString(), false);
            return true;
        }
        if (ctrl && key == Qt::Key_G) {
            SendCommand(target, QStringLiteral("CANCELFILTER"));
            return true;
        }
        // Ctrl+K is swallowed so the field does not act on it.
        if (ctrl && key == Qt::Key_K)
            return true;
        // Ctrl or Shift with Up, or keypad minus, moves to the previous record; the Down branch
        // below mirrors it.
        if (((ctrl || shiftKey) && key == Qt::Key_Up) || (key == Qt::Key_Minus && (shift & Qt::KeypadModifier))) {
            SendCommand(target, QStringLiteral("PREV"));
            return true;
        }
        if (((ctrl || shiftKey) && key == Qt::Key_Down) || (key == Qt::Key_Plus && (shift & Qt::KeypadModifier))) {
            SendCommand(target, QStringLiteral("NEXT"));
            return true;
        }
        if (key == Qt::Key_F3 && !alt) {
            SendCommand(target, QStringLiteral("SEARCH"));
            return true;
        }
    }
    // F1 inserts only when the enableF1 setting is on.
    if (key == Qt::Key_F1 && CoreSettings().enableF1 && mode_ != MODE_SEARCH) {
        InsertDataSet(dataSet);
        return true;
    }
    // F2 toggles: it saves while editing and starts editing otherwise.
    if (key == Qt::Key_F2 && mode_ != MODE_SEARCH) {
        if (editing)
            PostOrCancel(dataSet, false);
        else
            EditDataSet(dataSet);
        return true;
    }
    // Escape asks before saving or cancelling, and in browse it is swallowed without effect.
    if (key == Qt::Key_Escape && mode_ != MODE_SEARCH) {
        if (editing)
            PostOrCancel(dataSet, true);
        return true;
    }
    // The keys below act only while editing and on a data control.
    if (!editing || !control)
        return false;
    auto *maskEdit = dynamic_cast<TXDbMaskEdit *>(widget);
    // F4 opens a combo box's list; on a mask edit or memo it clears the text and marks it
    // modified, so the empty value is written.
    if (key == Qt::Key_F4 && !alt) {
        if (auto *combo = qobject_cast<QComboBox *>(widget)) {
            combo->showPopup();
            return true;
        }
        if (maskEdit || dynamic_cast<TDBMemo *>(widget)) {
            if (maskEdit)
                maskEdit->clear();
            else
                static_cast<TDBMemo *>(widget)->clear();
            control->setModified(true);
            return true;
        }
    }
    if (alt && key == Qt::Key_F10 && (maskEdit || dynamic_cast<TDBMemo *>(widget))) {
        ShowFieldMenu(widget);
        return true;
    }
    // Alt+F3 runs the change handling directly, without forcing the lookup.
    if (maskEdit && key == Qt::Key_F3 && alt) {
        AfterFieldChange(control, key);
        return true;
    }
    // F3 on a date or date-time field opens the calendar, unless a data link for the field takes
    // F3.
    if (maskEdit && key == Qt::Key_F3 && TakesCalendar(control->field()) && !HasDataLinkFor(control->dataField())) {
        PickFieldDate(maskEdit);
        return true;
    }
    // F3, or Ctrl+Enter in a memo, forces the lookup even for an empty value by raising pendingF3_
    // around the change handling.
    if (key == Qt::Key_F3 || (ctrl && (key == Qt::Key_Return || key == Qt::Key_Enter) && dynamic_cast<TDBMemo *>(widget))) {
        pendingF3_ = true;
        control->setModified(true);
        AfterFieldChange(control, Qt::Key_F3);
        pendingF3_ = false;
        return true;
    }
    // F9 puts the current moment in the field: dd.MM.yyyy for dates, hh:mm:ss for times, both for
    // date-and-time fields.
    if (maskEdit && key == Qt::Key_F9 && control->field()) {
        const Field *field = control->field();
        const QDateTime now = QDateTime::currentDateTime();
        QString text = now.date().toString(QStringLiteral("dd.MM.yyyy"));
        if (field->kind() == orvo::db::FieldKind::Time)
            text = now.time().toString(QStringLiteral("hh:mm:ss"));
        else if (field->kind() == orvo::db::FieldKind::DateTime)
            text = now.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
        maskEdit->setText(text);
        maskEdit->setModified(true);
        return true;
    }
    return false;
}
