/*
 * Builds the standard record editing frame: a tool bar, a list tab above and field and memo tabs
 * below in a splitter, plus helpers to place bound edits, combos, check boxes and memos on field
 * tabs before InitFrame runs. InitFrame names the list tab, binds the memo frame, collects all
 * data controls and styles them; ExecCommand handles tab, list, refresh and layout commands after
 * the base class declines them. EmbedFrame puts a frame on a new tab of another page control,
 * refusing a second frame of the same class. ShowFrameInForm shows a frame in a dialog, with a
 * static registry that allows one dialog per table and raises the existing one.
 */
#include "dataentry/Ob_DB_MaskInputFrameUnit.h"

#include "core/Ob_Configuration.h"
#include "core/Ob_IniFiles.h"
#include "core/Ob_Trace.h"
#include "core/Ob_MessageBoxes.h"
#include "core/Ob_MessageController.h"
#include "core/Ob_Strings.h"
#include "dataentry/Ob_DBControls.h"
#include "dataentry/Ob_FieldStyle.h"
#include "dataentry/Ob_MaskDBMemoFrame.h"
#include "dataentry/Ob_XDGridEditFrame.h"
#include "dataentry/Ob_xDbMaskedit.h"
#include "db/Ob_DB_FieldValues.h"
#include "db/Ob_DB_Utils.h"
#include "platform/dataset/DataSet.h"
#include "platform/dataset/DataSource.h"

#include <QAction>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHash>
#include <QLabel>
#include <QPointer>
#include <QSplitter>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

using orvo::db::DataSet;
using orvo::db::DataSource;

TOb_DB_MaskInputFrame::TOb_DB_MaskInputFrame(QWidget *parent, const QString &name, TInstanceCounter *counter)
    : TMaskEditMainFrame(parent, name, counter)
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    toolBar_ = new QToolBar(this);
    toolBar_->setToolButtonStyle(Qt::ToolButtonTextOnly);
    layout->addWidget(toolBar_);
    splitter_ = new QSplitter(Qt::Vertical, this);
    layout->addWidget(splitter_, 1);
    // The list lives in PageControl_B in the upper splitter pane and the field tabs and memo frame
    // share the lower pane side by side; the upper pane gets twice the stretch.
    PageControl_B = new QTabWidget(splitter_);
    m_XDG_MainGrid = new TXDGridEditFrame(PageControl_B, QStringLiteral("m_XDG_MainGrid"));
    PageControl_B->addTab(m_XDG_MainGrid, QStringLiteral("<Name>"));
    auto *lower = new QSplitter(Qt::Horizontal, splitter_);
    PageControl_A = new QTabWidget(lower);
    MaskDBMemoFrame1 = new TMaskDBMemoFrame(lower);
    splitter_->setStretchFactor(0, 2);
    splitter_->setStretchFactor(1, 1);
    // Tall field tabs must not squeeze the list to a row or two: it keeps about eight rows.
    PageControl_B->setMinimumHeight(PageControl_B->tabBar()->sizeHint().height() + 9 * (fontMetrics().height() + 6) + 20);

    Action_SQLSort = new QAction(QStringLiteral("Sortieren"), this);
    connect(Action_SQLSort, &QAction::triggered, this, [this] { SetStandardFilter(); });
    AddFrameAction(Action_SQLSort, 12);
    Action_ShowDBList = new QAction(QStringLiteral("Liste"), this);
    connect(Action_ShowDBList, &QAction::triggered, this, [this] { ShowList(!PageControl_B->isVisible()); });
    AddFrameAction(Action_ShowDBList, 17);
    Action_ShowDBMemos = new QAction(QStringLiteral("Memos"), this);
    connect(Action_ShowDBMemos, &QAction::triggered, this, [this] { ShowMemos(!MaskDBMemoFrame1->isVisible()); });
    AddFrameAction(Action_ShowDBMemos, 16);
    Action_CloseForm = new QAction(QStringLiteral("Schliessen"), this);
    connect(Action_CloseForm, &QAction::triggered, this, [this] { window()->close(); });
    Action_CancelFilter->setText(QStringLiteral("Stop Filter"));
    // The data is the tag BeginSearch reads; 11 lies in 4 to 99, the range it disables while the
    // search mask is open.
    Action_CancelFilter->setData(11);
    Action_Add->setShortcut(QKeySequence(QStringLiteral("Ctrl+I")));
    Action_Add->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    addAction(Action_Add);

    for (QAction *action : {Action_Add, Action_Edit, Action_Del, Action_Search, Action_CancelFilter, Action_SQLSort,
                            Action_CopyDataSet, Action_ShowDBList, Action_ShowDBMemos, Action_PrintForm, Action_CloseForm})
        toolBar_->addAction(action);
    // Runs after the actions are added, since the tool bar creates its buttons only then.
    for (QToolButton *button : toolBar_->findChildren<QToolButton *>())
        button->setMinimumWidth(75);
}

