/*
 * Builds and runs the settings dialog. Page factories passed to RegisterSetupPage go into a
 * process-wide list, and each new dialog creates every page from it into its stacked widget. The
 * topic tree is built from the setup items of the main configuration. Selecting a node shows the
 * page whose Tag equals the node's tag. A folder passes the selection on to its first child, and a
 * page that refuses Activate leaves a placeholder text in view. The pages' changedChanged signals
 * switch the Apply button on and off, and apply validates and writes every changed page before
 * saving. OpenSetupDialog keeps a single instance through a guarded pointer that empties once the
 * dialog, deleted on close, is destroyed.
 */
#include "core/ui/Ob_SetupForm.h"

#include "core/Ob_Captions.h"
#include "core/Ob_Configuration.h"
#include "core/Ob_CoreSettings.h"
#include "core/Ob_IniFiles.h"
#include "core/Ob_MessageBoxes.h"
#include "core/Ob_PasswordCheck.h"
#include "core/Ob_Rights.h"
#include "core/Ob_SetupItems.h"
#include "core/Ob_Strings.h"
#include "core/ui/Ob_SetupFrame.h"

#include <QApplication>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QShowEvent>
#include <QSplitter>
#include <QStackedWidget>
#include <QStyle>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <exception>

namespace {

// One registration; only the factory is kept here, because the tree entry is written straight into
// the main configuration by RegisterSetupPage.
struct TRegisteredPage
{
    TSetupPageFactory factory;
};

QList<TRegisteredPage> &registeredPages()
{
    // A function-local static is built on first use, so registrations made from other static
    // initializers already find the list.
    static QList<TRegisteredPage> pages;
    return pages;
}

// Becomes null once the dialog is destroyed, which WA_DeleteOnClose makes happen after closing, so
// the next OpenSetupDialog creates a fresh dialog.
QPointer<TSetupForm> gSetupForm;

constexpr int kTagRole = Qt::UserRole;
// Holds the item's state index; -1 marks a folder for isFolder.
constexpr int kStateRole = Qt::UserRole + 1;
constexpr int kImageRole = Qt::UserRole + 2;
constexpr int kSelectedImageRole = Qt::UserRole + 3;

// The tree's pictures by image index: closed and open folder, then pages.
QIcon treeImage(int index)
{
    const QStyle *style = QApplication::style();
    switch (index) {
    case 0: return style->standardIcon(QStyle::SP_DirClosedIcon);
    case 1: return style->standardIcon(QStyle::SP_DirOpenIcon);
    case -1: return QIcon();
    // Every other index, for example 2 or 7, gets the same page icon.
    default: return style->standardIcon(QStyle::SP_FileDialogDetailedView);
    }
}

int nodeTag(const QTreeWidgetItem *node)
{
    // A null node gives -1, which never finds a page because pageByTag rejects tags of 0 or below.
    return node ? node->data(0, kTagRole).toInt() : -1;
}

bool isFolder(const QTreeWidgetItem *node)
{
    return node && node->data(0, kStateRole).toInt() == -1;
}

} // namespace

void RegisterSetupPage(TSetupPageFactory factory, const QString &itemKey, const QString &itemText,
                       const QString &defaultLine)
{
    registeredPages().append({std::move(factory)});
    // Without an item key only the factory is stored; without a main configuration the tree entry
    // is skipped too, but the page is still created in every later dialog.
    if (itemKey.isEmpty())
        return;
    if (tOb_MemIniFile *main = MainConfiguration())
        AddSetupItem(*main, itemKey, itemText, defaultLine);
}

int RegisteredSetupPageCount()
{
    return int(registeredPages().size());
}

void ClearSetupPages()
{
    registeredPages().clear();
}

