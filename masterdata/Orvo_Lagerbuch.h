#pragma once
// The stock ledger: the handler of the stock table ("Lager"), created at start, so bookings
// and receipts of the order positions, the web-shop import, the receipt window and batch runs
// work with no window open. Each booking is one write transaction on the article row and its
// movement row. The article window registers under the same name after it; the commands the
// ledger does not know (the table events of the record frame) go on to the window.

#include "core/Ob_BaseDatamodul.h"
#include "masterdata/Orvo_Lagerbewegung.h"

#include <functional>
#include <memory>
#include <optional>

namespace orvo::db {
class Database;
class DataSet;
class Table;
}

namespace orvo::masterdata {
class Bewegungsschreiber;
class DbZeile;
class DbZugriff;
class IFelder;
struct Zugang;
}

class TOrvo_Lagerbuch : public TOb_BaseDatamodul
{
    Q_OBJECT
public:
    // artikel: the stock table the windows show (the database module's); the commands about
    // "the current article" (LOCATEARTIKEL, BerechnePreise, UpdateLieferant) work on it, the
    // bookings only refresh it. Without it those commands do nothing.
    TOrvo_Lagerbuch(orvo::db::Database &database, orvo::db::Table *artikel,
                    const orvo::masterdata::LagerEinstellungen &einstellungen, QObject *parent = nullptr);
    ~TOrvo_Lagerbuch() override;

    bool ExecCommand(const QString &command, const QString &params, QString &result) override;
    QString GetHelpText() const override;

    // LAGERBESTELLUNG: whether the article window's action "Bestellung" is enabled.
    bool BestellungFreigegeben() const { return m_bestellung; }

signals:
    void bestellungFreigabe(bool ein);
    // After a committed change of the article's row.
    void artikelGeaendert(const QString &artikelNummer);

private:
    // What a booking changed in the article, and its movement.
    struct Aenderung
    {
        QString infoZeile;
        std::optional<orvo::masterdata::Bewegung> bewegung;
        bool bestandGeaendert = false;
    };
    // What a committed booking leaves for the program log.
    struct Gebucht
    {
        QString infoZeile, bewegungsZeile;
        bool bestandGeaendert = false;
    };
    // Reads and locks the article in a write transaction (again while another station holds it
    // only for a moment), lets aendern change it, recomputes its prices and total stock and
    // writes it with its movement row. nullopt when the article does not exist; throws errors.
    std::optional<Gebucht> bucheArtikel(const QString &artikelNummer,
                                        const std::function<Aenderung(orvo::masterdata::DbZeile &)> &aendern);

    // False when the booking failed (shown as 20017): nothing of it was written, and the
    // command answers FALSE so the sender can undo its own part.
    bool bucheLager(const QString &params);
    bool bucheBewegung(const QString &params);
    QString lagerzugang(const QString &params);
    void setzeKontraktNr(const QString &params);
    void berechnePreise();
    void updateLieferant();
    void locateArtikel(const QString &artikelNummer);

    // The supplier order list or the call-off list books the receipt on its rows: accepted,
    // and the supplier number of the delivery.
    std::pair<bool, QString> leiteZugangWeiter(const orvo::masterdata::Zugang &zugang) const;
    // Recomputes the prices and the total stock after the stock fields changed.
    void berechneNach(orvo::masterdata::IFelder &artikel) const;
    // The same in the record being edited; an error is shown (2008) and gives false.
    bool berechneImEdit(orvo::db::DataSet &artikel, orvo::masterdata::IFelder &felder) const;
    // Program log and trace of a committed booking; the shown article is read again.
    void nachBuchung(const QString &artikelNummer, const Gebucht &gebucht);
    QString bearbeiter(const QString &benutzer) const;
    // The article for a booking, locked for the transaction; none when it does not exist.
    std::optional<orvo::masterdata::DbZeile> liesArtikel(const QString &artikelNummer, bool sperreBeachten = true);

    orvo::db::Database &m_db;
    orvo::db::Table *m_artikel;
    orvo::masterdata::LagerEinstellungen m_einstellungen;
    std::unique_ptr<orvo::masterdata::DbZugriff> m_artikelZugriff; // worked out on the first booking
    std::unique_ptr<orvo::masterdata::Bewegungsschreiber> m_bewegungen;
    bool m_bestellung = true;
};
