#pragma once
// The settings of the application core read from the main configuration at start, in a fixed
// order, and the values written back at shutdown. Other modules read them from CoreSettings().

#include "core/Ob_SecuritySettings.h"

#include <QString>

class tOb_MemIniFile;

// [DEFAULT] ShortDateFormat, ShortTimeFormat, DateTimeFormat; empty means the system's format.
struct TDateSettingTexts
{
    QString shortDateFormat;
    QString shortTimeFormat;
    QString dateTimeFormat;
};

struct TCoreSettings
{
    int language = 1;                        // [DEFAULT] LANGUAGE, first character
    bool createRSFieldSection = false;       // [DEFAULT] CreateRSFieldSection
    bool createDefaultFieldSection = false;  // [DEFAULT] CreateDefaultFieldSection
    bool rsDefaultSection = false;           // [DEFAULT] RSDefaultSection: captions in the common "Default" section
    bool configByStationNr = true;           // [DEFAULT] ConfigByStationNr
    QString dataDir = QStringLiteral("ORVODATA/"); // [DEFAULT] DATADIR, '/'-separated with a trailing '/'
    TSecuritySettings security;
    TDatabaseCredentials credentials;
    bool cancelEmptyInsert = false;          // [DATABASE] CancelEmptyInsert
    bool clearSearchMask = false;            // [DATABASE] ClearSearchMask
    bool vollTextSuche = false;              // [DATABASE] VollTextSuche
    bool programLog = true;                  // [DEBUG] ProgramLog
    bool highLightActiveTabsheet = false;    // [STYLE] HighLightActiveTabsheet
    bool autoCurrency = true;                // [DEFAULT] AutoCurrency
    bool enableF1 = true;                    // [DEFAULT] Enable_F1
    bool autoGridLayout = true;              // [DEFAULT] AutoGridLayout
    QString currency;                        // [DEFAULT] Currency (the system's symbol by default)
    QString globalFontSizeText = QStringLiteral("<Default>"); // [STYLE] GlobalFontSize
    int globalFontSize = 8;                  // its number; 8 when it is none
    int utcTimeOffset = 0;                   // [DEFAULT] UTC_TIMEOFFSET, minutes
    int utcBiasMinutes = 0;                  // UTC minus local time at start, plus UTC_TIMEOFFSET
};

TDateSettingTexts ReadDateSettingTexts(tOb_MemIniFile &ini);
// Reads the keys in their fixed order; erases the misspelt section "SECURITTY" first.
TCoreSettings ReadCoreSettings(tOb_MemIniFile &ini);
// CancelEmptyInsert, ClearSearchMask, VollTextSuche, AutoCurrency, Enable_F1, Currency and
// UTC_TIMEOFFSET.
void WriteBackCoreSettings(tOb_MemIniFile &ini, const TCoreSettings &settings);

// The program's currency symbol: the system's when automatic, else the stored one; the firm's
// own ("CHF") when neither is known.
QString ProgramCurrency(const TCoreSettings &settings);

// The values read by the last OpenMainConfiguration (defaults before that).
const TCoreSettings &CoreSettings();
TCoreSettings &MutableCoreSettings();
