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
