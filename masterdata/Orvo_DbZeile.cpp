/*
 * Builds and runs per-table SQL for single rows. DbZugriff works out the column list, key
 * conditions and the read, locked read and insert statements once, from the columns the table has.
 * It shares them in an Aufbau with every DbZeile it reads. A DbZeile keeps the values as read
 * beside the current ones, so Schreibe updates only the changed columns by record key. Inserts,
 * deletes and updates report the table as changed to the database. WiederholeBeiSperre reruns a
 * whole write while it meets a record lock conflict.
 */
#include "masterdata/Orvo_DbZeile.h"

#include "platform/dataset/Database.h"
#include "platform/dataset/DbError.h"

#include <QElapsedTimer>
#include <QSqlQuery>
#include <QThread>

namespace orvo::masterdata {

using orvo::db::Database;
using orvo::db::DbError;
using orvo::db::SqlDialect;

DbZugriff::DbZugriff(Database &db, const QString &tabelle, const QStringList &schluesselFelder, const QStringList &felder)
    : m_db(db)
{
    const SqlDialect &d = db.dialect();
    QHash<QString, orvo::db::ColumnInfo> vorhanden;
    // Columns are keyed in lower case, so requested names match whatever case the table uses.
    for (const orvo::db::ColumnInfo &c : db.columns(tabelle))
        vorhanden.insert(c.name.toLower(), c);

    auto aufbau = std::make_shared<Aufbau>();
    aufbau->tabelle = tabelle;
    // The record key is always selected first, at result position 0, and the field values follow
    // at i + 1; Lies reads them that way.
    QStringList spalten{d.quoteName(orvo::db::kDatasetId)}, namen, marken;
    for (const QString &feld : felder) {
        const QString key = feld.toLower();
        auto it = vorhanden.constFind(key);
        // Fields the table lacks, and repeats of a field in any case, are skipped, so index
        // positions stay aligned with spalten and the SELECT list.
        if (it == vorhanden.constEnd() || aufbau->index.contains(key))
            continue;
        aufbau->index.insert(key, int(aufbau->spalten.size()));
        aufbau->spalten.append({it->name, it->kind});
        spalten.append(d.quoteName(it->name));
        namen.append(d.quoteName(it->name));
        marken.append(QStringLiteral("?"));
    }
    QStringList bedingungen;
    // Unlike a plain field, a missing key field throws, because its condition cannot be built.
    for (const QString &feld : schluesselFelder) {
        auto it = vorhanden.constFind(feld.toLower());
        if (it == vorhanden.constEnd())
            throw DbError(orvo::db::ErrUnknown, QStringLiteral("%1: Feld %2 fehlt").arg(tabelle, feld));
        aufbau->schluesselArten.append(it->kind);
        // Text keys get the dialect's case-insensitive collation, so a key "ab12" finds "AB12".
        bedingungen.append(d.quoteName(it->name) + QStringLiteral(" = ?")
                           + (orvo::db::IsTextKind(it->kind) ? QLatin1Char(' ') + d.ciCollate() : QString()));
    }
    aufbau->lesen = QStringLiteral("SELECT %1 FROM %2 WHERE %3")
                        .arg(spalten.join(QStringLiteral(", ")), d.tableRef(tabelle), bedingungen.join(QStringLiteral(" AND ")))
                    + d.limitClause(1);
    // FOR UPDATE is added only on PostgreSQL; on other engines the locked read is the same as the
    // plain read.
    aufbau->lesenGesperrt = aufbau->lesen + (d.isPostgres() ? QStringLiteral(" FOR UPDATE") : QString());
    // With no known fields, DEFAULT VALUES still inserts a row.
    aufbau->einfuegen = namen.isEmpty() ? QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(d.tableRef(tabelle))
                                        : QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                                              .arg(d.tableRef(tabelle), namen.join(QStringLiteral(", ")),
                                                   marken.join(QStringLiteral(", ")));
    // On PostgreSQL the new key comes back through RETURNING; other engines take it from
    // lastInsertId in Einfuegen.
    if (d.isPostgres())
        aufbau->einfuegen += QStringLiteral(" RETURNING ") + d.quoteName(orvo::db::kDatasetId);
    m_aufbau = std::move(aufbau);
}

std::optional<DbZeile> DbZugriff::Lies(const QVariantList &schluessel, bool sperren) const
{
    const SqlDialect &d = m_db.dialect();
    QVariantList binds;
    // Values are bound in key-field order; a missing value reads as an invalid QVariant through
    // value(i), and extra values are ignored.
    for (int i = 0; i < m_aufbau->schluesselArten.size(); ++i)
        binds.append(d.toStorage(m_aufbau->schluesselArten[i], schluessel.value(i)));
    QSqlQuery &q = m_db.run(sperren ? m_aufbau->lesenGesperrt : m_aufbau->lesen, binds);
    // finish ends the result set on both the empty path and the found path.
    if (!q.next()) {
        q.finish();
        return std::nullopt;
    }
    DbZeile z;
    z.m_aufbau = m_aufbau;
    z.m_id = q.value(0).toLongLong();
    for (int i = 0; i < m_aufbau->spalten.size(); ++i)
        z.m_werte.append(SqlDialect::fromStorage(m_aufbau->spalten[i].kind, q.value(i + 1)));
    q.finish();
    // The copy of the read values is the baseline that Schreibe compares against.
    z.m_gelesen = z.m_werte;
    return z;
}

qint64 DbZugriff::Einfuegen(const QVariantMap &werte) const
{
    const SqlDialect &d = m_db.dialect();
    QHash<QString, QVariant> nachName;
    // Keys are lowered to match the columns. Values for fields outside the set are ignored, and a
    // column with no value is bound from an invalid QVariant.
    for (auto it = werte.constBegin(); it != werte.constEnd(); ++it)
        nachName.insert(it.key().toLower(), it.value());
    QVariantList binds;
    for (const Spalte &s : m_aufbau->spalten)
        binds.append(d.toStorage(s.kind, nachName.value(s.name.toLower())));
    QSqlQuery &q = m_db.run(m_aufbau->einfuegen, binds);
    qint64 id = 0;
    if (d.isPostgres()) {
        if (q.next())
            id = q.value(0).toLongLong();
        q.finish();
    } else {
        id = q.lastInsertId().toLongLong();
    }
    m_db.noteTableChanged(m_aufbau->tabelle);
    return id;
}

void DbZugriff::Loeschen(qint64 id) const
{
    const SqlDialect &d = m_db.dialect();
    m_db.run(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(d.tableRef(m_aufbau->tabelle), d.quoteName(orvo::db::kDatasetId)),
             {id});
    m_db.noteTableChanged(m_aufbau->tabelle);
}

std::optional<DbZeile> DbZeile::Lies(Database &db, const QString &tabelle, const QString &schluesselFeld,
                                     const QVariant &schluessel, const QStringList &felder, bool sperren)
{
    // A fresh DbZugriff works out its statements on every call; the returned row keeps the Aufbau
    // alive through its shared pointer.
    return DbZugriff(db, tabelle, {schluesselFeld}, felder).Lies({schluessel}, sperren);
}

qint64 DbZeile::Einfuegen(Database &db, const QString &tabelle, const QVariantMap &werte)
{
    // The record key serves only as the key field the constructor requires; the inserted columns
    // are the map's keys that the table has.
    return DbZugriff(db, tabelle, {orvo::db::kDatasetId}, werte.keys()).Einfuegen(werte);
}

QVariant DbZeile::Wert(const QString &feld) const
{
    // An unknown field reads as invalid, and Setze ignores it.
    const int i = m_aufbau->index.value(feld.toLower(), -1);
    return i < 0 ? QVariant() : m_werte[i];
}

void DbZeile::Setze(const QString &feld, const QVariant &wert)
{
    const int i = m_aufbau->index.value(feld.toLower(), -1);
    if (i >= 0)
        m_werte[i] = wert;
}

bool DbZeile::GesperrtVonAnderen(Database &db) const
{
    // True only when the lock table reports this table's record with this id as locked by another
    // station.
    return db.locks().status(orvo::db::EngineTableName(m_aufbau->tabelle), m_id) == orvo::db::LockStatus::LockedByOther;
}

void DbZeile::PruefeSperre(Database &db) const
{
    if (GesperrtVonAnderen(db))
        throw DbError(orvo::db::ErrLockConflict, QStringLiteral("%1: Datensatz %2 wird an einer anderen Station bearbeitet")
                                                     .arg(m_aufbau->tabelle)
                                                     .arg(m_id));
}

void DbZeile::Schreibe(Database &db)
{
    const SqlDialect &d = db.dialect();
    QStringList sets;
    QVariantList binds;
    for (int i = 0; i < m_werte.size(); ++i) {
        // Fields that are equal by GleicherWert are left out; for example 1 against 1.0 is not
        // written.
        if (GleicherWert(m_werte[i], m_gelesen[i]))
            continue;
        const DbZugriff::Spalte &s = m_aufbau->spalten[i];
        sets.append(d.quoteName(s.name) + QStringLiteral(" = ?"));
        binds.append(d.toStorage(s.kind, m_werte[i]));
    }
    if (sets.isEmpty())
        return;
    // The record key binds the last placeholder, the one in the WHERE clause.
    binds.append(m_id);
    QSqlQuery &q = db.run(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                              .arg(d.tableRef(m_aufbau->tabelle), sets.join(QStringLiteral(", ")),
                                   d.quoteName(orvo::db::kDatasetId)),
                          binds);
    // No affected row means the record key no longer exists, which throws rather than returning as
    // if written.
    if (q.numRowsAffected() == 0)
        throw DbError(orvo::db::ErrNoCurrentRecord,
                      QStringLiteral("%1: Datensatz %2 wurde gelöscht").arg(m_aufbau->tabelle).arg(m_id));
    // The written values become the new baseline, so a second Schreibe without changes does
    // nothing.
    m_gelesen = m_werte;
    db.noteTableChanged(m_aufbau->tabelle);
}

void WiederholeBeiSperre(const std::function<void()> &schreiben)
{
    QElapsedTimer seit;
    seit.start();
    for (;;) {
        try {
            schreiben();
            return;
        } catch (const DbError &e) {
            // Any other error, or a lock conflict after kSperreWartenMs (2000 ms) have passed, is
            // rethrown; a retry runs the whole callback again.
            if (!e.isLockConflict() || seit.elapsed() >= kSperreWartenMs)
                throw;
        }
        // The 25 ms pause between attempts allows up to about 80 attempts within the 2 s, fewer
        // when each attempt takes time.
        QThread::msleep(25);
    }
}

} // namespace orvo::masterdata
