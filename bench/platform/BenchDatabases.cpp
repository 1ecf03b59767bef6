#include "BenchDatabases.h"

#include "db/Orvo_DemoData.h"
#include "platform/dataset/Session.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <memory>

namespace orvo::bench {

namespace {

orvo::db::Session g_session;
std::unique_ptr<QTemporaryDir> g_dir;
std::unique_ptr<orvo::db::Database> g_sqlite, g_pg;
QString g_pgName;
QHash<QString, QStringList> g_keys;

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

void Fill(orvo::db::Database &db)
{
    orvo::demo::DemoOptions options;
    options.orders = qEnvironmentVariableIsSet("ORVO_BENCH_ORDERS") ? qEnvironmentVariableIntValue("ORVO_BENCH_ORDERS") : 100000;
    QElapsedTimer timer;
    timer.start();
    const orvo::demo::DemoCounts c = orvo::demo::GenerateDemoData(db, options);
    std::fprintf(stderr, "demo database (%s): %lld orders, %lld positions, %lld open items in %.0f s\n",
                 db.engine() == orvo::db::Engine::Sqlite ? "SQLite" : "PostgreSQL", static_cast<long long>(c.orders),
                 static_cast<long long>(c.positions), static_cast<long long>(c.openItems), timer.elapsed() / 1000.0);
    if (db.engine() == orvo::db::Engine::Postgres)
        db.exec(QStringLiteral("ANALYZE"));
}

} // namespace

orvo::db::Database *DemoDatabase(int engineArg)
{
    g_session.timeoutSeconds = 120;
    if (engineArg == SqliteArg) {
        if (!g_sqlite) {
            g_dir = std::make_unique<QTemporaryDir>();
            g_sqlite = std::make_unique<orvo::db::Database>(g_session, orvo::db::Engine::Sqlite, g_dir->filePath("demo.sqlite"));
            g_sqlite->open();
            Fill(*g_sqlite);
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
        Fill(*g_pg);
    }
    return g_pg.get();
}

QString Quoted(orvo::db::Database &db, const QString &name)
{
    return db.dialect().quoteName(name);
}

QStringList DemoKeys(orvo::db::Database &db, const QString &table, const QString &column)
{
    const QString key = QString::number(int(db.engine())) + table + '.' + column;
    auto it = g_keys.constFind(key);
    if (it != g_keys.constEnd())
        return *it;
    QStringList keys;
    QSqlQuery q = db.exec(QStringLiteral("SELECT %1 FROM %2 WHERE %1 <> '' ORDER BY 1")
                              .arg(Quoted(db, column), db.dialect().tableRef(table)));
    while (q.next())
        keys.append(q.value(0).toString());
    g_keys.insert(key, keys);
    return keys;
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
