#pragma once
// Data-aware controls and their fields: storing a control's state at once, and the input
// defaults of [INPUTDEFAULTS] in the table's settings. Only the table settings count here: the
// main configuration's INPUTDEFAULTS serve the pick lists of grid columns alone.

#include <QString>

class QWidget;
class tOb_MemIniFile;

namespace orvo::db {
class DataSet;
}

// Stores a data-aware control's state into its field now: check box as Boolean, combo box its
// text up to "~=", memo its lines (a text field its first line), masked edit by the field's kind
// (an empty date clears). Errors are shown; false when nothing was stored.
bool WriteControlToField(QWidget *control);

// The entry in square brackets of the value list [INPUTDEFAULTS] <field> of the control's field;
// empty when the list names no default.
QString GetInputDefault(QWidget *control, tOb_MemIniFile *tableSettings);
// When the control's field belongs to the data set and has a default, the field gets it: the
// entry up to "~=", read by the field's kind (Boolean fields by the Boolean words).
bool ApplyInputDefault(QWidget *control, tOb_MemIniFile *tableSettings, orvo::db::DataSet *dataSet);
