#pragma once
// Runs command lines without a person: BATCH=<file> and EXEC=<line> (repeatable).

#include <QString>
#include <QStringList>
#include <QTextStream>

struct TBatchJob
{
    bool active = false;
    QString file;          // BATCH=
    QStringList execLines; // EXEC=, in order
};

TBatchJob ParseBatchJob(const QStringList &arguments);
// The lines to run: the non-empty lines of the file, then the EXEC lines. false when the file
// cannot be read (error names the reason).
bool CollectBatchLines(const TBatchJob &job, QStringList &lines, QString &error);
// One output line: handled flag (0/1), a tab and the result with line breaks written as "\n".
QString BatchResultLine(bool handled, const QString &result);
// Runs the lines through the command language and writes one output line per command.
void RunBatchLines(const QStringList &lines, QTextStream &out);
