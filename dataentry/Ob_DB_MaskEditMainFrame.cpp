// The record editing frame: initialisation, commands and the operations on many records.
#include "dataentry/Ob_DB_MaskEditMainFrame.h"

#include "core/Ob_FileLogger.h"
#include "core/Ob_IniFiles.h"
#include "core/Ob_MessageBoxes.h"
#include "core/Ob_MessageController.h"
#include "core/Ob_MessageTexts.h"
#include "core/Ob_ObjectRefs.h"
#include "core/Ob_PasswordRequest.h"
#include "core/Ob_SettingCodec.h"
#include "core/Ob_Strings.h"
#include "dataentry/Ob_DBControls.h"
#include "dataentry/Ob_DataLinks.h"
#include "dataentry/Ob_FieldProperties.h"
#include "dataentry/Ob_FieldPropertyFrame.h"
#include "dataentry/Ob_LinkMacros.h"
#include "dataentry/Ob_XDGridEditFrame.h"
#include "dataentry/Ob_xDbMaskedit.h"
#include "db/Ob_DB_Editing.h"
#include "db/Ob_DB_FieldCopy.h"
#include "db/Ob_DB_FieldValues.h"
#include "db/Ob_DB_Locks.h"
#include "db/Ob_DB_Navigation.h"
#include "db/Ob_DB_Renumber.h"
#include "db/Ob_DB_TableSettings.h"
#include "db/Ob_DB_Utils.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/Table.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>

using orvo::db::DataSet;
using orvo::db::DataSetState;
using orvo::db::DataSource;
using orvo::db::Field;
using orvo::db::Table;

// Actions are built here, before InitFrame runs, because InitFrame reads the table settings and
// may hide Action_CopyDataSet, which must already exist by then.
TMaskEditMainFrame::TMaskEditMainFrame(QWidget *parent, const QString &name, TInstanceCounter *counter)
    : TMaskEditBaseFrame(parent, name, counter)
{
    CreateActions();
}

TMaskEditMainFrame::~TMaskEditMainFrame() = default;

// Every action goes through one helper. The helper connects the trigger and registers the action
// with its tag through AddFrameAction, so the mode sets can enable or disable it. Actions that
// share a tag, such as field delete, paste and F3 (102), are always switched together.
void TMaskEditMainFrame::CreateActions()
{
    auto make = [this](QAction *&action, const QString &caption, int tag, const std::function<void()> &run) {
        action = new QAction(caption, this);
        connect(action, &QAction::triggered, this, run);
        AddFrameAction(action, tag);
    };
    // Add is sent as a command line to the frame's own handler rather than calling InsertDataSet
    // directly. It therefore takes the same ADD path as an outside command: the active handler is
    // reset and the XDATALINK parameter is checked.
    make(Action_Add, QStringLiteral("Anlegen"), 1, [this] { ExecCommandLine(HandlerName() + QStringLiteral(".ADD")); });
    make(Action_Edit, QStringLiteral("Ändern"), 2, [this] { QString r; ExecCommand(QStringLiteral("EDIT"), QString(), r); });
    // Search, delete and copy first cancel the filter of every table registered with AddSubTable
    // ("*" in CancelsubFilter) before the main record changes.
    make(Action_Search, QStringLiteral("Suchen"), 3, [this] {
        CancelsubFilter(QStringLiteral("*"));
        SearchDataSet(MainDataSet(), QString(), false);
    });
    make(Action_Del, QStringLiteral("Löschen"), 4, [this] {
        CancelsubFilter(QStringLiteral("*"));
        DeleteDataSet(MainDataSet(), true);
    });
    make(Action_PrintForm, QStringLiteral("Drucken"), 10,
         [this] { SendCommandLine(HandlerName(), QStringLiteral("PRINT")); });
    // Takes the current control's field name, so the value of that one field is copied into every
    // row selected in the grid (see DuplicateField).
    make(Action_DuplicateField, QStringLiteral("Feld duplizieren [Strg+K]"), 18, [this] {
        if (IDBControl *control = CurrentControl())
            DuplicateField(control->dataField());
    });
    make(Action_CopyDataSet, QStringLiteral("Copy"), 19, [this] {
        CancelsubFilter(QStringLiteral("*"));
        CopyDataSet(MainDataSet(), true, false);
    });
    // The menu entries for F4 and F3 replay the key through OnFieldKeyDown, so the menu and the
    // keyboard run the same field rules.
    make(Action_FieldDelete, QStringLiteral("Feld löschen [F4]"), 102, [this] {
        if (IDBControl *control = CurrentControl())
            OnFieldKeyDown(control->widget(), Qt::Key_F4, Qt::NoModifier);
    });
    make(Action_FieldPaste, QStringLiteral("Feld Einfügen [Strg+V]"), 102, [this] { FieldPaste(); });
    make(Action_FieldCopy, QStringLiteral("Feld kopieren [Strg+C]"), 0, [this] { FieldCopy(); });
    make(Action_CancelFilter, QStringLiteral("Suchen aufheben"), 0, [this] { CancelFilter(); });
    make(Action_DelSearch, QStringLiteral("Suchmaske löschen [F11]"), 0, [this] { ClearSearchMask(); });
    Action_DelSearch->setEnabled(false);
    make(Action_FieldProps, QStringLiteral("Feldeigenschaften"), 17, [this] { EditFieldProperties(); });
    // The shortcut is scoped to the frame and its children and added to the frame itself. It fires
    // only while the focus is inside this frame, not in other frames of the same window.
    Action_FieldProps->setShortcut(QKeySequence(Qt::CTRL | Qt::ALT | Qt::Key_S));
    Action_FieldProps->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(Action_FieldProps);
    make(Action_FieldEnterDate, QStringLiteral("Feldauswahl anzeigen [F3]"), 102, [this] {
        if (IDBControl *control = CurrentControl())
            OnFieldKeyDown(control->widget(), Qt::Key_F3, Qt::NoModifier);
    });
    // The popup lists the field actions, then a separator, then the search-mask and property
    // actions; ShowFieldMenu opens it.
    FieldPopupMenu = new QMenu(this);
    FieldPopupMenu->addActions({Action_FieldCopy, Action_FieldPaste, Action_FieldDelete, Action_FieldEnterDate,
                                Action_DuplicateField});
    FieldPopupMenu->addSeparator();
    FieldPopupMenu->addActions({Action_DelSearch, Action_FieldProps});
}

