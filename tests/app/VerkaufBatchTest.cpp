// The sales order window driven through its commands in batch runs of the program on a demo
// database, on both engines: an order with three positions gives the totals, movement rows and
// stock of a hand computation; changing and deleting positions and the order give the stock
// back; two stations entering orders at once get numbers of their own.
#include "DemoWorkFolder.h"
#include "ProgramRun.h"

#include <QSet>
#include <QSqlQuery>

class VerkaufBatchTest : public orvo::test::DbEngineTest
{
protected:
    // Builds a demo work folder for the test's engine before each test.
    void SetUpDatabase() override { MakeDemoWorkFolder(work, isPostgres(), location(), 20); }

    QVariant wert(const QString &sql)
    {
        QSqlQuery q = db().exec(sql);
        return q.next() ? q.value(0) : QVariant();
    }
    // Stock of one article; 0 when the article does not exist.
    double bestand(const QString &artikel)
    {
        return wert("SELECT \"Bestandmenge\" FROM \"Lager\" WHERE \"Artikelnummer\" = '" + artikel + "'").toDouble();
    }
    // "article=quantity" of the order's movement rows, summed per article.
    QMap<QString, double> bewegungen(const QString &auftrag)
    {
        QMap<QString, double> summe;
        QSqlQuery q = db().exec("SELECT \"ArtikelNummer\", \"Menge\" FROM \"LagerBewegung\" WHERE \"AuftragNummer\" = '" + auftrag + "'");
        while (q.next())
            summe[q.value(0).toString()] += q.value(1).toDouble();
        return summe;
    }
    // Turns each command into one "EXEC=" argument for the program run.
    QStringList exec(const QStringList &zeilen)
    {
        QStringList argumente;
        for (const QString &z : zeilen)
            argumente << "EXEC=" + z;
        return argumente;
    }
    // The three commands that add one position: a new row, its article and quantity, then posting
    // it.
    static QStringList position(const QString &artikel, int menge)
    {
        return {"@Verkauf-Artikel.ADD", QStringLiteral("@Verkauf-Artikel.SETFIELDVALUES ArtikelNummer=%1;Menge=%2").arg(artikel).arg(menge),
                "@Verkauf-Artikel.EDITPOST"};
    }

    TempWorkDir work;
};

