/*
 * Opens or closes every registered database in list order, then sets the session's open flag to
 * match.
 */
#include "platform/dataset/Session.h"

#include "platform/dataset/Database.h"

namespace orvo::db {

void Session::open()
{
    for (Database *db : std::as_const(m_databases))
        db->open();
    m_open = true;
}

void Session::close()
{
    for (Database *db : std::as_const(m_databases))
        db->close();
    m_open = false;
}

} // namespace orvo::db
