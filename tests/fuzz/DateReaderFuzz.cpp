// The date and time readers: any text gives a date or "no date" (-1), never a crash.
#include "FuzzTarget.h"
#include "core/Ob_DateTime.h"

#include <cmath>

namespace {

void FuzzDateReader(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const int day = ReadDate(text);
    int year = 0, month = 0, dayOfMonth = 0;
    if (day != -1 && !DayNumberToDate(day, year, month, dayOfMonth))
        FuzzFailed("a date that is no day");
    const int seconds = ReadTime(text, -1);
    if (seconds < -1 || seconds >= 24 * 3600)
        FuzzFailed("a time outside the day");
    if (!std::isfinite(ReadTimeFraction(text)) || !std::isfinite(ReadDateTime(text)))
        FuzzFailed("a date and time that is no number");
}

} // namespace

ORVO_FUZZ_TARGET(date, FuzzDateReader)
