#pragma once
// The settings dialog "Einstellungen": the topic tree of [SETUPITEMS] on the left, the settings
// page of the selected topic on the right. Modules register their pages at start; the tree
// item with a page's tag shows it. At most one dialog exists; it is modeless.

#include "core/ui/Ob_BaseForm.h"

#include <QList>
#include <functional>

class QCheckBox;
class QLabel;
class QPushButton;
class QStackedWidget;
class QTreeWidget;
class QTreeWidgetItem;
class TSetupFrame;
struct TSetupItem;

using TSetupPageFactory = std::function<TSetupFrame *(QWidget *parent)>;

// Adds a page to every dialog opened from now on (in registration order). With an item key,
// that [SETUPITEMS] line (created with defaultLine when missing) gets itemText appended unless
// it holds it already.
void RegisterSetupPage(TSetupPageFactory factory, const QString &itemKey = QString(),
                       const QString &itemText = QString(), const QString &defaultLine = QString());
int RegisteredSetupPageCount();
// Forgets every registration (tests).
void ClearSetupPages();

struct TSetupFormOptions
{
    QString name = QStringLiteral("SetupForm"); // component and handler name
    bool restoreDefaultItems = false;           // ITEM1 back to the general topics first
    int preselectedTag = 0;                     // the page shown first (0: none)
};

class TSetupForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TSetupForm(const TSetupFormOptions &options = TSetupFormOptions(), QWidget *parent = nullptr);
    ~TSetupForm() override;

    // SELECTPAGE <tag>, APPLY, OK, CANCEL.
    bool ExecCommand(const QString &command, const QString &params, QString &result) override;
    QString GetHelpText() const override;

    QTreeWidget *tree() const { return tree_; }
    const QList<TSetupFrame *> &setupPages() const { return pages_; }
    TSetupFrame *pageByTag(int tag) const;
    TSetupFrame *activePage() const { return active_; }
    // Selects the tree node that shows the tag; false when there is none.
    bool selectTag(int tag);
    // "Apply": every changed page that validates writes its values, then the typed settings and
    // the main configuration are saved. False when a page refused its values (it stays shown).
    bool apply(bool closing = false);
    void ok();
    void cancel();

    QPushButton *applyButton() const { return applyButton_; }
    QPushButton *okButton() const { return okButton_; }
    QPushButton *cancelButton() const { return cancelButton_; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildTree(const QList<TSetupItem> &items);
    void createPages();
    void nodeSelected(QTreeWidgetItem *node);
    void showPage(QTreeWidgetItem *node);
    void showPlaceholder(const QString &text);
    void nodeExpanded(QTreeWidgetItem *node, bool expanded);
    void pageChanged();

    TSetupFormOptions options_;
    QTreeWidget *tree_ = nullptr;
    QLabel *title_ = nullptr;
    QStackedWidget *stack_ = nullptr;
    QLabel *placeholder_ = nullptr;
    QCheckBox *stayOnTop_ = nullptr;
    QPushButton *applyButton_ = nullptr;
    QPushButton *okButton_ = nullptr;
    QPushButton *cancelButton_ = nullptr;
    QList<TSetupFrame *> pages_;
    TSetupFrame *active_ = nullptr;
    bool firstShow_ = true;
};

// Opens the one settings dialog (created by create) or brings the open one to the front,
// when the settings are open to this user (CheckFunctionAccess). Errors while creating it are
// shown as an error box.
TSetupForm *OpenSetupDialog(const std::function<TSetupForm *()> &create);
TSetupForm *SetupDialog();