QWidget *TOb_DB_MaskInputFrame::AddFieldTab(const QString &caption)
{
    auto *tab = new QWidget(PageControl_A);
    tab->setObjectName(TabSheetName(caption));
    auto *form = new QFormLayout(tab);
    form->setFieldGrowthPolicy(QFormLayout::ExpandingFieldsGrow);
    PageControl_A->addTab(tab, caption);
    return tab;
}

namespace {

// Tabs from AddFieldTab already carry a form layout; any other widget gets one created for it.
QFormLayout *FormOf(QWidget *tab)
{
    auto *form = qobject_cast<QFormLayout *>(tab->layout());
    return form ? form : new QFormLayout(tab);
}

} // namespace

TXDbMaskEdit *TOb_DB_MaskInputFrame::AddField(QWidget *tab, const QString &field, const QString &caption)
{
    // The label is linked to the edit before both go on the form as one row.
    auto *edit = new TXDbMaskEdit(tab);
    edit->setObjectName(QStringLiteral("Edit_") + field);
    edit->setDataField(field);
    auto *label = new QLabel(caption, tab);
    edit->setLabel(label);
    FormOf(tab)->addRow(label, edit);
    return edit;
}

TDBComboBox *TOb_DB_MaskInputFrame::AddComboField(QWidget *tab, const QString &field, const QString &caption)
{
    auto *combo = new TDBComboBox(tab);
    combo->setObjectName(QStringLiteral("Combo_") + field);
    combo->setDataField(field);
    combo->setMinimumWidth(240); // a group name is read in full
    FormOf(tab)->addRow(new QLabel(caption, tab), combo);
    return combo;
}

TDBCheckBox *TOb_DB_MaskInputFrame::AddCheckField(QWidget *tab, const QString &field, const QString &caption)
{
    // The caption is the check box's own text, so its form row has an empty label.
    auto *check = new TDBCheckBox(caption, tab);
    check->setObjectName(QStringLiteral("Check_") + field);
    check->setDataField(field);
    FormOf(tab)->addRow(QString(), check);
    return check;
}

TDBMemo *TOb_DB_MaskInputFrame::AddMemoField(QWidget *tab, const QString &field, const QString &caption)
{
    auto *memo = new TDBMemo(tab);
    memo->setObjectName(QStringLiteral("Memo_") + field);
    memo->setDataField(field);
    FormOf(tab)->addRow(new QLabel(caption, tab), memo);
    return memo;
}

