#pragma once
// The format of a grid column: "display format" optionally followed by "~" and an alignment mark
// ('>' right, '|' centre, '<' left), found as the field's key in [GRIDFIELDFORMAT] of the table
// settings, else [FIELDFORMAT] there, else [FIELDFORMAT] of the main configuration. "_" or an
// empty format means the default of the field's type.

#include "platform/dataset/DbTypes.h"

#include <QString>

class tOb_MemIniFile;

struct TColumnFormat
{
    QString displayFormat;
    QString editFormat;
    Qt::Alignment alignment = Qt::AlignLeft;
    bool alignmentGiven = false;
};

// What the settings say for the field, empty when nothing.
QString ColumnFormatValue(const QString &field, tOb_MemIniFile *tableSettings, tOb_MemIniFile *mainConfiguration);

struct TColumnFormatDefaults
{
    QString numberFormat;   // the field's own display format
    QString shortDate, shortTime, dateTime;
    QString pictureMask;    // [FIELD-…] PictureMask
    QString currency;       // the program's currency symbol
};

// The column's formats from the value. A number picture mask becomes a display format: with a
// decimal point ('.' only: ',' groups thousands as in "##,###,###") every '#' after it and the one
// right before it become '0'; without one the last '#' does. Currency fields show the program's
// symbol. The edit format is the display format without blanks, '$', '%', letters, '€' and '§'.
TColumnFormat ResolveColumnFormat(const QString &value, orvo::db::FieldKind kind, bool currency,
                                  const TColumnFormatDefaults &defaults);
// The display format of a number picture mask (see above).
QString NumberFormatFromMask(const QString &mask);
QString EditFormatOf(const QString &displayFormat);
