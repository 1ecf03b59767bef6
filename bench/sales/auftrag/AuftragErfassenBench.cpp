// An order of 200 positions entered through the commands of the order window, as a batch run or
// another station does it (ADD, SETFIELDVALUES, EDITPOST per position): each position is priced
// with the tier search and the special price list, booked out of stock through the stock ledger
// (BUCHELAGER, one write transaction with the article and its movement row) and summed into the
// order with its totals, in the transaction of its post. Then the same order's 200 positions
// priced again (the recalculation after a change of the order's price group). On the demo
// database of each engine (argument: 0 SQLite, 1 PostgreSQL). Positions per second is
// items_per_second of the first; the second reports the time of one recalculation.
#include "BenchDatabases.h"
#include "core/Ob_Configuration.h"
#include "core/Ob_Globals.h"
#include "core/Ob_IniFiles.h"
#include "core/Ob_MessageController.h"
#include "core/Ob_MessageTexts.h"
#include "core/Ob_SecuritySettings.h"
#include "core/Ob_SettingCodec.h"
#include "core/Ob_UserInterface.h"
#include "db/Orvo_ZeDBM.h"
#include "masterdata/Orvo_LagerEinstellungen.h"
#include "masterdata/Orvo_Lagerbuch.h"
#include "masterdata/Orvo_Stammdaten.h"
#include "sales/Orvo_ETVerkauf.h"
#include "sales/ui/Orvo_ZeVerkaufFrameUnit.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>

using namespace orvo::bench;

namespace {

constexpr int kPositionen = 200;

// Boxes and questions answered with their default, without a window.
class OhneFenster : public IUserInterface
{
public:
    TMsgButton showMessage(const TMessageRequest &request) override
    {
        if (request.kind == TMsgKind::Error)
            fprintf(stderr, "[ERROR %d] %s\n", request.number, qUtf8Printable(request.text()));
        return request.defaultButton;
    }
    void beep(TMsgKind) override {}
    bool runDialog(const TDialogRequest &, const std::function<bool()> &) override { return false; }
};

// The program's modules on the demo database: database module, counters, stock ledger, order
// rules and the order window.
struct Programm
{
    explicit Programm(orvo::db::Database &demo)
    {
        InitIdentity({QStringLiteral("OrvoWinZe"), QStringLiteral("WORKPATH=") + dir.path(), QStringLiteral("STATION=9")});
        QString ini = QStringLiteral("[DEBUG]\nLOGLEVEL=ERROR\n[Lager]\nkeineBestandsführung=0\n");
        if (demo.engine() == orvo::db::Engine::Sqlite) {
            const QFileInfo datei(demo.location());
            ini += QStringLiteral("[DATABASEENGINE]\nUseRemoteServer=0\n[DATABASE]\nDataPath=%1\nAliasName=%2\n")
                       .arg(datei.absolutePath(), datei.completeBaseName());
        } else {
            auto teil = [&](const char *name) { return demo.location().section(QLatin1String(name) + '=', 1).section(' ', 0, 0); };
            ini += QStringLiteral("[DATABASEENGINE]\nUseRemoteServer=1\nServerName=pg@%1:%2\n[DATABASE]\nAliasName=%3\nDBU=%4\n")
                       .arg(teil("host"), teil("port"), teil("dbname"),
                            EncodeSetting(teil("user"), BuiltInCodeKey(QStringLiteral("DBU"))));
        }
        QFile datei(dir.filePath(QStringLiteral("OrvoWinZe.INI")));
        datei.open(QIODevice::WriteOnly);
        datei.write(ini.toLatin1().replace("ü", "\xfc"));
        datei.close();
        OpenMainConfiguration();
        SetUserInterface(&ui);
        EnsureMessageTextFiles();
        LoadMessageTexts();
        CreateMessageController();
        dbm = std::make_unique<TDBM1>();
        orvo::db::Database &db = *dbm->MainDatabase();
        stammdaten = std::make_unique<TOrvo_Stammdaten>(db);
        lager = std::make_unique<TOrvo_Lagerbuch>(db, dbm->Lager, orvo::masterdata::LeseLagerEinstellungen(*MainConfiguration()));
        regeln = std::make_unique<TETVerkauf>(*dbm, orvo::sales::LeseVerkaufEinstellungen(*MainConfiguration()), dbm->DS_Verkauf);
        fenster = std::make_unique<TORVO_ZeVerkaufFrame>(nullptr, dbm->DS_Verkauf, dbm->DS_VerkaufMaterial, regeln.get());
        artikel = DemoKeys(demo, QStringLiteral("Lager"), QStringLiteral("Artikelnummer"));
        artikel.removeAll(QStringLiteral("VERSAND"));
    }
    ~Programm()
    {
        fenster.reset();
        regeln.reset();
        lager.reset();
        stammdaten.reset();
        dbm.reset();
        FreeMessageController();
        CloseMainConfiguration();
        SetUserInterface(nullptr);
    }

