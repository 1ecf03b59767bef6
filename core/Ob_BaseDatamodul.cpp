/*
 * Writes a program-log line and a trace line under the module's class name when a module is
 * created and destroyed. It also traces further text under that name and passes start-up progress
 * on as a STARTUP STATUS command.
 */
#include "core/Ob_BaseDatamodul.h"

#include "core/Ob_FileLogger.h"
#include "core/Ob_MessageController.h"
#include "core/Ob_Trace.h"

TOb_BaseDatamodul::TOb_BaseDatamodul(const QString &className, QObject *parent)
    : QObject(parent)
    , className_(className)
{
    setObjectName(className);
    WriteObjectLog(0, className_, QStringLiteral("--> create()"), LOG_CREATE);
    Trace(QStringLiteral("--> create()"), className_, TRACE_INVOC);
}

TOb_BaseDatamodul::~TOb_BaseDatamodul()
{
    WriteObjectLog(0, className_, QStringLiteral("<-- destroy()"), LOG_DESTROY);
    Trace(QStringLiteral("<-- destroy()"), className_, TRACE_INVOC);
}

bool TOb_BaseDatamodul::ExecCommand(const QString &, const QString &, QString &)
{
    // Returning false means not handled, so delivery goes on past this module to the next handler.
    return false;
}

void TOb_BaseDatamodul::trace(const QString &text, tTraceLevel level) const
{
    Trace(text, className_, level, LOG_NONE);
}

void TOb_BaseDatamodul::StartupStatus(const QString &text)
{
    SendCommand(QStringLiteral("STARTUP"), QStringLiteral("STATUS"), text);
}
