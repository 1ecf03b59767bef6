/*
 * Keeps one process-wide default key behind a mutex and turns a text into the upper-case hex of
 * its code page 1252 bytes combined with a key, and back. EncodeSetting and DecodeSetting both go
 * through combine, which reads the current default key whenever the key argument is empty, so a
 * later SetDefaultSettingKey changes how such values decode.
 */
#include "core/Ob_SettingCodec.h"

#include "core/Ob_CodePage.h"

#include <QMutex>

namespace {

const QString kBuiltInKey = QStringLiteral("Tz4Qe");

QMutex gKeyMutex;
QString gDefaultKey = kBuiltInKey;

QByteArray combine(const QByteArray &bytes, const QString &key)
{
    const QByteArray keyBytes = ToCp1252(key.isEmpty() ? DefaultSettingKey() : key);
    // A key that converts to no bytes leaves the input unchanged, and this check also keeps the
    // modulo below from dividing by zero.
    if (keyBytes.isEmpty())
        return bytes;
    QByteArray out(bytes.size(), '\0');
    const qsizetype keyLength = keyBytes.size();
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // Key bytes are taken from the end: with a five-byte key, byte 0 uses key byte 4, byte 4
        // uses key byte 0 and byte 5 uses key byte 4 again.
        const char k = keyBytes.at(keyLength - 1 - (i % keyLength));
        const char b = bytes.at(i);
        out[i] = b == k ? b : char(b ^ k);
    }
    return out;
}

int hexDigit(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= '0' && u <= '9')
        return u - '0';
    if (u >= 'A' && u <= 'F')
        return u - 'A' + 10;
    if (u >= 'a' && u <= 'f')
        return u - 'a' + 10;
    return -1;
}

} // namespace

QString BuiltInSettingKey()
{
    return kBuiltInKey;
}

QString DefaultSettingKey()
{
    QMutexLocker lock(&gKeyMutex);
    return gDefaultKey;
}

void SetDefaultSettingKey(const QString &key)
{
    QMutexLocker lock(&gKeyMutex);
    // An empty key restores the built-in one, so the default key is never empty.
    gDefaultKey = key.isEmpty() ? kBuiltInKey : key;
}

QString EncodeSetting(const QString &text, const QString &key)
{
    const QByteArray encoded = combine(ToCp1252(text.trimmed()), key);
    return QString::fromLatin1(encoded.toHex()).toUpper();
}

QString DecodeSetting(const QString &text, const QString &key)
{
    const QString hex = text.trimmed();
    // An odd number of digits cannot be hex pairs and decodes to an empty text.
    if (hex.size() % 2 != 0)
        return QString();
    QByteArray bytes(hex.size() / 2, '\0');
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const int high = hexDigit(hex.at(2 * i));
        const int low = hexDigit(hex.at(2 * i + 1));
        if (high < 0 || low < 0)
            return QString();
        bytes[i] = char(high * 16 + low);
    }
    return FromCp1252(combine(bytes, key));
}
