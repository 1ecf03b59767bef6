// Creates a demo database of Zelmar-Tee AG:
//   orvo-demodata --sqlite <file> [--orders N] [--seed S]
//   orvo-demodata --pg "host=… port=… user=… dbname=…" [--orders N]
#include "app/demodata/Orvo_DemoData.h"
#include "db/Orvo_ZeSchema.h"
#include "platform/dataset/Database.h"
#include "platform/dataset/DbError.h"
#include "platform/dataset/Session.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <cstdio>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Legt eine Demo-Datenbank der Zelmar-Tee AG an."));
    parser.addHelpOption();
    const QCommandLineOption sqlite(QStringLiteral("sqlite"), QStringLiteral("SQLite-Datei"), QStringLiteral("file"));
    const QCommandLineOption pg(QStringLiteral("pg"), QStringLiteral("PostgreSQL-Verbindung"), QStringLiteral("settings"));
    const QCommandLineOption orders(QStringLiteral("orders"), QStringLiteral("Anzahl Aufträge"), QStringLiteral("n"),
                                    QStringLiteral("1000"));
    const QCommandLineOption seed(QStringLiteral("seed"), QStringLiteral("Zufallsstartwert"), QStringLiteral("n"),
                                  QStringLiteral("4711"));
    parser.addOptions({sqlite, pg, orders, seed});
    parser.process(app);
    // Equal results mean both options or neither were given, and either case ends with exit code
    // 2.
    if (parser.isSet(sqlite) == parser.isSet(pg)) {
        std::fprintf(stderr, "Genau eine der Optionen --sqlite oder --pg angeben.\n");
        return 2;
    }

    orvo::db::Session session;
    session.timeoutSeconds = 120;
    QString location;
    if (parser.isSet(sqlite)) {
        location = QFileInfo(parser.value(sqlite)).absoluteFilePath();
        // The folder of the SQLite file is created first, including any missing parent folders.
        QDir().mkpath(QFileInfo(location).absolutePath());
    } else {
        // For PostgreSQL the option text is passed on unchanged as the connection settings.
        location = parser.value(pg);
    }
    orvo::db::Database db(session, parser.isSet(sqlite) ? orvo::db::Engine::Sqlite : orvo::db::Engine::Postgres, location);
    orvo::demo::DemoOptions options;
    // Text that is not a number converts to 0, so --orders abc asks for 0 orders.
    options.orders = parser.value(orders).toLongLong();
    options.seed = parser.value(seed).toUInt();
    // The \r returns to the start of the line, and the trailing spaces blank out the rest of a
    // longer earlier table name, so progress keeps rewriting one line on standard error.
    options.progress = [](const QString &table, qint64 rows) {
        std::fprintf(stderr, "\r%lld Zeilen (%s)        ", static_cast<long long>(rows), qPrintable(table));
    };
    try {
        QElapsedTimer timer;
        timer.start();
        db.open();
        // Any existing table makes the tool stop with exit code 1, so demo rows are never mixed
        // into existing data.
        if (!db.tableNames().isEmpty()) {
            std::fprintf(stderr, "Die Datenbank enthält schon Tabellen: %s\n", qPrintable(location));
            return 1;
        }
        // The summary begins with a newline to end the progress line. elapsed() is in
        // milliseconds, so 12345 ms prints as 12.3 s.
        const orvo::demo::DemoCounts c = orvo::demo::GenerateDemoData(db, options);
        std::printf("\n%lld Adressen, %lld Artikel, %lld Preisstaffeln, %lld Aufträge, %lld Positionen, %lld offene Posten, "
                    "%lld Lagerbewegungen in %.1f s\n",
                    static_cast<long long>(c.addresses), static_cast<long long>(c.articles),
                    static_cast<long long>(c.tierRows), static_cast<long long>(c.orders),
                    static_cast<long long>(c.positions), static_cast<long long>(c.openItems), static_cast<long long>(c.movements),
                    timer.elapsed() / 1000.0);
    } catch (const orvo::db::DbError &e) {
        // A DbError from opening, the table check or the generation all lands here, and its code
        // and text are printed before exit code 1.
        std::fprintf(stderr, "Fehler %d: %s\n", e.code(), qPrintable(e.text()));
        return 1;
    }
    return 0;
}
