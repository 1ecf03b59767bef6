/*
 * A frame that browses one table in a grid, with incremental search over an index or field, a
 * filter dialog, an optional table selector, and a status bar for count, search time and edit
 * state. InitBrowser opens a private clone of the table in browserTable_ and hands it to
 * GridEditFrame; search, index choice and range work on that clone, while filters go through the
 * grid. The filling_ flag keeps SelectIndex and SelectTable from acting while the selectors are
 * refilled. Accepting is signalled after a pending edit posts, and the grid releases the clone
 * before the frame is destroyed.
 */
#include "dataentry/Ob_DBBrowserFrame.h"

#include "core/Ob_Configuration.h"
#include "core/Ob_IniFiles.h"
#include "core/Ob_MessageBoxes.h"
#include "core/Ob_MessageTexts.h"
#include "core/Ob_Strings.h"
#include "core/ui/Ob_ModalDialog.h"
#include "dataentry/Ob_BrowserSearch.h"
#include "dataentry/Ob_DBGridView.h"
#include "dataentry/Ob_GridStyle.h"
#include "dataentry/Ob_XDGridEditFrame.h"
#include "db/Ob_DB_Navigation.h"
#include "db/Ob_DB_Utils.h"
#include "platform/dataset/Database.h"
#include "platform/dataset/Table.h"

#include <QComboBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

using orvo::db::DataSetState;
using orvo::db::Table;

namespace {

constexpr int kFilterHelpContext = 11900;

QString Formatted(int number, qint64 value)
{
    // Replaces every "%d" in the numbered message text with the value; a text without "%d" comes
    // back unchanged.
    return QString(MessageText(number)).replace(QLatin1String("%d"), QString::number(value));
}

} // namespace

TDBBrowserFrame::TDBBrowserFrame(QWidget *parent) : TObBaseFrame(parent, QStringLiteral("DBBrowserFrame"))
{
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    box_ = new QGroupBox(this);
    outer->addWidget(box_);
    auto *layout = new QVBoxLayout(box_);

    filterPanel_ = new QWidget(box_);
    auto *panel = new QHBoxLayout(filterPanel_);
    panel->setContentsMargins(0, 0, 0, 0);
    search_ = new QLineEdit(filterPanel_);
    search_->setObjectName(QStringLiteral("Suchfilter"));
    search_->setPlaceholderText(QStringLiteral("Suchbegriff"));
    // Keys typed in the search box first pass through eventFilter, which moves the record with Up
    // and Down and accepts with Enter.
    search_->installEventFilter(this);
    indexSelector_ = new QComboBox(filterPanel_);
    indexSelector_->setObjectName(QStringLiteral("Suchindex"));
    indexSelector_->setMinimumContentsLength(16);
    tableSelector_ = new QComboBox(filterPanel_);
    tableSelector_->setObjectName(QStringLiteral("Datenbank"));
    tableSelector_->setMinimumContentsLength(16);
    tableLabel_ = new QLabel(QStringLiteral("Datenbank:"), filterPanel_);
    panel->addWidget(new QLabel(QStringLiteral("Suchfilter:"), filterPanel_));
    panel->addWidget(search_, 2);
    panel->addWidget(new QLabel(QStringLiteral("Suchindex:"), filterPanel_));
    panel->addWidget(indexSelector_, 1);
    panel->addWidget(tableLabel_);
    panel->addWidget(tableSelector_, 1);
    layout->addWidget(filterPanel_);

    GridEditFrame = new TXDGridEditFrame(box_, QStringLiteral("GridEditFrame"));
    layout->addWidget(GridEditFrame, 1);

    auto *buttons = new QHBoxLayout;
    filter_ = new QPushButton(QStringLiteral("&Filter..."), box_);
    reset_ = new QPushButton(QStringLiteral("&Reset"), box_);
    accept_ = new QPushButton(QStringLiteral("&Accept"), box_);
    cancel_ = new QPushButton(QStringLiteral("&Cancel"), box_);
    accept_->setDefault(true);
    buttons->addWidget(filter_);
    buttons->addWidget(reset_);
    buttons->addStretch(1);
    buttons->addWidget(accept_);
    buttons->addWidget(cancel_);
    layout->addLayout(buttons);

    statusBar_ = new QStatusBar(this);
    statusBar_->setSizeGripEnabled(false);
    // Panel 0 holds the record count, panel 1 the search time, panel 2 the filter count or edit
    // state; only panel 2 stretches.
    for (int i = 0; i < 3; ++i) {
        panels_[i] = new QLabel(statusBar_);
        statusBar_->addWidget(panels_[i], i == 2 ? 1 : 0);
    }
    panels_[0]->setMinimumWidth(140);
    panels_[1]->setMinimumWidth(200);
    outer->addWidget(statusBar_);

    // OK and Cancel start hidden; the form decides whether to show them.
    accept_->setVisible(false);
    cancel_->setVisible(false);
    connect(search_, &QLineEdit::textEdited, this, &TDBBrowserFrame::IncrementalSearch);
    connect(indexSelector_, &QComboBox::textActivated, this, &TDBBrowserFrame::SelectIndex);
    connect(tableSelector_, &QComboBox::textActivated, this, [this](const QString &name) { SelectTable(name); });
    // Reset re-selects the current index, which drops the filter and the range and moves to the
    // first record.
    connect(reset_, &QPushButton::clicked, this, [this] { SelectIndex(indexSelector_->currentText()); });
    connect(filter_, &QPushButton::clicked, this, &TDBBrowserFrame::FilterCommand);
    // A failed post shows its error and keeps the row in edit, with no request emitted.
    connect(accept_, &QPushButton::clicked, this, [this] {
        if (PostPending())
            emit acceptRequested();
    });
    connect(cancel_, &QPushButton::clicked, this, [this] {
        // A pending edit is thrown away before asking to close.
        CancelPending();
        emit cancelRequested();
    });
}

