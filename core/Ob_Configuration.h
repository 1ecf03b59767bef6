#pragma once
// The configuration files of the running program: the main configuration (shared by all
// workstations), the station configuration with per-workstation overrides and the desktop file
// with window positions.

#include "core/Ob_iniVars.h"

#include <QString>
#include <functional>

class tOb_MemIniFile;

// nullptr while closed; the desktop file also while [DEFAULT] SAVEDESKTOP is off.
tOb_MemIniFile *MainConfiguration();
tOb_MemIniFile *StationConfiguration();
tOb_MemIniFile *DesktopConfiguration();

// The main file: the work folder + ProgramName + ".INI" (or the CONFIG= name).
QString MainConfigurationFileName();
// "X.INI" + "_3" -> "X_3.INI": the file name up to its first '.', the suffix, the extension.
QString StationConfigurationName(const QString &mainFileName, const QString &stationSuffix);
// ProgramName + StationSuffix + ".DSK" in the work folder.
QString DesktopFileName();

// Receives [DEFAULT] ShortDateFormat, ShortTimeFormat and DateTimeFormat (empty: the system's)
// while the main configuration is opened.
using TDateSettingsHandler =
    std::function<void(const QString &shortDate, const QString &shortTime, const QString &dateTime)>;
void SetDateSettingsHandler(TDateSettingsHandler handler);

// Variables of the core in the process-wide variable file.
struct TCoreVariables
{
    TCoreVariables();
    tBoolean saveDesktop;    // [DEFAULT] SAVEDESKTOP
    tBoolean enableClock;    // [DEFAULT] EnableClock
    tBoolean traceFrame;     // [DEBUG] TRACEFRAME
    tBoolean showSearchTime; // [DEBUG] SHOWSEARCHTIME
};
// nullptr while closed.
TCoreVariables *CoreVariables();

// Opens the main configuration from the identity's work folder and configuration name, gives
// the program log its settings, reads the core settings (CoreSettings()), computes the station
// suffix and opens the station configuration and the desktop file. A new main file shows
// message 1002. Returns false when the main file exists but cannot be read (defaults apply).
bool OpenMainConfiguration();
// Writes the core settings back, frees the process-wide variable file (which writes the main
// and the station file) and closes every file. Call after the message controller is gone.
void CloseMainConfiguration();