bool TOb_DB_MaskInputFrame::InitFrame(DataSource *source, TXDGridEditFrame *grid, const QString &handlerName)
{
    trace(QStringLiteral("TOb_DB_MaskInputFrame.InitFrame():") + objectName(), TRACE_INFO);
    // Without a grid the frame's own list is used, which the base InitFrame then gets.
    if (!grid)
        grid = m_XDG_MainGrid;
    if (!TMaskEditMainFrame::InitFrame(source, grid, handlerName))
        return false;
    // The list may already show its count behind the caption ("<Name> [ 12 ]").
    const QString shown = PageControl_B->tabText(0);
    const qsizetype count = shown.indexOf(QLatin1Char('['));
    const QString caption = (count < 0 ? shown : shown.left(count)).trimmed();
    // Only a missing or placeholder caption is replaced; "<Name> [ 12 ]" for table KUNDEN becomes
    // "KUNDEN [ 12 ]", while a caption set by the window stays.
    if (caption.isEmpty() || caption == QLatin1String("<Name>"))
        PageControl_B->setTabText(0, count < 0 ? TableName() : TableName() + QLatin1Char(' ') + shown.mid(count));
    MaskDBMemoFrame1->SetDataSource(ControlSource(), TableSettings());
    // The memos are data controls of the frame too.
    CollectControls();
    if (TableSettings()) {
        const tDefaultStyle style = ReadDefaultStyle(*TableSettings(), MainConfiguration(), font().family(), font().pointSize());
        for (IDBControl *control : Controls())
            DB_SetFieldStyle(control->widget(), TableSettings(), style);
        // The stored visibility applies only when the memo frame has memos; ShowMemos writes the
        // result back, so a table without memos stores false.
        const bool memos = TableSettings()->ReadBool(QStringLiteral("FRAME"), QStringLiteral("MaskDBMemoFrame1_Visible"), true);
        ShowMemos(memos && !MaskDBMemoFrame1->memos().isEmpty());
    }
    ReadConfirmList();
    // The close button is shown only when the frame sits directly in a dialog.
    Action_CloseForm->setVisible(qobject_cast<QDialog *>(parentWidget()) != nullptr);
    // Switching field tabs makes this frame the active handler again when another one took over.
    connect(PageControl_A, &QTabWidget::currentChanged, this, [this] {
        if (ActiveHandlerName() != HandlerName())
            ActivateFame(HandlerName());
    });
    return true;
}

void TOb_DB_MaskInputFrame::ShowList(bool show)
{
    PageControl_B->setVisible(show);
}

// Each change is written to the table settings, so the next InitFrame restores it.
void TOb_DB_MaskInputFrame::ShowMemos(bool show)
{
    MaskDBMemoFrame1->setVisible(show);
    if (TableSettings())
        TableSettings()->WriteBool(QStringLiteral("FRAME"), QStringLiteral("MaskDBMemoFrame1_Visible"), show);
}

void TOb_DB_MaskInputFrame::ActivateDBGrid(const QString &)
{
    PageControl_B->setCurrentIndex(0);
    ShowList(true);
}

QString TOb_DB_MaskInputFrame::GetHelpText() const
{
    return TMaskEditMainFrame::GetHelpText()
           + QStringLiteral("|ACTIVATE_TS <Tab>|SELECT_TS_A/_B <Tab>|ACTIVATEDBGRID|NEXTTAB|PREVTAB|REFRESH|OPTIMIZEFRAME");
}

namespace {

// A tab matches by its caption without '&' accelerators, by its widget's object name, or by the
// TabSheetName of the given name; the first match becomes current.
bool SelectTab(QTabWidget *tabs, const QString &name)
{
    for (int i = 0; i < tabs->count(); ++i) {
        if (SameText(tabs->tabText(i).remove('&'), name) || SameText(tabs->widget(i)->objectName(), name)
            || SameText(tabs->widget(i)->objectName(), TabSheetName(name))) {
            tabs->setCurrentIndex(i);
            return true;
        }
    }
    return false;
}

} // namespace

bool TOb_DB_MaskInputFrame::ExecCommand(const QString &command, const QString &params, QString &result)
{
    // Commands the base frame handles never reach this frame's own commands.
    if (TMaskEditMainFrame::ExecCommand(command, params, result))
        return true;
    const QString cmd = command.toUpper();
    if (cmd == QLatin1String("ACTIVATE_TS") || cmd == QLatin1String("SELECT_TS_A")) {
        const QString name = ItemAt(1, params, QStringLiteral(";_"));
        // The whole parameter is tried first, then the item ItemAt picks from it split at ';' or
        // '_'. ACTIVATE_TS reports success even when no tab matched; SELECT_TS_A only when one
        // did.
        const bool found = SelectTab(PageControl_A, params.trimmed()) || SelectTab(PageControl_A, name);
        ActivateFame(HandlerName());
        return found || cmd == QLatin1String("ACTIVATE_TS");
    }
    if (cmd == QLatin1String("SELECT_TS_B"))
        return SelectTab(PageControl_B, params.trimmed());
    if (cmd == QLatin1String("ACTIVATEDBGRID")) {
        ActivateDBGrid(params.trimmed());
        return true;
    }
    if (cmd == QLatin1String("NEXTTAB") || cmd == QLatin1String("PREVTAB")) {
        const int count = PageControl_A->count();
        // The index wraps: with 4 tabs NEXTTAB from 3 goes to 0, and PREVTAB from 0 goes to (0 +
        // 3) % 4 = 3.
        if (count > 0)
            PageControl_A->setCurrentIndex((PageControl_A->currentIndex() + (cmd == QLatin1String("NEXTTAB") ? 1 : count - 1)) % count);
        return true;
    }
    if (cmd == QLatin1String("REFRESH")) {
        if (DataSet *dataSet = MainDataSet())
            dataSet->refresh();
        return true;
    }
    if (cmd == QLatin1String("OPTIMIZEFRAME")) {
        // Gives the field area two thirds of the space below the tool bar: height 600 with a 30
        // pixel bar gives 380 for the fields and 190 for the list.
        const int field = (height() - toolBar_->height()) * 2 / 3;
        splitter_->setSizes({height() - toolBar_->height() - field, field});
        return true;
    }
    return false;
}