TEST_P(VerkaufBatchTest, AnOrderEnteredThroughTheCommandsBooksItsStockAndStoresItsTotals)
{
    const QString station = isPostgres() ? "STATION=52" : "STATION=51";
    const QMap<QString, double> vorher{{"T1001", bestand("T1001")}, {"T1002", bestand("T1002")}, {"T1061", bestand("T1061")}};
    // The counter's current value is the number the new order is expected to get.
    const QString nr = wert("SELECT \"Wert\" FROM \"Stammdaten\" WHERE \"Schluessel\" = 'VerkaufAuftragNr'").toString();
    db().close(); // the program is the only station

    QStringList zeilen{"@MAIN.ACTIVATE_TS ET-VERKAUF", "@Verkauf.ADD",
                       "@Verkauf.SETFIELDVALUES KundenNummer=10001;RechnungName=Teekontor Hamburg GmbH;Preisgruppe=B;"
                       "Hauptlager=TRUE;Skonto=TRUE",
                       "@Verkauf.EDITPOST"};
    zeilen << position("T1001", 3) << position("T1002", 12) << position("T1061", 2);
    zeilen << "@Verkauf.GETFIELDVALUES AuftragNummer,Material,Material2,Brutto,MwstBetrag,MwstBetrag2,SkontoBetrag,Netto";
    ProgramResult run = runProgram(work.path(), QStringList{station} + exec(zeilen));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_FALSE(run.err.contains("[ERROR")) << run.err.toStdString();
    // Neither an error nor a warning may appear in the log.
    EXPECT_FALSE(run.err.contains("[WARNING")) << run.err.toStdString();
    // 3 × 100 g at 0.148/g, no discount (article group 01 gives none for 100 g): 44.40.
    // 12 tins at 21.50 with 5 % (group 05 from 12, customer B05 10 %: the smaller): 20.40 × 12 = 244.80.
    // 2 at 39.00, 8.1 %: 78.00 at the second rate. Cash discount 2 % from the master data.
    EXPECT_TRUE(run.out.endsWith("1\tAuftragNummer=" + nr + "\\nMaterial=289.2\\nMaterial2=78\\nBrutto=367.2\\nMwstBetrag=7.33"
                                 "\\nMwstBetrag2=5.84\\nSkontoBetrag=359.9\\nNetto=354.03\n"))
        << run.out.toStdString();

    db().open();
    auto feld = [&](const QString &name) {
        return wert("SELECT \"" + name + "\" FROM \"Verkauf\" WHERE \"AuftragNummer\" = '" + nr + "'").toDouble();
    };
    EXPECT_DOUBLE_EQ(feld("Brutto"), 367.20);
    EXPECT_DOUBLE_EQ(feld("SkontoBetrag"), 359.90);
    EXPECT_DOUBLE_EQ(feld("Netto"), 354.03);
    EXPECT_EQ(wert("SELECT \"BelegArt\" FROM \"Verkauf\" WHERE \"AuftragNummer\" = '" + nr + "'").toString(), "VK");
    // The three 100 g positions book 0.3 off the stock, not 3 or 300.
    EXPECT_EQ(bewegungen(nr), (QMap<QString, double>{{"T1001", -0.3}, {"T1002", -12}, {"T1061", -2}}));
    // A tolerance is used because 0.3 has no exact binary value.
    EXPECT_NEAR(bestand("T1001"), vorher["T1001"] - 0.3, 1e-9);
    EXPECT_DOUBLE_EQ(bestand("T1002"), vorher["T1002"] - 12);
    EXPECT_DOUBLE_EQ(bestand("T1061"), vorher["T1061"] - 2);
    db().close();

    // 12 tins become 5: exactly 7 come back. The accessory's position goes: its 2 come back.
    run = runProgram(work.path(), QStringList{station} + exec({"@MAIN.ACTIVATE_TS ET-VERKAUF", "@Verkauf.LOCATEDATASET AuftragNummer=" + nr,
                                                                "@Verkauf-Artikel.LOCATEDATASET ArtikelNummer=T1002",
                                                                "@Verkauf-Artikel.SETFIELDVALUES Menge=5",
                                                                "@Verkauf-Artikel.LOCATEDATASET ArtikelNummer=T1061",
                                                                "@Verkauf-Artikel.DELETE NOCONFIRM",
                                                                "@Verkauf.GETFIELDVALUES Material,Material2"}));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_FALSE(run.err.contains("[ERROR")) << run.err.toStdString();
    // 5 tins: no tier from 12 on, customer B05 10 % capped by the article's 0 %: 21.50 × 5.
    EXPECT_TRUE(run.out.endsWith("1\tMaterial=151.9\\nMaterial2=0\n")) << run.out.toStdString();
    db().open();
    EXPECT_DOUBLE_EQ(bestand("T1002"), vorher["T1002"] - 5);
    EXPECT_DOUBLE_EQ(bestand("T1061"), vorher["T1061"]);
    // However the change was booked, the article's movement rows must sum to the new quantity of
    // 5.
    EXPECT_DOUBLE_EQ(bewegungen(nr).value("T1002"), -5);
    db().close();

    // Deleting the order gives back the stock of every position.
    run = runProgram(work.path(), QStringList{station} + exec({"@MAIN.ACTIVATE_TS ET-VERKAUF", "@Verkauf.LOCATEDATASET AuftragNummer=" + nr,
                                                                "@Verkauf.DELETE NOCONFIRM",
                                                                "@Verkauf.LOCATEDATASET AuftragNummer=" + nr}));
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // Looking for the deleted order answers FALSE.
    EXPECT_TRUE(run.out.endsWith("1\tFALSE\n")) << run.out.toStdString();
    db().open();
    for (auto it = vorher.begin(); it != vorher.end(); ++it)
        EXPECT_NEAR(bestand(it.key()), it.value(), 1e-9) << it.key().toStdString();
    EXPECT_EQ(wert("SELECT COUNT(*) FROM \"Verkauf-Artikel\" WHERE \"AuftragNummer\" = '" + nr + "'").toInt(), 0);
    // Movement rows may remain after the delete, but each article's sum must be 0.
    for (double menge : bewegungen(nr))
        EXPECT_NEAR(menge, 0, 1e-9);
}

// Both processes run at the same time, each entering four orders for customer 10002.
TEST_P(VerkaufBatchTest, TwoStationsEnteringOrdersAtOnceGetNumbersOfTheirOwn)
{
    db().close();
    QStringList zeilen{"@MAIN.ACTIVATE_TS ET-VERKAUF"};
    for (int i = 0; i < 4; ++i)
        zeilen << "@Verkauf.ADD" << "@Verkauf.SETFIELDVALUES KundenNummer=10002" << "@Verkauf.EDITPOST"
               << "@Verkauf.GETFIELDVALUES AuftragNummer";
    // startProgram does not wait. finish then waits for each process in turn, so the two runs
    // overlap.
    QProcess *eins = startProgram(work.path(), QStringList{isPostgres() ? "STATION=53" : "STATION=54"} + exec(zeilen));
    QProcess *zwei = startProgram(work.path(), QStringList{isPostgres() ? "STATION=55" : "STATION=56"} + exec(zeilen));
    const ProgramResult a = finish(eins), b = finish(zwei);
    ASSERT_EQ(a.exitCode, 0) << a.err.toStdString();
    ASSERT_EQ(b.exitCode, 0) << b.err.toStdString();
    QSet<QString> nummern;
    for (const QString &zeile : (a.out + b.out).split('\n'))
        if (zeile.startsWith("1\tAuftragNummer="))
            nummern.insert(zeile.section('=', 1));
    // A number handed out to both stations would collapse in the set and leave fewer than 8.
    EXPECT_EQ(nummern.size(), 8) << (a.out + b.out).toStdString() << a.err.toStdString();
    db().open();
    // Catches a number stored twice for this customer, the demo's own orders included.
    EXPECT_EQ(wert("SELECT COUNT(*) FROM \"Verkauf\" WHERE \"KundenNummer\" = '10002'").toInt(),
              wert("SELECT COUNT(DISTINCT \"AuftragNummer\") FROM \"Verkauf\" WHERE \"KundenNummer\" = '10002'").toInt());
}

ORVO_ON_BOTH_ENGINES(VerkaufBatchTest);