void TMaskEditMainFrame::ShowFieldMenu(QWidget *control)
{
    // The menu opens at the control's lower left corner, mapped to screen coordinates. For a field
    // 24 pixels high, the point (0, 24) puts the menu just under its bottom edge.
    FieldPopupMenu->popup(control->mapToGlobal(QPoint(0, control->height())));
}

// Fails only when there is no source or the source has no data set. The steps after the handler
// name depend on each other: InitBase reads the settings and collects the controls that
// ReadConfirmList and the action settings use.
bool TMaskEditMainFrame::InitFrame(DataSource *source, TXDGridEditFrame *grid, const QString &handlerName)
{
    if (!source || !source->dataSet())
        return false;
    // An explicit handler name wins. Otherwise a name from the table is registered, but only if
    // none was registered before, so a second InitFrame keeps the first name.
    if (!handlerName.isEmpty())
        RegisterNames(handlerName);
    if (HandlerName().isEmpty())
        RegisterNames(InstanceName(GetTableName(source->dataSet())));
    // A grid that is not yet initialised is set up on the same source. If its setup fails, the
    // grid is dropped, and ControlSource and MainDataSet then fall back to the data source.
    if (grid && !grid->Initialised()) {
        TGridInitOptions options;
        // Whenever the grid asks for its data to be updated, the values typed into the controls
        // are first written to the fields, so unsaved typing is not lost.
        options.updateData = [this](DataSource &) { WriteControlsToFields(); };
        if (!grid->InitFrame(source, options))
            grid = nullptr;
    }
    InitBase(source, grid);
    ShowStartupStatus(true);
    ReadConfirmList();
    // A parent handler set earlier through SetParentHandlerName is kept. The active handler is
    // always reset to this frame's own.
    if (parentHandler_.isEmpty())
        parentHandler_ = HandlerName();
    activeHandler_ = HandlerName();
    // [ActionButtons] CopyDataset decides the visibility of the copy action; without that entry,
    // the current visibility stays.
    if (tOb_IniFile *settings = TableSettings()) {
        Action_CopyDataSet->setVisible(
            settings->ReadBool(QStringLiteral("ActionButtons"), QStringLiteral("CopyDataset"), Action_CopyDataSet->isVisible()));
    }
    // Initialisation ends in browse mode, which turns on the browse action set.
    SetMode(MODE_BROWSE);
    return true;
}

// Rebuilds the list of field names whose changes need confirmation from each control's field
// properties, and reads the confirmation password from [SECURITY] ConfirmPW. It is called again
// after the property editor closes, so edits there take effect without reopening the frame.
void TMaskEditMainFrame::ReadConfirmList()
{
    confirmList_.clear();
    tOb_IniFile *settings = TableSettings();
    if (!settings)
        return;
    for (IDBControl *control : Controls())
        if (ReadFieldProperties(*settings, control->dataField()).confirmChange)
            confirmList_ << control->dataField().toUpper();
    confirmList_.sort();
    const QString stored = settings->ReadString(QStringLiteral("SECURITY"), QStringLiteral("ConfirmPW"), QString());
    // Without a stored password, ConfirmFieldChange asks a yes/no question instead of asking for
    // the password.
    confirmPassword_ = stored.isEmpty() ? QString() : DecodeSetting(stored);
}

void TMaskEditMainFrame::ShowStartupStatus(bool show)
{
    // startupShown_ makes the STARTUP status message go out at most once per frame, however often
    // this is called.
    if (!show || startupShown_)
        return;
    startupShown_ = true;
    SendCommand(QStringLiteral("STARTUP"), QStringLiteral("STATUS"), HandlerName() + QStringLiteral("..."));
}

// ---- commands ----

QString TMaskEditMainFrame::GetHelpText() const
{
    // One entry per command, separated by '|': the command name, then what it runs or its
    // parameters.
    return QStringLiteral("Search         SearchDataSet(Dataset,Parameter,false);"
                          "|SearchModal    SearchDataSet(Dataset,Parameter,true)"
                          "|DELETECLEANUP  Dataset_DeleteCleanup(DataSet)"
                          "|DELETE         DeleteDataSet(DataSet,true,CompUCStringL(Parameter,NOCONFIRM)<>0)"
                          "|AFTERDELETE    Dataset_AfterDelete(DataSet)"
                          "|NEXT           NextDataSet(Dataset)"
                          "|PREV           PreviousDataSet(Dataset)"
                          "|BULKUPDATEDATASET <TableName> <Mode> <[EDIT,INSERT,IMPORT,MASTER,ATTACHMENT]>"
                          "|GETFIELDVALUES <Field,...>  the fields' display texts, one line each"
                          "|SETFIELDVALUES <Field=Value;...>  as typed into the fields");
}

