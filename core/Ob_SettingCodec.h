#pragma once
// Encoding of security values and credentials in the configuration files: each byte of the
// code page 1252 text is combined with a five-character key by exclusive or and written as two
// upper-case hexadecimal digits. This keeps values from being read at a glance; it is no cipher.

#include <QString>

// The key used when none is given: [CODEKEYS] DEFAULT of the main configuration once it is
// open, otherwise the value built into the program.
QString DefaultSettingKey();
void SetDefaultSettingKey(const QString &key);
QString BuiltInSettingKey();

// Trims the text; the key is walked from its last character to its first and then again; a byte
// equal to its key byte stays unchanged.
QString EncodeSetting(const QString &text, const QString &key = QString());
// The reverse; a text that is no sequence of hexadecimal pairs gives an empty text.
QString DecodeSetting(const QString &text, const QString &key = QString());