TDBBrowserFrame::~TDBBrowserFrame()
{
    // The grid lets go of the table before the table goes.
    GridEditFrame->Release();
}

QString TDBBrowserFrame::TableName() const
{
    return browserTable_ ? browserTable_->tableName() : QString();
}

// Can run again on a live frame, as SelectTable does; the grid releases the previous clone before
// browserTable_ is replaced.
bool TDBBrowserFrame::InitBrowser(orvo::db::Database *database, const QString &tableName, const TBrowserOptions &options)
{
    database_ = database;
    options_ = options;
    GridEditFrame->Release();
    // A table object of its own, with the name and properties of the database's one.
    Table *known = nullptr;
    FindDataSet(database, tableName, known);
    // Without a database, the one owning the known table is used; with neither, an error box ends
    // the call.
    if (!database && known)
        database_ = &known->database();
    if (!database_) {
        ShowErrorBox(11010, tableName, this);
        return false;
    }
    std::unique_ptr<Table> table;
    if (known)
        table.reset(known->clone(false));
    else
        table = std::make_unique<Table>(*database_, CleanTableName(tableName));
    try {
        // Filter and filtered state are cleared so the clone shows every record, whatever the
        // known table had set.
        table->setFilter(QString());
        table->setFiltered(false);
        if (!table->isActive())
            table->open();
    } catch (const std::exception &e) {
        ShowErrorBox(0, QStringLiteral("Tabelle:<") + tableName + QStringLiteral(">;") + ErrorText(e), this);
        return false;
    }
    // A clone by name, so that looking the table up by name never finds the browser's own.
    table->setObjectName(QStringLiteral("CLONE_Browser_") + CleanTableName(tableName));
    browserTable_ = std::move(table);
    const QString name = browserTable_->tableName();
    RegisterNames(QStringLiteral("BROWSER_") + name);
    box_->setTitle(name);

    TGridInitOptions gridOptions;
    gridOptions.language = options.language;
    gridOptions.headerText = options.headerText;
    gridOptions.columns = options.layout;
    GridEditFrame->SetCountReceiver(HandlerName());
    if (!GridEditFrame->InitFrame(browserTable_.get(), gridOptions))
        return false;
    // The browser's own keys come before the grid's (Enter and a double click choose the row).
    GridEditFrame->Grid()->installEventFilter(this);
    // Mouse events arrive at the viewport, so the double click is caught there, while key presses
    // are caught on the grid itself.
    GridEditFrame->Grid()->viewport()->installEventFilter(this);
    // UniqueConnection stops a repeated InitBrowser on the same data source from connecting twice.
    connect(GridEditFrame->GridDataSource(), &orvo::db::DataSource::stateChanged, this, &TDBBrowserFrame::showEditState,
            Qt::UniqueConnection);

    fillIndexSelector(browserTable_->indexName());
    filterPanel_->setVisible(options.showFilterPanel);
    tableLabel_->setVisible(options.showTableSelector);
    tableSelector_->setVisible(options.showTableSelector);
    if (options.showTableSelector)
        fillTableSelector();
    accept_->setVisible(false);
    cancel_->setVisible(false);
    // A negative count from the grid falls back to the clone's own record count.
    showCount(GridEditFrame->GetRecordCount() >= 0 ? GridEditFrame->GetRecordCount() : browserTable_->recordCount());
    showEditState();
    return true;
}

