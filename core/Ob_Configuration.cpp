/*
 * Owns the process-wide main, station and optional desktop configuration files, plus the core
 * variables. OpenMainConfiguration loads the main file first. It reads the date formats and core
 * settings from it, sets the station suffix, and only then opens the station file and, if asked
 * for, the desktop file. CloseMainConfiguration writes the settings back and frees the files, the
 * main file last.
 */
#include "core/Ob_Configuration.h"

#include "core/Ob_CoreSettings.h"
#include "core/Ob_FileLogger.h"
#include "core/Ob_FileNames.h"
#include "core/Ob_Globals.h"
#include "core/Ob_IniFiles.h"
#include "core/Ob_MessageBoxes.h"
#include "core/Ob_SettingCodec.h"

#include <QDir>
#include <QFileInfo>
#include <atomic>

namespace {

std::atomic<tOb_MemIniFile *> gMain{nullptr};
std::atomic<tOb_MemIniFile *> gStation{nullptr};
std::atomic<tOb_MemIniFile *> gDesktop{nullptr};
TCoreVariables *gCoreVariables = nullptr;
// OpenMainConfiguration calls this with the date formats read from the main file; it stays empty
// until SetDateSettingsHandler is called.
TDateSettingsHandler gDateHandler;

const QString kDefault = QStringLiteral("DEFAULT");
const QString kDebug = QStringLiteral("DEBUG");

// With no main file open, the log settings keep their struct defaults; otherwise each key falls
// back to that same default.
TLogSettings readLogSettings()
{
    TLogSettings settings;
    if (tOb_MemIniFile *ini = MainConfiguration()) {
        settings.logLevels = ini->ReadString(kDebug, QStringLiteral("LOGLEVEL"), settings.logLevels);
        settings.logPath = ini->ReadString(kDefault, QStringLiteral("LOGPATHNAME"), settings.logPath);
        settings.deleteAtStart = ini->ReadBool(kDefault, QStringLiteral("LOGDELETE"), settings.deleteAtStart);
        settings.programLog = ini->ReadBool(kDebug, QStringLiteral("ProgramLog"), settings.programLog);
    }
    return settings;
}

void storeLogLevels(const QString &levels)
{
    if (tOb_MemIniFile *ini = MainConfiguration())
        ini->WriteString(kDebug, QStringLiteral("LOGLEVEL"), levels);
}

// At the very end: through a separate, automatically saving object when the main one does not
// save itself.
void writeBackConfigByStationNr(tOb_MemIniFile &main, bool byStationNumber)
{
    if (!main.ReadOnly() && main.AutoSave()) {
        main.WriteBool(kDefault, QStringLiteral("ConfigByStationNr"), byStationNumber);
        return;
    }
    // Opened with the same shared-secret access the main file gets at open.
    tOb_IniFile file(main.FileName());
    file.SetFileAccess(TFileAccess::SharedSecret);
    file.WriteBool(kDefault, QStringLiteral("ConfigByStationNr"), byStationNumber);
}

template <typename T>
void freeFile(std::atomic<T *> &file)
{
    // exchange clears the global before the delete, so the accessors return null from then on
    // rather than a freed pointer.
    delete file.exchange(nullptr);
}

} // namespace

tOb_MemIniFile *MainConfiguration() { return gMain.load(); }
tOb_MemIniFile *StationConfiguration() { return gStation.load(); }
tOb_MemIniFile *DesktopConfiguration() { return gDesktop.load(); }
TCoreVariables *CoreVariables() { return gCoreVariables; }

QString MainConfigurationFileName()
{
    const QString name = Identity().configFileName.isEmpty() ? ProgramName() + QStringLiteral(".INI")
                                                             : Identity().configFileName;
    if (QDir::isAbsolutePath(name))
        return name;
    // A relative name goes under WorkDir, joined with no separator, or under the current directory
    // when WorkDir is empty.
    return (WorkDir().isEmpty() ? QDir::currentPath() + '/' : WorkDir()) + name;
}

QString StationConfigurationName(const QString &mainFileName, const QString &stationSuffix)
{
    const QFileInfo info(mainFileName);
    const QString folder = mainFileName.contains('/') ? info.path() + '/' : QString();
    const QString base = info.fileName().section('.', 0, 0);
    const QString extension = info.fileName().contains('.') ? '.' + info.suffix() : QString();
    // Example: "/x/OrvoWinZe.INI" with suffix "_9" gives "/x/OrvoWinZe_9.INI". Only the text
    // before the first dot is kept as the base, so "a.b.ini" gives "a_9.ini", and a name without
    // '/' gets no folder.
    return folder + base + stationSuffix + extension;
}