// Command names are compared in upper case, so "add" and "ADD" match. True means handled; a few
// branches return false on purpose so the command is seen elsewhere. Any exception thrown inside a
// branch is shown as an error box and reported as not handled. Commands not listed here go to the
// base frame.
bool TMaskEditMainFrame::ExecCommand(const QString &command, const QString &params, QString &result)
{
    const QString cmd = command.toUpper();
    trace(QStringLiteral("ExecCommand ") + command + ' ' + params, TRACE_CMD);
    DataSet *dataSet = MainDataSet();
    auto isCmd = [&cmd](const char *name) { return cmd == QLatin1String(name); };
    try {
        if (isCmd("ADD")) {
            activeHandler_ = HandlerName();
            // "XDATALINK=" anywhere in the parameters, in any case, turns the add into an insert
            // filled from a linked record.
            if (params.contains(QLatin1String("XDATALINK="), Qt::CaseInsensitive))
                return InsertFromDataLink(dataSet, params);
            // The "|| true" makes ADD count as handled even when the insert is refused (blocked or
            // without rights), so it never falls through to the base frame.
            return InsertDataSet(dataSet, params) || true;
        }
        if (isCmd("EDIT")) {
            activeHandler_ = HandlerName();
            EditDataSet(dataSet);
            return true;
        }
        if (isCmd("EDITPOST")) {
            activeHandler_ = HandlerName();
            EditPost(dataSet);
            return true;
        }
        if (isCmd("SEARCH") || isCmd("SEARCHMODAL")) {
            SearchDataSet(dataSet, params, isCmd("SEARCHMODAL"));
            return true;
        }
        if (isCmd("DELETECLEANUP")) {
            // The answer lets the delete stop when details remain (see Dataset_DeleteCleanup).
            cleanupFailed_ = false;
            Dataset_DeleteCleanup(dataSet);
            result = cleanupFailed_ ? QStringLiteral("FALSE") : QStringLiteral("TRUE");
            return true;
        }
        if (isCmd("DELETE")) {
            // Asks for confirmation unless the trimmed parameter is NOCONFIRM in any case.
            DeleteDataSet(dataSet, !SameText(params.trimmed(), QStringLiteral("NOCONFIRM")));
            return true;
        }
        if (isCmd("AFTERDELETE")) {
            Dataset_AfterDelete(dataSet);
            return true;
        }
        if (isCmd("NEXT") || isCmd("PREV")) {
            isCmd("NEXT") ? NextDataSet(dataSet) : PreviousDataSet(dataSet);
            return true;
        }
        if (isCmd("BULKUPDATE")) {
            // Text that TextToBool cannot read turns silence off.
            silent_ = TextToBool(params.trimmed(), false);
            return false; // every frame receives it
        }
        if (isCmd("BULKUPDATEDATASET")) {
            // A hidden frame declines. Only a visible frame whose handler is named in the
            // parameters runs the update.
            if (!isVisible())
                return false;
            const bool ok = BulkUpdateDataset(dataSet, params);
            result = ok ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
            return ok;
        }
        if (isCmd("RENUMBERDATASETID")) {
            // The filter is cancelled first, and MainDataSet is fetched again afterwards. Once a
            // search result is cancelled, the grid may show a different data set than the one
            // taken at the top of this method.
            CancelFilter();
            const bool ok = RenumberDatasetID(MainDataSet(), params);
            result = ok ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
            return ok;
        }
        if (isCmd("ACTIVEHANDLER")) {
            // An empty parameter makes this frame the active handler again.
            activeHandler_ = params.trimmed().isEmpty() ? HandlerName() : params.trimmed();
            return true;
        }
        if (isCmd("CANCELFILTER")) {
            // Reports false even though the filter was cancelled; CopyDataSet sends this command
            // without checking the answer.
            CancelFilter();
            return false;
        }
        if (isCmd("CANCELSUBFILTER")) {
            CancelsubFilter(QStringLiteral("*"));
            return true;
        }
        if (isCmd("COPYDATASET")) {
            activeHandler_ = HandlerName();
            // Item 1 is "ask" (default true) and item 2 is "overwrite" (default false), separated
            // by spaces or commas. For example, "false,true" copies without asking and overwrites
            // fields.
            CopyDataSet(dataSet, ItemAsBool(1, params, true, QStringLiteral(" ,")), ItemAsBool(2, params, false, QStringLiteral(" ,")));
            return true;
        }
        if (isCmd("GRIDSELECT")) {
            if (GridFrame())
                GridFrame()->SelectAllRows(SameText(params.trimmed(), QStringLiteral("ALL")) || TextToBool(params.trimmed(), false));
            return GridFrame() != nullptr;
        }
        if (isCmd("REFRESHGRID") || isCmd("GRIDREFRESH")) {
            if (GridFrame())
                GridFrame()->RefreshResult(dataSet);
            return GridFrame() != nullptr;
        }
        if (isCmd("SETFILTER")) {
            return GridFrame() && GridFrame()->SetFilter(params);
        }
        if (isCmd("LOCATEDATASET")) {
            // Accepts "Field=Value" or "Field Value". The value is everything from the second
            // item's position onwards, trimmed, so it may contain spaces: "NAME=a b" gives field
            // NAME and value "a b". Without a second item ItemPosition gives a negative position,
            // and the value stays empty.
            const QString field = ItemAt(1, params, QStringLiteral(" ="));
            const int valueAt = ItemPosition(2, params, QStringLiteral(" ="));
            const QString value = valueAt < 0 ? QString() : params.mid(valueAt).trimmed();
            // A pending edit is posted first. A failed post, an unknown field or no matching
            // record all answer FALSE, but the command still counts as handled.
            const bool found = dataSet && DatasetPost(dataSet) && dataSet->findField(field)
                               && locatedataSet(dataSet, field, {value});
            result = found ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
            return true;
        }
        if (isCmd("SETSTANDARDFILTER")) {
            SetStandardFilter();
            return true;
        }
        if (isCmd("UPDATEMASTER")) {
            UpdateMasterFromDetail(params.trimmed());
            return true;
        }
        if (isCmd("UPDATEDATASET")) {
            // The first item may reference another data set; if it does not resolve, the frame's
            // own data set is used. The second word picks the mode, and any other or missing word
            // means UPDATE_FIELD.
            auto *target = RefToObject<DataSet>(ItemAt(1, params, QStringLiteral(" ")));
            const QString word = ItemAt(2, params, QStringLiteral(" ")).toUpper();
            const int mode = word == QLatin1String("IMPORT") ? UPDATE_IMPORT
                             : word == QLatin1String("EDIT") ? UPDATE_EDIT
                             : word == QLatin1String("INSERT") ? UPDATE_INSERT
                                                                : UPDATE_FIELD;
            UpdateDataset(target ? target : dataSet, mode);
            return true;
        }
        if (isCmd("UPDATEPOSTIMPORT")) {
            UpdatePostImport(dataSet, params);
            return true;
        }
        if (isCmd("CHECKACCESS")) {
            DataSet *target = dataSet;
            // With a grid, access is asked of the root table that FindRootRecord returns for the
            // shown data set, when there is one, rather than of the shown set itself.
            if (GridFrame())
                if (Table *root = GridFrame()->FindRootRecord(dataSet))
                    target = root;
            result = GetAccessAnswer(target);
            return true;
        }
        if (isCmd("DUPLICATEFIELD")) {
            return DuplicateField(params);
        }
        if (isCmd("SETINDEX")) {
            // The table itself, also while the grid shows it; an unknown index is an error.
            auto *table = qobject_cast<Table *>(dataSet);
            // When the data set is not a Table, a grid in table mode supplies its base table. A
            // pending edit is posted before the index changes, and the grid is refreshed so it
            // shows the new order.
            if (!table && GridFrame() && GridFrame()->Mode() == TXDGridEditFrame::TGridMode::Table)
                table = GridFrame()->BaseTable();
            if (!table || !DatasetPost(table))
                return false;
            table->setIndexName(params.trimmed());
            if (GridFrame())
                GridFrame()->RefreshResult(table);
            result = QStringLiteral("TRUE");
            return true;
        }
        if (isCmd("GETDATALINK")) {
            // Answers empty when the table has no settings.
            result = TableSettings() ? DataLinkAnswer(*TableSettings(), params) : QString();
            return true;
        }
        if (isCmd("SHOWHIDDENFIELDS")) {
            // Another frame is active: it shows its fields (once round, never back and forth).
            static bool forwarding = false;
            if (!activeHandler_.isEmpty() && !SameText(activeHandler_, HandlerName()) && !forwarding) {
                forwarding = true;
                const bool handled = SendCommandResult(activeHandler_, command, params, result);
                forwarding = false;
                return handled;
            }
            // TextToBool defaults to true here, so an empty parameter shows the hidden fields.
            ShowHiddenFields(TextToBool(params.trimmed(), true));
            return true;
        }
        if (isCmd("PRINT") || isCmd("PRINTMENUEDIT") || isCmd("PRINTLABELEDIT") || isCmd("REPORTEDIT") || isCmd("FR3EDIT")
            || isCmd("DOPREVIEW") || isCmd("SHOWEXTERNALINFO") || isCmd("CLOSEEXTERNALINFO")) {
            // Neither the print module nor the attachment window is part of the frame yet.
            result = kNotAvailable;
            trace(QStringLiteral("ExecCommand ") + cmd + QStringLiteral(": ") + kNotAvailable, TRACE_WARNING);
            return false;
        }
        if (isCmd("GETFIELDVALUES")) {
            // Each requested field comes back as one "name=text" line.
            result = GetFieldValues(params);
            return true;
        }
        if (isCmd("SETFIELDVALUES")) {
            // Handled even when the values could not be set; only the result tells FALSE.
            const bool ok = SetFieldValuesAsTyped(params);
            result = ok ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
            return true;
        }
    } catch (const std::exception &e) {
        // Message number 0 shows the exception's own text.
        ShowErrorBox(0, ErrorText(e), this);
        return false;
    }
    return TMaskEditBaseFrame::ExecCommand(command, params, result);
}

