/*
 * Thin helpers over a control's IDBControl interface: one writes the control's state into its
 * field, one reads the default marked for its field in the table settings, and one stores that
 * default through the control, building on the lookup.
 */
#include "dataentry/Ob_ControlValues.h"

#include "core/Ob_IniFiles.h"
#include "core/Ob_Strings.h"
#include "dataentry/Ob_DBControls.h"
#include "dataentry/Ob_FieldProperties.h"
#include "db/Ob_DB_FieldValues.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/Field.h"

using orvo::db::Field;

bool WriteControlToField(QWidget *control)
{
    IDBControl *db = AsDBControl(control);
    return db && db->writeToField();
}

QString GetInputDefault(QWidget *control, tOb_MemIniFile *tableSettings)
{
    IDBControl *db = AsDBControl(control);
    if (!db || !tableSettings || db->dataField().isEmpty())
        return QString();
    const TInputDefaults list =
        ParseInputDefaults(tableSettings->ReadString(QStringLiteral("INPUTDEFAULTS"), db->dataField(), QString()));
    // A negative defaultIndex means the list marks no default; otherwise the marked entry is
    // returned whole, and InputDefaultValue cuts it later.
    return list.defaultIndex < 0 ? QString() : list.entries.at(list.defaultIndex);
}

bool ApplyInputDefault(QWidget *control, tOb_MemIniFile *tableSettings, orvo::db::DataSet *dataSet)
{
    IDBControl *db = AsDBControl(control);
    Field *f = db ? db->field() : nullptr;
    const QString entry = GetInputDefault(control, tableSettings);
    // The field must belong to exactly the passed data set, compared by address, so a control
    // bound to another data set is left alone.
    if (!f || &f->dataSet() != dataSet || entry.isEmpty())
        return false;
    const QString value = InputDefaultValue(entry);
    return db->storeInField([&value](Field &field) {
        // Only Boolean fields bypass SetFieldValue and use TextToBool with false as the fallback.
        if (field.kind() != orvo::db::FieldKind::Boolean)
            return SetFieldValue(&field, field.name(), value);
        field.setValue(TextToBool(value, false));
        return true;
    });
}
