#pragma once
// How the helpers at the bottom of the core (files, program log) report what goes wrong. They sit
// below the trace and the message boxes; those install their reporters here when they are
// linked in, as the trace sink is installed. Without a reporter the text goes to stderr.

#include "core/Ob_UserInterface.h"

#include <QString>

// A failure of a helper: trace line (ERROR) and program log.
using TErrorReporter = void (*)(const QString &text, const QString &sender);
// A box with a message number and its data text (error or warning).
using TBoxReporter = void (*)(TMsgKind kind, int number, const QString &text);

void SetErrorReporter(TErrorReporter reporter);
void SetBoxReporter(TBoxReporter reporter);

void ReportError(const QString &text, const QString &sender);
void ReportBox(TMsgKind kind, int number, const QString &text);
