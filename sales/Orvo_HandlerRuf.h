#pragma once
// Commands to a handler that may not exist in this run (a window that is not open, a module
// this program does not have): a name nobody registered is answered "not handled" without the
// controller's not-found warning.

#include <QList>
#include <QMap>
#include <QString>
#include <utility>

bool HandlerRegistriert(const QString &name);
// True when the handler handled the command; antwort is its result.
bool FrageHandler(const QString &name, const QString &command, const QString &params, QString &antwort);
bool SendeAnHandler(const QString &name, const QString &command, const QString &params = QString());

// A new record entered in the window registered as handler, as a person would: ADD, the values
// as typed (';' and '|' inside a value become ',', they would split the assignments), EDITPOST.
// Answers the window's values of antwortFelder after the post (by field name, upper case); empty
// when the window is not there.
QMap<QString, QString> LegeDatensatzAn(const QString &handler, const QList<std::pair<QString, QString>> &werte,
                                       const QStringList &antwortFelder);