TSetupForm::TSetupForm(const TSetupFormOptions &options, QWidget *parent)
    : TBaseForm(parent, options.name)
    , options_(options)
{
    FormSavePosition = false; // it opens over the main window
    setWindowTitle(QStringLiteral("Einstellungen"));

    tree_ = new QTreeWidget;
    tree_->setObjectName(QStringLiteral("TreeView1"));
    tree_->setHeaderHidden(true);
    tree_->setMinimumWidth(190);
    tree_->setIconSize(QSize(16, 16));
    title_ = new QLabel;
    title_->setObjectName(QStringLiteral("PageTitle"));
    QFont titleFont = title_->font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.15);
    title_->setFont(titleFont);
    stack_ = new QStackedWidget;
    stack_->setObjectName(QStringLiteral("PageControl1"));
    placeholder_ = new QLabel;
    placeholder_->setAlignment(Qt::AlignCenter);
    placeholder_->setWordWrap(true);
    placeholder_->setEnabled(false);
    stack_->addWidget(placeholder_);

    // Changing a window flag hides a visible Qt window, hence the show() after it.
    stayOnTop_ = new QCheckBox(QStringLiteral("immer im Vordergrund"));
    stayOnTop_->hide();
    connect(stayOnTop_, &QCheckBox::toggled, this, [this](bool on) {
        setWindowFlag(Qt::WindowStaysOnTopHint, on);
        show();
    });
    applyButton_ = new QPushButton(QStringLiteral("Apply"));
    applyButton_->setObjectName(QStringLiteral("ButtonApply"));
    applyButton_->setDefault(true);
    // Stays off until pageChanged finds a page with changes.
    applyButton_->setEnabled(false);
    okButton_ = new QPushButton(QStringLiteral("OK"));
    okButton_->setObjectName(QStringLiteral("ButtonOK"));
    cancelButton_ = new QPushButton(QStringLiteral("Cancel"));
    cancelButton_->setObjectName(QStringLiteral("ButtonCancel"));
    // A lambda, so that clicked's checked argument does not reach apply's closing parameter; Apply
    // always writes with closing false.
    connect(applyButton_, &QPushButton::clicked, this, [this] { apply(); });
    connect(okButton_, &QPushButton::clicked, this, &TSetupForm::ok);
    connect(cancelButton_, &QPushButton::clicked, this, &TSetupForm::cancel);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(stayOnTop_);
    buttons->addStretch(1);
    buttons->addWidget(okButton_);
    buttons->addWidget(cancelButton_);
    buttons->addWidget(applyButton_);
    auto *right = new QWidget;
    auto *rightLayout = new QVBoxLayout(right);
    rightLayout->setContentsMargins(8, 0, 0, 0);
    rightLayout->addWidget(title_);
    rightLayout->addWidget(stack_, 1);
    auto *splitter = new QSplitter;
    splitter->addWidget(tree_);
    splitter->addWidget(right);
    splitter->setStretchFactor(1, 1);
    splitter->setChildrenCollapsible(false);
    splitter->setSizes({210, 650});
    auto *central = new QWidget;
    auto *layout = new QVBoxLayout(central);
    layout->addWidget(splitter, 1);
    layout->addLayout(buttons);
    setCentralWidget(central);

    if (tOb_MemIniFile *main = MainConfiguration()) {
        // Restored before the items are read, so the tree already shows the restored topics.
        if (options_.restoreDefaultItems)
            RestoreDefaultSetupItem1(*main);
        buildTree(ReadSetupItems(*main));
    }
    // Runs even without a main configuration; the tree is then empty and no page can be reached.
    createPages();
    // createPages has raised the minimum size to fit the largest page; the start size is at least
    // 860 by 580.
    resize(std::max(860, minimumWidth()), std::max(580, minimumHeight()));
    // No page is active until a node is selected.
    showPlaceholder(QString());

    connect(tree_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem *node, QTreeWidgetItem *previous) {
        // Resets the page icon of the node left behind from its selected image to its normal one;
        // folders keep their open or closed icon.
        if (previous && !isFolder(previous))
            previous->setIcon(0, treeImage(previous->data(0, kImageRole).toInt()));
        nodeSelected(node);
    });
    connect(tree_, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *node) {
        // Clicking the current item emits no currentItemChanged, so with no active page (refused
        // or placeholder) the click retries the selection.
        if (!active_ && node == tree_->currentItem())
            nodeSelected(node); // a page that refused may be asked again
    });
    connect(tree_, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem *node) { nodeExpanded(node, true); });
    connect(tree_, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem *node) { nodeExpanded(node, false); });
    RegisterNames(objectName());
}

TSetupForm::~TSetupForm()
{
    // Ends the superuser session that showEvent started.
    SetSuperUserSession(false);
}

