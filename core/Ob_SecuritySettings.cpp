/*
 * Reads and writes the [SECURITY] settings, the database credentials and the code keys that encode
 * them in an ini file. Each value is stored encoded with a key. Security values use
 * DefaultSettingKey, and each credential uses its own key from [CODEKEYS], falling back to a
 * built-in key. readEncoded encodes the default text with the same key, so missing and stored
 * values both go through DecodeSetting. ApplyDefaultCodeKey has to run before ReadSecuritySettings
 * and WriteSecuritySettings if they are to use a site's DEFAULT key.
 */
#include "core/Ob_SecuritySettings.h"

#include "core/Ob_CodePage.h"
#include "core/Ob_IniFiles.h"
#include "core/Ob_SettingCodec.h"
#include "core/Ob_Strings.h"

namespace {

const QString kCodeKeys = QStringLiteral("CODEKEYS");
const QString kSecurity = QStringLiteral("SECURITY");
const QString kDatabase = QStringLiteral("DATABASE");

// Pairs a setting name in [CODEKEYS] with its built-in key; both are plain C strings converted
// where they are used.
struct TCodeKey
{
    const char *name;
    const char *key;
};
// Built-in values of the per-value keys; each is a setting of [CODEKEYS] so a site can choose
// its own. "DEFAULT" is the key of EncodeSetting itself.
constexpr TCodeKey kBuiltInCodeKeys[] = {
    {"DBU", "Ub7Ka"}, {"DBP", "Pw3Rn"}, {"TPW", "Tr9Xs"}, {"BlowFish", "Bf5Lc"},
};

// Decoded defaults of the credentials and of the administrator password.
const QString kDefaultDbUser = QStringLiteral("orvo");
const QString kDefaultDbPassword = QStringLiteral("OrvoWin-DB");
const QString kDefaultTransportPassword = QStringLiteral("OrvoWin-TP");
const QString kDefaultBlowFish = QStringLiteral("OrvoWin-BF");
const QString kDefaultAdminPassword = QStringLiteral("ZeTee-Admin");

// Reads an encoded value; its default is the encoding of defaultText with the same key.
QString readEncoded(tOb_MemIniFile &ini, const QString &section, const QString &key, const QString &defaultText,
                    const QString &codeKey)
{
    // An empty default is passed on as an empty string, without encoding.
    const QString defaultValue = defaultText.isEmpty() ? QString() : EncodeSetting(defaultText, codeKey);
    return DecodeSetting(ini.ReadString(section, key, defaultValue), codeKey);
}

// Why a credential cannot be stored so that it decodes to itself; empty when it can.
QString credentialProblem(const QString &what, const QString &value)
{
    // The checks run in order and only the first failure is reported: empty, then leading or
    // trailing whitespace, then any character with no cp1252 byte or below 0x20.
    if (value.isEmpty())
        return what + QStringLiteral(" ist leer.");
    if (value.trimmed() != value)
        return what + QStringLiteral(" beginnt oder endet mit einem Leerzeichen.");
    for (const QChar c : value)
        if (Cp1252Byte(c) < 0 || c.unicode() < 0x20)
            return what + QStringLiteral(" enthält ein Zeichen, das die Konfiguration nicht speichern kann.");
    return QString();
}

} // namespace

QString BuiltInCodeKey(const QString &name)
{
    // Names are matched without regard to case; a name not in the table, such as DEFAULT, gets
    // BuiltInSettingKey.
    for (const TCodeKey &k : kBuiltInCodeKeys) {
        if (SameText(name, QLatin1String(k.name)))
            return QString::fromLatin1(k.key);
    }
    return BuiltInSettingKey();
}

QString ReadCodeKey(tOb_MemIniFile &ini, const QString &name)
{
    // A blank [CODEKEYS] value also falls back to the built-in key, so a key can never be set to
    // empty.
    const QString key = ini.ReadString(kCodeKeys, name, BuiltInCodeKey(name));
    return key.isEmpty() ? BuiltInCodeKey(name) : key;
}

void ApplyDefaultCodeKey(tOb_MemIniFile &ini)
{
    // Sets the process-wide key through SetDefaultSettingKey; the security settings read or
    // written afterwards use it.
    SetDefaultSettingKey(ReadCodeKey(ini, QStringLiteral("DEFAULT")));
}

std::array<bool, 5> ParseFunctionAccess(const QString &decoded)
{
    std::array<bool, 5> flags{};
    const QString text = decoded.trimmed();
    // Text that does not start with UFA, in any case, leaves all five flags false.
    if (!text.startsWith(QLatin1String("UFA"), Qt::CaseInsensitive))
        return flags;
    const int colon = text.indexOf(':');
    const QString list = colon >= 0 ? text.mid(colon + 1) : QString();
    // Flag i comes from 1-based item i+1 of the list after the first colon, and is false when that
    // item is missing.
    for (int i = 0; i < int(flags.size()); ++i)
        flags[size_t(i)] = ItemAsBool(i + 1, list, false, QStringLiteral(","));
    return flags;
}

