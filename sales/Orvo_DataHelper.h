#pragma once
// The order rules that hold whatever window is open: status changes with their history,
// print status, payments on orders and on the open-items list, and the questions windows ask
// about an order. The windows call it directly; other modules, report scripts and batch runs
// reach it by text commands under its settings section's name. Each command's writes (status
// and history row, payment and the paid order or open item) form one write transaction.

#include "core/Ob_CommandHandler.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/Table.h"
#include "sales/Orvo_VerkaufEinstellungen.h"
#include "sales/Orvo_Zahlung.h"

#include <QDate>
#include <QHash>
#include <QPointer>
#include <functional>
#include <initializer_list>
#include <optional>

class IRowSelection;
class TDBM;

namespace orvo::db {
class Database;
}

// The questions a payment booking may ask. Without an answer (batch runs, no window) they are
// cancelled like every other modal window, and nothing is booked.
struct TZahlungsFragen
{
    // Message 2301: the payment date, proposed as today; none cancels.
    std::function<std::optional<QDate>(const QDate &vorschlag)> datum;
    // Message 2308: an entry of the payment types; -1 cancels.
    std::function<int(const QStringList &zahlarten, int vorauswahl)> zahlart;
};

class tDataHelper : public TAbstractHandler
{
public:
    // quelle: the order data set it works on until a window binds its own.
    tDataHelper(TDBM &dbm, const orvo::sales::VerkaufEinstellungen &einstellungen, orvo::db::DataSource *quelle,
                const QString &klasse = QStringLiteral("tDataHelper"));
    ~tDataHelper() override;
    tDataHelper(const tDataHelper &) = delete;
    tDataHelper &operator=(const tDataHelper &) = delete;

    bool ExecCommand(const QString &command, const QString &params, QString &result) override;
    QString GetHandlerClassName() const override { return m_klasse; }
    QString GetHelpText() const override;

    // ---- questions about an order ----
    // False (warning 11016) when an order in an end status would leave the end list. aktuell
    // empty: the order's status.
    bool PruefeStatusWechsel(orvo::db::DataSet *auftrag, const QString &neu, const QString &aktuell = QString());
    // "-,0,0" for an order in an end status (the window treats it as locked), else empty.
    QString ZugriffsSperre(orvo::db::DataSet *auftrag) const;
    // True also for an empty order table.
    bool IstEndStatus(orvo::db::DataSet *auftrag, const QString &statusFeld = QString()) const;
    bool IstFertigStatus(orvo::db::DataSet *auftrag, const QString &statusFeld = QString()) const;
    bool IstSammelzahler(orvo::db::DataSet *auftrag, const QString &zahlartFeld = QStringLiteral("Zahlart")) const;

    // ---- status ----
    // AUFTRAGSTATUS: "code[ - remark]"; '+code' is an event with a history row only. True when
    // something was written.
    bool SetzeStatus(orvo::db::DataSet *auftrag, const QString &text);
    // AUFTRAGDRUCKSTATUS: "code[~remark]" into the print status table.
    bool SetzeDruckStatus(orvo::db::DataSet *auftrag, const QString &text);
    // The order's own status again (the first history row of a new order).
    void StatusErneuern(orvo::db::DataSet *auftrag);

    // ---- payments ----
    // ZAHLSTATUS "status;amount;date;data set reference;payment type" on the given data set (an
    // open item or an order), or on the order data set. With a selection its rows are booked
    // with their due amounts. True when a row was booked.
    bool BucheZahlung(orvo::db::DataSet *ziel, const QString &params, const IRowSelection *auswahl = nullptr);
    // ZAHLSTATUS_BE: the selected open items paid on the date, and the orders of their invoices.
    bool BucheManuell(const IRowSelection *auswahl, const QString &datum, const QString &zahlart);
    // BEZAHLT "order|date|type": the order marked paid, without questions. An unknown order is
    // warned of (2309). False only when writing failed.
    bool BezahltAuftrag(const QString &auftragNummer, const QDate &datum, const QString &zahlart);
    // The orders of an invoice (first or second invoice number) marked paid; their number.
    int SetzeZahlstatus(const QString &rechnung, const QDate &datum);

    // ---- the rest ----
    // SETREPORTVAR: the sales settings as variables of the loaded report when the order table is
    // in the list; false without a report.
    bool SetzeReportVariablen(const QString &liste);
    // Every name n of the ','-list: an empty field n + "2" takes the value of n.
    void FuelleName2(orvo::db::DataSet *auftrag, const QString &felder);
    // The stock table follows the given source by article number.
    void BindeLager(orvo::db::DataSource *quelle);
    // The order rules' settings back into the main configuration, saved at once.
    void SpeichereEinstellungen();

