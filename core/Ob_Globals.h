#pragma once
// Workstation identity and paths, fixed once at start before any setting is read.

#include <QString>
#include <QStringList>

struct TObIdentity
{
    QString stationText;        // STATION= or the environment variable STATION
    int stationNumber = 1;      // stationText as number; 1 when empty or not numeric
    QString workDir;            // current folder at start, with a trailing '/'
    QString programDir;         // folder of the executable, with a trailing '/'
    QString previousDir;        // current folder before WORKPATH= changed it
    QString programName;        // executable file name up to its first '.'
    QString userName;           // operating-system login without blanks
    QString userId;             // userName upper-cased, some characters removed
    QString stationSuffix;      // "_" + station number, or "_" + user id
    QString configFileName;     // main configuration file (CONFIG= or ProgramName + ".INI")
    QStringList arguments;      // program parameters without the program itself
    bool developerMode = false; // environment variable COMPILER equals "ON"
};

// The process-wide identity; valid after InitIdentity.
const TObIdentity &Identity();
TObIdentity &MutableIdentity();

// Reads STATION=, WORKPATH= and CONFIG= from the arguments (argv[0] is the program),
// the environment variables STATION and COMPILER and the operating-system login.
// Changes the current folder when WORKPATH= is given.
void InitIdentity(const QStringList &argv);
// Undoes WORKPATH=: restores the folder that was current at start.
void RestoreStartFolder();

// Derived user id: upper case without the characters Ä Ö Ü ß \ ! % & / ( ) [ ] $.
QString MakeUserId(const QString &userName);
// "_" + station number when byStationNumber, else "_" + user id.
QString MakeStationSuffix(bool byStationNumber, int stationNumber, const QString &userId);
void SetStationSuffix(bool byStationNumber);

// Short accessors used everywhere.
inline int StationNumber() { return Identity().stationNumber; }
inline const QString &WorkDir() { return Identity().workDir; }
inline const QString &ProgramName() { return Identity().programName; }
inline const QString &UserName() { return Identity().userName; }
inline const QString &StationSuffix() { return Identity().stationSuffix; }
inline bool DeveloperMode() { return Identity().developerMode; }
// ProgramName followed by the station number (task-bar title).
QString ApplicationTitle();

// The first parameter whose upper-cased text begins with name; value is the text after its first '='.
bool ParamValue(const QStringList &arguments, const QString &name, QString &value);
bool ParamValue(const QString &name, QString &value); // on Identity().arguments
