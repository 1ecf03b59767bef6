// 10,000 stock bookings (BUCHELAGER) through the message controller and the stock ledger, on one
// article and spread over 1,000 articles, per engine (argument 0: 0 SQLite, 1 PostgreSQL;
// argument 1: the number of articles). Each booking is one write transaction: the article is
// read with its stock and price fields, checked for another station's lock, its stock and the
// derived figures written, and its movement row added to. "Helfer" books the same stock and
// movement rows through the common dataset helpers (cursors, edit with record lock, post), as the
// ledger would without its own row access. "Roh" runs the same number of plain update+insert
// pairs, each pair in a transaction of its own. Bookings per second is items_per_second (wall
// clock).
#include "BenchDatabases.h"
#include "core/Ob_Globals.h"
#include "core/Ob_MessageController.h"
#include "core/Ob_Strings.h"
#include "core/Ob_Trace.h"
#include "db/Ob_DB_Editing.h"
#include "db/Ob_DB_FieldValues.h"
#include "db/Ob_DB_Navigation.h"
#include "db/Orvo_ZeSchema.h"
#include "masterdata/Orvo_DbZeile.h"
#include "masterdata/Orvo_Lagerbuch.h"
#include "platform/dataset/Table.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

using namespace orvo::bench;
using namespace orvo::db;