    orvo::db::DataSource *Datenquelle() const { return m_quelle; }
    orvo::db::DataSet *Auftraege() const;
    // Decimals of the amounts the rules write: the order table's [SETTINGS] NachKommaStellen.
    int NachKommaStellen() const { return m_nachKomma; }
    orvo::sales::VerkaufEinstellungen &Einstellungen() { return m_einstellungen; }
    void SetZahlungsFragen(TZahlungsFragen fragen) { m_fragen = std::move(fragen); }

    // Dates as assignments write them; a field the record lacks reads as no date.
    static QString DatumText(const QDate &datum);
    static QDate FeldDatum(const orvo::db::DataSet *d, const QString &feld);

protected:
    // The commands, upper-cased, after ExecCommand traced them.
    virtual bool Befehl(const QString &command, const QString &params, QString &result);
    void BindeQuelle(orvo::db::DataSource *quelle);
    orvo::db::Database &Datenbank() const;
    TDBM &Datenmodul() const { return m_dbm; }
    // A cursor of its own on a table, so a window's record stays where it is; none when the
    // table cannot be opened.
    orvo::db::Table *EigenerCursor(const QString &tabelle);
    // The fixed text's Bezeichnung, empty when there is none.
    QString Festtext(const QString &schluessel);
    // Report scripts change no order while a report is designed or previewed.
    bool AenderungenErlaubt() const;
    // Runs the writes of one command in one write transaction, kept only when schreiben
    // returns true. Otherwise, and after an error (message 2008 with funktion), nothing of it
    // stays; the listed data sets are read again in either case.
    bool InTransaktion(const QString &funktion, std::initializer_list<orvo::db::DataSet *> anzeigen,
                       const std::function<bool()> &schreiben);
    // Pending window messages are processed (a long run stays responsive).
    void VerarbeiteMeldungen() const;
    // A data set that nobody edits reads its rows again (what was written elsewhere shows up).
    void ZeigeNeu(orvo::db::DataSet *d) const;
    // An amount written with the rules' decimals.
    QString Betrag(double wert) const;
    // Each valid marked row made current in turn for buche; an invalid one is skipped with an
    // error trace, a row that cannot be reached ends the loop. True when buche booked a row.
    bool FuerMarkierteZeilen(orvo::db::DataSet *d, const QList<orvo::db::Bookmark> &zeilen, const QString &funktion,
                             const std::function<bool()> &buche);

    static inline const QString kAuftragNummer = QStringLiteral("AuftragNummer");

private:
    struct Zahlungsvorgang
    {
        QString status;                // for orders
        std::optional<double> betrag;  // none: the due amount
        QDate datum;
        QString zahlart;
        orvo::sales::OpStatusCodes codes;
    };

    bool SchreibeHistorie(const QString &tabelle, orvo::db::DataSet *auftrag, const QString &code,
                          const QString &bemerkung);
    QString StatusZuweisung(orvo::db::DataSet *auftrag, const QString &code);
    QDate ErsteHistorie(orvo::db::DataSet *auftrag);

    std::optional<Zahlungsvorgang> LeseZahlung(const QString &params, bool mitAuswahl,
                                               orvo::db::DataSet *opTabelle);
    std::optional<QString> FrageZahlart(orvo::db::DataSet *opTabelle, const QString &gegeben);
    bool BucheZeile(orvo::db::DataSet *ziel, const Zahlungsvorgang &vorgang);
    bool BucheOpZeile(orvo::db::DataSet *op, const Zahlungsvorgang &vorgang, const QString &buchungsArt);
    bool BucheAuftragsZeile(orvo::db::DataSet *auftrag, const Zahlungsvorgang &vorgang);
    bool MeldeOpBezahlt(orvo::db::DataSet *auftrag, const Zahlungsvorgang &vorgang);
    bool BucheOpBezahltHier(const QString &auftragNummer, const QString &rechnung, const Zahlungsvorgang &vorgang,
                            const QString &notiz);
    bool MeldeBezahlt(const QString &auftragNummer, const Zahlungsvorgang &vorgang);
    orvo::db::Table *OpTabelle() const;

    TDBM &m_dbm;
    orvo::sales::VerkaufEinstellungen m_einstellungen;
    QString m_klasse;
    QString m_lagerTabelle;
    QPointer<orvo::db::DataSource> m_quelle;
    int m_nachKomma = 2;
    QHash<QString, QPointer<orvo::db::Table>> m_cursor;
    TZahlungsFragen m_fragen;
};