void TDBBrowserFrame::fillIndexSelector(const QString &current)
{
    // While filling_ is set, SelectIndex ignores any call.
    filling_ = true;
    indexSelector_->clear();
    indexSelector_->addItems(BrowserIndexNames(browserTable_->indexNames()));
    const int at = indexSelector_->findText(current, Qt::MatchFixedString);
    // Picks the matching entry regardless of case, else the first one, else none when the list is
    // empty.
    indexSelector_->setCurrentIndex(at >= 0 ? at : (indexSelector_->count() > 0 ? 0 : -1));
    filling_ = false;
}

void TDBBrowserFrame::fillTableSelector()
{
    QStringList tables;
    ListTables(database_, tables);
    // When the first listing finds no tables, ListTables is asked again with other flags.
    if (tables.isEmpty())
        ListTables(database_, tables, false, true);
    tableSelector_->clear();
    tableSelector_->addItems(tables);
    const int at = tableSelector_->findText(TableName(), Qt::MatchFixedString);
    if (at >= 0)
        tableSelector_->setCurrentIndex(at);
}

QString TDBBrowserFrame::searchFieldName() const
{
    // The index selector names the search field; an index named otherwise gives its first field.
    const QString chosen = indexSelector_->currentText();
    if (browserTable_->findField(chosen))
        return browserTable_->findField(chosen)->name();
    if (IsIndexName(browserTable_.get(), chosen)) {
        // Switches to the index only to read its fields, then restores: the earlier field names
        // when there were any, else the earlier index name. Example: with fields "NAME" set,
        // choosing index "BYDATE" reads its fields and puts "NAME" back.
        const QString before = browserTable_->indexName(), beforeFields = browserTable_->indexFieldNames();
        browserTable_->setIndexName(chosen);
        const QStringList fields = browserTable_->currentIndexFields();
        if (!beforeFields.isEmpty())
            browserTable_->setIndexFieldNames(beforeFields);
        else
            browserTable_->setIndexName(before);
        // value(0) gives an empty name for an index without fields, and IncrementalSearch then
        // does nothing.
        return fields.value(0);
    }
    return QString();
}

// Works only in the grid's Table mode. Each edit orders by the search field, drops the range, sets
// a range from the typed value to its end value for non-empty text, and moves to the first record;
// empty text shows all records.
void TDBBrowserFrame::IncrementalSearch(const QString &text)
{
    if (!browserTable_ || GridEditFrame->Mode() != TXDGridEditFrame::TGridMode::Table)
        return;
    const QString fieldName = searchFieldName();
    const orvo::db::Field *field = browserTable_->findField(fieldName);
    if (!field)
        return;
    searchTime_.start();
    try {
        browserTable_->setIndexFieldNames(field->name());
        browserTable_->cancelRange();
        if (!text.isEmpty()) {
            const QVariant from = BrowserSearchValue(field->kind(), text);
            const QVariant to = BrowserSearchValue(field->kind(), BrowserSearchEnd(field->kind(), field->size(), text));
            // When either bound does not convert for the field's kind, no range is set and all
            // records stay visible.
            if (from.isValid() && to.isValid())
                browserTable_->setRange({from}, {to});
        }
        browserTable_->first();
    } catch (const std::exception &e) {
        ShowErrorBox(0, QStringLiteral("Tabelle:<") + TableName() + QStringLiteral(">;") + ErrorText(e), this);
    }
    // Measured even after an error, so showCount always has a time to show.
    searchMs_ = searchTime_.elapsed();
    markSortColumn();
    showCount(browserTable_->recordCount());
}

void TDBBrowserFrame::markSortColumn()
{
    // Applies the grid's current layout text again after the table's order changed.
    GridEditFrame->ApplyLayout(GridEditFrame->GetLayoutText(true), false, false);
}

