#pragma once
// The trace window's frame: live trace lines with a filter, level switches and a command line.

#include "core/Ob_History.h"
#include "core/Ob_TraceFilter.h"
#include "core/ui/Ob_BaseFrame.h"

#include <QMutex>
#include <QStringList>
#include <QTimer>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;
class QToolButton;

class TTraceFrame : public TObBaseFrame
{
    Q_OBJECT
public:
    // handlerName: "TRACE" unless another name is given; saveFile: "" for none, "<app>" for
    // the executable's name with extension "TRC"; settingsSection: "TRACEFORM" in its own window,
    // "TRACEMAIN" embedded in the main window (desktop file).
    explicit TTraceFrame(QWidget *parent = nullptr, const QString &handlerName = QStringLiteral("TRACE"),
                         const QString &saveFile = QString(),
                         const QString &settingsSection = QStringLiteral("TRACEMAIN"));
    ~TTraceFrame() override;

    bool ExecCommand(const QString &command, const QString &params, QString &result) override;
    QString GetHelpText() const override;

    // Adds a line from any thread; it is shown by the next redraw.
    void appendLine(const QString &line);
    void setMaxItems(int maxItems) { maxItems_ = std::max(1, maxItems); }
    void setFilter(const QString &filter);
    void setCommandLineVisible(bool visible);
    void runCommandLine(const QString &text);

    // Shows pending lines now instead of at the next timer tick.
    void redraw();
    QStringList lines() const;        // all kept lines
    QStringList shownLines() const;   // lines that pass the filter
    bool saveLines(const QString &fileName) const;

    // Shows the window's stay-on-top state without sending ONTOP again.
    void showStayOnTop(bool onTop);

    QListWidget *listWidget() const { return list_; }
    QPushButton *closeButton() const { return closeButton_; }
    QCheckBox *stayOnTopCheck() const { return stayOnTopCheck_; }
    QLineEdit *commandEdit() const { return commandEdit_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QMenu *buildLevelMenu();
    QString historyFile(const char *key, const char *fallback) const;

    QString settingsSection_;
    mutable QMutex pendingLock_;
    QStringList pending_;
    QStringList lines_;
    bool dirty_ = false;
    int maxItems_ = 500;
    TTraceFilter filter_;
    TLineHistory commandHistory_;
    TLineHistory filterHistory_;
    QString saveFile_;
    QTimer redrawTimer_;

    QGroupBox *group_ = nullptr;
    QListWidget *list_ = nullptr;
    QLineEdit *filterEdit_ = nullptr;
    QLineEdit *commandEdit_ = nullptr;
    QWidget *commandRow_ = nullptr;
    QCheckBox *commandLineCheck_ = nullptr;
    QToolButton *stopButton_ = nullptr;
    QCheckBox *saveCheck_ = nullptr;
    QCheckBox *stayOnTopCheck_ = nullptr;
    QPushButton *closeButton_ = nullptr;
};
