/*
 * Builds the filter editor: a three-pane splitter with draggable field names and keywords on the
 * left, the mode buttons and the head, condition and sort texts in the middle, and the table's
 * script library on the right. Every edit goes through TFilterParts. showParts writes parts into
 * the widgets under the loading_ guard, parts() reads them back, and BuildFilterText turns them
 * into the text that the applied signal carries. A mode switch rebuilds the text from the current
 * parts and reloads it in the new form. EditSQLFilter wraps the widget in a modal QDialog, one at
 * a time, and hands the applied text back through its reference argument.
 */
#include "db/ui/Ob_SQLFilterDialog.h"

#include "core/Ob_Strings.h"
#include "core/Ob_UserInterface.h"
#include "core/Ob_WindowPlacement.h"
#include "db/Ob_DB_SQL.h"
#include "db/Ob_DB_TableSettings.h"
#include "db/Ob_DB_Utils.h"
#include "core/Ob_IniFiles.h"
#include "db/ui/Ob_SQLSaveLoad.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/Query.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QMimeData>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QShortcut>
#include <QSplitter>
#include <QVBoxLayout>

namespace {

// These two MIME formats let a drop from the word lists be told apart from ordinary pasted text,
// and a field name from a keyword.
const QString kFieldFormat = QStringLiteral("application/x-orvo-filter-field");
const QString kWordFormat = QStringLiteral("application/x-orvo-filter-word");
// The settings section under which the three pane widths of the splitter are kept between runs.
const QString kSizeSection = QStringLiteral("TSQLFilterDialog");

// Field names and keywords dragged into the texts.
class TWordList : public QListWidget
{
public:
    // fields picks which of the two MIME formats this list's drags carry.
    explicit TWordList(bool fields) : fields_(fields)
    {
        setDragEnabled(true);
        // DragOnly: the lists hand words out but never accept a drop themselves.
        setDragDropMode(QAbstractItemView::DragOnly);
    }

protected:
    // Only the first selected item is dragged. The plain text copy lets other targets take the
    // word, and the own format lets TFilterTextEdit apply its drop rule. An empty selection yields
    // empty data.
    QMimeData *mimeData(const QList<QListWidgetItem *> &items) const override
    {
        auto *data = new QMimeData;
        if (!items.isEmpty()) {
            data->setText(items.first()->text());
            data->setData(fields_ ? kFieldFormat : kWordFormat, items.first()->text().toUtf8());
        }
        return data;
    }

private:
    bool fields_;
};

// The simple filter offers only the logic and comparison words; the SQL modes add clauses,
// functions and the $ macros.
QStringList Keywords(TFilterMode mode)
{
    if (mode == TFilterMode::SimpleFilter)
        return Items(QStringLiteral(" AND,OR,NOT,>,<,="), QStringLiteral(","));
    return QStringLiteral("$TABLENAME,$FIELDVALUE,$FIELDNAME,AND,OR,UPPER,NOT,SELECT,LIKE,DISTINCT,HAVING,COUNT(*),JOIN,GROUP BY,>,<,=")
        .split(',');
}

} // namespace

// ---- texts that take dropped words ----

TFilterTextEdit::TFilterTextEdit(TDropText dropText, QWidget *parent) : QPlainTextEdit(parent), dropText_(std::move(dropText))
{
    // Tab moves the focus on instead of inserting a tab character, so Tab walks through the texts
    // and buttons.
    setTabChangesFocus(true);
}

void TFilterTextEdit::dropWord(const QString &word, bool field)
{
    // Without a drop rule the word goes in unchanged. The inserted text also replaces the
    // clipboard contents, so it can be pasted again elsewhere.
    const QString text = dropText_ ? dropText_(word, field) : word;
    insertPlainText(text);
    QApplication::clipboard()->setText(text);
}

bool TFilterTextEdit::canInsertFromMimeData(const QMimeData *source) const
{
    // Own formats are accepted even when the drop carries nothing else; any other data falls back
    // to the base check.
    return source->hasFormat(kFieldFormat) || source->hasFormat(kWordFormat) || QPlainTextEdit::canInsertFromMimeData(source);
}

