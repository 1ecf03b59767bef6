/*
 * Sends error and box reports to installed function pointers, held atomically so they can be
 * swapped while other threads report, and prints a line to stderr when none is set.
 */
#include "core/Ob_ReportHooks.h"

#include <atomic>
#include <cstdio>

namespace {

std::atomic<TErrorReporter> gError{nullptr};
std::atomic<TBoxReporter> gBox{nullptr};

void toStandardError(const QString &line)
{
    std::fputs((line + '\n').toLocal8Bit().constData(), stderr);
}

} // namespace

void SetErrorReporter(TErrorReporter reporter) { gError = reporter; }
void SetBoxReporter(TBoxReporter reporter) { gBox = reporter; }

void ReportError(const QString &text, const QString &sender)
{
    if (const TErrorReporter reporter = gError.load())
        reporter(text, sender);
    else
        toStandardError(sender + QStringLiteral(": ") + text);
}

void ReportBox(TMsgKind kind, int number, const QString &text)
{
    // The fallback line looks like "[<kind name> 10010] text".
    if (const TBoxReporter reporter = gBox.load())
        reporter(kind, number, text);
    else
        toStandardError(QStringLiteral("[%1 %2] %3").arg(MsgKindName(kind)).arg(number).arg(text));
}
