#pragma once
// Date-time values as text in the platform's format syntax, the syntax of the
// ShortDateFormat, ShortTimeFormat and DateTimeFormat settings:
//   d dd ddd dddd   day, day with '0', short and long weekday name
//   m mm mmm mmmm   month, month with '0', short and long month name;
//                   m and mm right after h or hh are minutes
//   yy yyyy         two- and four-digit year
//   h hh  n nn  s ss  z zzz   hour, minute, second, millisecond
//   am/pm a/p ampm  12-hour clock with the marker
//   / the date separator; "..." and '...' literal text; other characters are copied.
// Letters are read without regard to case. Digits never follow the process locale.

#include "core/Ob_DateTime.h"

// Empty for NoDate.
QString FormatDateTimeText(const QString &format, TObDateTime value);
