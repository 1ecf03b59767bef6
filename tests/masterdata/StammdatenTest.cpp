// The master-data service on both engines: values, counters, missing keys, fixed texts and the
// order of the master-data window's tabs.
#include "LagerDbTest.h"

#include "core/Ob_Configuration.h"
#include "core/Ob_IniFiles.h"
#include "core/Ob_iniVars.h"
#include "masterdata/Orvo_Stammdaten.h"
#include "masterdata/Orvo_TabReihenfolge.h"

using namespace orvo::masterdata;
using namespace orvo::test;

// The fixture seeds four master-data keys: a numeric counter, a prefixed counter, an empty value
// and a VAT number. It also adds one fixed text with both a Bezeichnung and an Info, then builds
// the service over the filled database.
class StammdatenTest : public LagerDbTest
{
protected:
    void SetUpDatabase() override
    {
        LagerDbTest::SetUpDatabase();
        for (const auto &[key, wert] : {std::pair{"KundenNr", "10044"}, {"Auftrag", "K-0099"}, {"Leer", ""}, {"Mwst1", "2.6"}})
            einfuegen("Stammdaten", {{"Schluessel", key}, {"Wert", wert}});
        einfuegen("Festtexte", {{"Schluessel", "Land-CH"}, {"Bezeichnung", "Schweiz"}, {"Info", "Suisse"}});
        dienst = std::make_unique<TOrvo_Stammdaten>(db());
    }
    void FreeHandlers() override { dienst.reset(); }

    // Reads the stored value straight from the table, so the tests can check what a command wrote
    // without going through the service.
    QString wert(const QString &key) { return feld("Stammdaten", "Schluessel", key, "Wert").toString(); }

    std::unique_ptr<TOrvo_Stammdaten> dienst;
};

TEST_P(StammdatenTest, CountersHandOutConsecutiveNumbersPlainReadsChangeNothing)
{
    // A counter read returns the current value and stores the next one: 10044 is returned and
    // 10045 stored. Module and key match in any case, and "true" counts as much as "1". A read
    // without a flag, or with "=0", returns the stored value unchanged.
    EXPECT_EQ(command("@Stammdaten.GETSTAMMDATA KundenNr,1"), "10044");
    EXPECT_EQ(command("@STAMMDATEN.GETSTAMMDATA kundennr, true"), "10045");
    EXPECT_EQ(command("@Stammdaten.GETSTAMMDATA KundenNr"), "10046");
    EXPECT_EQ(command("@Stammdaten.GETSTAMMDATA KundenNr=0"), "10046");
    EXPECT_EQ(wert("KundenNr"), "10046");
    // The width of the number part is kept.
    EXPECT_EQ(command("@Stammdaten.GETSTAMMDATA Auftrag|1"), "K-0099");
    EXPECT_EQ(wert("Auftrag"), "K-0100");
    // An empty counter hands out its first number, never an empty one.
    EXPECT_EQ(command("@Stammdaten.GETSTAMMDATA Leer,1"), "1");
    EXPECT_EQ(command("@Stammdaten.GETSTAMMDATA Leer,1"), "2");
    // None of these reads raised a message box.
    EXPECT_TRUE(ui->requests.isEmpty());

    bool gefunden = false;
    // The flag reports whether the key exists; a missing key reads as 0.
    EXPECT_DOUBLE_EQ(dienst->ReadNumber("Mwst1", &gefunden), 2.6);
    EXPECT_TRUE(gefunden);
    EXPECT_EQ(dienst->ReadNumber("Mwst9", &gefunden), 0);
    EXPECT_FALSE(gefunden);
    // With false the fixed text's Bezeichnung is returned, with true its Info. Keys match in any
    // case, and an unknown key gives an empty text.
    EXPECT_EQ(dienst->Text("Land-CH", false), "Schweiz");
    EXPECT_EQ(dienst->Text("land-ch", true), "Suisse");
    EXPECT_EQ(dienst->Text("Land-XX", false), "");
    // The global accessor returns this service.
    EXPECT_EQ(Stammdaten(), dienst.get());
}

