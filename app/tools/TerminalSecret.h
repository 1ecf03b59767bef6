#pragma once
// Reading a secret for the command-line tools: never from the command line (process lists show
// it), never echoed.

#include <QString>

// True when standard input is a terminal.
bool InputIsTerminal();

// On a terminal: shows the prompt on standard error and reads one line with echo switched off
// (switched on again also when the tool is interrupted). Otherwise reads the first line of
// standard input without any prompt. False when the input ends before a line.
bool ReadSecretLine(const QString &prompt, QString &line);