// Drops the grid filter and the range, then orders by an index of that name or else a field of
// that name; an unknown name keeps the present order.
void TDBBrowserFrame::SelectIndex(const QString &indexName)
{
    if (filling_ || !browserTable_)
        return;
    try {
        GridEditFrame->SetFilter(QString());
        browserTable_->cancelRange();
        if (IsIndexName(browserTable_.get(), indexName))
            browserTable_->setIndexName(indexName);
        else if (browserTable_->findField(indexName))
            browserTable_->setIndexFieldNames(indexName);
        browserTable_->first();
    } catch (const std::exception &e) {
        ShowErrorBox(0, QStringLiteral("Tabelle:<") + TableName() + QStringLiteral(">;") + ErrorText(e), this);
    }
    // Refilled with the chosen name so the selector shows the pick, even after an error.
    fillIndexSelector(indexName);
    RefreshSearchControls();
    markSortColumn();
    search_->clear();
    search_->setFocus();
    showCount(browserTable_->recordCount());
}

bool TDBBrowserFrame::SelectTable(const QString &tableName)
{
    // False for an empty name, the current table, or, when the frame has no database, a name that
    // is not found; with a database an unknown name still goes on to InitBrowser.
    if (filling_ || tableName.isEmpty() || SameText(tableName, TableName()))
        return false;
    Table *found = nullptr;
    if (!FindDataSet(database_, tableName, found, true) && !database_)
        return false;
    const TBrowserOptions options = [this] {
        TBrowserOptions o = options_;
        o.layout.clear(); // the columns of the table before do not fit
        return o;
    }();
    // The found table's spelling of the name is preferred.
    return InitBrowser(database_, found ? found->tableName() : tableName, options);
}

bool TDBBrowserFrame::ApplyBrowserFilter(const QString &filter)
{
    if (!browserTable_)
        return false;
    // Blank text clears the filter and succeeds.
    if (filter.trimmed().isEmpty()) {
        GridEditFrame->SetFilter(QString());
        RefreshSearchControls();
        showCount(GridEditFrame->ShownDataSet()->recordCount());
        return true;
    }
    const bool shown = GridEditFrame->SetFilter(filter);
    RefreshSearchControls();
    if (!shown)
        return false;
    const qint64 count = GridEditFrame->ShownDataSet()->recordCount();
    // A filter matching no record is reported, removed again and returns false; otherwise panel 2
    // shows the matched count.
    if (count <= 0) {
        ShowInfoBox(1071, filter.isEmpty() ? QString() : QStringLiteral(" for: ") + filter, this);
        GridEditFrame->SetFilter(QString());
        RefreshSearchControls();
        showCount(GridEditFrame->ShownDataSet()->recordCount());
        return false;
    }
    panels_[2]->setText(QString(MessageText(1070, QString::number(count))));
    return true;
}

void TDBBrowserFrame::FilterCommand()
{
    if (!browserTable_)
        return;
    // Filtering is refused unless the shown data set is browsing, so a pending edit or insert is
    // not disturbed.
    if (GridEditFrame->ShownDataSet()->state() != DataSetState::Browse) {
        ShowErrorBox(2001, TableName(), this);
        return;
    }
    QDialog dialog(this);
    dialog.setWindowTitle(QStringLiteral("Filter"));
    dialog.setProperty("helpContext", kFilterHelpContext);
    auto *layout = new QVBoxLayout(&dialog);
    layout->addWidget(new QLabel(MessageText(1017), &dialog));
    // The edit starts with the current filter only when the grid is filtered.
    auto *edit = new QLineEdit(GridEditFrame->Filtered() ? GridEditFrame->CurrentFilter() : QString(), &dialog);
    edit->setMinimumWidth(360);
    layout->addWidget(edit);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    QPushButton *drop = buttons->addButton(QStringLiteral("Filter aufheben"), QDialogButtonBox::ResetRole);
    layout->addWidget(buttons);
    bool dropFilter = false;
    connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // The extra button rejects the dialog but sets dropFilter, which tells it apart from a plain
    // Cancel.
    connect(drop, &QPushButton::clicked, &dialog, [&] {
        dropFilter = true;
        dialog.reject();
    });
    if (ExecDialog(dialog))
        ApplyBrowserFilter(edit->text());
    else if (dropFilter)
        ApplyBrowserFilter(QString());
}

void TDBBrowserFrame::RefreshSearchControls()
{
    // Search and index choice are enabled only in Table mode, the only mode in which
    // IncrementalSearch acts.
    const bool table = GridEditFrame->Mode() == TXDGridEditFrame::TGridMode::Table;
    search_->setEnabled(table);
    indexSelector_->setEnabled(table);
}

