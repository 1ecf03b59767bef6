/*
 * Decides administrator status and whether station/user lists name this workstation. IsAdmin runs
 * the check stored by SetAdminCheck, copying it under the mutex and calling it with the lock
 * released. InstallAdminCheck stores a check that applies IsAdministrator to the current identity
 * and settings. CheckFunctionAccess combines the UFA flags, IsAdmin and, last of all, the password
 * prompt.
 */
#include "core/Ob_Rights.h"

#include "core/Ob_CoreSettings.h"
#include "core/Ob_Globals.h"
#include "core/Ob_PasswordRequest.h"
#include "core/Ob_Strings.h"

#include <QMutex>

namespace {
QMutex gMutex;
std::function<bool()> gAdminCheck;

const QString kListSeparators = QStringLiteral(",; \t");
} // namespace

bool ListNamesStation(const QString &list, int stationNumber, const QString &userName, const QString &userId,
                      bool zeroMeansAll)
{
    const QString station = QString::number(stationNumber);
    for (const QString &item : Items(list, kListSeparators)) {
        // "0" matches only with zeroMeansAll, and stations match as exact text, so "3" never
        // matches 13.
        if ((zeroMeansAll && item == QLatin1String("0")) || item == station)
            return true;
        // An empty user name or id never matches an item.
        if ((!userName.isEmpty() && SameText(item, userName)) || (!userId.isEmpty() && SameText(item, userId)))
            return true;
    }
    return false;
}

bool ListNamesAllStations(const QString &list)
{
    return Items(list, kListSeparators).contains(QStringLiteral("0"));
}

QString WithAllStations(const QString &list, bool all)
{
    QStringList items = Items(list, kListSeparators);
    items.removeAll(QStringLiteral("0"));
    if (all)
        items << QStringLiteral("0");
    return items.join(',');
}

bool IsAdministrator(const TSecuritySettings &security, int stationNumber, const QString &userName,
                     const QString &userId)
{
    const QString stations = security.adminStations.join(',');
    // The station list is matched with zeroMeansAll, so "0" names every station; the name list
    // gets station -1 and no zeroMeansAll, so only a name or id matches it.
    return ListNamesStation(stations, stationNumber, QString(), QString())
           || ListNamesStation(security.adminNames.join(','), -1, userName, userId, false);
}

void SetAdminCheck(std::function<bool()> check)
{
    QMutexLocker lock(&gMutex);
    gAdminCheck = std::move(check);
}

void InstallAdminCheck()
{
    SetAdminCheck([] {
        const TObIdentity &id = Identity();
        return IsAdministrator(CoreSettings().security, id.stationNumber, id.userName, id.userId);
    });
}

bool IsAdmin()
{
    std::function<bool()> check;
    {
        QMutexLocker lock(&gMutex);
        check = gAdminCheck;
    }
    // With no check installed, nobody is administrator.
    return check && check();
}

bool IsStationListed(const QString &list)
{
    const TObIdentity &id = Identity();
    return ListNamesStation(list, id.stationNumber, id.userName, id.userId);
}

bool CheckFunctionAccess(int function, bool testOnly)
{
    const auto &flags = CoreSettings().security.functionAccess;
    // A function number outside the flags counts as not open.
    const bool open = function >= 0 && function < int(flags.size()) && flags[size_t(function)];
    if (testOnly || open)
        return open;
    if (IsAdmin())
        return true;
    // A non-administrator is asked for the configured administrator password; cancelling returns
    // false.
    return AskPassword(nullptr, CoreSettings().security.adminPassword, 0, QStringLiteral("Administrator Passwort:"));
}

bool CommandLineAllowed()
{
    return DeveloperMode() || IsAdmin();
}
