#pragma once
// Writes bookings into their movement journal, inside the booking's transaction: a booking adds
// to the row of the same article and reference, deletes a row that comes to zero, or inserts a
// new one.

#include "masterdata/Orvo_Lagerbewegung.h"

#include <map>
#include <memory>

namespace orvo::db {
class Database;
}

namespace orvo::masterdata {

class DbZugriff;

class Bewegungsschreiber
{
public:
    Bewegungsschreiber(orvo::db::Database &db, const LagerEinstellungen &einstellungen);
    ~Bewegungsschreiber();

    // Throws DbError. Returns the program-log line of an inserted or deleted row (category
    // USER1), empty when there is none; the caller writes it once the booking is committed.
    QString Schreibe(const Bewegung &bewegung);

private:
    const DbZugriff &journal(const QString &tabelle);

    orvo::db::Database &m_db;
    LagerEinstellungen m_einstellungen;
    std::map<QString, std::unique_ptr<DbZugriff>> m_journale;
};

} // namespace orvo::masterdata
