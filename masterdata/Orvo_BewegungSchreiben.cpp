#include "masterdata/Orvo_BewegungSchreiben.h"

#include "masterdata/Orvo_DbZeile.h"
#include "platform/dataset/Database.h"
#include "platform/dataset/SqlDialect.h"

#include <QSqlQuery>

namespace orvo::masterdata {

QString SchreibeBewegung(orvo::db::Database &db, const Bewegung &b, const LagerEinstellungen &e)
{
    const QString journal = BewegungsJournal(b.bemerkung, e);
    const orvo::db::SqlDialect &d = db.dialect();
    const QString sql = QStringLiteral("SELECT %1, %2 FROM %3 WHERE %4 = ? %6 AND %5 = ? %6%7")
                            .arg(d.quoteName(orvo::db::kDatasetId), d.quoteName(QStringLiteral("Menge")), d.tableRef(journal),
                                 d.quoteName(QStringLiteral("ArtikelNummer")), d.quoteName(QStringLiteral("AuftragNummer")),
                                 d.ciCollate(), d.limitClause(1));
    QSqlQuery &q = db.run(sql, {b.artikelNummer, b.referenz});
    qint64 id = 0;
    std::optional<double> bestehend;
    if (q.next()) {
        id = q.value(0).toLongLong();
        bestehend = q.value(1).toDouble();
    }
    q.finish();

    const BewegungsAktion aktion = VerbucheBewegung(bestehend, b);
    const QString wo = b.artikelNummer + QLatin1Char('/') + b.referenz;
    switch (aktion.art) {
    case BewegungsAktion::Nichts:
        return {};
    case BewegungsAktion::Loeschen:
        DbZeile::Loeschen(db, journal, id);
        return QStringLiteral("Delete Lagerbewegung:") + wo;
    case BewegungsAktion::Aendern: {
        std::optional<DbZeile> zeile =
            DbZeile::Lies(db, journal, orvo::db::kDatasetId, id,
                          {"Menge", "Bearbeiter", "Bemerkung", "Einheit", "BestandsFuehrung"}, false);
        if (!zeile)
            return {};
        zeile->Setze(QStringLiteral("Menge"), aktion.menge);
        zeile->Setze(QStringLiteral("Bearbeiter"), b.bearbeiter);
        zeile->Setze(QStringLiteral("Bemerkung"), b.bemerkung);
        zeile->Setze(QStringLiteral("Einheit"), b.einheit);
        zeile->Setze(QStringLiteral("BestandsFuehrung"), b.bestandsfuehrung);
        zeile->Schreibe(db);
        return {};
    }
    case BewegungsAktion::Einfuegen:
        DbZeile::Einfuegen(db, journal,
                           {{"ArtikelNummer", b.artikelNummer},
                            {"AuftragNummer", b.referenz},
                            {"Menge", aktion.menge},
                            {"Bearbeiter", b.bearbeiter},
                            {"Bemerkung", b.bemerkung},
                            {"Einheit", b.einheit},
                            {"BestandsFuehrung", b.bestandsfuehrung},
                            {"Lieferant", b.lieferant},
                            {"DatumErnte", b.datumErnte},
                            {"BestandMengeGesamt", b.bestandMengeGesamt}});
        return QStringLiteral("Insert Lagerbewegung:") + wo;
    }
    return {};
}

} // namespace orvo::masterdata
