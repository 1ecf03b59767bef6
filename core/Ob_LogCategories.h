#pragma once
// Program-log categories and trace levels shared by every module.

#include <QString>
#include <QtGlobal>

// Trace levels; the bit number is the position.
enum tTraceLevel : quint8 {
    TRACE_ERROR,
    TRACE_WARNING,
    TRACE_INFO,
    TRACE_DEBUG,
    TRACE_INVOC,
    TRACE_FRX,
    TRACE_CMD,
    TRACE_IMPORT,
    TRACE_USER,
};
using eTraceLevel = quint16; // set of tTraceLevel bits

// Program-log categories 1..20; the number is also the bit in the log-level set.
enum TLogCategory : quint8 {
    LOG_ERROR = 1,
    LOG_WARNING,
    LOG_EDIT,
    LOG_CREATE,
    LOG_DESTROY,
    LOG_DELETE,
    LOG_INFO,
    LOG_EXCEPTION,
    LOG_INVOC,
    LOG_THREAD,
    LOG_TRACE,
    LOG_PACKET,
    LOG_LOCK,
    LOG_USER1,
    LOG_USER2,
    LOG_USER3,
    LOG_INIFILE,
    LOG_START,
    LOG_DEBUG,
    LOG_NONE, // never written
};
using eLogLevel = quint32; // set of TLogCategory bits

// Name of category n ("ERROR" .. "NONE").
QString LogCategoryName(TLogCategory category);
