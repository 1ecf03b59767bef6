/*
 * Turns the parameter text of a close command into a TCloseRequest and formats the remaining
 * countdown time as minutes and seconds.
 */
#include "core/Ob_ExitCountdown.h"

#include "core/Ob_Strings.h"

TCloseRequest ParseCloseRequest(const QString &params)
{
    TCloseRequest request;
    if (InList(QStringLiteral("CANCEL"), params, QStringLiteral(", "), true)) {
        request.kind = TCloseRequest::CancelCountdown;
        return request;
    }
    // "30" gives a cancellable 30-second countdown, "-30" the same time without cancel, and "0" or
    // a non-number leaves ExitNow.
    const int n = TextToInt(ItemAt(1, params, QStringLiteral(", ")), 0);
    if (n != 0) {
        request.kind = TCloseRequest::Countdown;
        request.seconds = qAbs(n);
        request.cancellable = n > 0;
    }
    return request;
}

QString CountdownText(int seconds)
{
    // Negative values show as "00:00"; 125 shows as "02:05".
    seconds = std::max(0, seconds);
    return QStringLiteral("%1:%2").arg(seconds / 60, 2, 10, QLatin1Char('0')).arg(seconds % 60, 2, 10, QLatin1Char('0'));
}
