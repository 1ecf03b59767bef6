#pragma once
// Editing with error reporting (message 2008 with the helper's name, refused locks as message
// 2000) and the numbers a table hands out.

#include "platform/dataset/DbTypes.h"

#include <QString>

namespace orvo::db {
class DataSet;
class Table;
}

// Edit state unless the data set edits already or another station holds the record's lock;
// true when the data set then edits or inserts.
bool DatasetEdit(orvo::db::DataSet *dataSet, orvo::db::DataSetState &previous);
bool DatasetEdit(orvo::db::DataSet *dataSet);
// Posts when editing; true also when there was nothing to post.
bool DatasetPost(orvo::db::DataSet *dataSet);
// Posts first, then deletes the current record unless another station holds its lock.
bool DatasetDelete(orvo::db::DataSet *dataSet);

// The table's auto-increment value; with advance the next number, reserved in one step so no
// other station receives it. A value of 0 is read again after 100 ms; still 0, question 2018
// asks whether to try again ("no" gives 0).
qint64 GetAutoIncvalue(orvo::db::Table *table, bool advance);

// The numeric field's new value, min(maximum, max(minimum, value + step)), from 0 with reset;
// only while editing or inserting. A stored record whose field the user did not change moves
// in one transaction (no other station reads the same value; a cancel keeps the new value).
double incNumDBField(orvo::db::DataSet *dataSet, const QString &field, bool reset = false,
                     double maximum = 2147483647.0, double minimum = -2147483647.0, double step = 1.0);
