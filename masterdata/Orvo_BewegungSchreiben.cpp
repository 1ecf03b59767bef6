/*
 * Books one Bewegung into its journal table. It picks the table from the remark, reads the row
 * with the same article number and reference, and lets VerbucheBewegung choose nothing, delete,
 * change or insert, then carries that out. One DbZugriff per table is built on first use and kept
 * in m_journale for the writer's lifetime, so later bookings reuse its worked-out statements.
 */
#include "masterdata/Orvo_BewegungSchreiben.h"

#include "masterdata/Orvo_DbZeile.h"

namespace orvo::masterdata {

Bewegungsschreiber::Bewegungsschreiber(orvo::db::Database &db, const LagerEinstellungen &einstellungen)
    : m_db(db)
    , m_einstellungen(einstellungen)
{
}

Bewegungsschreiber::~Bewegungsschreiber() = default;

const DbZugriff &Bewegungsschreiber::journal(const QString &tabelle)
{
    // operator[] inserts an empty pointer for a table not seen yet, which the next lines fill;
    // later calls for that table get the stored access.
    std::unique_ptr<DbZugriff> &zugriff = m_journale[tabelle];
    if (!zugriff)
        zugriff = std::make_unique<DbZugriff>(m_db, tabelle, QStringList{"ArtikelNummer", "AuftragNummer"},
                                              QStringList{"ArtikelNummer", "AuftragNummer", "Menge", "Bearbeiter", "Bemerkung",
                                                          "Einheit", "BestandsFuehrung", "Lieferant", "DatumErnte",
                                                          "BestandMengeGesamt"});
    return *zugriff;
}

QString Bewegungsschreiber::Schreibe(const Bewegung &b)
{
    const DbZugriff &zugriff = journal(BewegungsJournal(b.bemerkung, m_einstellungen));
    // The row is read without the PostgreSQL row lock (sperren is false).
    std::optional<DbZeile> zeile = zugriff.Lies({b.artikelNummer, b.referenz}, false);
    const BewegungsAktion aktion =
        VerbucheBewegung(zeile ? std::optional<double>(zeile->Zahl(QStringLiteral("Menge"))) : std::nullopt, b);
    const QString wo = b.artikelNummer + QLatin1Char('/') + b.referenz;
    switch (aktion.art) {
    case BewegungsAktion::Nichts:
        return {};
    case BewegungsAktion::Loeschen:
        // zeile is present here: VerbucheBewegung returns Loeschen or Aendern only when it was
        // given an existing quantity.
        zugriff.Loeschen(zeile->Id());
        return QStringLiteral("Delete Lagerbewegung:") + wo;
    case BewegungsAktion::Aendern:
        // Only these five fields are changed; Lieferant, DatumErnte and BestandMengeGesamt keep
        // the values of the row's first booking, and Schreibe updates only the columns that
        // differ.
        zeile->Setze(QStringLiteral("Menge"), aktion.menge);
        zeile->Setze(QStringLiteral("Bearbeiter"), b.bearbeiter);
        zeile->Setze(QStringLiteral("Bemerkung"), b.bemerkung);
        zeile->Setze(QStringLiteral("Einheit"), b.einheit);
        zeile->Setze(QStringLiteral("BestandsFuehrung"), b.bestandsfuehrung);
        zeile->Schreibe(m_db);
        // A change is not logged; only inserts and deletes return a log line.
        return {};
    case BewegungsAktion::Einfuegen:
        // Keys are matched to the columns without regard to case, and fields the table lacks were
        // dropped when the access was built.
        zugriff.Einfuegen({{"ArtikelNummer", b.artikelNummer},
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
