// Copies a firm's database into an empty one, from the SQLite file to a PostgreSQL server or back:
//   orvo-migrate --from-sqlite <file> --to-pg "host=… port=… dbname=…" [--config <OrvoWinZe.INI>]
//   orvo-migrate --from-pg "host=… port=… dbname=…" --to-sqlite <file> [--config <OrvoWinZe.INI>]
// The server's user and password come from the configuration (DBU/DBP), as the program uses
// them, or from libpq's own sources (~/.pgpass, PGPASSWORD); never from the command line.
#include "core/Ob_IniFiles.h"
#include "core/Ob_SecuritySettings.h"
#include "db/Ob_DB_Migration.h"
#include "platform/dataset/Database.h"
#include "platform/dataset/DbError.h"
#include "platform/dataset/Session.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <cstdio>
#include <memory>

using orvo::db::Database;
using orvo::db::Engine;

namespace {

// Process exit status: 0 after a copy whose result is ok, 1 for a database error or a failed
// result, 2 for wrong command-line use, and 3 when the migration outcome is Refused.
enum ExitCode { kCopied = 0, kFailed = 1, kUsage = 2, kRefused = 3 };

// location holds an absolute file path for SQLite and the libpq connection settings text for
// PostgreSQL.
struct Side
{
    Engine engine = Engine::Sqlite;
    QString location;
};

// Prints to stderr and returns the given code, so callers can end main with return Fail(...) in
// one step.
int Fail(const QString &text, int code = kFailed)
{
    std::fprintf(stderr, "%s\n", qPrintable(text));
    return code;
}

// One line per table, rewritten while it is copied (at most five times a second).
class ProgressPrinter
{
public:
    // A report for a new table restarts the per-table timer and is always printed. A report for
    // the same table that is not finished is dropped if the last printed line is under 200 ms old.
    // The leading carriage return overwrites the line, and only the finished report adds the
    // seconds and a newline.
    void operator()(const TMigrationProgress &p)
    {
        if (p.table != m_table) {
            m_table = p.table;
            m_tableTime.start();
        } else if (!p.finished && m_shown.elapsed() < 200) {
            return;
        }
        m_shown.start();
        // A total of 0 shows 100 %. Rows are multiplied before the integer division, so 250 of
        // 1000 rows gives 25 rather than 0.
        const int percent = p.total > 0 ? int(p.rows * 100 / p.total) : 100;
        std::fprintf(stderr, "\r[%2d/%d] %-22s %10lld / %lld Zeilen (%3d %%)", p.tableNumber, p.tableCount,
                     qPrintable(p.table), static_cast<long long>(p.rows), static_cast<long long>(p.total), percent);
        if (p.finished)
            std::fprintf(stderr, "  %.1f s\n", m_tableTime.elapsed() / 1000.0);
        std::fflush(stderr);
    }

private:
    QString m_table;
    // m_shown times the last printed line for the throttle, and m_tableTime times the current
    // table since its first report.
    QElapsedTimer m_shown, m_tableTime;
};

// Both sides share one session, and with it the same user and password. For an SQLite target the
// parent folder is created first, so the new file can be made there. Errors from open() reach main
// as DbError.
std::unique_ptr<Database> OpenSide(orvo::db::Session &session, const Side &side, bool source)
{
    if (side.engine == Engine::Sqlite && !source)
        QDir().mkpath(QFileInfo(side.location).absolutePath());
    auto db = std::make_unique<Database>(session, side.engine, side.location);
    db->recordLocks = false; // neither side gets the layer's lock and session tables
    db->open();
    return db;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Kopiert die Datenbank der Firma in eine leere Datenbank: von der SQLite-Datei auf den PostgreSQL-Server "
        "oder zurück. Am Ende werden Zeilen, Zähler und Summen jeder Tabelle verglichen."));
    parser.addHelpOption();
    const QCommandLineOption fromSqlite(QStringLiteral("from-sqlite"), QStringLiteral("Quelle: SQLite-Datei"), QStringLiteral("file"));
    const QCommandLineOption fromPg(QStringLiteral("from-pg"), QStringLiteral("Quelle: PostgreSQL-Verbindung"), QStringLiteral("settings"));
    const QCommandLineOption toSqlite(QStringLiteral("to-sqlite"), QStringLiteral("Ziel: SQLite-Datei"), QStringLiteral("file"));
    const QCommandLineOption toPg(QStringLiteral("to-pg"), QStringLiteral("Ziel: PostgreSQL-Verbindung"), QStringLiteral("settings"));
    const QCommandLineOption config(QStringLiteral("config"),
                                    QStringLiteral("Hauptkonfiguration, deren Benutzer und Passwort (DBU, DBP) für den Server gelten"),
                                    QStringLiteral("file"));
    parser.addOptions({fromSqlite, fromPg, toSqlite, toPg, config});
    parser.process(app);
    // Comparing isSet on the two options of a pair catches both "neither" and "both". Any
    // positional argument is refused as well.
    if (parser.isSet(fromSqlite) == parser.isSet(fromPg) || parser.isSet(toSqlite) == parser.isSet(toPg)
        || !parser.positionalArguments().isEmpty())
        return Fail(QStringLiteral("Genau eine Quelle (--from-sqlite oder --from-pg) und ein Ziel (--to-sqlite oder --to-pg) angeben."),
                    kUsage);

    // SQLite paths are made absolute, so the printed paths do not depend on the working directory.
    const Side source = parser.isSet(fromSqlite) ? Side{Engine::Sqlite, QFileInfo(parser.value(fromSqlite)).absoluteFilePath()}
                                                 : Side{Engine::Postgres, parser.value(fromPg)};
    const Side target = parser.isSet(toSqlite) ? Side{Engine::Sqlite, QFileInfo(parser.value(toSqlite)).absoluteFilePath()}
                                               : Side{Engine::Postgres, parser.value(toPg)};
    // Any PostgreSQL settings text that contains "password", in any case, is refused. The password
    // can then only come from --config or from libpq.
    for (const Side &side : {source, target})
        if (side.engine == Engine::Postgres && side.location.contains(QLatin1String("password"), Qt::CaseInsensitive))
            return Fail(QStringLiteral("Das Passwort gehört nicht auf die Kommandozeile: --config <Hauptkonfiguration> "
                                       "oder ~/.pgpass verwenden."),
                        kUsage);
    // Only an SQLite source is checked beforehand; a PostgreSQL source that cannot be reached
    // fails when it is opened.
    if (source.engine == Engine::Sqlite && !QFileInfo(source.location).isFile())
        return Fail(QStringLiteral("Die Datei %1 gibt es nicht.").arg(source.location));

    orvo::db::Session session;
    session.timeoutSeconds = 60;
    // Without --config the session keeps its own empty user and password.
    if (parser.isSet(config)) {
        const QString file = parser.value(config);
        if (!QFileInfo(file).isFile())
            return Fail(QStringLiteral("Die Konfiguration %1 gibt es nicht.").arg(file));
        tOb_MemIniFile ini(file, true, true, false);
        const TDatabaseCredentials credentials = ReadDatabaseCredentials(ini);
        session.userName = credentials.user;
        session.password = credentials.password;
    }

    QElapsedTimer timer;
    timer.start();
    TMigrationResult result;
    try {
        // The source is opened before the target, so a bad source fails before a target file or
        // folder is created. Both databases are destroyed when the try block ends, before any
        // result is printed.
        const std::unique_ptr<Database> from = OpenSide(session, source, true);
        const std::unique_ptr<Database> to = OpenSide(session, target, false);
        std::fprintf(stderr, "Kopiere %s\n   nach %s\n", qPrintable(source.location), qPrintable(target.location));
        TMigrationOptions options;
        // The printer is stored by value in the options, so its table name and timers live in that
        // copy.
        options.progress = ProgressPrinter();
        result = MigrateDatabase(*from, *to, options);
    } catch (const orvo::db::DbError &e) {
        return Fail(QStringLiteral("Fehler %1: %2").arg(e.code()).arg(e.text()));
    }

    // Notes and check lines go to stdout even when the result is not ok, so differences are
    // visible before the error message reaches stderr.
    for (const QString &note : std::as_const(result.notes))
        std::printf("Hinweis: %s\n", qPrintable(note));
    if (!result.checks.isEmpty()) {
        std::printf("Prüfung (Quelle / Ziel, wo verschieden):\n");
        for (const QString &line : MigrationCheckLines(result))
            std::printf("  %s\n", qPrintable(line));
    }
    if (!result.ok())
        return Fail(result.message, result.outcome == TMigrationResult::Outcome::Refused ? kRefused : kFailed);
    // The row total counts the target side of every table check.
    qint64 rows = 0;
    for (const TTableCheck &check : std::as_const(result.checks))
        rows += check.target.rows;
    std::printf("Fertig: %lld Tabellen, %lld Zeilen in %.1f s.\n", static_cast<long long>(result.checks.size()),
                static_cast<long long>(rows), timer.elapsed() / 1000.0);
    return kCopied;
}
