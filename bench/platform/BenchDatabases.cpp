/*
 * Makes and caches the benchmark databases in process-wide state: one shared session, one
 * temporary folder for the SQLite files, a map of slots keyed by engine and kind, and a cache of
 * key lists. DemoDatabase and EmptyDatabase both go through MakeDatabase, which creates a database
 * on the first call and returns the same pointer after that; only the demo kind is filled with
 * generated data. DropBenchDatabases closes every connection before it drops the PostgreSQL
 * databases through a separate admin connection, so it has to run after the benchmarks are done
 * with the returned pointers.
 */
#include "BenchDatabases.h"

#include "app/demodata/Orvo_DemoData.h"
#include "platform/dataset/Session.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <map>
#include <memory>

namespace orvo::bench {

namespace {

// Shared by every bench database; MakeDatabase sets its timeout to 120 seconds on each call.
orvo::db::Session g_session;
std::unique_ptr<QTemporaryDir> g_dir;

// One database per engine and kind (demo or empty), made on first use.
struct BenchDb
{
    std::unique_ptr<orvo::db::Database> database;
    QString pgName; // PostgreSQL: dropped at the end
};
// Keyed by the engine number followed by the kind, e.g. "0demo" or "1empty".
std::map<QString, BenchDb> g_databases;
// Keyed by engine number, table, '.' and column, e.g. "0Verkauf.AuftragNummer"; filled once and
// kept for the whole run.
QHash<QString, QStringList> g_keys;

QString PgBase()
{
    // ORVO_BENCH_PG takes precedence over ORVO_TEST_PG; an empty result means no PostgreSQL server
    // is available.
    const QString bench = qEnvironmentVariable("ORVO_BENCH_PG");
    return bench.isEmpty() ? qEnvironmentVariable("ORVO_TEST_PG") : bench;
}

void PgAdmin(const QString &sql)
{
    orvo::db::Session s;
    // Connects to the server's postgres database, because CREATE and DROP DATABASE cannot target
    // the database the connection itself is on; the connection lives only for this one statement.
    orvo::db::Database admin(s, orvo::db::Engine::Postgres, PgBase() + QStringLiteral(" dbname=postgres"));
    admin.recordLocks = false;
    admin.open();
    admin.exec(sql);
}

void Fill(orvo::db::Database &db)
{
    orvo::demo::DemoOptions options;
    // When the variable is set, its integer value is used (Qt yields 0 for a non-number); when it
    // is unset, 100,000 orders.
    options.orders = qEnvironmentVariableIsSet("ORVO_BENCH_ORDERS") ? qEnvironmentVariableIntValue("ORVO_BENCH_ORDERS") : 100000;
    QElapsedTimer timer;
    timer.start();
    const orvo::demo::DemoCounts c = orvo::demo::GenerateDemoData(db, options);
    std::fprintf(stderr, "demo database (%s): %lld orders, %lld positions, %lld open items in %.0f s\n",
                 db.engine() == orvo::db::Engine::Sqlite ? "SQLite" : "PostgreSQL", static_cast<long long>(c.orders),
                 static_cast<long long>(c.positions), static_cast<long long>(c.openItems), timer.elapsed() / 1000.0);
    // Gives the planner statistics for the freshly filled tables.
    if (db.engine() == orvo::db::Engine::Postgres)
        db.exec(QStringLiteral("ANALYZE"));
}

} // namespace

namespace {

orvo::db::Database *MakeDatabase(int engineArg, const QString &kind, void (*fill)(orvo::db::Database &))
{
    g_session.timeoutSeconds = 120;
    const QString key = QString::number(engineArg) + kind;
    // operator[] inserts an empty slot on the first call; a slot that already holds a database is
    // returned as it is.
    BenchDb &slot = g_databases[key];
    if (slot.database)
        return slot.database.get();
    if (engineArg == SqliteArg) {
        if (!g_dir)
            g_dir = std::make_unique<QTemporaryDir>();
        // The file is named after the kind, e.g. demo.sqlite, in the one temporary folder made on
        // first use.
        slot.database = std::make_unique<orvo::db::Database>(g_session, orvo::db::Engine::Sqlite, g_dir->filePath(kind + ".sqlite"));
    } else {
        if (PgBase().isEmpty()) {
            // Removes the empty slot just inserted, so later calls try again and again return
            // null.
            g_databases.erase(key);
            return nullptr;
        }
        // The process id in the name, e.g. orvo_bench_demo_12345, keeps two runs against one
        // server apart.
        slot.pgName = QStringLiteral("orvo_bench_%1_%2").arg(kind).arg(QCoreApplication::applicationPid());
        PgAdmin(QStringLiteral("CREATE DATABASE %1").arg(slot.pgName));
        slot.database = std::make_unique<orvo::db::Database>(g_session, orvo::db::Engine::Postgres,
                                                             PgBase() + QStringLiteral(" dbname=") + slot.pgName);
    }
    slot.database->open();
    if (fill)
        fill(*slot.database);
    return slot.database.get();
}

} // namespace

orvo::db::Database *DemoDatabase(int engineArg) { return MakeDatabase(engineArg, QStringLiteral("demo"), Fill); }

orvo::db::Database *EmptyDatabase(int engineArg) { return MakeDatabase(engineArg, QStringLiteral("empty"), nullptr); }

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
    // Rows with an empty value are left out; ORDER BY 1 sorts by the selected column, so the list,
    // and the keys a seeded generator picks from it, are the same on every run.
    QSqlQuery q = db.exec(QStringLiteral("SELECT %1 FROM %2 WHERE %1 <> '' ORDER BY 1")
                              .arg(Quoted(db, column), db.dialect().tableRef(table)));
    while (q.next())
        keys.append(q.value(0).toString());
    g_keys.insert(key, keys);
    return keys;
}

void DropBenchDatabases()
{
    QStringList pgNames;
    for (auto &[name, slot] : g_databases) {
        // Own connections are closed first; WITH (FORCE) below also ends any other sessions on the
        // database.
        slot.database.reset();
        if (!slot.pgName.isEmpty())
            pgNames.append(slot.pgName);
    }
    g_databases.clear();
    g_dir.reset();
    for (const QString &name : pgNames)
        PgAdmin(QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(name));
}

// Reads the VmRSS line of /proc/self/status, e.g. "VmRSS:\t 123456 kB": mid(6) and trimmed give
// "123456 kB", the first word gives 123456. Returns 0 when the file cannot be opened or has no
// such line.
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