// ---- field properties and hidden fields ----

namespace {

// The group boxes and fields of the frame as the field property editor lists them.
QList<TFieldPropertyItem> FieldPropertyItems(const QWidget &frame, const QList<IDBControl *> &controls)
{
    QList<TFieldPropertyItem> items;
    // Walks up from the widget towards the frame and returns the objectName of the nearest group
    // box. A field inside nested boxes gets its inner box; a field outside any box gets an empty
    // name.
    auto groupOf = [&frame](const QWidget *widget) {
        for (const QWidget *w = widget->parentWidget(); w && w != &frame; w = w->parentWidget())
            if (qobject_cast<const QGroupBox *>(w))
                return w->objectName();
        return QString();
    };
    // Group boxes without an objectName are left out, since that name is what the editor and the
    // fields' group references use.
    for (const QGroupBox *box : frame.findChildren<QGroupBox *>())
        if (!box->objectName().isEmpty())
            items.append({TFieldPropertyItem::GroupBox, box->objectName(), box->title(), groupOf(box)});
    for (IDBControl *control : controls) {
        QString caption;
        QWidget *widget = control->widget();
        // The caption is the label that the parent's QFormLayout pairs with the widget, else a
        // check box's own text, else empty.
        auto *form = widget->parentWidget() ? qobject_cast<QFormLayout *>(widget->parentWidget()->layout()) : nullptr;
        if (auto *label = form ? qobject_cast<QLabel *>(form->labelForField(widget)) : nullptr)
            caption = label->text();
        else if (auto *check = qobject_cast<QCheckBox *>(widget))
            caption = check->text();
        items.append({TFieldPropertyItem::Field, control->dataField(), caption, groupOf(control->widget())});
    }
    return items;
}

} // namespace

