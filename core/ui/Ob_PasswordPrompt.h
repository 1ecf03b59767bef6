#pragma once
// The password prompt ("Passworteingabe").

#include <QString>
#include <functional>

class QWidget;

// Shows the prompt until the entry is accepted or the user cancels. caption "DEFAULT" takes the
// owner window's caption; ';' in the message breaks the line. A wrong entry shows message 10010
// (data: the user name) and asks again. Sets the superuser session (PSU or master password).
bool PasswordPrompt(QWidget *owner, const QString &expected, int helpContext, const QString &message,
                    const QString &caption = QStringLiteral("DEFAULT"));

// Tests answer the prompt without a window: the answer returns false for Cancel, or true and
// the entry for OK. It is asked again after each wrong entry.
using TPasswordAnswer = std::function<bool(QString &entry)>;
void SetPasswordPromptAnswer(TPasswordAnswer answer);
