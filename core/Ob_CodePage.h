#pragma once
// 8-bit text files of the firm are Windows code page 1252.

#include <QByteArray>
#include <QString>

QString FromCp1252(const QByteArray &bytes);
// Characters outside the code page become '?'.
QByteArray ToCp1252(const QString &text);
// The code-page byte of a character, or -1 when it has none.
int Cp1252Byte(QChar c);
