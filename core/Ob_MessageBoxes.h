#pragma once
// Error, warning and information boxes and the yes/no questions.

#include "core/Ob_UserInterface.h"

#include <QString>
#include <QStringList>

class QObject;

void ShowErrorBox(int number, const QString &text, QObject *owner = nullptr, bool beep = true);
void ShowWarningBox(int number, const QString &text, QObject *owner = nullptr, bool beep = true);
void ShowInfoBox(int number, const QString &text, QObject *owner = nullptr, bool beep = false);
TMsgButton AskYesNo(int number, const QString &text, QObject *owner = nullptr);
TMsgButton AskYesNoCancel(int number, const QString &text, QObject *owner = nullptr);

// Layout of a box text: the part before the first brace, split at ';' and '^', padded and aligned.
TMessageRequest FormatMessageLines(const QString &text);
// Pads the lines with leading blanks to the longest line: centred (AlignHCenter), right-aligned
// (AlignRight) or left as they are; trailing blanks removed.
QStringList PadMessageLines(QStringList lines, Qt::Alignment alignment);