// ---- embedding ----

QString TabSheetName(const QString &handlerName)
{
    // Only ASCII letters, digits and '_' are kept; "Kunden-Ärzte 2" becomes "TS_KundenÄrzte2"
    // minus the umlaut, "TS_Kundenrzte2".
    QString clean;
    for (const QChar c : handlerName)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')
            clean += c;
    return QStringLiteral("TS_") + clean;
}

TMaskEditMainFrame *EmbedFrame(QWidget *owner, QTabWidget *pageControl, const TFrameFactory &create, DataSource *source,
                               const QString &caption, int position)
{
    if (!pageControl || !source || !source->dataSet())
        return nullptr;
    const QString table = GetTableName(source->dataSet());
    // A closed table gets no tab; the refusal is only traced.
    if (!source->dataSet()->isActive()) {
        Trace(QStringLiteral("Table <") + table + QStringLiteral(">is not open, Tabsheet for ") + caption + QStringLiteral(" not created"),
              QStringLiteral("EmbedFrame"), TRACE_ERROR);
        return nullptr;
    }
    auto *tab = new QWidget(pageControl);
    auto *layout = new QVBoxLayout(tab);
    layout->setContentsMargins(0, 0, 0, 0);
    // The frame is created inside the tab; if the factory returns none, the tab is deleted again.
    TMaskEditMainFrame *frame = create(tab);
    if (!frame) {
        delete tab;
        return nullptr;
    }
    // Searches the owner, or the page control without one, for another frame of the same class;
    // the new frame is skipped by identity, and a duplicate deletes the new tab and frame.
    for (QObject *child : (owner ? owner : pageControl)->findChildren<TMaskEditMainFrame *>()) {
        if (child != frame && child->metaObject() == frame->metaObject()) {
            Trace(QStringLiteral("Frame <") + frame->metaObject()->className() + QStringLiteral("> existiert bereits"),
                  QStringLiteral("EmbedFrame"), TRACE_ERROR);
            delete tab;
            return nullptr;
        }
    }
    layout->addWidget(frame);
    // A frame whose factory already called InitFrame has a handler name and is not initialised
    // twice.
    if (frame->HandlerName().isEmpty())
        frame->InitFrame(source);
    tab->setObjectName(TabSheetName(frame->HandlerName()));
    // A negative position appends the tab; an empty caption uses the table name.
    pageControl->insertTab(position < 0 ? pageControl->count() : position, tab, caption.isEmpty() ? table : caption);
    return frame;
}

// ---- the window of one frame ----

namespace {

// Registry of open windows keyed by upper-case table name plus "_FORM"; the QPointer turns null
// once a window is destroyed.
QHash<QString, QPointer<TOb_DBMaskInputForm>> &Forms()
{
    static QHash<QString, QPointer<TOb_DBMaskInputForm>> forms;
    return forms;
}

} // namespace

