/*
 * Keeps the process-wide trace state and formats and routes each trace line. That state is the
 * active level bits, the count of open trace windows, the widest sender seen, optional sinks and
 * the beep and box options. Trace filters by level, pads the sender into an aligned column and
 * hands the line to the extra sink, then may beep. While a trace window is open it logs the line
 * and passes it to the window sink; otherwise it shows a box or logs by level. The level state is
 * atomic, and the options struct is copied under a mutex.
 */
#include "core/Ob_Trace.h"

#include "core/Ob_FileLogger.h"
#include "core/Ob_MessageBoxes.h"
#include "core/Ob_ReportHooks.h"
#include "core/Ob_Strings.h"

#include <QMutex>
#include <atomic>

namespace {

struct LevelInfo
{
    const char *prefix;
    const char *keyword;
    const char *listName;
};

// Indexed by tTraceLevel: entry i holds the prefix, the three-letter keyword matched by
// SetTraceLevels and the name written by TraceLevelsText, and it is also bit i of the level mask.
constexpr LevelInfo kLevels[] = {
    {"[**ERROR**]", "ERR", "ERROR,"},      {"[*WARNING*]", "WAR", "WARNING,"},
    {"[INFO     ]", "INF", "INFO,"},       {"[DEBUG    ]", "DEB", "DEBUG,"},
    {"[INVOC    ]", "INV", "INVOC,"},      {"[FR3      ]", "FAS", "FASTREPORT,"},
    {"[CMD      ]", "CMD", "CMD,"},        {"[IMPORT   ]", "IMP", "IMPORT,"},
    {"[USER     ]", "USE", "USER,"},
};
constexpr int kLevelCount = int(sizeof(kLevels) / sizeof(kLevels[0]));
// Covers bits 0 to 6 only, so ALL and STD leave IMPORT and USER untouched; those must be named on
// their own.
constexpr eTraceLevel kAllLevels = 0x7F; // ERROR .. CMD
constexpr eTraceLevel kStdLevels = (1 << TRACE_ERROR) | (1 << TRACE_WARNING);

std::atomic<eTraceLevel> gLevels{kAllLevels};
std::atomic<int> gTraceRefs{0};
std::atomic<int> gWidestSender{0};
std::atomic<TTraceSink> gSink{nullptr};
std::atomic<TTraceWindowSink> gWindowSink{nullptr};
QMutex gOptionsMutex;
TTraceOptions gOptions;

} // namespace

QString TraceLevelPrefix(tTraceLevel level)
{
    return QString::fromLatin1(kLevels[level].prefix);
}

void SetTraceLevels(const QString &list)
{
    // Starts from the current mask rather than from zero, so each item only adds or removes bits.
    // Example: '-ALL,ERROR' on 0x7F first gives 0, then 0x01.
    eTraceLevel levels = gLevels.load();
    for (QString item : Items(RemoveChars(list, QStringLiteral("&")), QStringLiteral(", "))) {
        item = item.toUpper();
        const bool remove = item.startsWith('-');
        if (remove)
            item.remove(0, 1);
        const QString key = item.left(3);
        eTraceLevel bits = 0;
        if (key == QLatin1String("ALL"))
            bits = kAllLevels;
        else if (key == QLatin1String("STD"))
            bits = kStdLevels;
        else {
            for (int i = 0; i < kLevelCount; ++i) {
                // An unknown keyword leaves bits at 0 and so changes nothing.
                if (key == QLatin1String(kLevels[i].keyword))
                    bits = eTraceLevel(1u << i);
            }
        }
        levels = remove ? eTraceLevel(levels & ~bits) : eTraceLevel(levels | bits);
    }
    gLevels = levels;
}

QString TraceLevelsText()
{
    QString text;
    const eTraceLevel levels = gLevels.load();
    for (int i = 0; i < kLevelCount; ++i) {
        if (levels & (1u << i))
            text += QLatin1String(kLevels[i].listName);
    }
    return text;
}

bool TraceLevelActive(tTraceLevel level) { return gLevels.load() & (1u << level); }
eTraceLevel ActiveTraceLevels() { return gLevels.load(); }
void SetActiveTraceLevels(eTraceLevel levels) { gLevels = levels; }

void ChangeTraceWindowRefCount(int delta) { gTraceRefs += delta; }
int TraceWindowRefCount() { return gTraceRefs.load(); }

void SetTraceOptions(const TTraceOptions &options)
{
    QMutexLocker lock(&gOptionsMutex);
    gOptions = options;
}

TTraceOptions TraceOptions()
{
    QMutexLocker lock(&gOptionsMutex);
    return gOptions;
}

void SetTraceSink(TTraceSink sink) { gSink = sink; }
void SetTraceWindowSink(TTraceWindowSink sink) { gWindowSink = sink; }

void ResetTraceState()
{
    gLevels = kAllLevels;
    gTraceRefs = 0;
    gWidestSender = 0;
    gSink = nullptr;
    SetTraceOptions({});
}

void Trace(const QString &text, const QString &sender, tTraceLevel level, TLogCategory category)
{
    if (!TraceLevelActive(level))
        return;
    // Raises the widest sender monotonically; a failed exchange reloads widest, and the loop
    // retries only while this sender is still wider.
    int widest = gWidestSender.load();
    while (sender.size() > widest && !gWidestSender.compare_exchange_weak(widest, int(sender.size()))) {
    }
    widest = std::max(widest, int(sender.size()));
    // Senders are padded to the widest seen so far, e.g. widest 6 turns 'DB' into 'DB    ', so the
    // text columns line up.
    const QString line = TraceLevelPrefix(level) + '<' + sender.leftJustified(widest) + QStringLiteral("> ") + text;

    if (const TTraceSink sink = gSink.load())
        sink(line, level);

    const TTraceOptions options = TraceOptions();
    if (options.beepOnError && (level == TRACE_ERROR || level == TRACE_WARNING))
        RunBeep(level == TRACE_ERROR ? TMsgKind::Error : TMsgKind::Warning);

    // While a trace window is open, lines go to the log under their own category and to the
    // window, and never to a box.
    if (TraceWindowRefCount() > 0) {
        WriteLog(0, line, category, true, false);
        if (const TTraceWindowSink window = gWindowSink.load())
            window(line);
        return;
    }
    switch (level) {
    case TRACE_ERROR:
        if (options.showErrorBox)
            ShowErrorBox(0, line, nullptr, true);
        else
            WriteLog(0, line, LOG_ERROR);
        break;
    case TRACE_WARNING:
        if (options.showWarningBox)
            ShowWarningBox(0, line, nullptr, true);
        else
            WriteLog(0, line, LOG_WARNING);
        break;
    default:
        WriteLog(0, line, category);
    }
}

namespace {

// The file helpers below the trace report their failures through it.
void traceHelperError(const QString &text, const QString &sender)
{
    Trace(text, sender, TRACE_ERROR, LOG_ERROR);
    // When ERROR is switched off, Trace drops the text, so helper failures are still logged here
    // directly.
    if (!TraceLevelActive(TRACE_ERROR))
        WriteLog(0, text, LOG_ERROR);
}

// The comma expression installs the reporter during static initialisation.
const bool gErrorReporterInstalled = (SetErrorReporter(traceHelperError), true);

} // namespace
