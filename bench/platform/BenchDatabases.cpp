#include "BenchDatabases.h"

#include "platform/dataset/Session.h"

#include <QCoreApplication>
#include <QFile>
#include <QHash>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <memory>

namespace orvo::bench {

namespace {

orvo::db::Session g_session;
std::unique_ptr<QTemporaryDir> g_dir;
std::unique_ptr<orvo::db::Database> g_sqlite, g_pg;
QString g_pgName;
QHash<QString, bool> g_made;

QString PgBase()
{
    const QString bench = qEnvironmentVariable("ORVO_BENCH_PG");
    return bench.isEmpty() ? qEnvironmentVariable("ORVO_TEST_PG") : bench;
}

void PgAdmin(const QString &sql)
{
    orvo::db::Session s;
    orvo::db::Database admin(s, orvo::db::Engine::Postgres, PgBase() + QStringLiteral(" dbname=postgres"));
    admin.recordLocks = false;
    admin.open();
    admin.exec(sql);
}

} // namespace

orvo::db::Database *BenchDatabase(int engineArg)
{
    if (engineArg == SqliteArg) {
        if (!g_sqlite) {
            g_dir = std::make_unique<QTemporaryDir>();
            g_sqlite = std::make_unique<orvo::db::Database>(g_session, orvo::db::Engine::Sqlite, g_dir->filePath("bench.sqlite"));
            g_sqlite->open();
        }
        return g_sqlite.get();
    }
    if (PgBase().isEmpty())
        return nullptr;
    if (!g_pg) {
        g_pgName = QStringLiteral("orvo_bench_%1").arg(QCoreApplication::applicationPid());
        PgAdmin(QStringLiteral("CREATE DATABASE %1").arg(g_pgName));
        g_pg = std::make_unique<orvo::db::Database>(g_session, orvo::db::Engine::Postgres,
                                                    PgBase() + QStringLiteral(" dbname=") + g_pgName);
        g_pg->open();
    }
    return g_pg.get();
}

QString Quoted(orvo::db::Database &db, const QString &name)
{
    return db.dialect().quoteName(name);
}

QString BenchTable(orvo::db::Database &db, qint64 rows)
{
    using orvo::db::FieldKind;
    const QString name = QStringLiteral("Bench%1").arg(rows);
    const QString key = QString::number(int(db.engine())) + name;
    if (g_made.value(key))
        return name;
    orvo::db::TableDef def;
    def.name = name;
    def.fields = {{orvo::db::kDatasetId, FieldKind::AutoInc, 0, true},
                  {QStringLiteral("Nr"), FieldKind::Text, 20, true},
                  {QStringLiteral("Name"), FieldKind::Text, 40, true},
                  {QStringLiteral("Ort"), FieldKind::Text, 40},
                  {QStringLiteral("Betrag"), FieldKind::Float},
                  {QStringLiteral("Anzahl"), FieldKind::Integer}};
    def.indexes = {{QStringLiteral("Nr"), {QStringLiteral("Nr")}, true}, {QStringLiteral("Name"), {QStringLiteral("Name")}, false}};
    db.createTable(def);
    const QString t = db.dialect().tableRef(name);
    const QString cols = QStringLiteral("(%1, %2, %3, %4, %5)")
                             .arg(Quoted(db, "Nr"), Quoted(db, "Name"), Quoted(db, "Ort"), Quoted(db, "Betrag"), Quoted(db, "Anzahl"));
    if (rows > 0) {
        // Names in another order than the keys, so the ordered open really uses the index.
        if (db.engine() == orvo::db::Engine::Sqlite)
            db.exec(QStringLiteral("WITH RECURSIVE c(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM c WHERE x < %1) "
                                   "INSERT INTO %2 %3 SELECT printf('N%07d', x), printf('Kunde %07d', (x * 7919) % %1), 'Bern', "
                                   "x * 0.5, x % 100 FROM c")
                        .arg(rows)
                        .arg(t, cols));
        else
            db.exec(QStringLiteral("INSERT INTO %2 %3 SELECT 'N' || lpad(x::text, 7, '0'), 'Kunde ' || lpad(((x * 7919) % %1)::text, 7, '0'), "
                                   "'Bern', x * 0.5, x % 100 FROM generate_series(1::bigint, %1) x")
                        .arg(rows)
                        .arg(t, cols));
        if (db.engine() == orvo::db::Engine::Postgres)
            db.exec(QStringLiteral("ANALYZE %1").arg(t));
    }
    g_made.insert(key, true);
    return name;
}

void DropBenchDatabases()
{
    g_sqlite.reset();
    g_dir.reset();
    if (g_pg) {
        g_pg.reset();
        PgAdmin(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(g_pgName));
    }
}

long CurrentRssKb()
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray &line : f.readAll().split('\n'))
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return 0;
}

} // namespace orvo::bench
