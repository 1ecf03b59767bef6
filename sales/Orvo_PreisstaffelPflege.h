#pragma once
// The record rules of a tier row as it is edited (the tier page, batch runs through its
// commands): dates of creation and change, and the key that must be set and unique.

#include <QDate>
#include <QString>

namespace orvo::db {
class DataSet;
}

namespace orvo::sales {

// A new row carries the day it was created.
void PreisstaffelAnlegen(orvo::db::DataSet &satz, const QDate &heute);

// Why the current row of the tier table cannot be stored, empty when it can: its key must be
// set, and no other row may hold it in any case (the tier search would take either of them).
QString PreisstaffelFehler(const orvo::db::DataSet &satz);

// A stored row carries the day of its last change.
void PreisstaffelGeaendert(orvo::db::DataSet &satz, const QDate &heute);

} // namespace orvo::sales
