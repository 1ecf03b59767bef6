/*
 * Builds the station's temporary folder from the configured folder and path templates, then
 * creates it, falling back to the work folder.
 */
#include "db/Ob_DB_TempPath.h"

#include "core/Ob_FileNames.h"

#include <QDir>
#include <QFileInfo>

QString ExpandTempPath(const QString &tempPath, const QString &tempFolder, int station, const QString &remoteTemp,
                       const QString &workDir)
{
    QString path = tempPath.trimmed();
    // A path of just ".\\" or "./" becomes a per-station folder. With station 3 and the folder
    // "<LOCALTEMP>", the text ".\\Temp/Station_3/" is normalized, loses its leading "./" and ends
    // as workDir + "Temp/Station_3/".
    if (path == QLatin1String(".\\") || path == QLatin1String("./"))
        path = QStringLiteral("Station_<Station>");
    path.replace(QLatin1String("<STATION>"), QString::number(station), Qt::CaseInsensitive);
    QString folder = tempFolder.trimmed();
    folder.replace(QLatin1String("<LOCALTEMP>"), QStringLiteral(".\\Temp"), Qt::CaseInsensitive);
    folder.replace(QLatin1String("<REMOTETEMP>"), remoteTemp, Qt::CaseInsensitive);

    QString result = NormalizePath(folder + '/' + path + '/');
    result.replace(QStringLiteral("//"), QStringLiteral("/"));
    while (result.startsWith(QLatin1String("./")))
        result.remove(0, 2);
    if (QFileInfo(result).isRelative())
        result = workDir + result;
    return result;
}

QString RemoteTempFolder()
{
    const QString system = QDir::tempPath();
    return system.isEmpty() ? QDir::homePath() : system;
}

QString CreateTempPath(const QString &path, const QString &workDir)
{
    QDir().mkpath(workDir + QStringLiteral("Temp"));
    // An empty path, or one that cannot be created, yields workDir. The "Temp" folder under
    // workDir is created in either case.
    if (path.isEmpty() || !QDir().mkpath(path))
        return workDir;
    return path;
}
