#pragma once
// The program log: one text file per workstation with time-stamped, categorised lines.
// Several processes (workstations) may share the log folder.

#include "core/Ob_LogCategories.h"

#include <QString>
#include <functional>

class QObject;

// What the log reads from the main configuration on its first use.
struct TLogSettings
{
    QString logLevels = QStringLiteral("STD,DELETE"); // [DEBUG] LOGLEVEL
    QString logPath = QStringLiteral("Debug");        // [DEFAULT] LOGPATHNAME, relative to the work folder
    bool deleteAtStart = false;                       // [DEFAULT] LOGDELETE
    bool programLog = true;                           // [DEBUG] ProgramLog
};
// The configuration layer installs the provider; without one the defaults apply.
void SetLogSettingsProvider(std::function<TLogSettings()> provider);
// Called when SetLogLevels(list, store = true) wants [DEBUG] LOGLEVEL written.
void SetLogLevelStore(std::function<void(const QString &)> store);

// Writes one line (format in the .cpp). An empty file name means the default log file.
void WriteLog(int number, const QString &text, TLogCategory category, bool withTimestamp = true,
              bool force = false, const QString &fileName = QString());
// As WriteLog with the text prefixed by className + "::".
void WriteObjectLog(int number, const QString &className, const QString &text, TLogCategory category,
                    bool withTimestamp = true, bool force = false);
void WriteObjectLog(int number, const QObject *object, const QString &text, TLogCategory category,
                    bool withTimestamp = true, bool force = false);

// [DEBUG] ProgramLog switched while the program runs (forced lines are written anyway).
void SetProgramLogEnabled(bool on);

// Items separated by ',' or ' '; '-' removes, '+' is dropped; first five letters compared.
void SetLogLevels(const QString &list, bool store = false);
eLogLevel LogLevels();
bool LogCategoryActive(TLogCategory category);

// Deletes the given or the default log file.
void DeleteLog(const QString &fileName = QString());

// Log folder (absolute, trailing '/') and default log file; initialise the log on first use.
QString LogDirectory();
QString DefaultLogFileName();

// Writes the "terminated" line (shutdown).
void WriteLogTerminated();

// Formats one log line without writing it (used by the writer and the log viewer's tests).
QString FormatLogLine(int number, const QString &text, TLogCategory category, bool withTimestamp);

// Forgets the initialisation so that the next write starts over (tests, restart of the log folder).
void ResetProgramLog();
