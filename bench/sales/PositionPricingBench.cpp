// Pricing of 100,000 order positions against a tier table of 10,000 rows read through the
// database tier source, per engine (argument 0: 0 SQLite, 1 PostgreSQL) with the search's trace
// lines written as the program's default levels ask (argument 1: 1) or switched off (0).
// "Kalt" starts every run with an empty cache, as a recalculation after a change of the tier
// table does; "Warm" keeps it. Positions per second is items_per_second (wall clock).
#include "BenchDatabases.h"
#include "core/Ob_Trace.h"
#include "db/Orvo_ZeSchema.h"
#include "sales/Orvo_Position.h"
#include "sales/Orvo_PreisstaffelQuelle.h"

#include <QRandomGenerator>
#include <benchmark/benchmark.h>

using namespace orvo::bench;
using namespace orvo::db;
using namespace orvo::sales;

namespace {

constexpr int kPositionen = 100000;
constexpr int kArtikel = 1950;
constexpr int kArtikelGruppen = 40;
const QStringList kKundenGruppen{"A", "B", "C", "D", "E"};

QString Artikel(int n) { return QStringLiteral("T%1").arg(n, 5, 10, QLatin1Char('0')); }
QString ArtikelGruppe(int n) { return QStringLiteral("%1").arg(n % kArtikelGruppen + 1, 2, 10, QLatin1Char('0')); }

// 10,000 tier rows: per customer group its quantity key, its group key and its 40 combined keys
// (250 rows), and 9,750 customer-and-article prices that apply from 5 kg only, so most
// positions go on through the whole chain of five look-ups.
void FillTiers(Database &db)
{
    if (db.tableExists("Preisstaffel"))
        return;
    orvo::schema::CreateMissingTables(db);
    const SqlDialect &d = db.dialect();
    QStringList spalten{"Preisstaffel"};
    for (int n = 1; n <= 2; ++n)
        spalten << QStringLiteral("Mengenstaffel%1").arg(n) << QStringLiteral("Gewicht%1Von").arg(n)
                << QStringLiteral("Gewicht%1Bis").arg(n) << QStringLiteral("Einheit%1").arg(n) << QStringLiteral("Rabatt%1").arg(n);
    QStringList quoted, marks;
    for (const QString &s : spalten) {
        quoted << d.quoteName(s);
        marks << QStringLiteral("?");
    }
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                            .arg(d.tableRef("Preisstaffel"), quoted.join(','), marks.join(','));
    auto add = [&](const QString &key, bool menge1, double von1, double bis1, const char *e1, double r1, bool menge2,
                   double von2, double bis2, const char *e2, double r2) {
        db.run(sql, {key, d.toStorage(FieldKind::Boolean, menge1), von1, bis1, e1, r1, d.toStorage(FieldKind::Boolean, menge2),
                     von2, bis2, e2, r2});
    };
    db.beginTransaction();
    for (const QString &k : kKundenGruppen) {
        add("Menge-" + k, true, 20, 0, "ST", 4, true, 100, 0, "ST", 7);
        add(k, false, 1, 0, "", 6, false, 1, 0, "ST", 6);
        for (int g = 0; g < kArtikelGruppen; ++g)
            add(k + ArtikelGruppe(g), false, 250, 0, "", 9, false, 5, 0, "ST", 8);
        for (int a = 0; a < kArtikel; ++a)
            add(k + "-" + Artikel(a), false, 5000, 0, "", 0.07, false, 500, 0, "ST", 3.5);
    }
    for (int g = 0; g < kArtikelGruppen; ++g)
        add(ArtikelGruppe(g), false, 100, 999, "", 5, true, 5, 0, "", 10);
    db.commit();
}

QList<Position> Positions()
{
    QRandomGenerator rng(4711);
    static const double gramm[] = {50, 100, 250, 500, 1000, 5000};
    QList<Position> list;
    list.reserve(kPositionen);
    for (int i = 0; i < kPositionen; ++i) {
        const int a = int(rng.bounded(kArtikel + 50)); // a few articles without customer prices
        const bool lose = a % 3 != 0;
        Position p;
        p.artikelNummer = Artikel(a);
        p.rabattGruppe = ArtikelGruppe(a);
        p.preisgruppe = kKundenGruppen[int(rng.bounded(kKundenGruppen.size()))];
        p.kundenNummer = QString::number(10001 + rng.bounded(500));
        p.einheit = lose ? "g" : "ST";
        p.gewicht = lose ? gramm[rng.bounded(6)] : 1;
        p.menge = 1 + rng.bounded(lose ? 10 : 150);
        p.einzelpreis = lose ? 0.085 : 12.90;
        p.matEK = lose ? 0.031 : 5.20;
        p.staffelPreis = true;
        list.append(p);
    }
    return list;
}

void PricePositions(benchmark::State &state, bool cold)
{
    Database *db = EmptyDatabase(int(state.range(0)));
    if (!db) {
        state.SkipWithError("PostgreSQL not configured (ORVO_BENCH_PG or ORVO_TEST_PG)");
        return;
    }
    FillTiers(*db);
    const eTraceLevel levels = ActiveTraceLevels();
    SetTraceLevels(state.range(1) ? QStringLiteral("INFO") : QStringLiteral("-INFO"));
    const QList<Position> positions = Positions();
    DbStaffelQuelle tiers(*db);
    const VerkaufEinstellungen settings;
    StaffelSuche search(tiers, settings.stueckgut);
    SonderpreisTabelle special; // none
    PositionsKontext context(search, special, settings);
    double sum = 0;
    auto priceAll = [&] {
        for (Position p : positions) {
            BerechnePosition(p, context);
            sum += p.gesamtpreis;
        }
    };
    if (!cold)
        priceAll(); // fills the cache before the clock runs
    const int readsBefore = tiers.Lesungen();
    for (auto _ : state) {
        if (cold)
            tiers.Vergessen();
        priceAll();
    }
    benchmark::DoNotOptimize(sum);
    state.SetItemsProcessed(state.iterations() * kPositionen);
    state.counters["Lesungen"] = benchmark::Counter(tiers.Lesungen() - readsBefore, benchmark::Counter::kAvgIterations);
    SetActiveTraceLevels(levels);
}

void BM_Positionen_Kalt(benchmark::State &state) { PricePositions(state, true); }
void BM_Positionen_Warm(benchmark::State &state) { PricePositions(state, false); }

} // namespace

BENCHMARK(BM_Positionen_Kalt)->ArgsProduct({{SqliteArg, PostgresArg}, {1, 0}})->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_Positionen_Warm)->ArgsProduct({{SqliteArg, PostgresArg}, {1, 0}})->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
