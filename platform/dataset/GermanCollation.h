#pragma once
// Case-insensitive German order (umlauts beside their base letter, ß as "ss"), the same on
// both engines: SQLite gets it as a registered collation, PostgreSQL through ICU.

#include <QByteArrayView>
#include <QString>

namespace orvo::db {

// <0, 0, >0; case differences compare equal, a letter without umlaut sorts before one with it.
int CompareGerman(QStringView a, QStringView b);
int CompareGermanUtf8(QByteArrayView a, QByteArrayView b);

// Upper case letter by letter, like PostgreSQL's upper(): "ß" stays "ß".
QString UpperSimple(QStringView text);

} // namespace orvo::db
