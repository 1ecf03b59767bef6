// Two stations at once, each a process of its own on the same database: bookings of one article
// and numbers of one counter lose nothing and repeat nothing.
#include "LagerDbTest.h"

#include "masterdata/Orvo_Lagerbuch.h"
#include "masterdata/Orvo_Stammdaten.h"
#include "tests/fixtures/TestChild.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSet>
#include <QThread>
#include <cstdio>

using namespace orvo::masterdata;
using namespace orvo::test;

namespace {

// Each station runs this many bookings or draws, and every expectation in the parent scales with
// it: two stations booking one piece each from 2000 leave 2000 - 2 × 500 = 1000.
constexpr int kJeStation = 500;

// Arguments: <sqlite|pg> <location> <station>. The work runs its commands through the station's
// own controller and services; a box is an error. What it writes goes to standard output.
int Station(const QStringList &args, const std::function<void(orvo::db::Database &db, QString &ausgabe)> &arbeit)
{
    orvo::db::Session session;
    session.station = args.value(2);
    // The first argument picks the engine, where only "pg" means Postgres and anything else means
    // SQLite. The second argument is the database location and the third is the station number,
    // which also goes into the work folder's settings.
    orvo::db::Database db(session, args.value(0) == QLatin1String("pg") ? orvo::db::Engine::Postgres : orvo::db::Engine::Sqlite,
                          args.value(1));
    TempWorkDir work({QStringLiteral("STATION=") + args.value(2)});
    RecordingUserInterface ui;
    // The controller exists before any command runs and is freed only after the recorded boxes
    // have been printed.
    CreateMessageController();
    int code = 0;
    try {
        db.open();
        // Both stations start together when the test says so.
        char los[8];
        // Blocks until the parent writes a line, so both stations begin their work together. The
        // 8-byte buffer holds "los\n". A closed stdin makes fgets return null, and the station
        // fails.
        if (!std::fgets(los, sizeof los, stdin))
            throw std::runtime_error("no start signal");
        QString ausgabe;
        arbeit(db, ausgabe);
        std::fputs(qPrintable(ausgabe), stdout);
    } catch (const std::exception &e) {
        std::fprintf(stderr, "%s\n", e.what());
        code = 1;
    }
    for (const TMessageRequest &r : ui.requests)
        std::fprintf(stderr, "[%d] %s\n", r.number, qPrintable(r.text()));
    FreeMessageController();
    // Exit code 0 needs both a work run without an exception and no recorded box. Either failure
    // gives 1, and the parent prints this process's standard error.
    return code == 0 && ui.requests.isEmpty() ? 0 : 1;
}

int Bucher(const QStringList &args)
{
    // Each run books one piece of D1 against the shared reference A-1, with the user named after
    // the station, for example "station21".
    return Station(args, [&](orvo::db::Database &db, QString &) {
        LagerEinstellungen e;
        e.keineBestandsfuehrung = false;
        // The ledger lives for the whole loop. With keineBestandsfuehrung cleared, the order
        // bookings change the stock instead of only recording the movement.
        TOrvo_Lagerbuch ledger(db, nullptr, e);
        for (int i = 0; i < kJeStation; ++i)
            ExecCommandLine(QStringLiteral("@Lager.BUCHELAGER D1; A-1; station%1; 1;0;0; ST; Kunde").arg(args.value(2)));
    });
}

int Zaehler(const QStringList &args)
{
    return Station(args, [](orvo::db::Database &db, QString &ausgabe) {
        TOrvo_Stammdaten dienst(db);
        for (int i = 0; i < kJeStation; ++i) {
            QString nummer;
            // Each drawn number is written on a line of its own; the parent splits the output on
            // newlines and expects exactly kJeStation lines.
            ExecCommandLineResult(QStringLiteral("@Stammdaten.GETSTAMMDATA KundenNr,1"), nummer);
            ausgabe += nummer + QLatin1Char('\n');
        }
    });
}

// Registration happens during static initialisation; each test asserts the flag so that a failed
// registration stops it before any child starts.
const bool registered = RegisterTestChild(QStringLiteral("lager-bucher"), Bucher)
                        && RegisterTestChild(QStringLiteral("lager-zaehler"), Zaehler);

} // namespace

