/*
 * Reads the core settings from the main configuration into a TCoreSettings value, writes some of
 * them back, derives the program's currency symbol and holds one process-wide instance.
 * ReadCoreSettings reads the [DEFAULT] keys first. It then erases the "SECURITTY" section and
 * applies the default code key, and only then reads the security and credential parts, which see
 * the file after those changes. MutableCoreSettings returns a function-local static, and
 * CoreSettings exposes that same object read-only.
 */
#include "core/Ob_CoreSettings.h"

#include "core/Ob_FileNames.h"
#include "core/Ob_IniFiles.h"
#include "core/Ob_Strings.h"

#include <QDateTime>
#include <QLocale>

namespace {

const QString kDefault = QStringLiteral("DEFAULT");
const QString kDatabase = QStringLiteral("DATABASE");
const QString kStyle = QStringLiteral("STYLE");

// Trims the text, normalises it and adds one '/' unless the path is empty or already ends in one:
// "data" gives "data/", "ORVODATA/" stays as it is.
QString folderWithSlash(const QString &folder)
{
    QString path = NormalizePath(folder.trimmed());
    if (!path.isEmpty() && !path.endsWith('/'))
        path += '/';
    return path;
}

} // namespace

TDateSettingTexts ReadDateSettingTexts(tOb_MemIniFile &ini)
{
    // Empty defaults: the date helpers fall back to the system's formats themselves.
    return {ini.ReadString(kDefault, QStringLiteral("ShortDateFormat"), QString()),
            ini.ReadString(kDefault, QStringLiteral("ShortTimeFormat"), QString()),
            ini.ReadString(kDefault, QStringLiteral("DateTimeFormat"), QString())};
}

TCoreSettings ReadCoreSettings(tOb_MemIniFile &ini)
{
    TCoreSettings s;
    const QString language = ini.ReadString(kDefault, QStringLiteral("LANGUAGE"), QStringLiteral("1")).trimmed();
    // Only a leading digit counts: "2x" gives 2, while "" or "E" gives 1.
    s.language = !language.isEmpty() && language.at(0).isDigit() ? language.at(0).digitValue() : 1;
    s.createRSFieldSection = ini.ReadBool(kDefault, QStringLiteral("CreateRSFieldSection"), false);
    s.createDefaultFieldSection = ini.ReadBool(kDefault, QStringLiteral("CreateDefaultFieldSection"), false);
    s.rsDefaultSection = ini.ReadBool(kDefault, QStringLiteral("RSDefaultSection"), false);
    s.configByStationNr = ini.ReadBool(kDefault, QStringLiteral("ConfigByStationNr"), true);
    // An empty DATADIR means the work folder itself, never the root of the file system.
    s.dataDir = folderWithSlash(ini.ReadString(kDefault, QStringLiteral("DATADIR"), QStringLiteral("ORVODATA")));

    // These two calls change the file before ReadSecuritySettings and ReadDatabaseCredentials read
    // it, so they must stay in this order.
    ini.EraseSection(QStringLiteral("SECURITTY"));
    ApplyDefaultCodeKey(ini);
    s.security = ReadSecuritySettings(ini);
    s.credentials = ReadDatabaseCredentials(ini);

    s.cancelEmptyInsert = ini.ReadBool(kDatabase, QStringLiteral("CancelEmptyInsert"), false);
    s.clearSearchMask = ini.ReadBool(kDatabase, QStringLiteral("ClearSearchMask"), false);
    s.vollTextSuche = ini.ReadBool(kDatabase, QStringLiteral("VollTextSuche"), false);
    s.programLog = ini.ReadBool(QStringLiteral("DEBUG"), QStringLiteral("ProgramLog"), true);
    s.highLightActiveTabsheet = ini.ReadBool(kStyle, QStringLiteral("HighLightActiveTabsheet"), false);
    s.autoCurrency = ini.ReadBool(kDefault, QStringLiteral("AutoCurrency"), true);
    s.enableF1 = ini.ReadBool(kDefault, QStringLiteral("Enable_F1"), true);
    s.autoGridLayout = ini.ReadBool(kDefault, QStringLiteral("AutoGridLayout"), true);
    s.currency = ini.ReadString(kDefault, QStringLiteral("Currency"), QLocale::system().currencySymbol());
    s.globalFontSizeText = ini.ReadString(kStyle, QStringLiteral("GlobalFontSize"), QStringLiteral("<Default>"));
    // 8 is the value used when the text is no number, as with the default "<Default>".
    s.globalFontSize = TextToInt(s.globalFontSizeText, 8);
    s.utcTimeOffset = ini.ReadInteger(kDefault, QStringLiteral("UTC_TIMEOFFSET"), 0);
    // offsetFromUtc is in seconds east of UTC, so negating it gives UTC minus local: at UTC+2
    // (7200 s) with UTC_TIMEOFFSET 0 the bias is -120 minutes.
    s.utcBiasMinutes = -QDateTime::currentDateTime().offsetFromUtc() / 60 + s.utcTimeOffset;
    return s;
}

// Writes back only seven of the values read; every other key stays as the file holds it.
void WriteBackCoreSettings(tOb_MemIniFile &ini, const TCoreSettings &s)
{
    ini.WriteBool(kDatabase, QStringLiteral("CancelEmptyInsert"), s.cancelEmptyInsert);
    ini.WriteBool(kDatabase, QStringLiteral("ClearSearchMask"), s.clearSearchMask);
    ini.WriteBool(kDatabase, QStringLiteral("VollTextSuche"), s.vollTextSuche);
    ini.WriteBool(kDefault, QStringLiteral("AutoCurrency"), s.autoCurrency);
    ini.WriteBool(kDefault, QStringLiteral("Enable_F1"), s.enableF1);
    // An empty currency is written only over an existing entry, so a file without Currency gains
    // no empty key.
    if (!s.currency.isEmpty() || ini.ValueExists(kDefault, QStringLiteral("Currency")))
        ini.WriteString(kDefault, QStringLiteral("Currency"), s.currency);
    ini.WriteInteger(kDefault, QStringLiteral("UTC_TIMEOFFSET"), s.utcTimeOffset);
}

QString ProgramCurrency(const TCoreSettings &settings)
{
    const QString system = QLocale::system().currencySymbol();
    // With AutoCurrency on and a system symbol "$", the result is "$". With it off, a stored "  "
    // trims to empty and falls back to the system symbol, or to "CHF" when the system has none.
    QString currency = settings.autoCurrency && !system.isEmpty() ? system : settings.currency.trimmed();
    if (currency.isEmpty())
        currency = system.isEmpty() ? QStringLiteral("CHF") : system;
    return currency;
}

TCoreSettings &MutableCoreSettings()
{
    // Created on first call with the struct defaults; the result of ReadCoreSettings has to be
    // assigned to it.
    static TCoreSettings settings;
    return settings;
}

const TCoreSettings &CoreSettings()
{
    return MutableCoreSettings();
}
