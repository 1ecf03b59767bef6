// The services created at start answer their commands in batch runs of the program on a demo
// database, on both engines, with no window open: stock bookings and receipts, counters, tier
// prices and the order rules.
#include "DemoWorkFolder.h"
#include "ProgramRun.h"

#include <QRegularExpression>
#include <QSqlQuery>

// Before each test, a demo work folder is built for the engine of the test parameter. The program
// then runs in that folder as a separate process. The database is read directly before and after
// the run to check what the commands changed.
class ServiceBatchTest : public orvo::test::DbEngineTest
{
protected:
    // Builds the demo folder in work, at the engine's location(), before every test.
    void SetUpDatabase() override { MakeDemoWorkFolder(work, isPostgres(), location(), 50); }

    QVariant wert(const QString &sql)
    {
        QSqlQuery q = db().exec(sql);
        return q.next() ? q.value(0) : QVariant();
    }

    // The folder the program runs in. It lives as long as the fixture.
    TempWorkDir work;
};

TEST_P(ServiceBatchTest, StockCountersAndTierPricesAnswerWithNoWindowOpen)
{
    // The stock and the next customer number are taken before the run, so the checks afterwards
    // can compare against them.
    const double bestand = wert("SELECT \"Bestandmenge\" FROM \"Lager\" WHERE \"Artikelnummer\" = 'T1002'").toDouble();
    const qint64 kundenNr = wert("SELECT \"Wert\" FROM \"Stammdaten\" WHERE \"Schluessel\" = 'KundenNr'").toLongLong();
    db().close(); // the program is the only station

    // Each EXEC argument is one command. The program answers each command on its own output line,
    // as "1", a tab, then the answer. The station number differs between the two engines.
    const ProgramResult run = runProgram(
        work.path(), {isPostgres() ? "STATION=32" : "STATION=31",
                      "EXEC=@Lager.BUCHELAGER T1002; 9000001; batch; 3;0;0; ST; Test",
                      "EXEC=@Lager.LAGERZUGANG T1002 ;10 ;5.00 ;0 ;ST ;0 ; Lieferung ;LS-1 ;01.03.2024; B-T1002",
                      "EXEC=@Stammdaten.GETSTAMMDATA KundenNr,1", "EXEC=@Stammdaten.GETSTAMMDATA KundenNr,1",
                      "EXEC=@Preisstaffel.Staffelpreis T1002 B 05 ST 30 1 21.50"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // The receipt's first answer is the supplier order list's: no list books it in this program
    // yet, so it is FALSE; the stock was changed.
    EXPECT_EQ(run.out, QStringLiteral("1\t\n1\tFALSE;TRUE\n1\t%1\n1\t%2\n1\t483.00\n").arg(kundenNr).arg(kundenNr + 1))
        << run.err.toStdString();
    EXPECT_FALSE(run.err.contains("[ERROR")) << run.err.toStdString();

    db().open();
    // The booking takes 3 off and the receipt adds 10: a stock of 100 would become 107.
    EXPECT_DOUBLE_EQ(wert("SELECT \"Bestandmenge\" FROM \"Lager\" WHERE \"Artikelnummer\" = 'T1002'").toDouble(), bestand - 3 + 10);
    // The booking's movement row carries the order number given in the command and a negative
    // quantity.
    EXPECT_DOUBLE_EQ(wert("SELECT \"Menge\" FROM \"LagerBewegung\" WHERE \"AuftragNummer\" = '9000001'").toDouble(), -3);
    // The receipt's movement row is keyed by its reference from the command with "/Zugang"
    // appended.
    EXPECT_DOUBLE_EQ(wert("SELECT \"Menge\" FROM \"LagerBewegung\" WHERE \"AuftragNummer\" = 'B-T1002/Zugang'").toDouble(), 10);
    // Both GETSTAMMDATA calls used up a number, so the stored counter ends two above where it
    // started.
    EXPECT_EQ(wert("SELECT \"Wert\" FROM \"Stammdaten\" WHERE \"Schluessel\" = 'KundenNr'").toLongLong(), kundenNr + 2);
}

TEST_P(ServiceBatchTest, OrderRulesChangeStatusBookPaymentsAndComputeTotals)
{
    // An invoiced demo order that is not paid yet.
    QSqlQuery offen = db().exec("SELECT \"AuftragNummer\", \"RechnungNr\" FROM \"Verkauf\" WHERE \"RepStatus\" = 'RE' AND "
                                "(\"Zahlstatus\" IS NULL OR \"Zahlstatus\" = '') ORDER BY \"AuftragNummer\"");
    ASSERT_TRUE(offen.next());
    const QString nr = offen.value(0).toString(), rechnung = offen.value(1).toString();
    // Releases the query before the connection is closed for the program run.
    offen.finish();
    // Counts the status-history rows of the chosen order. It is reused after the run to see how
    // many rows were added.
    const QString historie = "SELECT COUNT(*) FROM \"Verkauf-Status\" WHERE \"AuftragNummer\" = '" + nr + "'";
    const qint64 zeilen = wert(historie).toLongLong();
    db().close();

    // HELP lists the commands. LOCATEAUFTRAG selects the order, then two status changes follow.
    // ZAHLSTATUS gets an empty middle field and a day.month.year date. BERECHNESUMMEN answers the
    // totals.
    const ProgramResult run = runProgram(
        work.path(), {isPostgres() ? "STATION=34" : "STATION=33", "EXEC=@ET-VERKAUF.HELP", "EXEC=@ET-VERKAUF.LOCATEAUFTRAG " + nr,
                      "EXEC=@ET-VERKAUF.AUFTRAGSTATUS SA - Sammelrechnung Mai", "EXEC=@ET-VERKAUF.AUFTRAGSTATUS FE",
                      "EXEC=@ET-VERKAUF.ZAHLSTATUS BE; ;15.03.2024", "EXEC=@ET-VERKAUF.BERECHNESUMMEN"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QStringList antworten = run.out.split('\n', Qt::SkipEmptyParts);
    // Six commands give six lines. Even an empty answer is a non-empty line, because of its "1\t"
    // prefix.
    ASSERT_EQ(antworten.size(), 6) << run.out.toStdString();
    EXPECT_TRUE(antworten[0].startsWith("1\tAUFTRAGSTATUS ")) << antworten[0].toStdString();
    // The HELP answer is one line: its entries are joined by a literal backslash-n, not a real
    // line break.
    EXPECT_TRUE(antworten[0].contains("\\nBERECHNESUMMEN ")) << antworten[0].toStdString();
    // LOCATEAUFTRAG and ZAHLSTATUS answer TRUE; both status commands answer nothing.
    EXPECT_EQ(antworten.mid(1, 4), QStringList({"1\tTRUE", "1\t", "1\t", "1\tTRUE"}));
    // The change SA -> FE only warns. The stored status stays SA, and the history grows by exactly
    // one row.
    EXPECT_TRUE(run.err.contains("[WARNING 11016] Statuswechsel SA -> FE")) << run.err.toStdString();
    EXPECT_FALSE(run.err.contains("[ERROR")) << run.err.toStdString();

    db().open();
    // Reads one column of the row whose key column equals the given value. The SQL is built by
    // plain concatenation.
    auto feld = [&](const QString &tabelle, const QString &name, const QString &key, const QString &wertDesKeys) {
        return wert("SELECT \"" + name + "\" FROM \"" + tabelle + "\" WHERE \"" + key + "\" = '" + wertDesKeys + "'");
    };
    EXPECT_EQ(feld("Verkauf", "RepStatus", "AuftragNummer", nr).toString(), "SA");
    EXPECT_EQ(wert(historie).toLongLong(), zeilen + 1);
    // The text after "SA - " is stored as the status row's remark, in upper case.
    EXPECT_EQ(wert(historie + " AND \"Status\" = 'SA' AND \"Bemerkung\" = 'SAMMELRECHNUNG MAI'").toLongLong(), 1);
    EXPECT_EQ(feld("Verkauf", "Zahlstatus", "AuftragNummer", nr).toString(), "BE");
    EXPECT_EQ(feld("Verkauf", "BezahltAm", "AuftragNummer", nr).toDate(), QDate(2024, 3, 15));
    // The payment status also reaches the open item of the order's invoice.
    EXPECT_EQ(feld("OPListe", "ZahlStatus", "RechnungNr", rechnung).toString(), "BE");
    // The totals answered are the ones stored.
    for (const QString &paar : antworten[5].mid(2).split(';')) {
        const QString name = paar.section('=', 0, 0) == "Skontobetrag" ? "SkontoBetrag" : paar.section('=', 0, 0);
        EXPECT_NEAR(feld("Verkauf", name, "AuftragNummer", nr).toDouble(), paar.section('=', 1).toDouble(), 1e-9)
            << paar.toStdString();
    }
    EXPECT_TRUE(antworten[5].startsWith("1\tBrutto=")) << antworten[5].toStdString();
}

TEST_P(ServiceBatchTest, TheReceiptWindowBooksStockAndJournalThroughItsCommands)
{
    const double bestand = wert("SELECT \"Bestandmenge\" FROM \"Lager\" WHERE \"Artikelnummer\" = 'T1002'").toDouble();
    db().close();
    const ProgramResult run =
        runProgram(work.path(), {isPostgres() ? "STATION=38" : "STATION=37", "EXEC=@Lagerzugang.ZUGANG T1002;4; ; ; ;B-W1; Lieferung",
                                 "EXEC=@Lagerzugang.LIEFERSCHEIN LS-9;01-03-2024;B-W1", "EXEC=@Lagerzugang.HINZUFUEGEN",
                                 "EXEC=@Lagerzugang.ZEILEN", "EXEC=@Lagerzugang.BUCHEN", "EXEC=@Lagerzugang.ZEILEN"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    // ZUGANG answers TRUE, LIEFERSCHEIN and HINZUFUEGEN answer nothing. The receipt line's first
    // field is 0 before BUCHEN and 1 after it; the other fields are unchanged.
    EXPECT_EQ(run.out, QStringLiteral("1\tTRUE\n1\t\n1\t\n1\t0|T1002|4|-1.00|0.000| | |Lieferung\n1\tTRUE\n"
                                      "1\t1|T1002|4|-1.00|0.000| | |Lieferung\n"))
        << run.err.toStdString();
    // The booking reports that 0 of 1 delivery notes and 1 of 1 stock articles were updated.
    EXPECT_TRUE(run.err.contains("0 von 1 Lieferscheinen aktualisiert 1 von 1 Lagerartikeln (Bestände) aktualisiert"))
        << run.err.toStdString();
    db().open();
    // The receipt of 4 raises the stock by exactly 4.
    EXPECT_DOUBLE_EQ(wert("SELECT \"Bestandmenge\" FROM \"Lager\" WHERE \"Artikelnummer\" = 'T1002'").toDouble(), bestand + 4);
    // The movement row is keyed by the receipt reference B-W1 with "/Zugang" appended.
    EXPECT_DOUBLE_EQ(wert("SELECT \"Menge\" FROM \"LagerBewegung\" WHERE \"AuftragNummer\" = 'B-W1/Zugang'").toDouble(), 4);
}

TEST_P(ServiceBatchTest, TheArticleWindowCreatesAnArticleWithEanAndAutoNumberAndShowsTheTierPrices)
{
    // Fixes the three parts of the EAN counter so the generated code is known in advance. The
    // values are bound as positional parameters.
    for (const auto &[key, value] : {std::pair{"EAN1", "7640"}, std::pair{"EAN2", "1234"}, std::pair{"EAN3", "5677"}})
        db().exec("UPDATE \"Stammdaten\" SET \"Wert\" = ? WHERE \"Schluessel\" = ?", {value, key});
    db().close();
    const ProgramResult run = runProgram(
        work.path(), {isPostgres() ? "STATION=36" : "STATION=35", "EXEC=@Lager.ADD", "EXEC=@Lager.SETFIELDVALUES Artikelnummer=T9001;"
                      "Bezeichnung_D=Assam Batch;Einheit=g;Mwst=7.7;ListenpreisMitMwst=10.77",
                      "EXEC=@Lager.EANGEN", "EXEC=@Lager.EDITPOST",
                      "EXEC=@Lager.GETFIELDVALUES Artikelnummer,EANCode,ListenPreisOhneMwst", "EXEC=@Lager.GETFIELDVALUES AutoArtikelNr",
                      // A demo article's sales-price table and the tier service's figure for one of its cells.
                      "EXEC=@VK-Preise.TABELLE T1004;05;ST;10.00", "EXEC=@Preisstaffel.Staffelpreis T1004 B 05 ST 10 1 10.00"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QStringList antworten = run.out.split('\n', Qt::SkipEmptyParts);
    // Eight commands, eight answer lines.
    ASSERT_EQ(antworten.size(), 8) << run.out.toStdString() << run.err.toStdString();
    // 7640 1234 5677 and its check digit: 7+18+4+0+1+6+3+12+5+18+7+21 = 102, so 8.
    EXPECT_EQ(antworten[2], "1\t764012345677" "8");
    // The price without VAT comes from the gross list price and the 7.7 % rate: 10.77 / 1.077 =
    // 10.
    EXPECT_EQ(antworten[4], "1\tArtikelnummer=T9001\\nEANCode=7640123456778\\nListenPreisOhneMwst=10");
    // Only the shape of the automatic article number is checked (three digits, dot, three digits,
    // dot, two digits), not its value.
    EXPECT_TRUE(QRegularExpression("^1\tAutoArtikelNr=\\d{3}\\.\\d{3}\\.\\d{2}$").match(antworten[5]).hasMatch()) << antworten[5].toStdString();
    // The demo's tiers: group 05 has 5 % from 12 and 8 % from 48 pieces (weight tiers in ST),
    // group B 10 %. The table compares quantity × quantity with the weight tiers and takes the
    // smaller discount: 1 piece none, from 10 pieces (100) 8 %.
    const QStringList zeilen = antworten[6].mid(2).split("\\n");
    // The table's rows are joined by a literal backslash-n; the first entry is the header.
    ASSERT_GE(zeilen.size(), 3) << antworten[6].toStdString();
    EXPECT_EQ(zeilen[0], "Kundengrp:80;1 ST:70;10 ST:70;25 ST:70;50 ST:70;");
    // The row for group B: 10.00 for one piece; 10 × 10.00 less 8 % = 92.00; 25 pieces give 230.00
    // and 50 give 460.00, both at the same 8 %.
    EXPECT_TRUE(zeilen.contains("B;10.00;92.00;230.00;460.00")) << antworten[6].toStdString();
    // An order position of 10 tins weighing 1 each reaches no tier of group 05 yet.
    EXPECT_EQ(antworten[7], "1\t100.00");
    db().open();
    EXPECT_EQ(wert("SELECT \"EANCode\" FROM \"Lager\" WHERE \"Artikelnummer\" = 'T9001'").toString(), "7640123456778");
    // Handing out one code moved the last counter part from 5677 on to 5678.
    EXPECT_EQ(wert("SELECT \"Wert\" FROM \"Stammdaten\" WHERE \"Schluessel\" = 'EAN3'").toString(), "5678");
}

ORVO_ON_BOTH_ENGINES(ServiceBatchTest);

TEST_P(ServiceBatchTest, TheAddressWindowStoresANewAddressWithItsDerivedFields)
{
    const qint64 kundenNr = wert("SELECT \"Wert\" FROM \"Stammdaten\" WHERE \"Schluessel\" = 'KundenNr'").toLongLong();
    db().close();

    const ProgramResult run = runProgram(
        work.path(), {isPostgres() ? "STATION=34" : "STATION=33", "EXEC=@Adressen.ADD",
                      "EXEC=@Adressen.SETFIELDVALUES Anrede=Frau;Vorname=Vreni;Name=Batch-Müller;Ort=8004 Zürich;LandesCode=CH",
                      "EXEC=@Adressen.EDITPOST", "EXEC=@Adressen.GETFIELDVALUES KundenNummer,Matchcode,Plz,Land,RechAn"});
    ASSERT_EQ(run.exitCode, 0) << run.err.toStdString();
    const QString nr = QString::number(kundenNr);
    // value(3) is the GETFIELDVALUES answer; a missing line yields an empty string, so the test
    // fails instead of crashing. The checks: Matchcode is the surname in capitals without the
    // hyphen, Plz is taken from the start of Ort, Land is the name for code CH, and RechAn is the
    // address's own number.
    EXPECT_EQ(run.out.split('\n').value(3),
              QStringLiteral("1\tKundenNummer=%1\\nMatchcode=BATCHMÜLLER\\nPlz=8004\\nLand=Schweiz\\nRechAn=%1").arg(nr))
        << run.out.toStdString() << run.err.toStdString();
    EXPECT_FALSE(run.err.contains("[ERROR")) << run.err.toStdString();

    db().open();
    // Name2 joins the salutation and the full name with a CR LF pair.
    EXPECT_EQ(wert("SELECT \"Name2\" FROM \"Adressen\" WHERE \"Kundennummer\" = '" + nr + "'").toString(), "Frau\r\nVreni Batch-Müller");
    // The accounting account is set to the customer number.
    EXPECT_EQ(wert("SELECT \"BuchhaltKonto\" FROM \"Adressen\" WHERE \"Kundennummer\" = '" + nr + "'").toString(), nr);
    // Storing the new address used up exactly one customer number.
    EXPECT_EQ(wert("SELECT \"Wert\" FROM \"Stammdaten\" WHERE \"Schluessel\" = 'KundenNr'").toLongLong(), kundenNr + 1);
}
