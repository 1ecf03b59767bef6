/*
 * Runs the program log through one heap-allocated LogState guarded by a recursive mutex. The first
 * call that needs the state runs ensureInitialised. That call pulls TLogSettings from the
 * installed provider, sets the category mask, resolves the folder against the work folder, names
 * the default file and writes the start line. WriteLog filters lines by the mask and the
 * programLog switch, then flattens line breaks. It formats the line and appends it in CP1252
 * through SharedTextFile. The provider must be installed before the first log use, since settings
 * are read again only after ResetProgramLog.
 */
#include "core/Ob_FileLogger.h"

#include "core/Ob_CodePage.h"
#include "core/Ob_Globals.h"
#include "core/Ob_ReportHooks.h"
#include "core/Ob_SharedTextFile.h"
#include "core/Ob_Strings.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QObject>
#include <QRecursiveMutex>

namespace {

// The order follows the category values from 1 upward; LogCategoryName subtracts 1 to index it.
const QStringList kCategoryNames = QStringLiteral(
    "ERROR,WARNING,EDIT,CREATE,DESTROY,DELETE,INFO,EXCEPTION,INVOC,THREAD,TRACE,PACKET,LOCK,USER1,USER2,USER3,"
    "INIFILE,START,DEBUG,NONE").split(',');

// Each category is one bit at its enum value.
constexpr eLogLevel bit(TLogCategory c) { return eLogLevel(1u) << c; }
// Covers LOG_ERROR through LOG_DEBUG, so LOG_NONE is never part of "ALL".
constexpr eLogLevel kAllCategories = []{
    eLogLevel m = 0;
    for (int c = LOG_ERROR; c <= LOG_DEBUG; ++c)
        m |= eLogLevel(1u) << c;
    return m;
}();
constexpr eLogLevel kStdCategories = bit(LOG_ERROR) | bit(LOG_WARNING) | bit(LOG_EXCEPTION) | bit(LOG_START);
constexpr eLogLevel kDataCategories = bit(LOG_EDIT) | bit(LOG_DELETE) | bit(LOG_LOCK);

struct LogState
{
    QRecursiveMutex mutex;
    bool initialised = false;
    bool initialising = false;
    eLogLevel levels = 0;
    bool programLog = true;
    QString directory;
    QString defaultFile;
    std::function<TLogSettings()> provider;
    std::function<void(const QString &)> levelStore;
};

LogState &state()
{
    // Never deleted, so no destructor runs for it while the process exits.
    static LogState *s = new LogState; // used until the very end of the process
    return *s;
}

QString processLine(const char *what)
{
    return QStringLiteral("***** <PROCESS>: %1  (V%2)   PID=%3   %4")
        .arg(QCoreApplication::applicationFilePath(), QCoreApplication::applicationVersion(),
             QString::number(QCoreApplication::applicationPid()), QLatin1String(what));
}

void ensureInitialised()
{
    LogState &s = state();
    QMutexLocker lock(&s.mutex);
    // The recursive mutex lets the same thread re-enter. The initialising flag stops such a nested
    // call from starting a second initialisation while the settings are still being read.
    if (s.initialised || s.initialising)
        return;
    s.initialising = true;
    const TLogSettings settings = s.provider ? s.provider() : TLogSettings{};
    // Cleared because SetLogLevels only adds or removes bits on the current mask.
    s.levels = 0;
    SetLogLevels(settings.logLevels);
    s.programLog = settings.programLog;
    QString dir = settings.logPath;
    dir.replace('\\', '/');
    if (QDir::isRelativePath(dir))
        dir = (WorkDir().isEmpty() ? QDir::currentPath() + '/' : WorkDir()) + dir;
    if (!dir.endsWith('/'))
        dir += '/';
    s.directory = QDir::cleanPath(dir) + '/';
    QDir().mkpath(s.directory);
    // For station 3 the file is the program name followed by "_3.LOG".
    s.defaultFile = s.directory + ProgramName() + QStringLiteral("_%1.LOG").arg(StationNumber());
    s.initialised = true;
    s.initialising = false;
    if (ProgramName().isEmpty())
        ReportBox(TMsgKind::Error, 0, QStringLiteral("sProgramName not initialized"));
    if (settings.deleteAtStart)
        QFile::remove(s.defaultFile);
    WriteLog(0, processLine("started       >>>>>>"), LOG_START);
}

} // namespace

QString LogCategoryName(TLogCategory category)
{
    // Category 1 gives "ERROR"; 0 or a value past the list gives empty text.
    const int i = int(category) - 1;
    return i >= 0 && i < kCategoryNames.size() ? kCategoryNames.at(i) : QString();
}

void SetLogSettingsProvider(std::function<TLogSettings()> provider)
{
    QMutexLocker lock(&state().mutex);
    state().provider = std::move(provider);
}

void SetLogLevelStore(std::function<void(const QString &)> store)
{
    QMutexLocker lock(&state().mutex);
    state().levelStore = std::move(store);
}

void SetProgramLogEnabled(bool on)
{
    ensureInitialised();
    QMutexLocker lock(&state().mutex);
    state().programLog = on;
}

