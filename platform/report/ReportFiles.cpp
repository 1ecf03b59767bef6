/*
 * Handles report files on disk: replaces extensions, finds paths without regard to case by
 * resolving the folder chain first, renames reports to DEL, and copies the bundled templates from
 * Qt resources into a folder without overwriting files that are already there.
 */
#include "platform/report/ReportFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace orvo::report {

// The suffix is the text after the last dot, so "Rechnung.alt.FR3" with "DEL" gives
// "Rechnung.alt.DEL", and "Rechnung" gives "Rechnung.FR3".
QString ForceExtension(const QString &fileName, const QString &extension)
{
    const QFileInfo info(fileName);
    const QString base = info.suffix().isEmpty() ? fileName : fileName.left(fileName.size() - info.suffix().size() - 1);
    return base + QLatin1Char('.') + extension;
}

// Resolves the parent folder by recursion, which ends at a path that exists or at an empty one. It
// then scans that folder's entries, hidden ones included, for a match without regard to case. With
// no match the name comes back unchanged, so callers still check whether it exists.
QString FindFileIgnoringCase(const QString &fileName)
{
    if (fileName.isEmpty() || QFileInfo::exists(fileName))
        return fileName;
    const QFileInfo info(fileName);
    const QString folder = FindFileIgnoringCase(info.path());
    const QDir dir(folder);
    if (!dir.exists())
        return fileName;
    for (const QString &entry : dir.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden))
        if (entry.compare(info.fileName(), Qt::CaseInsensitive) == 0)
            return dir.filePath(entry);
    return fileName;
}

ReportResult MarkReportDeleted(const QString &fileName)
{
    const QString target = ForceExtension(fileName, QStringLiteral("DEL"));
    // The old DEL file is removed first because QFile::rename does not replace an existing target.
    if (QFile::exists(target) && !QFile::remove(target))
        return ReportResult::failure(ErrorKind::FileNotSaved, QStringLiteral("\"%1\" kann nicht entfernt werden").arg(target), target);
    if (!QFile::rename(fileName, target))
        return ReportResult::failure(ErrorKind::FileNotSaved,
                                     QStringLiteral("\"%1\" kann nicht in \"%2\" umbenannt werden").arg(fileName, target), fileName);
    return ReportResult::success();
}

QStringList TemplateNames()
{
    return {QStringLiteral("NEWFORM.FR3"), QStringLiteral("NewLabel.FR3"), QStringLiteral("GRIDREPORT.FR3")};
}

QByteArray TemplateData(const QString &name)
{
    // The templates are read from the program's resources; an unknown name gives an empty array.
    QFile f(QStringLiteral(":/report-templates/") + name);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

ReportResult InstallTemplates(const QString &folder)
{
    // The result of mkpath is not checked; a folder that could not be made shows up as a failed
    // open below.
    QDir().mkpath(folder);
    for (const QString &name : TemplateNames()) {
        const QString path = QDir(folder).filePath(name);
        // Checked without regard to case, so an existing newform.fr3 counts as present and no
        // second copy is written.
        if (QFileInfo::exists(FindFileIgnoringCase(path)))
            continue;
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(TemplateData(name)) < 0)
            return ReportResult::failure(ErrorKind::FileNotSaved, QStringLiteral("\"%1\" kann nicht geschrieben werden").arg(path), path);
    }
    return ReportResult::success();
}

} // namespace orvo::report
