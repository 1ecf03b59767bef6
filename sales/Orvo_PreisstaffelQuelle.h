#pragma once
// The tier rows of the database for the tier search. Each key is read once, with a statement
// of its own (never through a cursor a window shows), and kept until the tier table is written
// through this connection or the source is told to forget.

#include "sales/Orvo_Preisstaffel.h"

#include <QMetaObject>
#include <QSet>
#include <QStringList>

namespace orvo::db {
class Database;
}

namespace orvo::sales {

class DbStaffelQuelle : public IStaffelQuelle
{
public:
    explicit DbStaffelQuelle(orvo::db::Database &database, const QString &tabelle = QStringLiteral("Preisstaffel"));
    ~DbStaffelQuelle() override;
    DbStaffelQuelle(const DbStaffelQuelle &) = delete;
    DbStaffelQuelle &operator=(const DbStaffelQuelle &) = delete;

    // Throws DbError when the table cannot be read.
    const StaffelZeile *Zeile(const QString &key) override;
    // The next look-ups read the database again (another station changed the tiers).
    void Vergessen();
    // Statements run so far.
    int Lesungen() const { return m_lesungen; }

private:
    void bereite();

    orvo::db::Database &m_db;
    QString m_tabelle;
    QString m_sql;          // built from the columns the table has; missing ones read 0 or false
    QList<int> m_spalten;   // per slot field: its column in the result, -1 when missing
    StaffelTabelle m_zeilen;
    QSet<QString> m_fehlend; // keys without a row
    QMetaObject::Connection m_aenderung;
    int m_lesungen = 0;
};

} // namespace orvo::sales
