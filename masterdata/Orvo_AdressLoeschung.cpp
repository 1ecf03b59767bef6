/*
 * Decides how deleting an address treats its dependent rows. It probes each detail table for a row
 * carrying the address's number, and asks the user only when at least one table has such a row.
 */
#include "masterdata/Orvo_AdressLoeschung.h"

#include "core/Ob_MessageBoxes.h"
#include "db/Ob_DB_SQL.h"
#include "platform/dataset/Database.h"

#include <QSqlQuery>

namespace orvo::masterdata {

const QStringList &AdressDetailTabellen()
{
    static const QStringList tabellen{QStringLiteral("Ansprechpartner"), QStringLiteral("Sonderpreisliste")};
    return tabellen;
}

QStringList TabellenMitZeilen(orvo::db::Database &db, const QString &kundennummer)
{
    QStringList mitZeilen;
    const QString nummer = kundennummer.trimmed().toUpper();
    if (nummer.isEmpty())
        return mitZeilen; // rows with an empty link belong to no address
    for (const QString &tabelle : AdressDetailTabellen()) {
        // The number is bound as a parameter, and LIMIT 1 ends each probe at its first row, since
        // only presence matters.
        QSqlQuery q = db.exec(QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ? LIMIT 1")
                                  .arg(QuoteIdent(tabelle), UpperExpr(QStringLiteral("Kundennummer"))),
                              {nummer});
        if (q.next())
            mitZeilen << tabelle;
    }
    return mitZeilen;
}

AdressLoeschung FrageAdressLoeschung(orvo::db::Database &db, const QString &kundennummer, QObject *owner)
{
    if (TabellenMitZeilen(db, kundennummer).isEmpty())
        return AdressLoeschung::OhneDetails;
    // The question names both detail tables even when only one holds rows. Any answer but Yes
    // keeps the address and its rows.
    return AskYesNo(20001, AdressDetailTabellen().join(QLatin1Char(' ')), owner) == TMsgButton::Yes
               ? AdressLoeschung::MitDetails
               : AdressLoeschung::Abgelehnt;
}

} // namespace orvo::masterdata
