#pragma once
// Administrator rights, the station and user lists that lock actions, and the functions that
// can be reserved for administrators. Nobody is administrator until the program installs the
// rule of the [SECURITY] settings (InstallAdminCheck); tests install their own.

#include <QString>
#include <functional>

struct TSecuritySettings;

// The one matcher of every station/user list ("2,5", "3;HANS", "0"): items are separated by
// ',', ';' or blanks; an item matches only as a whole item, on the station number, the user
// name or the user id, without regard to case ("3" does not name station 13). With zeroMeansAll
// the item "0" names every station.
bool ListNamesStation(const QString &list, int stationNumber, const QString &userName, const QString &userId,
                      bool zeroMeansAll = true);

// The "für alle sperren" boxes: whether a list holds the item "0" (everybody), and the list with
// "0" added or every "0" removed.
bool ListNamesAllStations(const QString &list);
QString WithAllStations(const QString &list, bool all);

// The administrator rule: the station is one of the administrator stations (all of them when
// these are "0"), or the user is one of the administrator users.
bool IsAdministrator(const TSecuritySettings &security, int stationNumber, const QString &userName,
                     const QString &userId);

void SetAdminCheck(std::function<bool()> check);
// From now on IsAdmin follows IsAdministrator on the settings read at start and this station.
void InstallAdminCheck();
bool IsAdmin();
// The list names this workstation (ListNamesStation with its number, user name and user id).
bool IsStationListed(const QString &list);

// Functions that [SECURITY] UFA can reserve for administrators.
enum TLockableFunction { FUNC_SETUP = 0, FUNC_PRINTMENUS = 1, FUNC_SQLFILTER = 2, FUNC_FIELDPROPERTIES = 3 };
// testOnly: whether the function is open to everybody. Otherwise true when it is, or for an
// administrator; anybody else is asked for the administrator password.
bool CheckFunctionAccess(int function, bool testOnly = false);

// The trace window's command line runs any command: developers and administrators only.
bool CommandLineAllowed();
