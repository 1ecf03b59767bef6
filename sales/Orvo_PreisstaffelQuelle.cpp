/*
 * Reads tier rows from the database on demand and caches them. Zeile first looks in the in-memory
 * table, then in the set of keys known to be missing. Only then does it run one query, which
 * bereite builds lazily from the columns the table actually has. A tableChanged signal for this
 * table, or a call to Vergessen, drops the rows, the missing keys and the statement, so the next
 * look-up rebuilds and rereads.
 */
#include "sales/Orvo_PreisstaffelQuelle.h"

#include "platform/dataset/Database.h"

#include <QSqlQuery>

namespace orvo::sales {

namespace {

// The five fields of a slot, in this order after the key column.
const char *const kSlotFelder[] = {"Mengenstaffel%1", "Gewicht%1Von", "Gewicht%1Bis", "Einheit%1", "Rabatt%1"};
constexpr int kFelderJeSlot = 5;

} // namespace

DbStaffelQuelle::DbStaffelQuelle(orvo::db::Database &database, const QString &tabelle)
    : m_db(database), m_tabelle(tabelle)
{
    // The signal names the engine's table, compared in lower case, so the name is mapped and
    // lowered once here rather than on every signal.
    const QString engineName = orvo::db::EngineTableName(tabelle).toLower();
    m_aenderung = QObject::connect(&m_db, &orvo::db::Database::tableChanged, &m_db, [this, engineName](const QString &t) {
        if (t == engineName)
            Vergessen();
    });
}

DbStaffelQuelle::~DbStaffelQuelle()
{
    QObject::disconnect(m_aenderung);
}

void DbStaffelQuelle::Vergessen()
{
    m_zeilen.Leeren();
    m_fehlend.clear();
    m_sql.clear(); // the columns may have changed too
}

void DbStaffelQuelle::bereite()
{
    const orvo::db::SqlDialect &d = m_db.dialect();
    QSet<QString> vorhanden;
    for (const orvo::db::ColumnInfo &c : m_db.columns(m_tabelle))
        vorhanden.insert(c.name.toLower());
    QStringList spalten{d.quoteName(QStringLiteral("Preisstaffel"))};
    m_spalten.clear();
    // m_spalten gets one entry per slot field, 35 in all, in kSlotFelder order. A present column
    // stores its index in the select list, where index 0 is the key, so Mengenstaffel1 is 1 when
    // every column exists.
    for (int n = 1; n <= StaffelZeile::kStufen; ++n)
        for (const char *feld : kSlotFelder) {
            const QString name = QString::fromLatin1(feld).arg(n);
            if (vorhanden.contains(name.toLower())) {
                m_spalten.append(int(spalten.size()));
                spalten.append(d.quoteName(name));
            } else {
                m_spalten.append(-1);
            }
        }
    const QString schluessel = d.quoteName(QStringLiteral("Preisstaffel"));
    m_sql = QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? %4")
                .arg(spalten.join(QStringLiteral(", ")), d.tableRef(m_tabelle), schluessel, d.ciCollate())
            + d.limitClause(1);
}

const StaffelZeile *DbStaffelQuelle::Zeile(const QString &key)
{
    if (const StaffelZeile *zeile = m_zeilen.Zeile(key))
        return zeile;
    const QString gefaltet = StaffelSchluessel(key);
    if (m_fehlend.contains(gefaltet))
        return nullptr;
    if (m_sql.isEmpty())
        bereite();
    ++m_lesungen;
    QSqlQuery &q = m_db.run(m_sql, {key});
    if (!q.next()) {
        q.finish();
        // Remembering the miss keeps a key with no row from being queried again until Vergessen
        // clears the set.
        m_fehlend.insert(gefaltet);
        return nullptr;
    }
    StaffelZeile zeile;
    zeile.schluessel = key;
    for (int n = 0; n < StaffelZeile::kStufen; ++n) {
        auto wert = [&](int feld) {
            const int spalte = m_spalten[n * kFelderJeSlot + feld];
            return spalte < 0 ? QVariant() : q.value(spalte);
        };
        StaffelStufe &s = zeile.stufen[n];
        s.mengenstaffel = wert(0).toBool();
        s.von = wert(1).toDouble();
        s.bis = wert(2).toDouble();
        s.einheit = wert(3).toString().trimmed();
        s.rabatt = wert(4).toDouble();
    }
    q.finish();
    m_zeilen.Setze(zeile);
    return m_zeilen.Zeile(key);
}

} // namespace orvo::sales
