#pragma once
// The framework main window ("MAIN"): menu bar with the program's actions, one page per
// business area from the page list ([DEFAULT] TABSHEETORDER) and the five-panel status bar.
// The pages come from the page registry; commands of the menu go to the active page's frame.

#include "core/ui/Ob_BaseForm.h"

#include <QList>
#include <QTimer>

class QScrollArea;
class QStackedWidget;
class QTabWidget;
class TObBaseFrame;

class TMainForm : public TBaseForm
{
    Q_OBJECT
public:
    explicit TMainForm(QWidget *parent = nullptr);
    ~TMainForm() override;

    bool ExecCommand(const QString &command, const QString &params, QString &result) override;
    QString GetHelpText() const override;
    void BeforeClose() override;

    QTabWidget *pages() const { return pages_; }
    // The page's frame (nullptr for another widget) and its caption without a record count.
    TObBaseFrame *pageFrame(int index) const;
    QString pageCaption(int index) const;
    // Selects the page with that caption (case ignored); false when there is none. The page's
    // frame receives ACTIVATE_TS with the caption, also when it was already the active page.
    bool activatePage(const QString &caption);
    // Sends a command to the frame of the active page, not to a handler named like its caption.
    bool sendToActivePage(const QString &command, const QString &params = QString());

    // ActionListMainForm: every action of the window; the tag is the property "Tag".
    const QList<QAction *> &actions() const { return actions_; }
    QAction *action(const QString &name) const;
    static int ActionTag(const QAction *action);
    // "80,81;0": disables (flag false) or enables (flag true, the default) every action whose
    // tag is in the list; tags from 1 to 199 count. An action the administrator gate holds stays
    // disabled.
    void enableActions(const QString &params);
    // The backup, restore, pack, import and log-file actions are for administrators only.
    void applyAdministratorGate();
    bool heldByAdministratorGate(const QAction *action) const;

    // Scroll ranges of the window content (0: no scrolling), kept in the desktop file.
    void setScrollRanges(int horizontal, int vertical);
    QSize scrollRanges() const;
    // "setzte Scrollbalken": the ranges from the window size.
    virtual void setScrollBars();

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

    // Appended to the caption as "     Server: " + name when not empty.
    virtual QString databaseServerName() const { return QString(); }
    // After the main configuration was written on close: backup on exit, database connections.
    virtual void closeDatabase() {}
    // The actions whose windows belong to the application.
    virtual void openSetupDialog();
    virtual void openImportWindow();

private:
    void createActions();
    void createMenus();
    void connectActions();
    void createPages();
    QWidget *createEmptyView();
    void addTracePage();
    void pageChanged(int index);
    void sizeToPage(int index);
    bool sendToPage(int index, const QString &command, const QString &params);
    void buildCaption(const QString &base);
    void showHiddenFields();
    void resizeTo(int width, int height);
    void updateClock();

    QScrollArea *scrollArea_ = nullptr;
    QStackedWidget *content_ = nullptr; // the pages, or a view saying there are none
    QTabWidget *pages_ = nullptr;
    QList<QAction *> actions_;
    QList<QAction *> adminOnly_;
    QTimer clock_;
    bool shown_ = false;
    bool closed_ = false;
};
