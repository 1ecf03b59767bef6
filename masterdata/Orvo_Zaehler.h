#pragma once
// Running counters of the master-data list (next address number, next order number, EAN).

#include <QString>

namespace orvo::masterdata {

// The value a counter holds after handing out wert: the number part (the first run of
// characters other than letters and ()-/:[\]_) increased by one, in place, the other characters
// unchanged and leading zeros kept ("K-0099" -> "K-0100"). A value without a number is 0.
QString ErhoeheZaehler(const QString &wert);

// Whether the value has a number part at all ("K-0099" yes, "" and "ABC" no).
bool HatZaehlerNummer(const QString &wert);

} // namespace orvo::masterdata
