// The tier page of the master-data window driven through its frame commands in a batch run on
// the demo database, on both engines: a tier row entered there is what the tier price service
// answers with next, in the same run.
#include "DemoWorkFolder.h"
#include "ProgramRun.h"

#include <QDate>
#include <QSqlQuery>

class PreisstaffelBatchTest : public orvo::test::DbEngineTest
{
protected:
    void SetUpDatabase() override { MakeDemoWorkFolder(work, isPostgres(), location(), 20); }

    TempWorkDir work;
};

TEST_P(PreisstaffelBatchTest, ATierRowEnteredOnThePageIsWhatTheServiceAnswersWith)
{
    db().close(); // the program is the only station
    // 12 tins at 10.00 for customer group Z: no tier of its own yet, so no discount; then a
    // quantity tier of 7 % from 10 pieces under "Menge-Z".
    const QString preis = "@Preisstaffel.Staffelpreis T1004 Z 05 ST 12 1 10.00";
    QStringList zeilen{preis, "@MAIN.ACTIVATE_TS Stammdaten", "@Preisstaffel.ADD",
                       "@Preisstaffel.SETFIELDVALUES Preisstaffel=Menge-Z;Beschreibung=Mengenrabatt Gruppe Z;"
                       "Mengenstaffel1=TRUE;Gewicht1Von=10;Einheit1=ST;Rabatt1=7",
                       "@Preisstaffel.EDITPOST", "@Preisstaffel.LOCATEDATASET Preisstaffel=Menge-Z",
                       "@Preisstaffel.GETFIELDVALUES Preisstaffel,Rabatt1", preis};
    QStringList argumente{isPostgres() ? "STATION=62" : "STATION=61"};
    for (const QString &z : zeilen)
        argumente << "EXEC=" + z;
    const ProgramResult run = runProgram(work.path(), argumente);
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_FALSE(run.err.contains("[ERROR")) << run.err.toStdString();
    const QStringList antworten = run.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_GE(antworten.size(), 4) << run.out.toStdString();
    EXPECT_EQ(antworten.first(), "1\t120.00");
    EXPECT_EQ(antworten.mid(antworten.size() - 3),
              (QStringList{"1\tTRUE", "1\tPreisstaffel=Menge-Z\\nRabatt1=7", "1\t111.60"}))
        << run.out.toStdString();

    db().open();
    QSqlQuery q = db().exec("SELECT \"AngelegtAm\", \"GeaendertAm\" FROM \"Preisstaffel\" WHERE \"Preisstaffel\" = 'Menge-Z'");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toDate(), QDate::currentDate());
    EXPECT_EQ(q.value(1).toDate(), QDate::currentDate());
}

ORVO_ON_BOTH_ENGINES(PreisstaffelBatchTest);
