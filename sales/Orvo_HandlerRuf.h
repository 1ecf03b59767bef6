#pragma once
// Commands to a handler that may not exist in this run (a window that is not open, a module
// this program does not have): a name nobody registered is answered "not handled" without the
// controller's not-found warning.

#include <QString>

bool HandlerRegistriert(const QString &name);
// True when the handler handled the command; antwort is its result.
bool FrageHandler(const QString &name, const QString &command, const QString &params, QString &antwort);
bool SendeAnHandler(const QString &name, const QString &command, const QString &params = QString());