void TSetupForm::buildTree(const QList<TSetupItem> &items)
{
    // lastAtDepth[d] is the latest node created at depth d; an item's parent is the nearest of
    // these above its depth. For depths 0,1,1,2: A is a root, B and C are children of A, and D is
    // a child of C.
    QList<QTreeWidgetItem *> lastAtDepth;
    for (const TSetupItem &item : items) {
        // Items with a negative tag are left out of the tree.
        if (item.tag < 0)
            continue;
        QTreeWidgetItem *parent = nullptr;
        // A depth that jumps ahead is clamped: after D at depth 2, an item of depth 5 gets
        // min(5,3)-1 = 2, so D becomes its parent and it sits at depth 3.
        for (int d = std::min(item.depth, int(lastAtDepth.size())) - 1; d >= 0 && !parent; --d)
            parent = lastAtDepth.at(d);
        const QString caption = TranslateCaption(tree_->objectName(), item.caption, item.caption);
        auto *node = parent ? new QTreeWidgetItem(parent, {caption}) : new QTreeWidgetItem(tree_, {caption});
        node->setData(0, kTagRole, item.tag);
        node->setData(0, kStateRole, item.stateIndex);
        node->setData(0, kImageRole, item.imageIndex);
        node->setData(0, kSelectedImageRole, item.selectedIndex);
        node->setIcon(0, treeImage(item.imageIndex));
        // An item without a parent becomes a root at depth 0, whatever depth it gave.
        const int depth = parent ? std::min(item.depth, int(lastAtDepth.size())) : 0;
        // Truncating drops deeper levels, so later items cannot attach below a branch that has
        // already ended.
        lastAtDepth.resize(depth + 1);
        lastAtDepth[depth] = node;
    }
    // Nodes with children are drawn bold.
    for (QTreeWidgetItemIterator it(tree_); *it; ++it) {
        if ((*it)->childCount() > 0) {
            QFont font = (*it)->font(0);
            font.setBold(true);
            (*it)->setFont(0, font);
        }
    }
    // Runs before the expand and collapse signals are connected, so folder icons stay as their
    // image index set them.
    tree_->expandAll();
}

void TSetupForm::createPages()
{
    // The button row's height is estimated from the OK button for the minimum height.
    const int buttonPanel = okButton_->sizeHint().height() + 16;
    for (const TRegisteredPage &registered : registeredPages()) {
        // A missing factory or a factory that returns null adds no page.
        TSetupFrame *page = registered.factory ? registered.factory(stack_) : nullptr;
        if (!page)
            continue;
        // A page with tag 0 is still added, but it can never be shown because pageByTag rejects 0.
        if (page->Tag() == 0)
            ShowErrorBox(0, QStringLiteral("Frame: ") + page->objectName() + QStringLiteral(" TAG ID not set"), this);
        stack_->addWidget(page);
        pages_ << page;
        connect(page, &TSetupFrame::changedChanged, this, [this] { pageChanged(); });
        const QSize least = page->minimumSizeHint();
        // The dialog's minimum grows to fit the largest page plus the button row and the tree.
        setMinimumHeight(std::max(minimumHeight(), least.height() + buttonPanel + 58));
        setMinimumWidth(std::max(minimumWidth(), least.width() + tree_->minimumWidth() + 8));
    }
}

TSetupFrame *TSetupForm::pageByTag(int tag) const
{
    if (tag <= 0)
        return nullptr;
    // The first page with the tag wins; later pages with the same tag are unreachable.
    for (TSetupFrame *page : pages_) {
        if (page->Tag() == tag)
            return page;
    }
    return nullptr;
}

bool TSetupForm::selectTag(int tag)
{
    for (QTreeWidgetItemIterator it(tree_); *it; ++it) {
        if (nodeTag(*it) == tag) {
            // setCurrentItem on the item that is already current emits nothing, so the selection
            // is handled directly.
            if (tree_->currentItem() == *it)
                nodeSelected(*it);
            else
                tree_->setCurrentItem(*it);
            return true;
        }
    }
    return false;
}

void TSetupForm::nodeSelected(QTreeWidgetItem *node)
{
    if (!node)
        return;
    // A folder with children hands the selection to its first child through currentItemChanged; a
    // childless folder is treated like a page node.
    if (isFolder(node) && node->childCount() > 0) {
        node->setExpanded(true);
        tree_->setCurrentItem(node->child(0));
        return;
    }
    showPage(node);
}

void TSetupForm::showPage(QTreeWidgetItem *node)
{
    const QString caption = node->text(0);
    TSetupFrame *page = pageByTag(nodeTag(node));
    // The old page is deactivated unless the same page is chosen again, and active_ is cleared
    // first, so a refusal leaves no page active.
    if (active_ && active_ != page)
        active_->Deactivate();
    active_ = nullptr;
    title_->setText(caption);
    if (!page) {
        // A positive tag with no page gets a notice; tags of 0 or below show an empty area.
        showPlaceholder(nodeTag(node) > 0 ? QStringLiteral("Für „%1“ gibt es in dieser Version keine Einstellungen.").arg(caption)
                                          : QString());
        return;
    }
    showPlaceholder(QString()); // nothing of the last page stays in view while this one decides
    if (!page->Activate()) {
        showPlaceholder(QStringLiteral("Die Seite „%1“ wurde nicht freigegeben.\nZum erneuten Versuch den Eintrag nochmals anklicken.")
                            .arg(caption));
        return;
    }
    active_ = page;
    stack_->setCurrentWidget(page);
    page->UpdateView();
    // Only a page that was shown gets its selected image; the currentItemChanged handler resets it
    // later.
    node->setIcon(0, treeImage(node->data(0, kSelectedImageRole).toInt()));
}

