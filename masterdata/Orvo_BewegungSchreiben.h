#pragma once
// Writes one booking into its movement journal, inside the booking's transaction: it adds to
// the row of the same article and reference, deletes a row that comes to zero, or inserts a
// new one.

#include "masterdata/Orvo_Lagerbewegung.h"

namespace orvo::db {
class Database;
}

namespace orvo::masterdata {

// Throws DbError. Returns the program-log line of an inserted or deleted row (category USER1),
// empty when there is none; the caller writes it once the booking is committed.
QString SchreibeBewegung(orvo::db::Database &db, const Bewegung &bewegung, const LagerEinstellungen &einstellungen);

} // namespace orvo::masterdata
