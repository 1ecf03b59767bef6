#pragma once
// Rows of a table read with their own statements on the shared connection (never through a
// cursor a window shows), with the fields asked for; a row writes back only what changed. The
// bookings read, change and write inside one write transaction. They stay beside the common
// dataset helpers for the booking path: one prepared read of the needed columns (locked on
// PostgreSQL) and one update, where a cursor reads every column, takes and gives back a record
// lock and reads the row again; the booking benchmark books about twice as fast so on SQLite.

#include "masterdata/Orvo_Felder.h"
#include "platform/dataset/DbTypes.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

namespace orvo::db {
class Database;
}

namespace orvo::masterdata {

class DbZeile;

// Access to the rows of one table by key fields with one set of fields: the columns the table
// has (fields it lacks are skipped) and the statements are worked out once. Throws DbError when
// the table lacks a key field.
class DbZugriff
{
public:
    DbZugriff(orvo::db::Database &db, const QString &tabelle, const QStringList &schluesselFelder, const QStringList &felder);

    // The first row whose key fields equal the values (text without regard to case). sperren:
    // on PostgreSQL the row stays locked until the transaction ends (SQLite's write transaction
    // already keeps every other writer out). nullopt when there is none; throws DbError.
    std::optional<DbZeile> Lies(const QVariantList &schluessel, bool sperren) const;
    // Inserts a row with the values of the set's fields; returns its record key.
    qint64 Einfuegen(const QVariantMap &werte) const;
    void Loeschen(qint64 id) const;

    struct Spalte
    {
        QString name; // as the table spells it
        orvo::db::FieldKind kind;
    };
    struct Aufbau
    {
        QString tabelle;
        QList<Spalte> spalten;
        QHash<QString, int> index; // lower-case name -> position
        QString lesen, lesenGesperrt, einfuegen;
        QList<orvo::db::FieldKind> schluesselArten;
    };

private:
    orvo::db::Database &m_db;
    std::shared_ptr<const Aufbau> m_aufbau;
};

class DbZeile : public IFelder
{
public:
    // One-off reads and writes (each works out its statement anew).
    static std::optional<DbZeile> Lies(orvo::db::Database &db, const QString &tabelle, const QString &schluesselFeld,
                                       const QVariant &schluessel, const QStringList &felder, bool sperren);
    static qint64 Einfuegen(orvo::db::Database &db, const QString &tabelle, const QVariantMap &werte);

    qint64 Id() const { return m_id; }
    QVariant Wert(const QString &feld) const override;
    void Setze(const QString &feld, const QVariant &wert) override;

    // Whether another station is editing the row (holds its record lock).
    bool GesperrtVonAnderen(orvo::db::Database &db) const;
    // Throws the lock conflict then: a booking never writes under a window that holds it.
    void PruefeSperre(orvo::db::Database &db) const;
    // Writes the changed fields; nothing when none changed.
    void Schreibe(orvo::db::Database &db);

private:
    friend class DbZugriff;
    std::shared_ptr<const DbZugriff::Aufbau> m_aufbau;
    qint64 m_id = 0;
    QVariantList m_werte, m_gelesen;
};

// Runs a write transaction again while it meets another station's record lock, for up to
// kSperreWartenMs: a station that edits and stores a record at once has let go by then. The
// lock is waited for outside the transaction (on SQLite the holder needs the write lock to let
// go). A lock still held after that is thrown.
constexpr int kSperreWartenMs = 2000;
void WiederholeBeiSperre(const std::function<void()> &schreiben);

} // namespace orvo::masterdata