// Opens the property editor on the table settings with the current control's field preselected. It
// returns false without settings or when the editor reports false. After a true result, the
// confirmation list and the data links are read again.
bool TMaskEditMainFrame::EditFieldProperties()
{
    tOb_IniFile *settings = TableSettings();
    if (!settings)
        return false;
    const IDBControl *current = CurrentControl();
    if (!ShowFieldProperties(this, *settings, MainDataSet(), FieldPropertyItems(*this, Controls()),
                             current ? current->dataField() : QString()))
        return false;
    ReadConfirmList();
    LoadDataLinks();
    return true;
}

void TMaskEditMainFrame::ShowHiddenFields(bool show)
{
    // A TXDbMaskEdit's label is shown and hidden together with its field.
    auto setShown = [](QWidget *widget, bool on) {
        widget->setVisible(on);
        if (auto *edit = dynamic_cast<TXDbMaskEdit *>(widget); edit && edit->label())
            edit->label()->setVisible(on);
    };
    // Hiding affects only the widgets this method revealed earlier, so fields made visible by
    // other code stay visible. QPointer skips widgets deleted in the meantime.
    if (!show) {
        for (const QPointer<QWidget> &widget : std::as_const(shownHidden_))
            if (widget)
                setShown(widget, false);
        shownHidden_.clear();
        return;
    }
    for (IDBControl *control : Controls()) {
        QWidget *widget = control->widget();
        // While the search mask is active, hidden fields stay hidden. Showing twice adds nothing
        // the second time, because fields revealed the first time are no longer hidden.
        if (widget->isHidden() && !searchMaskActive_) {
            shownHidden_ << widget;
            setShown(widget, true);
        }
    }
}

// ---- field values for automation ----

QString TMaskEditMainFrame::GetFieldValues(const QString &fields) const
{
    // Names may be separated by spaces, commas or semicolons. An unknown field, or no data set,
    // gives an empty text: "A,B" gives "A=x" and "B=" when B does not exist.
    QStringList lines;
    const DataSet *dataSet = MainDataSet();
    for (const QString &name : Items(fields, QStringLiteral(" ,;"))) {
        const Field *field = dataSet ? dataSet->findField(name) : nullptr;
        lines << name + '=' + (field ? field->displayText() : QString());
    }
    return lines.join('\n');
}

// Refused in search mode or without a data set. Edit mode is opened only if needed. On failure,
// only an edit opened here is cancelled; an edit the caller already had stays open.
bool TMaskEditMainFrame::SetFieldValuesAsTyped(const QString &assignments)
{
    DataSet *dataSet = MainDataSet();
    if (!dataSet || mode_ == MODE_SEARCH)
        return false;
    const bool wasEditing = IsEditing(dataSet);
    if (!wasEditing && !EditDataSet(dataSet))
        return false;
    if (!SetFieldValues(dataSet, assignments)) {
        if (!wasEditing)
            PostOrCancel(dataSet, false, false, true);
        return false;
    }
    // Each field as if it was typed and left: confirmation, its link and the record rule.
    for (const QString &assignment : Items(assignments, QStringLiteral("|;"))) {
        const QString field = assignment.section('=', 0, 0).trimmed();
        IDBControl *control = ControlOf(field);
        if (!control)
            continue;
        control->loadFromField();
        // When the change is declined, ConfirmFieldChange has already restored the old value, so
        // the change rule is not run for that field.
        if (confirmList_.contains(field.toUpper()) && !ConfirmFieldChange(control))
            continue;
        // Cleared before each field, so an F3 still pending from the keyboard does not carry over
        // into these assignments.
        pendingF3_ = false;
        AfterFieldChange(control, 0);
    }
    // The record is saved only when the edit was opened here.
    return wasEditing || PostOrCancel(dataSet, false, false);
}

// ---- field change detection and confirmation ----

bool TMaskEditMainFrame::IsFieldChanged(IDBControl *control, int key, bool leaving)
{
    // The frame's change test is FieldModified, which also asks for confirmation.
    return FieldModified(control, key, leaving);
}

