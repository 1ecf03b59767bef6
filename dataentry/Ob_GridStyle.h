#pragma once
// How grids look: the program-wide [STYLE] values (read once per run, by the first grid) and the
// switches of a table's [GRIDSTYLE].

#include <QColor>
#include <QFont>
#include <QString>

class tOb_MemIniFile;

struct TGridProgramStyle
{
    QFont font;                // [STYLE] DBGRIDFONT, DBGRIDFONTSIZE, DBGRIDFONTSTYLE
    QColor stripe;             // [STYLE] DBGRIDSTRIPECOLOR "$F4F4F4"
    QColor sortColumn;         // [STYLE] DBGRIDSortColumnColor "clinfoBK"
    QColor tableEdit;          // [DATABASE] TABLEEDITCOLOR "clInfoBK": background while a row is edited
    QColor activeField;        // [FIELDSTYLE] ACTIVECOLOR: the memo dialog's edited text
    bool autoEditMemo = true;  // [DBGRID] AutoEditMemo
    bool singleClick = true;   // [STYLE] DBGRIDSINGLECLICK
    QString gridReport;        // [FASTREPORT] GRIDREPORT
    bool designWithDataFields = false; // [FASTREPORT] DesignWithDataFields
};

// Read from the main configuration by the first call; frameFont stands for "the frame's font".
const TGridProgramStyle &GridProgramStyle(const QFont &frameFont);
// The next call reads the configuration again (tests, a changed setup).
void ResetGridProgramStyle();

struct TGridSwitches
{
    bool enableEdit = true;
    bool enableDelete = true;
    bool moveToLast = true;
    bool connectRoot2Master = false;
    bool indexSortClickEnabled = true;
    QColor stripe;
    bool doubleBuffered = true;
};

// [GRIDSTYLE] of the table settings; missing keys are written with their defaults (the stripe
// colour as "$" + eight hexadecimal digits of the program-wide one).
TGridSwitches ReadGridSwitches(tOb_MemIniFile &tableSettings, const TGridProgramStyle &style);

// A colour of the settings ("clInfoBk", "$00BBGGRR"), else the fallback.
QColor SettingColor(const QString &text, const QColor &fallback);
// "$00BBGGRR".
QString ColorSettingText(const QColor &color);
