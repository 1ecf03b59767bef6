/*
 * Turns the BATCH= and EXEC= command-line options into a job, gathers the lines to run and sends
 * each through the command language, writing one result line per command. ParseBatchJob builds the
 * job, CollectBatchLines turns it into a flat list (the file's non-empty trimmed lines first, then
 * the EXEC lines), and RunBatchLines runs that list in order. BatchResultLine keeps each result on
 * a single output line, so one command always maps to one line for a reader of the output.
 */
#include "app/BatchMode.h"

#include "core/Ob_BatchOptions.h"
#include "core/Ob_CodePage.h"
#include "core/Ob_MessageController.h"

#include <QFile>
#include <QStringDecoder>

TBatchJob ParseBatchJob(const QStringList &arguments)
{
    TBatchJob job;
    for (const QString &arg : arguments) {
        // Only the first BATCH= argument becomes the file; each EXEC= argument is appended, so
        // their order on the command line is kept.
        if (IsOption(arg, kBatchOption) && job.file.isEmpty())
            job.file = arg.mid(kBatchOption.size());
        else if (IsOption(arg, kExecOption))
            job.execLines << arg.mid(kExecOption.size());
    }
    job.active = !job.file.isEmpty() || !job.execLines.isEmpty();
    return job;
}

bool CollectBatchLines(const TBatchJob &job, QStringList &lines, QString &error)
{
    lines.clear();
    if (!job.file.isEmpty()) {
        QFile file(job.file);
        if (!file.open(QIODevice::ReadOnly)) {
            error = QStringLiteral("Batch-Datei kann nicht gelesen werden: ") + job.file + QStringLiteral(" (")
                    + file.errorString() + ')';
            return false;
        }
        const QByteArray bytes = file.readAll();
        // Scripts written on Linux are UTF-8; the firm's older files are code page 1252.
        QStringDecoder utf8(QStringDecoder::Utf8);
        QString text = utf8.decode(bytes);
        // A file that is not valid UTF-8 is decoded again from the raw bytes as code page 1252.
        // The byte-order mark is stripped after either decoding.
        if (utf8.hasError())
            text = FromCp1252(bytes);
        if (text.startsWith(QChar(0xFEFF)))
            text.remove(0, 1);
        for (const QString &line : text.split('\n')) {
            const QString trimmed = line.trimmed();
            if (!trimmed.isEmpty())
                lines << trimmed;
        }
    }
    for (const QString &line : job.execLines) {
        if (!line.trimmed().isEmpty())
            lines << line.trimmed();
    }
    return true;
}

QString BatchResultLine(bool handled, const QString &result)
{
    QString text = result;
    // The pair \r\n is replaced first, so a Windows line break becomes one \n marker and not two.
    // For example, "a\r\nb\nc" comes out as a\nb\nc with literal backslashes.
    text.replace(QLatin1String("\r\n"), QLatin1String("\\n")).replace('\n', QLatin1String("\\n")).replace('\r', QLatin1String("\\n"));
    return (handled ? QStringLiteral("1\t") : QStringLiteral("0\t")) + text;
}

void RunBatchLines(const QStringList &lines, QTextStream &out)
{
    for (const QString &line : lines) {
        QString result;
        const bool handled = ExecCommandLineResult(line, result);
        out << BatchResultLine(handled, result) << '\n';
        // Flushing after each command lets a reader of the output see each result as soon as its
        // command finishes.
        out.flush();
    }
}
