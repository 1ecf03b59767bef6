#pragma once
// The special price list of the database (table Sonderpreisliste) for the position pricing: one
// statement per article and customer, read as it is now (another station may change the list).

#include "sales/Orvo_Position.h"

namespace orvo::db {
class Database;
}

namespace orvo::sales {

class DbSonderpreisQuelle : public ISonderpreisQuelle
{
public:
    explicit DbSonderpreisQuelle(orvo::db::Database &database,
                                 const QString &tabelle = QStringLiteral("Sonderpreisliste"));
    // Throws DbError when the table cannot be read.
    std::optional<Sonderpreis> Finde(const QString &artikelNummer, const QString &kundenNummer) override;

private:
    orvo::db::Database &m_db;
    QString m_sql;
};

} // namespace orvo::sales