class LagerStationenTest : public LagerDbTest
{
protected:
    // Starts both stations at once and waits for them; their standard outputs.
    QStringList beideStationen(const QString &kind)
    {
        QProcess a, b;
        // Both children run this same test executable in child mode with the kind, the engine, the
        // database location and station 21 or 22.
        for (auto [p, station] : {std::pair{&a, "21"}, {&b, "22"}})
            p->start(QCoreApplication::applicationFilePath(),
                     {"--orvo-child", kind, isPostgres() ? "pg" : "sqlite", location(), station});
        for (QProcess *p : {&a, &b})
            EXPECT_TRUE(p->waitForStarted());
        // Gives both children time to open the database before the start line is sent, so their
        // work overlaps.
        QThread::msleep(300); // both have opened the database
        for (QProcess *p : {&a, &b}) {
            p->write("los\n");
            p->waitForBytesWritten();
        }
        QStringList ausgaben;
        for (QProcess *p : {&a, &b}) {
            // Waits up to 180000 ms, that is three minutes, for each child.
            EXPECT_TRUE(p->waitForFinished(180000));
            EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
            ausgaben << QString::fromUtf8(p->readAllStandardOutput());
        }
        return ausgaben;
    }
};

TEST_P(LagerStationenTest, TwoStationsBookingOneArticleLoseNoBooking)
{
    ASSERT_TRUE(registered);
    einfuegen("Lager", {{"Artikelnummer", "D1"}, {"Einheit", "ST"}, {"Bestandsfuehrung", true}, {"Lagerstatistik", true},
                        {"Bestandmenge", 2000}, {"Liefaktiv1", true}, {"LieferKundennummer1", "20001"},
                        {"BestandMenge1", 2000}});
    beideStationen("lager-bucher");
    EXPECT_DOUBLE_EQ(artikel("D1", "Bestandmenge").toDouble(), 2000 - 2 * kJeStation);
    EXPECT_DOUBLE_EQ(artikel("D1", "BestandMenge1").toDouble(), 2000 - 2 * kJeStation);
    // Both stations book under A-1, so their movements merge into one row: 2 × 500 pieces give
    // A-1=-1000.
    EXPECT_EQ(journal("D1"), QStringList{QStringLiteral("A-1=%1").arg(-2 * kJeStation)});
}

TEST_P(LagerStationenTest, TwoStationsDrawingCustomerNumbersNeverGetTheSameOne)
{
    ASSERT_TRUE(registered);
    // The counter starts at 10000, so the first number drawn is 10000.
    einfuegen("Stammdaten", {{"Schluessel", "KundenNr"}, {"Wert", "10000"}});
    QSet<int> nummern;
    for (const QString &ausgabe : beideStationen("lager-zaehler")) {
        const QStringList zeilen = ausgabe.split('\n', Qt::SkipEmptyParts);
        EXPECT_EQ(zeilen.size(), kJeStation);
        for (const QString &z : zeilen)
            nummern.insert(z.toInt());
    }
    // 1000 distinct numbers from 10000 to 10999 mean no draw was lost or repeated, and the stored
    // value 11000 is the next one to hand out.
    EXPECT_EQ(nummern.size(), 2 * kJeStation); // no number twice
    EXPECT_EQ(*std::min_element(nummern.begin(), nummern.end()), 10000);
    EXPECT_EQ(*std::max_element(nummern.begin(), nummern.end()), 10000 + 2 * kJeStation - 1);
    EXPECT_EQ(feld("Stammdaten", "Schluessel", "KundenNr", "Wert").toString(), QString::number(10000 + 2 * kJeStation));
}

ORVO_ON_BOTH_ENGINES(LagerStationenTest);