// Never reports a change while the control's data set is not being edited or inserted.
bool TMaskEditMainFrame::FieldModified(IDBControl *control, int key, bool leaving)
{
    const Field *field = control ? control->field() : nullptr;
    const DataSet *dataSet = control && control->dataSource() ? control->dataSource()->dataSet() : nullptr;
    if (!field || !dataSet || !IsEditing(dataSet))
        return false;
    bool changed = control->isModified();
    // A check box compares its state with the field's boolean. A combo box counts as changed only
    // when its text differs from both the snapshot and the field: snapshot "A", field "B", combo
    // "B" is unchanged.
    if (auto *check = qobject_cast<QCheckBox *>(control->widget()))
        changed = check->isChecked() != field->asBoolean();
    else if (auto *combo = qobject_cast<QComboBox *>(control->widget()))
        changed = combo->currentText() != snapshot_.AsText(field->name()) && combo->currentText() != field->asString();
    // F3 always counts as a change, so the lookup and the field rules run even for an untouched
    // field.
    if (key == Qt::Key_F3)
        changed = true;
    if (changed && !ConfirmFieldChange(control))
        return false;
    // When the value is unchanged and the field is being left, the modified flag is cleared, so a
    // later test does not report an old edit.
    if (!changed && leaving)
        control->setModified(false);
    return changed;
}

// Asks only in Edit state and only for listed fields. Inserts and unlisted fields pass without a
// question.
bool TMaskEditMainFrame::ConfirmFieldChange(IDBControl *control)
{
    DataSet *dataSet = MainDataSet();
    const QString field = control ? control->dataField() : QString();
    if (!dataSet || dataSet->state() != DataSetState::Edit || !confirmList_.contains(field.toUpper()))
        return true;
    // Table and field, joined by ';', are passed to question 2026 or to password message 2039.
    const QString data = TableName() + ';' + field;
    bool accepted = false;
    if (!confirmPassword_.isEmpty())
        accepted = AskPassword(this, confirmPassword_, 0, MessageText(2039, data));
    else
        accepted = AskYesNo(2026, data, this) == TMsgButton::Yes;
    const QString oldValue = snapshot_.AsText(field);
    // A declined change writes the snapshot's value back into the field, reloads the control and
    // clears its modified flag, so the control again shows the stored value.
    if (!accepted) {
        SetFieldValue(dataSet->findField(field), field, oldValue);
        control->loadFromField();
        control->setModified(false);
        return false;
    }
    // An accepted change is logged with the snapshot's old value and the typed text; for a line
    // edit that is the edit's text rather than the field's.
    if (LogCategoryActive(LOG_EDIT)) {
        const QString newValue = control->widget() ? control->field()->asString() : QString();
        QString typed = newValue;
        if (auto *edit = qobject_cast<QLineEdit *>(control->widget()))
            typed = edit->text();
        WriteLog(0,
                 QStringLiteral("Edit confirmed: Table=<%1> Key=<%2> Fieldname=<%3> oldValue=<%4> newValue=<%5>")
                     .arg(TableName(), GetKeyValue(dataSet, 1), field, oldValue, typed),
                 LOG_EDIT);
    }
    return true;
}

// ---- saving ----

bool TMaskEditMainFrame::EditPost(DataSet *dataSet, IDBControl *control)
{
    // The control argument is not used. Validation runs before the save, and a record not being
    // edited returns false without saving.
    Q_UNUSED(control);
    if (!dataSet || !IsEditing(dataSet) || !ValidateRecord(dataSet))
        return false;
    return PostOrCancel(dataSet, false, false);
}

// ---- copy, bulk update, renumbering ----

bool TMaskEditMainFrame::CopyDataSet(DataSet *dataSet, bool ask, bool overwrite)
{
    // Nothing is copied from an empty data set, or when question 11013 is not answered yes.
    if (!dataSet || dataSet->isEmpty())
        return false;
    if (ask && AskYesNo(11013, QString(), this) != TMsgButton::Yes)
        return false;
    // [SETTINGS] CopyFieldNames lists the fields to copy; "*" (the default) means all.
    const QString fields = TableSettings() ? TableSettings()->ReadString(QStringLiteral("SETTINGS"), QStringLiteral("CopyFieldNames"),
                                                                        QStringLiteral("*"))
                                           : QStringLiteral("*");
    // The values are loaded before CANCELFILTER and ADD are sent, because those commands change
    // the current record.
    TDBRecordData copy;
    copy.Load(dataSet, fields);
    // The commands go to the active handler, which may be another frame than this one.
    const QString target = activeHandler_.isEmpty() ? HandlerName() : activeHandler_;
    SendCommand(target, QStringLiteral("CANCELFILTER"));
    SendCommand(target, QStringLiteral("ADD"));
    DataSet *inserted = MainDataSet();
    // Copying needs the data set to be in Insert after ADD. An insert that did not start, or a
    // failed Store, ends in error 11012.
    if (inserted && inserted->state() == DataSetState::Insert && copy.Store(inserted, fields, overwrite)) {
        for (IDBControl *c : Controls())
            c->loadFromField();
        SendCommand(target, QStringLiteral("ADD"));
        return true;
    }
    ShowErrorBox(11012, QString(), this);
    return false;
}

