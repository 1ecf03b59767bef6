/*
 * Builds the file name and text of a POSIX shell script that waits for a process id to disappear,
 * sleeps, changes into a folder and execs the quoted command line with its output discarded.
 */
#include "core/Ob_RestartScript.h"

#include <QFileInfo>

QString RestartScriptName(const QString &executable)
{
    return QStringLiteral("restart_") + QFileInfo(executable).completeBaseName() + QStringLiteral(".sh");
}

QString ShellQuote(const QString &word)
{
    QString quoted = word;
    // Each quote becomes '\'' inside the single quotes: it's becomes 'it'\''s'.
    quoted.replace('\'', QLatin1String("'\\''"));
    return '\'' + quoted + '\'';
}

QString RestartScriptText(const QStringList &commandLine, const QString &workingFolder, qint64 pid, int delaySeconds)
{
    QStringList words;
    for (const QString &word : commandLine)
        words << ShellQuote(word);
    QString text;
    text += QStringLiteral("#!/bin/sh\n");
    text += QStringLiteral("# Waits for the program to end, then starts it again.\n");
    // kill -0 only tests whether the pid still exists; it sends no signal.
    text += QStringLiteral("while kill -0 %1 2>/dev/null; do sleep 1; done\n").arg(pid);
    // A negative delay becomes 0.
    text += QStringLiteral("sleep %1\n").arg(std::max(0, delaySeconds));
    text += QStringLiteral("cd ") + ShellQuote(workingFolder) + QStringLiteral(" || exit 1\n");
    text += QStringLiteral("exec ") + words.join(' ') + QStringLiteral(" >/dev/null 2>&1\n");
    return text;
}