QString DesktopFileName()
{
    return WorkDir() + ProgramName() + StationSuffix() + QStringLiteral(".DSK");
}

void SetDateSettingsHandler(TDateSettingsHandler handler)
{
    gDateHandler = std::move(handler);
}

TCoreVariables::TCoreVariables()
    : saveDesktop(nullptr, false, true, true, QString(), QStringLiteral("1"), QStringLiteral("SAVEDESKTOP"), kDefault),
      enableClock(nullptr, false, true, true, QString(), QStringLiteral("1"), QStringLiteral("EnableClock"), kDefault),
      traceFrame(nullptr, false, true, true, QString(), QStringLiteral("0"), QStringLiteral("TRACEFRAME"), kDebug),
      showSearchTime(nullptr, false, true, true, QString(), QStringLiteral("0"), QStringLiteral("SHOWSEARCHTIME"),
                     kDebug)
{
}

bool OpenMainConfiguration()
{
    // Reopening closes first, so the old files are written back before new ones load.
    if (MainConfiguration())
        CloseMainConfiguration();

    // Saves that a killed process left half-way (full copies with the encoded secrets) go first.
    const QString mainName = FindFileNoCase(MainConfigurationFileName());
    RemoveStaleTemporaryFiles(mainName);
    auto *main = new tOb_MemIniFile(mainName, true, false, false);
    main->SetFileAccess(TFileAccess::SharedSecret); // holds the encoded credentials
    gMain = main;
    tOb_MemIniFile::SetOpenCloseLogging(true);
    SetLogSettingsProvider(readLogSettings);
    SetLogLevelStore(storeLogLevels);

    // A new file is reported but still used. A load failure leaves the defaults in force and makes
    // the function return false.
    if (main->FileWasNew())
        ShowErrorBox(1002, main->FileName());
    if (main->LoadFailed())
        ShowErrorBox(0, QStringLiteral("Die Konfigurationsdatei ;") + main->FileName()
                            + QStringLiteral(";kann nicht gelesen werden.;Das Programm arbeitet mit den Vorgaben."));

    const TDateSettingTexts dates = ReadDateSettingTexts(*main);
    if (gDateHandler)
        gDateHandler(dates.shortDateFormat, dates.shortTimeFormat, dates.dateTimeFormat);

    MutableCoreSettings() = ReadCoreSettings(*main);
    // The station suffix must be set before the station file name is built from it.
    SetStationSuffix(CoreSettings().configByStationNr);
    const QString stationName = FindFileNoCase(StationConfigurationName(main->FileName(), StationSuffix()));
    RemoveStaleTemporaryFiles(stationName);
    gStation = new tOb_IniFile(stationName);

    gCoreVariables = new TCoreVariables;
    // The desktop file opens only when SAVEDESKTOP, default "1", is true; otherwise
    // DesktopConfiguration stays null.
    if (gCoreVariables->saveDesktop.Value()) {
        const QString desktopName = FindFileNoCase(DesktopFileName());
        RemoveStaleTemporaryFiles(desktopName);
        gDesktop = new tOb_IniFile(desktopName);
    }
    return !main->LoadFailed();
}

void CloseMainConfiguration()
{
    tOb_MemIniFile *main = MainConfiguration();
    if (!main)
        return;
    // Core settings are written back before the core variables are deleted. ConfigByStationNr is
    // written only after FreeIniVars has saved the main and station files.
    WriteBackCoreSettings(*main, CoreSettings());
    delete gCoreVariables;
    gCoreVariables = nullptr;
    FreeIniVars(); // writes the main and the station file
    writeBackConfigByStationNr(*main, CoreSettings().configByStationNr);
    freeFile(gDesktop);
    freeFile(gStation);
    SetLogLevelStore(nullptr);
    SetLogSettingsProvider(nullptr);
    tOb_MemIniFile::SetOpenCloseLogging(false);
    // Freed after the log hooks are detached and the station and desktop files are gone.
    freeFile(gMain);
    SetDefaultSettingKey(QString());
}