void TFilterTextEdit::insertFromMimeData(const QMimeData *source)
{
    // The field format is tested first because a list drag also carries plain text, and the base
    // class would insert that bare word without the drop rule.
    if (source->hasFormat(kFieldFormat))
        dropWord(QString::fromUtf8(source->data(kFieldFormat)), true);
    else if (source->hasFormat(kWordFormat))
        dropWord(QString::fromUtf8(source->data(kWordFormat)), false);
    else
        QPlainTextEdit::insertFromMimeData(source);
}

void TFilterTextEdit::keyPressEvent(QKeyEvent *event)
{
    // Ctrl+Return and Ctrl+Enter apply the filter instead of breaking the line; a plain Return
    // still inserts a new line.
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && (event->modifiers() & Qt::ControlModifier)) {
        emit applyRequested();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

// ---- the dialog ----

TSQLFilterDialog::TSQLFilterDialog(orvo::db::DataSet *dataSet, const QString &text, QWidget *parent)
    : QWidget(parent), dataSet_(dataSet)
{
    setObjectName(QStringLiteral("TSQLFilterDialog"));
    // Without a data set there is no table, no field names and no settings, so only the simple
    // filter can be chosen.
    tableName_ = dataSet ? GetTableName(dataSet) : QString();
    if (dataSet)
        for (const orvo::db::Field *f : dataSet->fields())
            fieldNames_ << f->name().toUpper();
    tOb_MemIniFile *settings = dataSet ? GetTableSettings(tableName_) : nullptr;
    // The SQL modes are allowed for a Query data set, or when the table's settings hold a
    // non-blank Find entry in the SQLUPDATE section.
    sqlAllowed_ = qobject_cast<orvo::db::Query *>(dataSet)
                  || (settings && !settings->ReadString(QStringLiteral("SQLUPDATE"), QStringLiteral("Find"), QString()).trimmed().isEmpty());
    library_ = std::make_unique<TScriptLibrary>(tableName_);

    // A dropped field is quoted in assisted SQL (with a ',' in the sort order); any other word goes
    // between blanks, a macro in double quotes.
    auto drop = [this](bool sortOrder) {
        // The mode is read at drop time, so switching modes changes the rule. Example: in assisted
        // SQL a field NAME dropped on the sort text gives QuoteIdent(NAME) followed by ","; the
        // keyword LIKE gives " LIKE "; $TABLENAME gives " "$TABLENAME" ".
        return [this, sortOrder](const QString &word, bool field) {
            if (field && mode() == TFilterMode::AssistedSql)
                return QuoteIdent(word) + (sortOrder ? QStringLiteral(",") : QString());
            if (word.startsWith('$'))
                return QStringLiteral(" \"") + word + QStringLiteral("\" ");
            return ' ' + word.trimmed() + ' ';
        };
    };
    // Each text gets its own drop rule; only the sort text appends the comma after a field.
    head_ = new TFilterTextEdit(drop(false));
    condition_ = new TFilterTextEdit(drop(false));
    sort_ = new TFilterTextEdit(drop(true));
    head_->setObjectName(QStringLiteral("FieldSelection"));
    condition_->setObjectName(QStringLiteral("Condition"));
    sort_->setObjectName(QStringLiteral("SortOrder"));
    descending_ = new QCheckBox(QStringLiteral("Descending"));
    caseSensitive_ = new QCheckBox(QStringLiteral("Case Sensitive"));
    simple_ = new QRadioButton(QStringLiteral("Simple &Filter"));
    assisted_ = new QRadioButton(QStringLiteral("Assisted S&QL"));
    free_ = new QRadioButton(QStringLiteral("&Free-SQL"));
    fields_ = new TWordList(true);
    fields_->setObjectName(QStringLiteral("Fieldnames"));
    fields_->addItems(fieldNames_);
    keywords_ = new TWordList(false);
    scripts_ = new QListWidget;
    scripts_->setObjectName(QStringLiteral("Scripts"));
    scripts_->addItems(library_->names());
    description_ = new QPlainTextEdit;
    description_->setObjectName(QStringLiteral("Description"));
    save_ = new QPushButton(QStringLiteral("&Save"));
    // Save starts disabled; changed() enables it once a named script is edited.
    save_->setEnabled(false);

    // Left: fields and keywords; middle: mode and texts; right: the scripts.
    auto *left = new QWidget;
    auto *leftLayout = new QVBoxLayout(left);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    leftLayout->addWidget(new QLabel(QStringLiteral("Fieldnames")));
    leftLayout->addWidget(fields_, 3);
    leftLayout->addWidget(new QLabel(QStringLiteral("Keywords")));
    leftLayout->addWidget(keywords_, 2);

    auto *middle = new QWidget;
    auto *middleLayout = new QVBoxLayout(middle);
    middleLayout->setContentsMargins(0, 0, 0, 0);
    auto *modes = new QGroupBox(QStringLiteral("Filter"));
    auto *modeLayout = new QHBoxLayout(modes);
    modeLayout->addWidget(simple_);
    modeLayout->addWidget(assisted_);
    modeLayout->addWidget(free_);
    middleLayout->addWidget(modes);
    auto *headBox = new QGroupBox(QStringLiteral("Field Selection"));
    (new QVBoxLayout(headBox))->addWidget(head_);
    auto *conditionBox = new QGroupBox(QStringLiteral("Condition"));
    (new QVBoxLayout(conditionBox))->addWidget(condition_);
    auto *sortBox = new QGroupBox(QStringLiteral("Sort Order"));
    auto *sortLayout = new QVBoxLayout(sortBox);
    sortLayout->addWidget(sort_);
    sortLayout->addWidget(descending_);
    middleLayout->addWidget(headBox, 1);
    middleLayout->addWidget(conditionBox, 3);
    middleLayout->addWidget(sortBox, 1);
    middleLayout->addWidget(caseSensitive_);
    auto *apply = new QPushButton(QStringLiteral("&Apply"));
    auto *cancel = new QPushButton(QStringLiteral("Cancel"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(apply);
    buttons->addWidget(cancel);
    middleLayout->addLayout(buttons);

    auto *right = new QWidget;
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(0, 0, 0, 0);
    rightLayout->addWidget(new QLabel(QStringLiteral("Scripts")));
    rightLayout->addWidget(scripts_, 2);
    rightLayout->addWidget(new QLabel(QStringLiteral("Description")));
    rightLayout->addWidget(description_, 1);
    auto *newScriptButton = new QPushButton(QStringLiteral("&New Script"));
    auto *saveAs = new QPushButton(QStringLiteral("Sa&ve as.."));
    auto *load = new QPushButton(QStringLiteral("&Load Script"));
    for (QPushButton *b : {newScriptButton, save_, saveAs, load})
        rightLayout->addWidget(b);

    split_ = new QSplitter;
    split_->addWidget(left);
    split_->addWidget(middle);
    split_->addWidget(right);
    // Only the middle pane grows when the window is widened.
    split_->setStretchFactor(1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(split_);
    // The stored widths are applied after all three panes are added, since setSizes assigns them
    // to the panes in order.
    restoreSizes();

    // Each handler acts only on the button being checked, so one click gives one setMode call, not
    // one per button turned off.
    connect(simple_, &QRadioButton::toggled, this, [this](bool on) { if (on) setMode(TFilterMode::SimpleFilter); });
    connect(assisted_, &QRadioButton::toggled, this, [this](bool on) { if (on) setMode(TFilterMode::AssistedSql); });
    connect(free_, &QRadioButton::toggled, this, [this](bool on) { if (on) setMode(TFilterMode::FreeSql); });
    connect(descending_, &QCheckBox::toggled, this, &TSQLFilterDialog::setDescending);
    for (TFilterTextEdit *edit : {head_, condition_, sort_}) {
        connect(edit, &QPlainTextEdit::textChanged, this, &TSQLFilterDialog::changed);
        // Ctrl+Enter in any of the three texts applies the filter just like the Apply button.
        connect(edit, &TFilterTextEdit::applyRequested, this, [this] { emit applied(resultText()); });
    }
    connect(apply, &QPushButton::clicked, this, [this] { emit applied(resultText()); });
    connect(cancel, &QPushButton::clicked, this, &TSQLFilterDialog::cancelled);
    connect(new QShortcut(QKeySequence(Qt::Key_Escape), this), &QShortcut::activated, this, &TSQLFilterDialog::cancelled);
    // Picking a script in the list loads it at once; a double click also applies it.
    connect(scripts_, &QListWidget::currentTextChanged, this, &TSQLFilterDialog::selectScript);
    connect(scripts_, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem *item) {
        selectScript(item->text());
        emit applied(resultText());
    });
    connect(newScriptButton, &QPushButton::clicked, this, &TSQLFilterDialog::newScript);
    connect(save_, &QPushButton::clicked, this, &TSQLFilterDialog::saveScript);
    connect(saveAs, &QPushButton::clicked, this, &TSQLFilterDialog::saveScriptAs);
    connect(load, &QPushButton::clicked, this, &TSQLFilterDialog::loadScript);

    // Without SQL only the simple filter button can be chosen.
    simple_->setEnabled(true);
    assisted_->setEnabled(sqlAllowed_);
    free_->setEnabled(sqlAllowed_);
    // The text is loaded after the connections; the toggled handler fired by showParts returns
    // early because loading_ is set.
    loadText(text);
    condition_->setFocus();
}

TSQLFilterDialog::~TSQLFilterDialog()
{
    // The pane widths are written when the widget is destroyed, which is when its dialog closes.
    storeSizes();
}

QString TSQLFilterDialog::tableSelect() const
{
    // The $TABLENAME macro stands in the head instead of the table's own name; it is the head used
    // when a plain condition is turned into SQL.
    return QStringLiteral("SELECT * FROM \"$TABLENAME\"");
}

void TSQLFilterDialog::restoreSizes()
{
    // The defaults 170, 460 and 190 apply when no widths have been stored.
    const QList<int> sizes{ReadDesktopInteger(kSizeSection, QStringLiteral("Panel.Width"), 170),
                           ReadDesktopInteger(kSizeSection, QStringLiteral("PageControl1.Width"), 460),
                           ReadDesktopInteger(kSizeSection, QStringLiteral("Scripts.Width"), 190)};
    split_->setSizes(sizes);
}

void TSQLFilterDialog::storeSizes()
{
    const QList<int> sizes = split_->sizes();
    // Nothing is stored when the splitter lacks a pane or the middle pane is collapsed to zero, so
    // a collapsed layout is not carried into the next run.
    if (sizes.size() < 3 || sizes[1] <= 0)
        return;
    WriteDesktopInteger(kSizeSection, QStringLiteral("Panel.Width"), sizes[0]);
    WriteDesktopInteger(kSizeSection, QStringLiteral("PageControl1.Width"), sizes[1]);
    WriteDesktopInteger(kSizeSection, QStringLiteral("Scripts.Width"), sizes[2]);
}

// ---- the parts ----

void TSQLFilterDialog::loadText(const QString &text)
{
    // LoadFilterText splits the text into a mode and parts, given whether SQL is allowed and the
    // default head.
    showParts(LoadFilterText(text, sqlAllowed_, tableSelect()));
}

void TSQLFilterDialog::showParts(const TFilterParts &parts)
{
    // loading_ is set for the whole fill, so the textChanged and toggled signals it causes neither
    // enable Save nor start a mode switch. shownMode_ is set before a radio button is checked, so
    // mode() already reports the new mode when toggled fires.
    loading_ = true;
    shownMode_ = parts.mode;
    head_->setPlainText(parts.head);
    condition_->setPlainText(parts.condition);
    sort_->setPlainText(parts.sortOrder);
    descending_->setChecked(parts.descending);
    caseSensitive_->setChecked(parts.caseSensitive);
    (parts.mode == TFilterMode::SimpleFilter ? simple_ : parts.mode == TFilterMode::AssistedSql ? assisted_ : free_)->setChecked(true);
    // The field selection and sort order boxes, the texts' parents, are shown only in assisted
    // SQL.
    head_->parentWidget()->setVisible(parts.mode == TFilterMode::AssistedSql);
    sort_->parentWidget()->setVisible(parts.mode == TFilterMode::AssistedSql);
    // The keyword list is refilled to fit the mode.
    keywords_->clear();
    keywords_->addItems(Keywords(parts.mode));
    loading_ = false;
}

TFilterParts TSQLFilterDialog::parts() const
{
    TFilterParts p;
    p.mode = mode();
    p.head = head_->toPlainText();
    p.condition = condition_->toPlainText();
    p.sortOrder = sort_->toPlainText();
    p.descending = descending_->isChecked();
    p.caseSensitive = caseSensitive_->isChecked();
    return p;
}

TFilterMode TSQLFilterDialog::mode() const
{
    // The mode comes from shownMode_, not from the radio buttons, so it stays the mode whose parts
    // are shown while a button is still being toggled.
    return shownMode_;
}

QString TSQLFilterDialog::resultText() const
{
    return BuildFilterText(parts(), fieldNames_);
}

void TSQLFilterDialog::setMode(TFilterMode target)
{
    // Ignored while showParts checks a radio button itself.
    if (loading_)
        return;
    // Without SQL any target falls back to the simple filter; a target already shown changes
    // nothing.
    if (target != TFilterMode::SimpleFilter && !sqlAllowed_)
        target = TFilterMode::SimpleFilter;
    if (target == shownMode_)
        return;
    // The text so far, carried over into the other way of writing it.
    TFilterParts before = parts();
    // The carried text is built as case sensitive; the checkbox's own state is put on the new
    // parts below.
    before.caseSensitive = true;
    const QString text = BuildFilterText(before, fieldNames_);
    TFilterParts next;
    // When the text is a full statement, only its WHERE clause is kept as the condition.
    const QString condition = IsSQLStatement(text) ? GetWhereClause(text, false, false) : text;
    switch (target) {
    case TFilterMode::SimpleFilter:
        next.condition = condition;
        break;
    case TFilterMode::FreeSql:
        // Example: the condition NAME='A' becomes SELECT * FROM "$TABLENAME", a line break, then
        // WHERE NAME='A'; an empty condition gives the bare SELECT.
        next.condition = IsSQLStatement(text) ? text : tableSelect() + (text.trimmed().isEmpty() ? QString() : QStringLiteral("\n WHERE ") + text);
        break;
    case TFilterMode::AssistedSql:
        // The statement is split into parts with SQL allowed; when no head is found, the table
        // select is used as the head.
        next = LoadFilterText(IsSQLStatement(text) ? text : tableSelect() + (text.trimmed().isEmpty() ? QString() : QStringLiteral(" WHERE ") + text),
                              true, tableSelect());
        if (next.head.isEmpty())
            next.head = tableSelect();
        break;
    }
    next.mode = target;
    next.caseSensitive = caseSensitive_->isChecked();
    // The Descending checkbox follows the sort text: it is checked when the text contains DESC in
    // any case.
    next.descending = next.sortOrder.toUpper().contains(QLatin1String("DESC"));
    showParts(next);
}

void TSQLFilterDialog::setDescending(bool on)
{
    if (loading_)
        return;
    // loading_ keeps the rewrite's own textChanged from being handled; changed() is then called
    // once by hand.
    loading_ = true;
    sort_->setPlainText(SortOrderWithDirection(sort_->toPlainText(), on));
    loading_ = false;
    changed();
}

void TSQLFilterDialog::setCaseSensitive(bool on)
{
    caseSensitive_->setChecked(on);
}

void TSQLFilterDialog::changed()
{
    // Save is enabled only for a named script; the default name means that no script has been
    // chosen, so "Save as" is needed.
    if (!loading_)
        save_->setEnabled(scriptName_ != kDefaultScriptName);
}

// ---- scripts ----

QStringList TSQLFilterDialog::scriptNames() const
{
    return library_->names();
}

void TSQLFilterDialog::setScriptName(const QString &name)
{
    // An empty name falls back to the default. Save is disabled because the shown text now matches
    // the stored script, and the caption follows through captionChanged.
    scriptName_ = name.isEmpty() ? kDefaultScriptName : name;
    save_->setEnabled(false);
    emit captionChanged(scriptName_);
}

void TSQLFilterDialog::selectScript(const QString &name)
{
    // Empty or unknown names are ignored, such as the empty text the list reports while it is
    // cleared.
    if (name.isEmpty() || !library_->contains(name))
        return;
    const TScript script = library_->script(name);
    description_->setPlainText(script.remarks.join('\n'));
    // The texts are filled while loading_ is set, so Save stays disabled, and setScriptName
    // disables it again.
    loadText(script.lines.join('\n'));
    setScriptName(name);
}

void TSQLFilterDialog::newScript()
{
    showParts(LoadFilterText(QString(), sqlAllowed_, tableSelect()));
    description_->clear();
    setScriptName(kDefaultScriptName);
}

bool TSQLFilterDialog::saveScript()
{
    if (scriptName_ == kDefaultScriptName)
        return false;
    // The current result text is stored line by line; empty description lines are dropped.
    library_->save(scriptName_, {resultText().split('\n'), description_->toPlainText().split('\n', Qt::SkipEmptyParts)});
    save_->setEnabled(false);
    return true;
}

void TSQLFilterDialog::saveScriptAs()
{
    // The proposed name is numbered one past the library's count: with 4 scripts it is
    // ScriptName_5.
    const QString proposed = QStringLiteral("ScriptName_%1").arg(library_->names().size() + 1);
    QString name;
    if (!SaveScript(this, tableName_, proposed, name, true, 0,
                    {resultText().split('\n'), description_->toPlainText().split('\n', Qt::SkipEmptyParts)}))
        return;
    // The list is rebuilt from a freshly read library so that the new name shows up.
    library_ = std::make_unique<TScriptLibrary>(tableName_); // the window wrote the file
    scripts_->clear();
    scripts_->addItems(library_->names());
    setScriptName(name);
}

void TSQLFilterDialog::loadScript()
{
    // The load window opens with the current script preselected; name receives the script that was
    // chosen.
    QString name = scriptName_;
    TScript script;
    // LoadScript answers false on cancel and when the chosen script has no lines; then nothing
    // changes.
    if (!LoadScript(this, tableName_, name, 0, script))
        return;
    description_->setPlainText(script.remarks.join('\n'));
    loadText(script.lines.join('\n'));
    setScriptName(name);
}

// ---- the window ----

bool EditSQLFilter(QWidget *owner, orvo::db::DataSet *dataSet, QString &text, int, int, int)
{
    // The QPointer clears itself when the window on the stack is destroyed, so a second call
    // during the first exec only raises that window and returns false.
    static QPointer<QDialog> open;
    if (open) {
        open->raise();
        return false; // one filter window at a time
    }
    QDialog window(owner);
    open = &window;
    window.setObjectName(QStringLiteral("FilterForm"));
    // captionChanged later appends " <name>" to this caption.
    const QString caption = QStringLiteral("Filter ");
    window.setWindowTitle(caption);
    auto *dialog = new TSQLFilterDialog(dataSet, text, &window);
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->addWidget(dialog);
    window.resize(900, 520);
    QString result;
    // The lambda writes into the local result, and accept ends exec.
    QObject::connect(dialog, &TSQLFilterDialog::applied, &window, [&](const QString &applied) {
        result = applied;
        window.accept();
    });
    QObject::connect(dialog, &TSQLFilterDialog::cancelled, &window, &QDialog::reject);
    QObject::connect(dialog, &TSQLFilterDialog::captionChanged, &window, [&](const QString &name) {
        QString own = window.windowTitle();
        // Everything from " <" on is cut off and '&' removed before the new name is appended, so
        // script changes do not stack names: "Filter  <A>" becomes "Filter  <B>".
        own = own.left(own.indexOf(QLatin1String(" <")) < 0 ? own.size() : own.indexOf(QLatin1String(" <"))).remove('&');
        window.setWindowTitle(own.trimmed() + QStringLiteral("  <") + name + '>');
    });
    // An empty filter with scripts in the library: the first script is taken at once.
    if (text.trimmed().size() < 3 && !dialog->scriptNames().isEmpty()) {
        // The window never opens in this case: the text is replaced by the first script's result
        // and the call reports success.
        dialog->selectScript(dialog->scriptNames().first());
        text = dialog->resultText();
        return true;
    }
    // runDialog gets the caption and owner; a cancelled window leaves text as it was.
    if (!UserInterface()->runDialog({caption, owner}, [&] { return window.exec() == QDialog::Accepted; }))
        return false;
    text = result;
    return true;
}