void SetLogLevels(const QString &list, bool store)
{
    static const struct { const char *key; eLogLevel mask; } keys[] = {
        {"ALL", kAllCategories}, {"STD", kStdCategories}, {"DATAB", kDataCategories},
        {"DELET", bit(LOG_DELETE)}, {"EDIT", bit(LOG_EDIT)}, {"CREAT", bit(LOG_CREATE)},
        {"DESTR", bit(LOG_DESTROY)}, {"INFO", bit(LOG_INFO)}, {"DEBUG", bit(LOG_DEBUG)},
        {"ERROR", bit(LOG_ERROR)}, {"WARNI", bit(LOG_WARNING)}, {"EXCEP", bit(LOG_EXCEPTION)},
        {"INVOC", bit(LOG_INVOC)}, {"THREA", bit(LOG_THREAD)}, {"TRACE", bit(LOG_TRACE)},
        {"PACKE", bit(LOG_PACKET)}, {"LOCK", bit(LOG_LOCK)}, {"USER1", bit(LOG_USER1)},
        {"USER2", bit(LOG_USER2)}, {"USER3", bit(LOG_USER3)}, {"INIFI", bit(LOG_INIFILE)},
        {"START", bit(LOG_START)},
    };
    LogState &s = state();
    QMutexLocker lock(&s.mutex);
    // For "STD,-INFO,+DEBUG": STD's bits are set, INFO is cleared and DEBUG is set, in list order.
    // "DELETE" compares as "DELET", and unknown keys are ignored.
    for (QString item : Items(list.toUpper(), QStringLiteral(", "))) {
        const bool remove = item.startsWith('-');
        if (remove || item.startsWith('+'))
            item.remove(0, 1);
        const QString key = item.left(5);
        for (const auto &k : keys) {
            if (key == QLatin1String(k.key))
                s.levels = remove ? (s.levels & ~k.mask) : (s.levels | k.mask);
        }
    }
    // The list text is stored as given, not the resulting mask.
    if (store && s.levelStore)
        s.levelStore(list);
}

eLogLevel LogLevels()
{
    ensureInitialised();
    QMutexLocker lock(&state().mutex);
    return state().levels;
}

bool LogCategoryActive(TLogCategory category)
{
    return LogLevels() & bit(category);
}

QString FormatLogLine(int number, const QString &text, TLogCategory category, bool withTimestamp)
{
    QString line;
    if (withTimestamp)
        line = QDateTime::currentDateTime().toString(QStringLiteral("yyyy.MM.dd hh:mm:ss.zzz "));
    // E.g. "[ERROR  ] [Station=  3] [User=name]", with the category name padded to 7 and the
    // station to 3.
    line += '[' + LogCategoryName(category).leftJustified(7) + QStringLiteral("] [Station=")
            + QString::number(StationNumber()).rightJustified(3) + QStringLiteral("] [User=") + UserName() + ']';
    // Number 0 leaves out the "No:" field.
    if (number != 0)
        line += QStringLiteral(" No:") + QString::number(number).rightJustified(4) + QStringLiteral(": ") + text;
    else
        line += ' ' + text;
    return line;
}

void WriteLog(int number, const QString &text, TLogCategory category, bool withTimestamp, bool force,
              const QString &fileName)
{
    // LOG_NONE and out-of-range categories are never written, not even when forced.
    if (category == LOG_NONE || category < LOG_ERROR || category > LOG_NONE)
        return;
    ensureInitialised();
    LogState &s = state();
    QString file;
    {
        QMutexLocker lock(&s.mutex);
        // force bypasses both the category mask and the programLog switch.
        if (!force && (!(s.levels & bit(category)) || !s.programLog))
            return;
        // Only the file name is taken under the lock; the append happens after it is released.
        file = fileName.isEmpty() ? s.defaultFile : fileName;
    }
    // Line breaks would split one entry into several lines of the shared file.
    QString clean = text;
    // "\r\n" is replaced first so it becomes one space rather than two.
    clean.replace(QLatin1String("\r\n"), QLatin1String(" ")).replace('\n', ' ').replace('\r', ' ');
    SharedTextFile::append(file, ToCp1252(FormatLogLine(number, clean, category, withTimestamp)) + '\n');
}

void WriteObjectLog(int number, const QString &className, const QString &text, TLogCategory category,
                    bool withTimestamp, bool force)
{
    WriteLog(number, className + QStringLiteral("::") + text, category, withTimestamp, force);
}

void WriteObjectLog(int number, const QObject *object, const QString &text, TLogCategory category,
                    bool withTimestamp, bool force)
{
    // A null object gives an empty class name, so the text starts with "::".
    const QString className = object ? QString::fromLatin1(object->metaObject()->className()) : QString();
    WriteObjectLog(number, className, text, category, withTimestamp, force);
}

void DeleteLog(const QString &fileName)
{
    // If the log was not yet initialised, DefaultLogFileName initialises it and writes the start
    // line; then that file is removed.
    QFile::remove(fileName.isEmpty() ? DefaultLogFileName() : fileName);
}

QString LogDirectory()
{
    ensureInitialised();
    QMutexLocker lock(&state().mutex);
    return state().directory;
}

QString DefaultLogFileName()
{
    ensureInitialised();
    QMutexLocker lock(&state().mutex);
    return state().defaultFile;
}

void WriteLogTerminated()
{
    WriteLog(0, processLine("terminated    <<<<<<"), LOG_START);
}

void ResetProgramLog()
{
    LogState &s = state();
    QMutexLocker lock(&s.mutex);
    // The provider, level store and programLog switch are kept. The next use reads the settings
    // again and writes a new start line.
    s.initialised = false;
    s.initialising = false;
    s.levels = 0;
    s.directory.clear();
    s.defaultFile.clear();
}
