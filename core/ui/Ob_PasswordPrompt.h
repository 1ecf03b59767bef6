#pragma once
// The password prompt ("Passworteingabe") as a window; the rules of the prompt are AskPassword's.

#include "core/Ob_PasswordRequest.h"
#include "core/Ob_UserInterface.h"

#include <QString>

class QWidget;

// AskPassword with a window as owner (see there).
bool PasswordPrompt(QWidget *owner, const QString &expected, int helpContext, const QString &message,
                    const QString &caption = QStringLiteral("DEFAULT"));

// The window for one entry; false when cancelled. Opened through the user-interface service
// (ExecDialog), so batch runs and tests never wait on it.
bool ShowPasswordWindow(const TPasswordRequest &request, QString &entry);
