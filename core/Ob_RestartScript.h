#pragma once
// The shell script of an automatic restart: it waits until this process has ended (it never
// kills anything), waits the restart delay and starts the program again in its folder.

#include <QString>
#include <QStringList>

// "restart_" + executable name without extension + ".sh".
QString RestartScriptName(const QString &executable);
QString RestartScriptText(const QStringList &commandLine, const QString &workingFolder, qint64 pid, int delaySeconds);
// A word quoted for the shell so that it stays one word and nothing in it is interpreted.
QString ShellQuote(const QString &word);
