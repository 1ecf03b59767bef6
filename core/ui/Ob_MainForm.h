#pragma once
// The framework main window ("MAIN"): menu bar, page control and the five-panel status bar.

#include "core/ui/Ob_BaseForm.h"

#include <QTimer>

class QTabWidget;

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
    QAction *action(const QString &name) const;

protected:
    void showEvent(QShowEvent *event) override;
    virtual void createMenus();

private:
    void updateClock();

    QTabWidget *pages_ = nullptr;
    QTimer clock_;
    bool shown_ = false;
};
