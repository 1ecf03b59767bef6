/*
 * Looks up a customer's special price for an article with one SQL text built in the constructor.
 * Article and customer number are matched without regard to case and at most one row is taken.
 * Nothing is cached, so each call sees the list as it is now.
 */
#include "sales/Orvo_SonderpreisQuelle.h"

#include "platform/dataset/Database.h"

#include <QSqlQuery>

namespace orvo::sales {

DbSonderpreisQuelle::DbSonderpreisQuelle(orvo::db::Database &database, const QString &tabelle) : m_db(database)
{
    const orvo::db::SqlDialect &d = m_db.dialect();
    m_sql = QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = ? %6 AND %5 = ? %6")
                .arg(d.quoteName(QStringLiteral("Sonderpreis")), d.quoteName(QStringLiteral("KundenArtikelNummer")),
                     d.tableRef(tabelle), d.quoteName(QStringLiteral("ArtikelNummer")),
                     d.quoteName(QStringLiteral("Kundennummer")), d.ciCollate())
            + d.limitClause(1);
}

std::optional<Sonderpreis> DbSonderpreisQuelle::Finde(const QString &artikelNummer, const QString &kundenNummer)
{
    // Blank numbers yield no price without any query; both numbers are bound trimmed.
    if (artikelNummer.trimmed().isEmpty() || kundenNummer.trimmed().isEmpty())
        return std::nullopt;
    QSqlQuery q = m_db.exec(m_sql, {artikelNummer.trimmed(), kundenNummer.trimmed()});
    if (!q.next())
        return std::nullopt;
    return Sonderpreis{q.value(0).toDouble(), q.value(1).toString()};
}

} // namespace orvo::sales
