#pragma once
// The field properties of a table's settings applied to the data-aware controls of a frame.

#include "dataentry/Ob_FieldProperties.h"

class QWidget;
class tOb_MemIniFile;

// Applies the properties of the control's field ("FIELD-" + field) over the style: height,
// width, colours, font, visibility, read-only state, hint, the station lists and, by kind, the
// picture mask and value list of masked edits (a text field's mask fitted to its length, a
// currency field's completed with the symbol), the captions of labels and check boxes, the
// group box caption of a memo alone in it, the items of combo boxes. language: the user
// interface's (from 1). A control without a field is traced as an error.
void DB_SetFieldStyle(QWidget *control, tOb_MemIniFile *tableSettings, const tDefaultStyle &style, int language = 1);
