#pragma once
// The password prompt: asks through the user-interface service until the entry is accepted or
// the user cancels. Neither the expected password nor an entry is ever traced or logged.

#include <QString>
#include <functional>

class QObject;

// A wrong entry shows message 10010 (data: the user name) and asks again. Every entry sets the
// superuser session (PSU, or the master password entered). caption "DEFAULT": the owner window's.
bool AskPassword(QObject *owner, const QString &expected, int helpContext, const QString &message,
                 const QString &caption = QStringLiteral("DEFAULT"));

// Tests answer the prompt without the service: the answer returns false for Cancel, or true and
// the entry for OK. It is asked again after each wrong entry. nullptr ends it.
using TPasswordAnswer = std::function<bool(QString &entry)>;
void SetPasswordPromptAnswer(TPasswordAnswer answer);
