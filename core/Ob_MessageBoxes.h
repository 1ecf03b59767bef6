#pragma once
// Error, warning and information boxes and the yes/no questions.

#include "core/Ob_UserInterface.h"

#include <QString>

class QObject;

void ShowErrorBox(int number, const QString &text, QObject *owner = nullptr, bool beep = true);
void ShowWarningBox(int number, const QString &text, QObject *owner = nullptr, bool beep = true);
void ShowInfoBox(int number, const QString &text, QObject *owner = nullptr, bool beep = false);
TMsgButton AskYesNo(int number, const QString &text, QObject *owner = nullptr);
TMsgButton AskYesNoCancel(int number, const QString &text, QObject *owner = nullptr);

// Layout of a box text: the part before the first brace, split at ';' and '^', padded and aligned.
TMessageRequest FormatMessageLines(const QString &text);