bool TDBBrowserFrame::PostPending()
{
    orvo::db::DataSet *shown = GridEditFrame->ShownDataSet();
    // True when nothing is in edit; otherwise the result of post, with an exception shown and
    // turned into false.
    if (!shown || !IsEditing(shown))
        return true;
    try {
        return shown->post();
    } catch (const std::exception &e) {
        ShowErrorBox(0, QStringLiteral("Tabelle:<") + TableName() + QStringLiteral(">;") + ErrorText(e), this);
        return false;
    }
}

void TDBBrowserFrame::CancelPending()
{
    orvo::db::DataSet *shown = GridEditFrame->ShownDataSet();
    if (shown && IsEditing(shown))
        shown->cancel();
}

void TDBBrowserFrame::showCount(qint64 count)
{
    // Negative counts show as 0.
    panels_[0]->setText(Formatted(1216, std::max<qint64>(count, 0)));
    panels_[0]->setToolTip(QStringLiteral("Datensätze: %1").arg(std::max<qint64>(count, 0)));
    const bool showTime = MainConfiguration()
                          && MainConfiguration()->ReadBool(QStringLiteral("DEBUG"), QStringLiteral("SHOWSEARCHTIME"), false);
    // Timing shows only when [DEBUG] SHOWSEARCHTIME is set and searchMs_ is not negative; ms is at
    // least 1 so the rate never divides by zero. Example: 500 records in 250 ms give "(2000/s)".
    if (showTime && searchMs_ >= 0) {
        const qint64 ms = std::max<qint64>(1, searchMs_);
        panels_[1]->setText(Formatted(1208, ms) + QStringLiteral(" (%1/s)").arg(count * 1000 / ms));
    } else {
        panels_[1]->clear();
    }
}

void TDBBrowserFrame::showEditState()
{
    orvo::db::DataSet *shown = GridEditFrame->ShownDataSet();
    const DataSetState state = shown ? shown->state() : DataSetState::Inactive;
    QPalette palette = panels_[2]->palette();
    // In edit or insert the panel fills its background with the grid style's table-edit colour;
    // otherwise it clears its text, which also removes a filter count, and returns to the window
    // colour.
    panels_[2]->setAutoFillBackground(state == DataSetState::Edit || state == DataSetState::Insert);
    if (state == DataSetState::Edit || state == DataSetState::Insert) {
        panels_[2]->setText(MessageText(state == DataSetState::Edit ? 2100 : 2101));
        palette.setColor(QPalette::Window, GridProgramStyle(font()).tableEdit);
    } else {
        panels_[2]->clear();
        palette.setColor(QPalette::Window, QWidget::palette().color(QPalette::Window));
    }
    panels_[2]->setPalette(palette);
}

QString TDBBrowserFrame::StatusText(int panel) const
{
    // Panel numbers outside 0 to 2 give an empty text.
    return panel >= 0 && panel < 3 ? panels_[panel]->text() : QString();
}

bool TDBBrowserFrame::ExecCommand(const QString &command, const QString &params, QString &result)
{
    // RECCOUNT shows the count given in params, 0 when params is not a number; every other command
    // goes to the base frame.
    if (SameText(command, QStringLiteral("RECCOUNT"))) {
        showCount(TextToInt64(params, 0));
        return true;
    }
    return TObBaseFrame::ExecCommand(command, params, result);
}

bool TDBBrowserFrame::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == search_ && event->type() == QEvent::KeyPress && browserTable_) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            orvo::db::DataSet *shown = GridEditFrame->ShownDataSet();
            // Up and Down move the shown record while the focus stays in the search box.
            key == Qt::Key_Up ? shown->prior() : shown->next();
            return true;
        }
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            emit acceptRequested();
            return true;
        }
    }
    // A double click in the viewport is always swallowed; it asks to accept only after a pending
    // edit posts.
    if (GridEditFrame->Grid() && watched == GridEditFrame->Grid()->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        if (PostPending())
            emit acceptRequested();
        return true;
    }
    if (GridEditFrame->Grid() && watched == GridEditFrame->Grid() && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        orvo::db::DataSet *shown = GridEditFrame->ShownDataSet();
        const bool editing = shown && IsEditing(shown);
        // Enter and Escape close only while nothing is in edit; during an edit they go on to
        // TObBaseFrame::eventFilter.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && !editing) {
            emit acceptRequested();
            return true;
        }
        if (key == Qt::Key_Escape && !editing) {
            emit cancelRequested();
            return true;
        }
    }
    return TObBaseFrame::eventFilter(watched, event);
}