TOb_DBMaskInputForm::TOb_DBMaskInputForm(TMaskEditMainFrame *frame, int options, QWidget *parent)
    : QDialog(parent), frame_(frame)
{
    auto *layout = new QVBoxLayout(this);
    // The dialog takes ownership of the frame, so the frame is destroyed with the window.
    frame_->setParent(this);
    layout->addWidget(frame_, 1);
    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(QStringLiteral("Speichern"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Abbrechen"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // Only the standard input frame knows list, tool bar and close action; other frames ignore
    // these options.
    if (auto *input = qobject_cast<TOb_DB_MaskInputFrame *>(frame_)) {
        input->ShowList(!(options & HideList));
        input->ToolBar()->setVisible(!(options & HideToolBar));
        input->Action_CloseForm->setVisible(true);
    }
    if (options & StayOnTop)
        setWindowFlag(Qt::WindowStaysOnTopHint);
    // Registering replaces any earlier window of the same table under this key.
    key_ = (frame_->TableName() + QStringLiteral("_FORM")).toUpper();
    Forms().insert(key_, this);
    setWindowTitle(frame_->TableName());
    resize(900, 600);
}

TOb_DBMaskInputForm::~TOb_DBMaskInputForm()
{
    // Only its own entry is removed, so a newer window registered under the same key stays
    // findable.
    if (Forms().value(key_) == this)
        Forms().remove(key_);
}

TOb_DBMaskInputForm *TOb_DBMaskInputForm::Find(const QString &tableName)
{
    return Forms().value((tableName + QStringLiteral("_FORM")).toUpper());
}

// Closing first settles an edited record; if it is still being edited afterwards the window stays
// open.
void TOb_DBMaskInputForm::done(int result)
{
    DataSet *dataSet = frame_->MainDataSet();
    if (dataSet && IsEditing(dataSet)) {
        // Save: post; cancel: the question of Esc decides.
        const bool posted = frame_->PostOrCancel(dataSet, result != QDialog::Accepted, false);
        if (IsEditing(dataSet))
            return; // still being edited: the window stays
        saveCancelled_ = !posted && frame_->Cancelled();
    }
    QDialog::done(saveCancelled_ ? QDialog::Rejected : QDialog::Accepted);
}

int ShowFrameInForm(const TFrameFactory &create, DataSource *source, int options, int kind, const QString &linkParameter,
                    int confirmMessage)
{
    if (!source || !source->dataSet())
        return QDialog::Rejected;
    const QString table = GetTableName(source->dataSet());
    // The question gets the table name and the key value joined by ';'; any answer but Yes stops
    // before a window is made.
    if (confirmMessage && AskYesNo(confirmMessage, table + ';' + GetKeyValue(source->dataSet(), 1)) != TMsgButton::Yes)
        return QDialog::Rejected;
    // An open window of the table is brought to the front instead of creating a second one, and
    // counts as accepted.
    if (TOb_DBMaskInputForm *open = TOb_DBMaskInputForm::Find(table)) {
        open->raise();
        open->activateWindow();
        return QDialog::Accepted;
    }
    TMaskEditMainFrame *frame = create(nullptr);
    if (!frame)
        return QDialog::Rejected;
    // A frame with neither instance number nor handler name cannot be shown; it is reported and
    // deleted.
    if (frame->instanceNumber() == 0 && frame->HandlerName().isEmpty()) {
        ShowErrorBox(0, frame->objectName() + QStringLiteral(" Anzeige nicht möglich; ;tMaskEditMain.getRefCount() ist nicht gesetzt"));
        delete frame;
        return QDialog::Rejected;
    }
    if (frame->HandlerName().isEmpty())
        frame->InitFrame(source);
    // The edit or insert command is queued on the frame before the window exists, so it runs once
    // the frame is shown and active.
    if (kind == TOb_DBMaskInputForm::KindEdit)
        frame->AddPendingCommand(QStringLiteral("EDIT"));
    else if (kind == TOb_DBMaskInputForm::KindInsertLink)
        frame->AddPendingCommand(QStringLiteral("ADD ") + linkParameter);
    auto *form = new TOb_DBMaskInputForm(frame, options);
    // The window deletes itself, and with it the frame, when closed.
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->show();
    frame->ActivateFame(frame->HandlerName());
    // Only a modal window waits for its result; otherwise Accepted is returned while the window is
    // still open.
    if (options & TOb_DBMaskInputForm::Modal)
        return form->exec();
    return QDialog::Accepted;
}
