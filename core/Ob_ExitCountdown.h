#pragma once
// Closing the program with a countdown (CLOSEORVO n, EXIT n).

#include <QString>

struct TCloseRequest
{
    enum Kind { CancelCountdown, Countdown, ExitNow } kind = ExitNow;
    int seconds = 0;        // countdown length
    bool cancellable = true; // a negative n gives the same time without a way to cancel
};

// "CANCEL" anywhere in the comma list cancels; a non-zero number counts down; else exit at once.
TCloseRequest ParseCloseRequest(const QString &params);
// "%02d:%02d" minutes:seconds.
QString CountdownText(int seconds);
