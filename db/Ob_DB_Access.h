#pragma once
// Who may add, edit or delete the records of a table: the table's handler, the blocked
// stations and users of [SECURITY] in the table's settings, and the action password.

class tOb_MemIniFile;

namespace orvo::db {
class DataSet;
}

enum TAccessAction { ACCESS_ADD = 1, ACCESS_EDIT = 2, ACCESS_DELETE = 4 };

// 1. Edit and delete: refused while another station holds the record's lock (message 2000).
// 2. The handler registered under the table's name answers CHECKACCESS with three flags
//    (add, edit, delete); "0" refuses.
// 3. [SECURITY] AddStations / EditStations / DeleteStations (encoded) block the action for the
//    stations and users they name ("0": all).
// 4. Neither refuses: allowed.
// 5./6. Otherwise, without [SECURITY] ActionPW: warning 10011 with the action's name, refused.
// 7. With it: the password prompt decides; an accepted entry is logged in category EDIT.
// tableSettings: none takes the data set's table settings.
bool CheckAccess(orvo::db::DataSet *dataSet, tOb_MemIniFile *tableSettings, int action);
