#pragma once
// The start options of batch mode: BATCH=<file> and EXEC=<command line> (repeatable).

#include <QString>
#include <QStringList>

inline const QString kBatchOption = QStringLiteral("BATCH=");
inline const QString kExecOption = QStringLiteral("EXEC=");

// The argument is that option (the name compared without regard to case).
inline bool IsOption(const QString &argument, const QString &option)
{
    return argument.startsWith(option, Qt::CaseInsensitive);
}

// The command line without the batch options: a program restarted by its own batch job would
// otherwise run the job again, for ever.
inline QStringList WithoutBatchOptions(const QStringList &commandLine)
{
    QStringList out;
    for (const QString &argument : commandLine) {
        if (!IsOption(argument, kBatchOption) && !IsOption(argument, kExecOption))
            out.append(argument);
    }
    return out;
}