TEST_P(StammdatenTest, AMissingKeyIsCreatedOnceWithWarning2024)
{
    // The first read of a missing key creates it and shows warning 2024 naming the key. The second
    // read finds the created row and shows no second box.
    EXPECT_EQ(command("@Stammdaten.GETSTAMMDATA EAN3"), "");
    ASSERT_EQ(boxes(2024).size(), 1);
    EXPECT_TRUE(boxes(2024).first().text().contains("EAN3")) << boxes(2024).first().text().toStdString();
    EXPECT_EQ(command("@Stammdaten.GETSTAMMDATA EAN3"), "");
    EXPECT_EQ(boxes(2024).size(), 1);

    // A missing counter starts at 1.
    EXPECT_EQ(command("@Stammdaten.GETSTAMMDATA RechnungNr,1"), "1");
    EXPECT_EQ(boxes(2024).size(), 2);
    EXPECT_EQ(command("@Stammdaten.GETSTAMMDATA RechnungNr,1"), "2");
    EXPECT_EQ(wert("RechnungNr"), "3");

    // Reading without create leaves the table alone.
    EXPECT_EQ(dienst->Read("Fehlt", false, false), "");
    EXPECT_FALSE(feld("Stammdaten", "Schluessel", "Fehlt", "Wert").isValid());
    EXPECT_EQ(boxes(2024).size(), 2);
}

TEST_P(StammdatenTest, TheTabOrderKeepsTheStoredOrderAndAppendsNewTabs)
{
    // Each case gives the stored PageOrder, the tabs that exist, the string to write back and the
    // tab order that results.
    struct Case { const char *gespeichert; QStringList tabs; const char *neu; QStringList reihenfolge; };
    const Case cases[] = {
        {"", {"Stammdaten", "Repcodes"}, "Stammdaten,Repcodes,", {"Stammdaten", "Repcodes"}},
        {"Repcodes,Preisstaffel,Stammdaten,", {"Stammdaten", "Preisstaffel", "Repcodes", "Postleitzahlen"},
         "Repcodes,Preisstaffel,Stammdaten,Postleitzahlen,", {"Repcodes", "Preisstaffel", "Stammdaten", "Postleitzahlen"}},
        // Written by hand: no closing comma, another case, a tab that no longer exists.
        {"repcodes,Alt,Stammdaten", {"Stammdaten", "Repcodes", "Neu"}, "repcodes,Alt,Stammdaten,Neu,",
         {"Repcodes", "Stammdaten", "Neu"}},
    };
    for (const Case &c : cases) {
        const TabReihenfolge r = BestimmeTabReihenfolge(c.gespeichert, c.tabs);
        EXPECT_EQ(r.pageOrder, c.neu) << c.gespeichert;
        EXPECT_EQ(r.reihenfolge, c.reihenfolge) << c.gespeichert;
    }

    // The service writes the list back and tells the window the order.
    work->writeFile("OrvoWinZe.INI", "[StammDaten]\nPageOrder=Repcodes,\n");
    ASSERT_TRUE(OpenMainConfiguration());
    QStringList gemeldet;
    QObject::connect(dienst.get(), &TOrvo_Stammdaten::tabReihenfolge, [&](const QStringList &t) { gemeldet = t; });
    // The command's result has no closing comma, while the PageOrder written to the INI file has
    // one.
    EXPECT_EQ(command("@Stammdaten.SETSTAMMDATTABORDER"), "Repcodes,Stammdaten,Postleitzahlen,Preisstaffel");
    EXPECT_EQ(gemeldet, (QStringList{"Repcodes", "Stammdaten", "Postleitzahlen", "Preisstaffel"}));
    EXPECT_EQ(MainConfiguration()->ReadString("StammDaten", "PageOrder", ""), "Repcodes,Stammdaten,Postleitzahlen,Preisstaffel,");
    // Closing the configuration and freeing the INI variables keeps this file from carrying over
    // into other tests.
    CloseMainConfiguration();
    FreeIniVars();
}

// Every test of the fixture runs on both database engines.
ORVO_ON_BOTH_ENGINES(StammdatenTest);