bool TMaskEditMainFrame::BulkUpdateDataset(DataSet *dataSet, const QString &parameter)
{
    // The parameter must name this frame's handler among its space-separated words. Otherwise the
    // call is traced as an error and refused.
    if (!dataSet || !InList(HandlerName(), parameter, QStringLiteral(" "))) {
        trace(QStringLiteral("BulkUpdateDataset: Datatable not set"), TRACE_ERROR);
        return false;
    }
    trace(QStringLiteral("BulkUpdateDataset ") + parameter, TRACE_CMD);
    const QString seps = QStringLiteral(", ");
    int mode = UPDATE_BULK;
    // The first mode word found wins, in the order MASTER, IMPORT, INSERT, EDIT; without one the
    // mode is UPDATE_BULK. For example, "T EDIT,IMPORT" runs UPDATE_IMPORT.
    if (InList(QStringLiteral("MASTER"), parameter, seps))
        mode = UPDATE_MASTER;
    else if (InList(QStringLiteral("IMPORT"), parameter, seps))
        mode = UPDATE_IMPORT;
    else if (InList(QStringLiteral("INSERT"), parameter, seps))
        mode = UPDATE_INSERT;
    else if (InList(QStringLiteral("EDIT"), parameter, seps))
        mode = UPDATE_EDIT;
    const bool attachment = InList(QStringLiteral("ATTACHMENT"), parameter, seps);
    // A pending edit must be saved first, or the walk from the first row would start from a record
    // still being edited.
    if (!DatasetPost(dataSet))
        return false;
    int done = 0, failed = 0;
    // The silent flag is switched on for the run and restored afterwards. disableControls keeps
    // the controls from following every row.
    const bool wasSilent = silent_;
    silent_ = true;
    dataSet->disableControls();
    dataSet->first();
    while (!dataSet->eof()) {
        // In attachment mode each row only sends SHOWEXTERNALINFO, and no record rule runs.
        if (attachment) {
            SendCommand(HandlerName(), QStringLiteral("SHOWEXTERNALINFO"));
        } else {
            // A row that cannot be opened for edit, or that throws, counts as failed. Its edit is
            // cancelled so that next() can move on.
            try {
                if (DatasetEdit(dataSet)) {
                    UpdateDataset(dataSet, mode);
                    dataSet->post();
                } else {
                    ++failed;
                }
            } catch (const std::exception &e) {
                ++failed;
                ShowEditError(QStringLiteral("BulkUpdateDataset"), dataSet, e);
                if (IsEditing(dataSet))
                    dataSet->cancel();
            }
        }
        ++done;
        // Every 10 rows the progress is traced and pending events are handled, excluding user
        // input, so the window repaints but cannot be used during the run.
        if (done % 10 == 0) {
            trace(QStringLiteral("** BulkUpdate ** in progress: %1 Records updated").arg(done), TRACE_INFO);
            QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        }
        dataSet->next();
    }
    if (attachment)
        SendCommand(HandlerName(), QStringLiteral("CLOSEEXTERNALINFO"));
    dataSet->enableControls();
    silent_ = wasSilent;
    // done counts every row, failed ones included, so 25 rows with 2 failures report 23 updated.
    // The run returns true only when no row failed.
    trace(QStringLiteral("** BulkUpdate ** completed: %1 Records updated").arg(done - failed), TRACE_INFO);
    return failed == 0;
}

bool TMaskEditMainFrame::RenumberDatasetID(DataSet *dataSet, const QString &parameter)
{
    // Like the bulk update, it runs only when the parameter names this handler. The table is the
    // data set itself or the grid's base table.
    if (!InList(HandlerName(), parameter, QStringLiteral(" ")))
        return false;
    auto *table = qobject_cast<Table *>(dataSet);
    if (!table && GridFrame())
        table = GridFrame()->BaseTable();
    if (!table)
        return false;
    trace(QStringLiteral("Renumber DatasetID:") + parameter, TRACE_CMD);
    // The second word is the first new number, 1 when it is missing or unreadable: "T 1000" starts
    // at 1000.
    const qint64 start = TextToInt64(ItemAt(2, parameter, QStringLiteral(" ")), 1);
    const qint64 done = RenumberDatasetIDs(table, start, [this](qint64 n) {
        if (n % 100 == 0)
            trace(QStringLiteral("** Renumber ** in progress: %1 Records updated").arg(n), TRACE_INFO);
    });
    // A negative count from RenumberDatasetIDs means failure.
    if (done < 0)
        return false;
    trace(QStringLiteral("** Renumber ** completed: %1 Records updated").arg(done), TRACE_INFO);
    return true;
}

// ---- master and detail ----

void TMaskEditMainFrame::UpdateMasterFromDetail(const QString &detailReference)
{
    // Does nothing while deletingNoConfirm_ is set. The reference must resolve to a table that has
    // a master source.
    if (deletingNoConfirm_)
        return;
    auto *detail = RefToObject<Table>(detailReference);
    DataSet *master = detail && detail->masterSource() ? detail->masterSource()->dataSet() : nullptr;
    if (!detail || !master)
        return;
    try {
        // The detail's position is saved and restored if its bookmark is still valid. Controls are
        // re-enabled on both the normal and the error path.
        const orvo::db::Bookmark position = detail->bookmark();
        detail->disableControls();
        RecalculateMaster(detail, master);
        if (detail->bookmarkValid(position))
            detail->gotoBookmark(position);
        detail->enableControls();
    } catch (const std::exception &e) {
        detail->enableControls();
        ShowErrorBox(0, ErrorText(e), this);
    }
}

void TMaskEditMainFrame::RecalculateMaster(DataSet *detail, DataSet *)
{
    // Moves the detail to its first row, unless deletingNoConfirm_ is set; the master argument is
    // not used here.
    if (!deletingNoConfirm_ && detail)
        detail->first();
}

void TMaskEditMainFrame::UpdatePostImport(DataSet *dataSet, const QString &)
{
    // Only traces the table name; the parameters are not used.
    trace(QStringLiteral("UpdatePostImport:") + GetTableName(dataSet), TRACE_INFO);
}