    QString befehl(const QString &zeile)
    {
        QString antwort;
        ExecCommandLineResult(zeile, antwort);
        return antwort;
    }
    // A new order of a price-group B customer taking its stock from the main store.
    QString neuerAuftrag()
    {
        befehl(QStringLiteral("@Verkauf.ADD"));
        befehl(QStringLiteral("@Verkauf.SETFIELDVALUES KundenNummer=10001;RechnungName=Bench;Preisgruppe=B;Hauptlager=TRUE"));
        befehl(QStringLiteral("@Verkauf.EDITPOST"));
        return befehl(QStringLiteral("@Verkauf.GETFIELDVALUES AuftragNummer")).section('=', 1);
    }
    void position(int n)
    {
        befehl(QStringLiteral("@Verkauf-Artikel.ADD"));
        befehl(QStringLiteral("@Verkauf-Artikel.SETFIELDVALUES ArtikelNummer=%1;Menge=%2").arg(artikel[n % artikel.size()]).arg(1 + n % 30));
        befehl(QStringLiteral("@Verkauf-Artikel.EDITPOST"));
    }

    QTemporaryDir dir;
    OhneFenster ui;
    std::unique_ptr<TDBM1> dbm;
    std::unique_ptr<TOrvo_Stammdaten> stammdaten;
    std::unique_ptr<TOrvo_Lagerbuch> lager;
    std::unique_ptr<TETVerkauf> regeln;
    std::unique_ptr<TORVO_ZeVerkaufFrame> fenster;
    QStringList artikel;
};

void BM_AuftragErfassen(benchmark::State &state)
{
    orvo::db::Database *demo = DemoDatabase(int(state.range(0)));
    if (!demo) {
        state.SkipWithError("engine not available");
        return;
    }
    Programm p(*demo);
    QString nr;
    for (auto _ : state) {
        nr = p.neuerAuftrag();
        for (int n = 0; n < kPositionen; ++n)
            p.position(n);
    }
    state.SetItemsProcessed(state.iterations() * kPositionen);
    state.SetLabel((demo->engine() == orvo::db::Engine::Sqlite ? QStringLiteral("SQLite, Auftrag ") : QStringLiteral("PostgreSQL, Auftrag "))
                       .append(nr)
                       .append(QStringLiteral(" Brutto=") + p.befehl(QStringLiteral("@Verkauf.GETFIELDVALUES Brutto")).section('=', 1))
                       .toStdString());
}

void BM_AuftragNeuBerechnen(benchmark::State &state)
{
    orvo::db::Database *demo = DemoDatabase(int(state.range(0)));
    if (!demo) {
        state.SkipWithError("engine not available");
        return;
    }
    Programm p(*demo);
    p.neuerAuftrag();
    for (int n = 0; n < kPositionen; ++n)
        p.position(n);
    for (auto _ : state) {
        if (p.befehl(QStringLiteral("@Verkauf.NEUBERECHNEN")) != QLatin1String("TRUE"))
            state.SkipWithError("recalculation failed");
    }
    state.SetItemsProcessed(state.iterations() * kPositionen);
}

} // namespace

BENCHMARK(BM_AuftragErfassen)->Arg(SqliteArg)->Arg(PostgresArg)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
BENCHMARK(BM_AuftragNeuBerechnen)->Arg(SqliteArg)->Arg(PostgresArg)->Unit(benchmark::kMillisecond)->Iterations(5)->UseRealTime();

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    DropBenchDatabases();
    return 0;
}
