#pragma once
// The security values and database credentials of the main configuration. They are stored
// encoded (EncodeSetting); the keys used for that are settings of section [CODEKEYS].

#include <QString>
#include <QStringList>
#include <array>

class tOb_MemIniFile;

struct TSecuritySettings
{
    QString adminPassword;                 // [SECURITY] ADMINPW
    QStringList adminNames;                // [SECURITY] ADMINNAME: user ids
    QStringList adminStations;             // [SECURITY] ADMINSTATION: station numbers, "1" when empty
    std::array<bool, 5> functionAccess{};  // [SECURITY] UFA: "UFA:0,0,0,0,0"
    bool superUser = false;                // [SECURITY] PSU: "SUPERUSER" / "NOSUPERUSER"
};

struct TDatabaseCredentials
{
    QString user;              // [DATABASE] DBU
    QString password;          // [DATABASE] DBP
    QString transportPassword; // [DATABASE] TPW
    QString blowFish;          // [DATABASEENGINE] BlowFish
};

// [CODEKEYS] <name>: the five-character key for the value called name ("DEFAULT", "DBU", "DBP",
// "TPW", "BlowFish"), with its built-in value written back when missing.
QString ReadCodeKey(tOb_MemIniFile &ini, const QString &name);
QString BuiltInCodeKey(const QString &name);

// Reads the [CODEKEYS] DEFAULT key and installs it as the default key of EncodeSetting.
void ApplyDefaultCodeKey(tOb_MemIniFile &ini);
TSecuritySettings ReadSecuritySettings(tOb_MemIniFile &ini);
TDatabaseCredentials ReadDatabaseCredentials(tOb_MemIniFile &ini);
// Stores [DATABASE] DBU and DBP encoded with their keys (the file is not written here). A value
// the encoding would change (blanks at either end, characters outside code page 1252) or an
// empty one is refused: the returned text says why; empty when stored.
QString WriteDatabaseCredentials(tOb_MemIniFile &ini, const QString &user, const QString &password);

// "UFA:1,0,1,0,0" -> flags; a text without the "UFA" prefix counts as empty (all off).
std::array<bool, 5> ParseFunctionAccess(const QString &decoded);
// flags -> "UFA:1,0,1,0,0", always all five.
QString FunctionAccessText(const std::array<bool, 5> &flags);

// Stores ADMINPW, ADMINNAME, ADMINSTATION, UFA and PSU of [SECURITY] encoded with the default key
// (the file is not written here).
void WriteSecuritySettings(tOb_MemIniFile &ini, const TSecuritySettings &settings);
// Stores [DATABASE] TPW and [DATABASEENGINE] BlowFish encoded with their keys.
void WriteConnectionSecrets(tOb_MemIniFile &ini, const QString &transportPassword, const QString &blowFish);
