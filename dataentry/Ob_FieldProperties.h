#pragma once
// The look and input rules of a data field, configured per table in its settings file: one
// section "FIELD-" + field name. Plain rules without windows; the record and grid frames apply
// them to their controls.

#include <QString>
#include <QStringList>

class tOb_MemIniFile;

// A field's properties as far as the settings give them; -1 and empty texts mean "not set"
// (the control keeps its design value).
struct TObFieldProperties
{
    QString dataField;
    QString caption;        // for the language, up to ':'; "~" is a line break
    QString fontName;
    int fontSize = -1;
    QString color;          // background colour, name or number
    int height = -1;
    int width = -1;
    bool visible = true;
    bool readOnly = false;
    bool tabStop = true;
    bool confirmChange = false;
    QString hint;           // ','-separated parts are lines
    QString pictureMask;
    QString password;       // deciphered
    QString readOnlyStations;
    QString invisibleStations;
    QString fontColor;
    QString fontStyle;      // ','-list of BOLD, -BOLD, ITALIC, -ITALIC over the style's
    int tabOrder = -1;      // group boxes
    bool memoVisible = true;    // memos get a tab in the memo frame
    bool memoScrollBar = false;
    bool captionLeft = false;   // check boxes: Alignment "Left"
    bool firstField = false;    // Up does not leave it; the default first field of the frame
    bool lastField = false;     // Down does not leave it
    bool inUse = false;     // the section exists
};

// Reads the field's section; nothing is written into the settings. language numbers the
// entry of the ','-list in Caption (1 = the first).
TObFieldProperties ReadFieldProperties(tOb_MemIniFile &tableSettings, const QString &field, int language = 1);

// The entry of a ','-separated caption list for the language (the first when the list is
// shorter), with "~" as line break.
QString CaptionForLanguage(const QString &captions, int language);

// A value list of INPUTDEFAULTS: entries separated by ','; the default one is in square brackets.
struct TInputDefaults
{
    QStringList entries;  // without the brackets
    int defaultIndex = -1;
};
TInputDefaults ParseInputDefaults(const QString &text);
// What choosing an entry writes into the field: the text before "~=", trimmed, without the
// default markers.
QString InputDefaultValue(const QString &entry);

// The field whose FirstField is on, the default of [SETTINGS] FIRSTINSERT, FIRSTEDIT and
// FIRSTSEARCH.
struct TFirstFields
{
    QString insert, edit, search;
};
QString FirstFieldOf(tOb_MemIniFile &tableSettings);
// [SETTINGS] FIRSTINSERT, FIRSTEDIT, FIRSTSEARCH; missing keys are written with the first field.
TFirstFields ReadFirstFields(tOb_MemIniFile &tableSettings);

// Bold and italic after a FontStyle list applied over the style's ("BOLD,-ITALIC").
void ApplyFontStyle(const QString &styleList, bool &bold, bool &italic);

// The default look of a frame's fields: the table's [FIELDSTYLE] STYLE, Height, FontSize,
// FontStyle, FontName; "<Default>" (written when missing) takes the program-wide [MASKDEFAULTS]
// BORDERSTYLE ("2"), FONTSIZE, FONTSTYLE ("BOLD,-ITALIC") and FONT, whose defaults are the
// frame's font. Border styles: 0 raised with a single border, 1 flat with a one-pixel line,
// 2 flat with a single border.
struct tDefaultStyle
{
    int borderStyle = 2;
    int height = 21;
    QString fontStyle = QStringLiteral("BOLD,-ITALIC");
    int fontSize = 8;
    QString fontName;
    QString activeColor = QStringLiteral("clYellow"); // [FIELDSTYLE] ACTIVECOLOR: the focused field
};
tDefaultStyle ReadDefaultStyle(tOb_MemIniFile &tableSettings, tOb_MemIniFile *mainConfiguration,
                               const QString &frameFontName, int frameFontSize);