namespace {

constexpr int kBuchungen = 10000;
constexpr int kArtikelTabelle = 1000;

QString Artikel(int n) { return QStringLiteral("T%1").arg(n, 5, 10, QLatin1Char('0')); }

// 1,000 tins with stock keeping, movement statistics and an active supplier slot.
void FillArticles(Database &db)
{
    if (db.tableExists("Lager"))
        return;
    orvo::schema::CreateMissingTables(db);
    db.beginTransaction();
    for (int a = 0; a < kArtikelTabelle; ++a)
        orvo::masterdata::DbZeile::Einfuegen(
            db, "Lager",
            {{"Artikelnummer", Artikel(a)}, {"Einheit", "ST"}, {"BestandEinheit", "ST"}, {"Bestandsfuehrung", true},
             {"Lagerstatistik", true}, {"Bestandmenge", 1000000}, {"BestandMengeGesamt", 1000000}, {"Lieferant", "Teekontor"},
             {"LieferKundennummer", "20001"}, {"MengenEinheit", "12 ST"}, {"Einstandspreisohne", 5.2},
             {"Einkaufspreisohne", 5.2}, {"ListenpreisMitMwst", 12.9}, {"Mwst", 2.6}, {"Liefaktiv1", true},
             {"Lieferant1", "Teekontor"}, {"LieferKundennummer1", "20001"}, {"MengenEinheit1", "12 ST"},
             {"Einstandspreisohne1", 5.2}, {"Einkaufspreisohne1", 5.2}, {"BestandMenge1", 1000000}});
    db.commit();
}

// The n-th booking: an article of the first `artikel`, an order of a hundred (so most bookings
// add to an existing movement row, as the positions of an order do).
QString Zeile(int n, int artikel)
{
    return QStringLiteral("@Lager.BUCHELAGER %1; A-%2; bench; 1;0;0; ST; Kunde").arg(Artikel(n % artikel)).arg(n % 100);
}

// The ledger's program log goes to a temporary work folder, never into the checkout.
void Arbeitsordner()
{
    static QTemporaryDir work;
    static const bool angelegt = [] {
        InitIdentity({QStringLiteral("OrvoWinZe"), QStringLiteral("WORKPATH=") + work.path()});
        return true;
    }();
    (void)angelegt;
}

void BM_Buchungen(benchmark::State &state)
{
    Arbeitsordner();
    Database *db = EmptyDatabase(int(state.range(0)));
    if (!db) {
        state.SkipWithError("PostgreSQL not configured (ORVO_BENCH_PG or ORVO_TEST_PG)");
        return;
    }
    FillArticles(*db);
    const eTraceLevel levels = ActiveTraceLevels();
    SetTraceLevels(QStringLiteral("-ALL,ERROR,WARNING"));
    CreateMessageController();
    orvo::masterdata::LagerEinstellungen e;
    e.keineBestandsfuehrung = false;
    TOrvo_Lagerbuch ledger(*db, nullptr, e);
    const int artikel = int(state.range(1));
    for (auto _ : state)
        for (int n = 0; n < kBuchungen; ++n)
            ExecCommandLine(Zeile(n, artikel));
    state.SetItemsProcessed(state.iterations() * kBuchungen);
    SetActiveTraceLevels(levels);
}

// Adds delta to a numeric field of the current record, in an edit of its own.
void Erhoehe(DataSet &d, const QString &feld, double delta)
{
    const DataSetState vorher = BeginEdit(&d);
    SetFieldValue(d.findField(feld), feld, FloatToText(GetFieldFloat(&d, feld) + delta));
    EndEdit(&d, vorher);
}

void BM_Helfer(benchmark::State &state)
{
    Arbeitsordner();
    Database *db = EmptyDatabase(int(state.range(0)));
    if (!db) {
        state.SkipWithError("PostgreSQL not configured (ORVO_BENCH_PG or ORVO_TEST_PG)");
        return;
    }
    FillArticles(*db);
    CreateMessageController();
    Table lager(*db, "Lager"), journal(*db, "LagerBewegung");
    lager.open();
    journal.open();
    const int artikel = int(state.range(1));
    for (auto _ : state)
        for (int n = 0; n < kBuchungen; ++n) {
            const QString nr = Artikel(n % artikel), referenz = QStringLiteral("A-%1").arg(n % 100);
            Database::Transaction t(*db);
            locatedataSet(&lager, "Artikelnummer", {nr});
            Erhoehe(lager, "Bestandmenge", -1);
            if (locatedataSet(&journal, "ArtikelNummer;AuftragNummer", {nr, referenz})) {
                Erhoehe(journal, "Menge", -1);
            } else {
                journal.insert();
                SetFieldValues(&journal, "ArtikelNummer=" + nr + ";AuftragNummer=" + referenz + ";Menge=-1;Bearbeiter=bench/0");
                DatasetPost(&journal);
            }
            t.commit();
        }
    state.SetItemsProcessed(state.iterations() * kBuchungen);
}

void BM_Roh(benchmark::State &state)
{
    Database *db = EmptyDatabase(int(state.range(0)));
    if (!db) {
        state.SkipWithError("PostgreSQL not configured (ORVO_BENCH_PG or ORVO_TEST_PG)");
        return;
    }
    FillArticles(*db);
    const SqlDialect &d = db->dialect();
    const QString update = QStringLiteral("UPDATE %1 SET %2 = %2 - 1 WHERE %3 = ?")
                               .arg(d.tableRef("Lager"), d.quoteName("Bestandmenge"), d.quoteName("Artikelnummer"));
    // A journal of its own, so the bookings' journal stays as they left it.
    const QString insert = QStringLiteral("INSERT INTO %1 (%2, %3, %4, %5) VALUES (?, ?, ?, ?)")
                               .arg(d.tableRef("LagerBewegungIntern"), d.quoteName("ArtikelNummer"), d.quoteName("AuftragNummer"),
                                    d.quoteName("Menge"), d.quoteName("Bearbeiter"));
    const int artikel = int(state.range(1));
    for (auto _ : state)
        for (int n = 0; n < kBuchungen; ++n) {
            Database::Transaction t(*db);
            db->run(update, {Artikel(n % artikel)});
            db->run(insert, {Artikel(n % artikel), QStringLiteral("A-%1").arg(n % 100), -1.0, QStringLiteral("bench/0")});
            t.commit();
        }
    state.SetItemsProcessed(state.iterations() * kBuchungen);
}

} // namespace

BENCHMARK(BM_Buchungen)->ArgsProduct({{SqliteArg, PostgresArg}, {1, kArtikelTabelle}})->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_Helfer)->ArgsProduct({{SqliteArg, PostgresArg}, {1, kArtikelTabelle}})->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_Roh)->ArgsProduct({{SqliteArg, PostgresArg}, {1, kArtikelTabelle}})->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
