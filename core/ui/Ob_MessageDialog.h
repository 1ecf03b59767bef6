/*
 * TMessageDialog is a QDialog built from a TMessageRequest that filters events through its own
 * eventFilter and keeps the button that was pressed for pressedButton. TDialogUserInterface
 * implements the IUserInterface calls for messages, beeps and password entry. MsgKindCaption and
 * MsgButtonCaption give text for message kinds and buttons.
 */
#pragma once
// The message boxes of the program as Qt dialogs.

#include "core/Ob_UserInterface.h"

#include <QDialog>

class QAbstractButton;

class TMessageDialog : public QDialog
{
    Q_OBJECT
public:
    explicit TMessageDialog(const TMessageRequest &request, QWidget *parent = nullptr);
    TMsgButton pressedButton() const { return pressed_; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TMsgButton pressed_ = TMsgButton::None;
    bool strictDefault_ = false;
};

class TDialogUserInterface : public IUserInterface
{
public:
    TMsgButton showMessage(const TMessageRequest &request) override;
    void beep(TMsgKind kind) override;
    bool askPassword(const TPasswordRequest &request, QString &entry) override;
};

QString MsgKindCaption(TMsgKind kind);
QString MsgButtonCaption(TMsgButton button);