TSecuritySettings ReadSecuritySettings(tOb_MemIniFile &ini)
{
    // Every security value uses this one key, read once here.
    const QString key = DefaultSettingKey();
    TSecuritySettings s;
    s.adminPassword = readEncoded(ini, kSecurity, QStringLiteral("ADMINPW"), kDefaultAdminPassword, key);
    s.adminNames = Items(readEncoded(ini, kSecurity, QStringLiteral("ADMINNAME"), QString(), key), QStringLiteral(","));
    QString stations = readEncoded(ini, kSecurity, QStringLiteral("ADMINSTATION"), QStringLiteral("1"), key);
    // A blank stored station list falls back to "1", as a missing key does.
    if (stations.trimmed().isEmpty())
        stations = QStringLiteral("1");
    s.adminStations = Items(stations, QStringLiteral(","));
    s.functionAccess =
        ParseFunctionAccess(readEncoded(ini, kSecurity, QStringLiteral("UFA"), QStringLiteral("UFA:0,0,0,0,0"), key));
    // Superuser only for the word SUPERUSER in any case; any other decoded text means off.
    s.superUser = SameText(readEncoded(ini, kSecurity, QStringLiteral("PSU"), QStringLiteral("NOSUPERUSER"), key),
                           QStringLiteral("SUPERUSER"));
    return s;
}

TDatabaseCredentials ReadDatabaseCredentials(tOb_MemIniFile &ini)
{
    TDatabaseCredentials c;
    // Each credential reads its own code key, so changing one key affects only that value.
    c.user = readEncoded(ini, kDatabase, QStringLiteral("DBU"), kDefaultDbUser, ReadCodeKey(ini, QStringLiteral("DBU")));
    c.password =
        readEncoded(ini, kDatabase, QStringLiteral("DBP"), kDefaultDbPassword, ReadCodeKey(ini, QStringLiteral("DBP")));
    c.transportPassword = readEncoded(ini, kDatabase, QStringLiteral("TPW"), kDefaultTransportPassword,
                                      ReadCodeKey(ini, QStringLiteral("TPW")));
    // BlowFish is kept in [DATABASEENGINE], unlike the other three values, which are in
    // [DATABASE].
    c.blowFish = readEncoded(ini, QStringLiteral("DATABASEENGINE"), QStringLiteral("BlowFish"), kDefaultBlowFish,
                             ReadCodeKey(ini, QStringLiteral("BlowFish")));
    return c;
}

QString WriteDatabaseCredentials(tOb_MemIniFile &ini, const QString &user, const QString &password)
{
    // The password is checked only if the user name passes, so just the first problem comes back,
    // and nothing is written unless both pass.
    QString problem = credentialProblem(QStringLiteral("Der Benutzername"), user);
    if (problem.isEmpty())
        problem = credentialProblem(QStringLiteral("Das Passwort"), password);
    if (!problem.isEmpty())
        return problem;
    // Both values are encoded with their own code keys, matching ReadDatabaseCredentials.
    ini.WriteString(kDatabase, QStringLiteral("DBU"), EncodeSetting(user, ReadCodeKey(ini, QStringLiteral("DBU"))));
    ini.WriteString(kDatabase, QStringLiteral("DBP"), EncodeSetting(password, ReadCodeKey(ini, QStringLiteral("DBP"))));
    return QString();
}

QString FunctionAccessText(const std::array<bool, 5> &flags)
{
    QStringList items;
    for (bool open : flags)
        items << (open ? QStringLiteral("1") : QStringLiteral("0"));
    // Flags {1,0,1,0,0} give "UFA:1,0,1,0,0", the form ParseFunctionAccess reads back.
    return QStringLiteral("UFA:") + items.join(',');
}

void WriteSecuritySettings(tOb_MemIniFile &ini, const TSecuritySettings &s)
{
    const QString key = DefaultSettingKey();
    // All five values use the current default key, mirroring ReadSecuritySettings.
    ini.WriteString(kSecurity, QStringLiteral("ADMINPW"), EncodeSetting(s.adminPassword, key));
    ini.WriteString(kSecurity, QStringLiteral("ADMINNAME"), EncodeSetting(s.adminNames.join(','), key));
    ini.WriteString(kSecurity, QStringLiteral("ADMINSTATION"), EncodeSetting(s.adminStations.join(','), key));
    ini.WriteString(kSecurity, QStringLiteral("UFA"), EncodeSetting(FunctionAccessText(s.functionAccess), key));
    ini.WriteString(kSecurity, QStringLiteral("PSU"),
                    EncodeSetting(s.superUser ? QStringLiteral("SUPERUSER") : QStringLiteral("NOSUPERUSER"), key));
}

void WriteConnectionSecrets(tOb_MemIniFile &ini, const QString &transportPassword, const QString &blowFish)
{
    // No credentialProblem check runs here, unlike WriteDatabaseCredentials.
    ini.WriteString(kDatabase, QStringLiteral("TPW"), EncodeSetting(transportPassword, ReadCodeKey(ini, QStringLiteral("TPW"))));
    ini.WriteString(QStringLiteral("DATABASEENGINE"), QStringLiteral("BlowFish"),
                    EncodeSetting(blowFish, ReadCodeKey(ini, QStringLiteral("BlowFish"))));
}
