/*
 * Turns backslashes into slashes. When a path does not exist as written, rebuilds it component by
 * component, matching each missing name case-insensitively against its directory listing.
 */
#include "core/Ob_FileNames.h"

#include <QDir>
#include <QFileInfo>

QString NormalizePath(const QString &path)
{
    QString p = path;
    p.replace('\\', '/');
    return p;
}

QString FindFileNoCase(const QString &path)
{
    const QString normalized = NormalizePath(path);
    // Empty and existing paths are returned as they are, without scanning.
    if (normalized.isEmpty() || QFileInfo::exists(normalized))
        return normalized;

    const bool absolute = normalized.startsWith('/');
    // Skipping empty parts collapses "//" and drops a trailing '/'.
    const QStringList parts = normalized.split('/', Qt::SkipEmptyParts);
    QString current = absolute ? QStringLiteral("/") : QString();
    for (int i = 0; i < parts.size(); ++i) {
        const QString &part = parts.at(i);
        // A relative path is searched from "." while current stays empty, so the result stays
        // relative.
        const QString base = current.isEmpty() ? QStringLiteral(".") : current;
        QString found;
        if (part == QLatin1String(".") || part == QLatin1String("..") || QFileInfo::exists(base + '/' + part)) {
            found = part;
        } else {
            // The first case-insensitive match in listing order wins, e.g. "data/Notes.TXT" may
            // resolve to "data/notes.txt".
            const QStringList entries = QDir(base).entryList(QDir::AllEntries | QDir::Hidden | QDir::System);
            for (const QString &entry : entries) {
                if (entry.compare(part, Qt::CaseInsensitive) == 0) {
                    found = entry;
                    break;
                }
            }
        }
        if (found.isEmpty())
            return normalized;
        if (!current.isEmpty() && !current.endsWith('/'))
            current += '/';
        current += found;
    }
    return current;
}
