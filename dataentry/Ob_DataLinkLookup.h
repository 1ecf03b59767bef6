#pragma once
// Running a data link for a field: the link named for the field (or the first one it triggers)
// looks its value up in the link's source table through the record lookup and copies the chosen
// record's fields into the record being edited.

#include <QString>

class QWidget;
class tOb_MemIniFile;

namespace orvo::db {
class Database;
class DataSet;
}

struct TDataLinkCall
{
    QWidget *owner = nullptr;
    orvo::db::Database *database = nullptr; // none: the database module's
    tOb_MemIniFile *settings = nullptr;      // the table settings of the record's table
    orvo::db::DataSet *record = nullptr;     // the record being edited
    QString tableName;                       // for the messages
    QString fieldName;
    QString value;
    bool f3 = false;       // F3 asks for the list even when the value is empty
    bool memo = false;     // several values, separated by ';', ',' or blanks; the copies are appended
    QString linkName;      // a named link instead of the field's first one
};

struct TDataLinkOutcome
{
    QString linkName;
    QString nextInputField;
    QString values;        // the last lookup's values when the link names no destination fields
};

enum TDataLinkResult { DATALINK_NONE = 0, DATALINK_TAKEN = 1, DATALINK_SHOWN = 2 };

// 0 when no link applies or nothing was found, 1 when a record was taken, 2 when the list was
// shown and closed without one. A named link that does not exist is error 2070, a source table
// that cannot be found warning 11010.
int DataLinkLookup(const TDataLinkCall &call, TDataLinkOutcome &outcome);