void TSetupForm::showPlaceholder(const QString &text)
{
    placeholder_->setText(text);
    stack_->setCurrentWidget(placeholder_);
}

void TSetupForm::nodeExpanded(QTreeWidgetItem *node, bool expanded)
{
    if (!isFolder(node))
        return;
    node->setIcon(0, treeImage(expanded ? 1 : 0));
    // Collapsing the folder that directly holds the current node deactivates its page;
    // indexOfChild does not look at deeper levels.
    if (!expanded && active_ && node->indexOfChild(tree_->currentItem()) >= 0) {
        active_->Deactivate();
        active_ = nullptr;
        showPlaceholder(QString());
    }
}

void TSetupForm::pageChanged()
{
    const bool anyChanged = std::any_of(pages_.begin(), pages_.end(), [](const TSetupFrame *p) { return p->Changed(); });
    // Apply is on exactly while some page reports changes.
    applyButton_->setEnabled(anyChanged);
}

bool TSetupForm::apply(bool closing)
{
    // All three buttons stay off while pages write; Apply comes back only through pageChanged,
    // that is, when a refused page still has changes.
    applyButton_->setEnabled(false);
    okButton_->setEnabled(false);
    cancelButton_->setEnabled(false);
    TSetupFrame *refused = nullptr;
    for (TSetupFrame *page : pages_) {
        if (!page->Changed())
            continue;
        // A page that fails validation keeps its changed flag and its values; the pages after it
        // are still written, and only the first refusing page is remembered.
        if (!page->Validate()) {
            if (!refused)
                refused = page; // keeps its changes: the person corrects them
            continue;
        }
        page->GetValues(closing);
        page->SetChanged(false);
    }
    // Saved even when a page refused, so the values of the pages that validated are kept.
    IniVars().SaveIniVars();
    if (tOb_MemIniFile *main = MainConfiguration())
        main->UpdateFile();
    okButton_->setEnabled(true);
    cancelButton_->setEnabled(true);
    pageChanged();
    trace(QStringLiteral("ButtonApplyClick"), TRACE_INFO);
    if (refused)
        selectTag(refused->Tag());
    return !refused;
}

void TSetupForm::ok()
{
    // Closes only when every changed page validated; otherwise the refused page stays in view.
    if (apply(true))
        close();
}

void TSetupForm::cancel()
{
    close();
}

void TSetupForm::showEvent(QShowEvent *event)
{
    TBaseForm::showEvent(event);
    // The superuser session, centring and preselection happen only on the first show.
    if (!firstShow_)
        return;
    firstShow_ = false;
    SetSuperUserSession(CoreSettings().security.superUser);
    trace(QStringLiteral("FormShow"), TRACE_INFO);
    if (QWidget *main = MainWindow(); main && main != this)
        move(main->frameGeometry().center() - QPoint(width() / 2, height() / 2));
    if (options_.preselectedTag > 0)
        selectTag(options_.preselectedTag);
}

QString TSetupForm::GetHelpText() const
{
    return TBaseForm::GetHelpText() + QStringLiteral("|SELECTPAGE <Tag>|APPLY|OK|CANCEL|");
}

bool TSetupForm::ExecCommand(const QString &command, const QString &params, QString &result)
{
    if (command == QLatin1String("SELECTPAGE")) {
        // Text that is not a number becomes -1, which no tree node carries; the result is the page
        // title only when a page became active, and empty otherwise.
        const bool found = selectTag(TextToInt(params.trimmed(), -1));
        result = found && active_ ? title_->text() : QString();
        return true;
    }
    if (command == QLatin1String("APPLY")) {
        result = apply() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
        return true;
    }
    if (command == QLatin1String("OK")) {
        ok();
        return true;
    }
    if (command == QLatin1String("CANCEL")) {
        cancel();
        return true;
    }
    return TBaseForm::ExecCommand(command, params, result);
}

TSetupForm *SetupDialog()
{
    return gSetupForm.data();
}

TSetupForm *OpenSetupDialog(const std::function<TSetupForm *()> &create)
{
    // Access is checked on every call, even while the dialog is already open.
    if (!CheckFunctionAccess(FUNC_SETUP, false))
        return nullptr;
    if (!gSetupForm) {
        try {
            gSetupForm = create();
            // create may return null; then nothing is shown and null is returned.
            if (gSetupForm)
                gSetupForm->setAttribute(Qt::WA_DeleteOnClose); // closing frees it
        } catch (const std::exception &e) {
            // The message of an exception thrown while creating the dialog is shown, and no dialog
            // is kept.
            ShowErrorBox(0, QString::fromLocal8Bit(e.what()));
            return nullptr;
        }
    }
    if (gSetupForm)
        gSetupForm->bringToFront();
    return gSetupForm.data();
}
