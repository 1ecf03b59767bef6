#pragma once
// The start-up window ("STARTUP"): shows the progress of the start until the main window is shown.

#include "core/ui/Ob_BaseForm.h"

class QLabel;

class TOb_StartupForm : public TBaseForm
{
    Q_OBJECT
public:
    // viewDelayMs: [STARTUPLOGO] VIEWDELAY, waited after every status line.
    TOb_StartupForm(const QString &messageText, const QString &versionText, int viewDelayMs);

    bool ExecCommand(const QString &command, const QString &params, QString &result) override;
    QString GetHelpText() const override { return QStringLiteral("STATUS <Text>|CLOSEFORM"); }
    QString statusText() const;

private:
    int viewDelayMs_;
    QLabel *status_ = nullptr;
};

// Creates and shows the start-up window when none exists.
TOb_StartupForm *ShowStartupForm(const QString &messageText, const QString &versionText, int viewDelayMs);
TOb_StartupForm *StartupForm();
