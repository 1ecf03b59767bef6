#pragma once
// One row of a table, read with its own statement on the shared connection (never through a
// cursor a window shows), with the fields asked for; writes back only what changed. The
// bookings read, change and write it inside one write transaction.

#include "masterdata/Orvo_Felder.h"
#include "platform/dataset/DbTypes.h"

#include <QHash>
#include <QList>
#include <QStringList>
#include <QVariantMap>
#include <functional>
#include <optional>

namespace orvo::db {
class Database;
}

namespace orvo::masterdata {

class DbZeile : public IFelder
{
public:
    // The first row whose schluesselFeld equals schluessel (text without regard to case), with
    // the fields of felder the table has. sperren: on PostgreSQL the row stays locked until the
    // transaction ends (SQLite's write transaction already keeps every other writer out).
    // nullopt when there is none; throws DbError.
    static std::optional<DbZeile> Lies(orvo::db::Database &db, const QString &tabelle, const QString &schluesselFeld,
                                       const QVariant &schluessel, const QStringList &felder, bool sperren);
    // Inserts a row with the values of the fields the table has; returns its record key.
    static qint64 Einfuegen(orvo::db::Database &db, const QString &tabelle, const QVariantMap &werte);
    static void Loeschen(orvo::db::Database &db, const QString &tabelle, qint64 id);

    qint64 Id() const { return m_id; }
    QString Tabelle() const { return m_tabelle; }
    QVariant Wert(const QString &feld) const override;
    void Setze(const QString &feld, const QVariant &wert) override;
    bool Geaendert() const;

    // Whether another station is editing the row (holds its record lock).
    bool GesperrtVonAnderen(orvo::db::Database &db) const;
    // Throws the lock conflict then: a booking never writes under a window that holds it.
    void PruefeSperre(orvo::db::Database &db) const;
    // Writes the changed fields; nothing when none changed.
    void Schreibe(orvo::db::Database &db);

private:
    struct Spalte
    {
        QString name; // as the table spells it
        orvo::db::FieldKind kind;
    };
    static QList<Spalte> Spalten(orvo::db::Database &db, const QString &tabelle, const QStringList &felder);

    QString m_tabelle;
    qint64 m_id = 0;
    QList<Spalte> m_spalten;
    QVariantList m_werte, m_gelesen;
    QHash<QString, int> m_index; // lower-case name -> position
};

// Runs a write transaction again while it meets another station's record lock, for up to
// kSperreWartenMs: a station that edits and stores a record at once has let go by then. The
// lock is waited for outside the transaction (on SQLite the holder needs the write lock to let
// go). A lock still held after that is thrown.
constexpr int kSperreWartenMs = 2000;
void WiederholeBeiSperre(const std::function<void()> &schreiben);

} // namespace orvo::masterdata
