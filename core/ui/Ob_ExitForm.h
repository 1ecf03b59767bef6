#pragma once
// The exit window: counts down and then closes the program, unless the user cancels.

#include "core/ui/Ob_BaseForm.h"

#include <QTimer>

class QLabel;
class QLineEdit;
class QPushButton;

class TOb_ExitForm : public TBaseForm
{
    Q_OBJECT
public:
    TOb_ExitForm(int seconds, bool cancellable, QWidget *parent = nullptr);

    int remainingSeconds() const { return remaining_; }
    QString countdownText() const;
    bool cancelEnabled() const;
    QLineEdit *noteEdit() const { return note_; }

    void tick();        // one second passed
    void exitNow();     // "jetzt beenden"
    void cancelExit();  // "Beenden abbrechen"

private:
    int remaining_;
    QTimer timer_;
    QLabel *countdown_ = nullptr;
    QLineEdit *note_ = nullptr;
    QPushButton *cancel_ = nullptr;
};

// Opens the one exit window over the main window, or returns the one already open.
TOb_ExitForm *OpenExitForm(int seconds, bool cancellable);
TOb_ExitForm *ExitForm();
// Runs a CLOSEORVO / EXIT n request.
void HandleCloseRequest(const QString &params);
