#pragma once
// The macros of data-link templates (filters and statements built from a field's value).

#include <QString>

// The value is upper-cased and split at ',' into parts 1 to 3. "<FIELDNAME>" the field name,
// "<FIELDVALUE*>" value + wildcard, "<FIELDVALUE>" the value; "%S1" … "%S3", "%S" part 1 … 3 or
// the whole value + wildcard as a quoted string literal (prefix match), "%%S1" … "%%S" the same
// with the wildcard in front as well (contains match); with a '$' in the template also "$0" the
// value, "$1" value + wildcard, "$2" the field name. Longer macros win ("%%S1" before "%S1"
// before "%S"); quotes inside values are doubled everywhere (a value
// cannot end a literal of the template); replaced text is never read again.
// The wildcard is "%" for SQL filters and "*" otherwise.
QString ExpandLinkMacros(const QString &templ, const QString &fieldName, const QString &value, const QString &wildcard);
