#pragma once
// The trace: short lines with a level and a sender, shown live in the trace window
// and routed into the program log.

#include "core/Ob_LogCategories.h"

#include <QString>

// Writes one trace line when the level is active (see the .cpp for the routing rules).
void Trace(const QString &text, const QString &sender, tTraceLevel level = TRACE_INFO,
           TLogCategory category = LOG_NONE);

// "-ALL,ERROR": items separated by ',' or ' '; '-' removes; first three letters compared.
void SetTraceLevels(const QString &list);
// Active levels as "ERROR,WARNING,..." in enumeration order.
QString TraceLevelsText();
bool TraceLevelActive(tTraceLevel level);
eTraceLevel ActiveTraceLevels();
void SetActiveTraceLevels(eTraceLevel levels);

// Prefix of a level, 11 characters, e.g. "[**ERROR**]".
QString TraceLevelPrefix(tTraceLevel level);

// Reference count of open trace windows (TRACEREF); above 0 lines go to "TRACE".
void ChangeTraceWindowRefCount(int delta);
int TraceWindowRefCount();

// [DEBUG] BeepOnError and the two flags of [DEBUG] ShowTraceError.
struct TTraceOptions
{
    bool beepOnError = false;
    bool showErrorBox = false;
    bool showWarningBox = false;
};
void SetTraceOptions(const TTraceOptions &options);
TTraceOptions TraceOptions();

// Extra sink for every line that passes the level filter (batch mode writes them to stderr).
using TTraceSink = void (*)(const QString &line, tTraceLevel level);
void SetTraceSink(TTraceSink sink);

// Where lines go while a trace window is open (TRACEREF); the message controller installs the
// delivery to the window, which sits above the trace.
using TTraceWindowSink = void (*)(const QString &line);
void SetTraceWindowSink(TTraceWindowSink sink);

// Restores the load-time state (tests).
void ResetTraceState();
