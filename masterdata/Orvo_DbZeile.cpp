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

QList<DbZeile::Spalte> DbZeile::Spalten(Database &db, const QString &tabelle, const QStringList &felder)
{
    QHash<QString, orvo::db::ColumnInfo> vorhanden;
    for (const orvo::db::ColumnInfo &c : db.columns(tabelle))
        vorhanden.insert(c.name.toLower(), c);
    QList<Spalte> out;
    QSet<QString> genommen;
    for (const QString &feld : felder) {
        const QString key = feld.toLower();
        auto it = vorhanden.constFind(key);
        if (it != vorhanden.constEnd() && !genommen.contains(key)) {
            genommen.insert(key);
            out.append({it->name, it->kind});
        }
    }
    return out;
}

std::optional<DbZeile> DbZeile::Lies(Database &db, const QString &tabelle, const QString &schluesselFeld,
                                     const QVariant &schluessel, const QStringList &felder, bool sperren)
{
    const SqlDialect &d = db.dialect();
    DbZeile z;
    z.m_tabelle = tabelle;
    z.m_spalten = Spalten(db, tabelle, felder);
    const QList<Spalte> schluesselSpalte = Spalten(db, tabelle, {schluesselFeld});
    if (schluesselSpalte.isEmpty())
        throw DbError(orvo::db::ErrUnknown, QStringLiteral("%1: Feld %2 fehlt").arg(tabelle, schluesselFeld));
    QStringList spalten{d.quoteName(orvo::db::kDatasetId)};
    for (int i = 0; i < z.m_spalten.size(); ++i) {
        spalten.append(d.quoteName(z.m_spalten[i].name));
        z.m_index.insert(z.m_spalten[i].name.toLower(), i);
    }
    const Spalte &k = schluesselSpalte.first();
    const QString vergleich = orvo::db::IsTextKind(k.kind) ? QLatin1Char(' ') + d.ciCollate() : QString();
    const QString sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?%4%5%6")
                            .arg(spalten.join(QStringLiteral(", ")), d.tableRef(tabelle), d.quoteName(k.name), vergleich,
                                 d.limitClause(1),
                                 sperren && d.isPostgres() ? QStringLiteral(" FOR UPDATE") : QString());
    QSqlQuery &q = db.run(sql, {d.toStorage(k.kind, schluessel)});
    if (!q.next()) {
        q.finish();
        return std::nullopt;
    }
    z.m_id = q.value(0).toLongLong();
    for (int i = 0; i < z.m_spalten.size(); ++i)
        z.m_werte.append(SqlDialect::fromStorage(z.m_spalten[i].kind, q.value(i + 1)));
    q.finish();
    z.m_gelesen = z.m_werte;
    return z;
}

qint64 DbZeile::Einfuegen(Database &db, const QString &tabelle, const QVariantMap &werte)
{
    const SqlDialect &d = db.dialect();
    QHash<QString, QVariant> nachName;
    for (auto it = werte.constBegin(); it != werte.constEnd(); ++it)
        nachName.insert(it.key().toLower(), it.value());
    QStringList namen, marken;
    QVariantList binds;
    for (const Spalte &s : Spalten(db, tabelle, werte.keys())) {
        namen.append(d.quoteName(s.name));
        marken.append(QStringLiteral("?"));
        binds.append(d.toStorage(s.kind, nachName.value(s.name.toLower())));
    }
    QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(d.tableRef(tabelle), namen.join(QStringLiteral(", ")), marken.join(QStringLiteral(", ")));
    if (d.isPostgres())
        sql += QStringLiteral(" RETURNING ") + d.quoteName(orvo::db::kDatasetId);
    QSqlQuery &q = db.run(sql, binds);
    qint64 id = 0;
    if (d.isPostgres()) {
        if (q.next())
            id = q.value(0).toLongLong();
        q.finish();
    } else {
        id = q.lastInsertId().toLongLong();
    }
    db.noteTableChanged(tabelle);
    return id;
}

void DbZeile::Loeschen(Database &db, const QString &tabelle, qint64 id)
{
    const SqlDialect &d = db.dialect();
    db.run(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(d.tableRef(tabelle), d.quoteName(orvo::db::kDatasetId)), {id});
    db.noteTableChanged(tabelle);
}

QVariant DbZeile::Wert(const QString &feld) const
{
    const int i = m_index.value(feld.toLower(), -1);
    return i < 0 ? QVariant() : m_werte[i];
}

void DbZeile::Setze(const QString &feld, const QVariant &wert)
{
    const int i = m_index.value(feld.toLower(), -1);
    if (i >= 0)
        m_werte[i] = wert;
}

bool DbZeile::Geaendert() const
{
    for (int i = 0; i < m_werte.size(); ++i)
        if (!GleicherWert(m_werte[i], m_gelesen[i]))
            return true;
    return false;
}

bool DbZeile::GesperrtVonAnderen(Database &db) const
{
    return db.locks().status(orvo::db::EngineTableName(m_tabelle), m_id) == orvo::db::LockStatus::LockedByOther;
}

void DbZeile::PruefeSperre(Database &db) const
{
    if (GesperrtVonAnderen(db))
        throw DbError(orvo::db::ErrLockConflict,
                      QStringLiteral("%1: Datensatz %2 wird an einer anderen Station bearbeitet").arg(m_tabelle).arg(m_id));
}

void DbZeile::Schreibe(Database &db)
{
    const SqlDialect &d = db.dialect();
    QStringList sets;
    QVariantList binds;
    for (int i = 0; i < m_werte.size(); ++i) {
        if (GleicherWert(m_werte[i], m_gelesen[i]))
            continue;
        sets.append(d.quoteName(m_spalten[i].name) + QStringLiteral(" = ?"));
        binds.append(d.toStorage(m_spalten[i].kind, m_werte[i]));
    }
    if (sets.isEmpty())
        return;
    binds.append(m_id);
    QSqlQuery &q = db.run(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                              .arg(d.tableRef(m_tabelle), sets.join(QStringLiteral(", ")), d.quoteName(orvo::db::kDatasetId)),
                          binds);
    if (q.numRowsAffected() == 0)
        throw DbError(orvo::db::ErrNoCurrentRecord, QStringLiteral("%1: Datensatz %2 wurde gelöscht").arg(m_tabelle).arg(m_id));
    m_gelesen = m_werte;
    db.noteTableChanged(m_tabelle);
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
            if (!e.isLockConflict() || seit.elapsed() >= kSperreWartenMs)
                throw;
        }
        QThread::msleep(25);
    }
}

} // namespace orvo::masterdata
