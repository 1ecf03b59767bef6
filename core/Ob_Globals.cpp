/*
 * Builds the single process-wide TObIdentity from the command line, the environment and the login,
 * and gives read and write access to it. InitIdentity resets the instance and fills it in a fixed
 * order: program name and folder from argv[0], station, start folder, an optional change of
 * folder, configuration file name, user, developer flag and station suffix. previousDir is taken
 * before WORKPATH= changes the folder and workDir after, so RestoreStartFolder can undo the
 * change. SetStationSuffix can later switch the suffix from station number to user id.
 */
#include "core/Ob_Globals.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcessEnvironment>

#include <pwd.h>
#include <unistd.h>

namespace {

TObIdentity &identityInstance()
{
    // A function-local static, created on first use.
    static TObIdentity identity;
    return identity;
}

QString withSlash(QString path)
{
    if (!path.endsWith('/'))
        path += '/';
    return path;
}

// The account of the real user: administrator lists rely on it, so it never comes from an
// environment variable that anybody can set. An account without a name is its number.
QString loginName()
{
    const uid_t uid = getuid();
    const passwd *pw = getpwuid(uid);
    // getpwuid of the real uid; a missing or empty name gives the number, such as "1001".
    QString name = pw && pw->pw_name && *pw->pw_name ? QString::fromLocal8Bit(pw->pw_name) : QString::number(uid);
    return name.remove(' ');
}

} // namespace

const TObIdentity &Identity() { return identityInstance(); }
TObIdentity &MutableIdentity() { return identityInstance(); }

bool ParamValue(const QStringList &arguments, const QString &name, QString &value)
{
    // Matching is a case-insensitive prefix test and the first match wins, so "station=3" matches
    // name "STATION" and sets value to "3"; a parameter without '=' still matches and gives an
    // empty value.
    const QString key = name.toUpper();
    for (const QString &arg : arguments) {
        if (arg.toUpper().startsWith(key)) {
            const int eq = arg.indexOf('=');
            value = eq >= 0 ? arg.mid(eq + 1) : QString();
            return true;
        }
    }
    return false;
}

bool ParamValue(const QString &name, QString &value)
{
    return ParamValue(Identity().arguments, name, value);
}

QString MakeUserId(const QString &userName)
{
    static const QString removed = QStringLiteral("ÄÖÜß\\!%&/()[]$");
    QString id = userName;
    // Upper-casing would turn ß into "SS", which the removal list below could no longer catch.
    id.remove(QChar(u'ß')); // has no capital of its own; upper-casing would turn it into "SS"
    id = id.toUpper();
    // "äb(1)" upper-cases to "ÄB(1)" and ends as "B1".
    id.removeIf([](QChar c) { return removed.contains(c); });
    return id;
}

QString MakeStationSuffix(bool byStationNumber, int stationNumber, const QString &userId)
{
    // Station 3 gives "_3"; user id "ADMIN" gives "_ADMIN".
    return byStationNumber ? QStringLiteral("_%1").arg(stationNumber) : QStringLiteral("_") + userId;
}

void SetStationSuffix(bool byStationNumber)
{
    TObIdentity &id = identityInstance();
    id.stationSuffix = MakeStationSuffix(byStationNumber, id.stationNumber, id.userId);
}

void InitIdentity(const QStringList &argv)
{
    TObIdentity &id = identityInstance();
    // Resetting makes a second call start from empty fields.
    id = TObIdentity{};
    id.arguments = argv.mid(1);

    const QString exe = argv.isEmpty() ? QStringLiteral("OrvoWinZe") : argv.first();
    const QFileInfo exeInfo(exe);
    // Cut at the first '.', so "prog.bin.x" gives "prog".
    id.programName = exeInfo.fileName().section('.', 0, 0);
    id.programDir = withSlash(exeInfo.absolutePath());

    QString value;
    if (ParamValue(id.arguments, QStringLiteral("STATION"), value))
        id.stationText = value.trimmed();
    else
        id.stationText = qEnvironmentVariable("STATION").trimmed();
    bool ok = false;
    const int number = id.stationText.toInt(&ok);
    // Empty or non-numeric text gives station 1; " 7 " is trimmed and gives 7.
    id.stationNumber = ok ? number : 1;

    id.previousDir = withSlash(QDir::currentPath());
    if (ParamValue(id.arguments, QStringLiteral("WORKPATH"), value) && !value.isEmpty()) {
        value.replace('\\', '/');
        // The folder is created first so that changing into it can work.
        QDir().mkpath(value);
        QDir::setCurrent(value);
    }
    id.workDir = withSlash(QDir::currentPath());

    id.configFileName = id.programName + QStringLiteral(".INI");
    if (ParamValue(id.arguments, QStringLiteral("CONFIG"), value) && !value.isEmpty()) {
        value.replace('\\', '/');
        const QFileInfo cfg(value);
        // The extension is always replaced by ".INI" and a folder kept unless it is ".", so
        // "cfg\\site.ini" gives "cfg/site.INI" and "site" gives "site.INI".
        id.configFileName = (cfg.path() == "." ? QString() : withSlash(cfg.path()))
                            + cfg.completeBaseName() + QStringLiteral(".INI");
    }

    id.userName = loginName();
    id.userId = MakeUserId(id.userName);
    id.developerMode = qEnvironmentVariable("COMPILER") == QLatin1String("ON");
    // Defaults to the station number; SetStationSuffix may switch it.
    id.stationSuffix = MakeStationSuffix(true, id.stationNumber, id.userId);
}

void RestoreStartFolder()
{
    const TObIdentity &id = identityInstance();
    if (!id.previousDir.isEmpty())
        QDir::setCurrent(id.previousDir);
}

QString ApplicationTitle()
{
    // Program name "prog" at station 3 gives "prog3".
    return ProgramName() + QString::number(StationNumber());
}