void TMaskEditMainFrame::CancelsubFilter(const QString &names)
{
    trace(QStringLiteral("CancelsubFilter() <") + names + '>', TRACE_DEBUG);
    // "*" means every table registered with AddSubTable. Otherwise the names are split on commas,
    // semicolons or spaces, and each gets CANCELFILTER by name.
    const QStringList targets = names.trimmed() == QLatin1String("*") ? SubTables() : Items(names, QStringLiteral(",; "));
    for (const QString &name : targets)
        SendCommand(name, QStringLiteral("CANCELFILTER"));
}

// ---- duplicate and clipboard ----

bool TMaskEditMainFrame::DuplicateField(const QString &fields)
{
    TXDGridEditFrame *grid = GridFrame();
    DataSet *dataSet = MainDataSet();
    // Needs a grid with at least one selected row and a data set.
    if (!grid || !dataSet || grid->SelectedCount() == 0)
        return false;
    QStringList assignments;
    for (const QString &name : Items(fields, QStringLiteral(" ,;"))) {
        // Each value is quoted, with inner quotes doubled: ab"c becomes NAME="ab""c". The
        // assignments are then joined with '|'.
        QString value = GetFieldText(dataSet, name);
        value.replace('"', QStringLiteral("\"\""));
        assignments << name + QStringLiteral("=\"") + value + '"';
    }
    if (assignments.isEmpty() || !DatasetPost(dataSet))
        return false;
    // BULKUPDATE TRUE goes to every frame ("*") so all of them stay silent while the rows are
    // written. It is turned off again afterwards.
    SendCommand(QStringLiteral("*"), QStringLiteral("BULKUPDATE"), QStringLiteral("TRUE"));
    const QString text = assignments.join('|');
    // Only phase 1 writes the values; every other phase passes. The result is whatever
    // ForEachSelectedRow reports.
    const bool ok = grid->ForEachSelectedRow([&text](int phase, DataSet &rows) {
        return phase != 1 || SetFieldValues(&rows, text);
    });
    SendCommand(QStringLiteral("*"), QStringLiteral("BULKUPDATE"), QStringLiteral("false"));
    return ok;
}

void TMaskEditMainFrame::FieldCopy()
{
    // Copies the field's stored string, not the text shown in the control.
    if (IDBControl *control = CurrentControl(); control && control->field())
        QApplication::clipboard()->setText(control->field()->asString());
}

void TMaskEditMainFrame::FieldPaste()
{
    IDBControl *control = CurrentControl();
    // Works only on line edits. The control is marked modified so that leaving the field runs the
    // change test in FieldModified.
    if (auto *edit = control ? qobject_cast<QLineEdit *>(control->widget()) : nullptr) {
        edit->setText(QApplication::clipboard()->text());
        control->setModified(true);
    }
}

// ---- a new record from a data link ----

bool TMaskEditMainFrame::InsertFromDataLink(DataSet *dataSet, const QString &parameter)
{
    // XDATALINK=(source,link[,key field]): source is an object reference or a table name.
    const int open = parameter.indexOf('('), close = parameter.lastIndexOf(')');
    // The text between the first '(' and the last ')'. Without both brackets it is empty, which
    // leads to error 2070 below. For example, "XDATALINK=(T,L,ID)" gives source T, link L and key
    // field ID.
    const QString inner = open >= 0 && close > open ? parameter.mid(open + 1, close - open - 1) : QString();
    const QString sourceName = ItemAt(1, inner, QStringLiteral(",")).trimmed();
    const QString link = ItemAt(2, inner, QStringLiteral(",")).trimmed();
    const QString keyField = ItemAt(3, inner, QStringLiteral(",")).trimmed();
    // A leading ':' marks an object reference. Otherwise, or when the reference does not resolve,
    // the name is looked up as a table.
    DataSet *source = sourceName.startsWith(':') ? RefToObject<DataSet>(sourceName) : nullptr;
    if (!source) {
        Table *table = nullptr;
        if (FindDataSet(nullptr, sourceName, table))
            source = table;
    }
    // A missing or empty source, or no link name, is reported as error 2070 with table and link.
    if (!source || source->isEmpty() || link.isEmpty()) {
        ShowErrorBox(2070, TableName() + ';' + link, this);
        return false;
    }
    // The insert must start first; if it is refused, nothing is copied.
    if (!InsertDataSet(dataSet))
        return false;
    // The link's section in the source table's settings holds SRCFields and DSTFields. Their
    // macros are expanded with the key field and the key value read from the source.
    tOb_IniFile *linkSettings = GetTableSettings(source);
    const QString keyValue = keyField.isEmpty() ? QString() : GetFieldText(source, keyField);
    const QString srcFields = ExpandLinkMacros(linkSettings ? linkSettings->ReadString(link, QStringLiteral("SRCFields"), QString()) : QString(),
                                               keyField, keyValue, QStringLiteral("*"));
    const QString dstFields = ExpandLinkMacros(linkSettings ? linkSettings->ReadString(link, QStringLiteral("DSTFields"), QString()) : QString(),
                                               keyField, keyValue, QStringLiteral("*"));
    DataSet *inserted = MainDataSet();
    // The linked record's fields (the link's destinations) fill the new record's link sources.
    CopyFields(source, inserted, dstFields, true, false, true, srcFields);
    // The insert rule runs before the data-link rule. The controls are then reloaded, and the
    // focus goes to the table's first insert field.
    UpdateDataset(inserted, UPDATE_INSERT);
    UpdateDataset(inserted, UPDATE_DATALINK);
    for (IDBControl *c : Controls())
        c->loadFromField();
    if (TableSettings())
        FocusField(ReadFirstFields(*TableSettings()).insert);
    return true;
}
