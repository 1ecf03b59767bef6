// Counters of the master-data list and the address rules.
#include "masterdata/Orvo_Adresse.h"
#include "masterdata/Orvo_Zaehler.h"

#include <gtest/gtest.h>

using namespace orvo::masterdata;

TEST(Zaehler, NumberPartIsIncreasedInPlaceKeepingItsWidth)
{
    // Each case gives a stored counter and the value expected after one increase.
    struct Case { const char *wert, *neu; };
    const Case cases[] = {
        {"K-0099", "K-0100"},
        {"10000", "10001"},
        {"9", "10"},
        {"099", "100"},
        {"RE2024-0007", "RE2025-0007"}, // the first number only
        {"Nr. 12 A", "Nr. 13 A"},
        {"12.5", "13.5"},
        {"99999999999999999999", "100000000000000000000"},
        {"", "1"},   // no number part counts as 0
        {"ABC", "ABC1"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ErhoeheZaehler(c.wert), c.neu) << c.wert;
}

TEST(Adresse, NameBlockAndMatchCode)
{
    // First name, title and salutation go into the block, with the first name trimmed. Salutation
    // is on the first line, title, first name and name on the second, and the lines are joined by
    // CRLF. The match code is the name in capitals.
    Adresse a;
    a.anrede = "Herr";
    a.titel = "Dr.";
    a.vorname = " Hans ";
    a.name = "Muster";
    SetzeNamensblock(a);
    EXPECT_EQ(a.name2, "Herr\r\nDr. Hans Muster");
    EXPECT_EQ(a.matchcode, "MUSTER");

    Adresse firma;
    // Without a first name, the block is the name with the name suffix on a second line. The match
    // code drops hyphens, blanks, commas and dots but keeps "Ü".
    firma.name = "Tee-Haus Müller, A.G.";
    firma.namezusatz = "Einkauf";
    SetzeNamensblock(firma);
    EXPECT_EQ(firma.name2, "Tee-Haus Müller, A.G.\r\nEinkauf");
    EXPECT_EQ(firma.matchcode, "TEEHAUSMÜLLERAG");

    // An existing block and match code are kept; without a name nothing is composed.
    Adresse bestehend = a;
    bestehend.name2 = "von Hand";
    bestehend.name = "Neu";
    SetzeNamensblock(bestehend);
    EXPECT_EQ(bestehend.name2, "von Hand");
    EXPECT_EQ(bestehend.matchcode, "MUSTER");
    Adresse ohneName;
    ohneName.vorname = "Hans";
    SetzeNamensblock(ohneName);
    EXPECT_TRUE(ohneName.name2.isEmpty());
    EXPECT_TRUE(ohneName.matchcode.isEmpty());

    // The field is found in the comma list regardless of case.
    EXPECT_TRUE(LeertName2("vorname", "Titel,Anrede,Vorname,Name"));
    EXPECT_FALSE(LeertName2("Ort", "Titel,Anrede,Vorname,Name"));
}

TEST(Adresse, PostalCodeOnlyFromAWordWithADigit)
{
    // The first word is taken only if it contains a digit, and a country prefix such as "CH-"
    // stays with it.
    EXPECT_EQ(PlzAusOrt("8000 Zürich"), "8000");
    EXPECT_EQ(PlzAusOrt("CH-8000 Zürich"), "CH-8000");
    EXPECT_EQ(PlzAusOrt("Zürich"), "");
    EXPECT_EQ(PlzAusOrt(""), "");
}

TEST(Adresse, UpdatesTakeTheNextNumberOnce)
{
    // Counts how often a number is drawn and hands out 10126 first.
    int gezogen = 0;
    auto zaehler = [&] { return QString::number(10126 + gezogen++); };
    Adresse a;
    a.name = "Muster";
    a.ort = "3000 Bern";
    // The first update draws a number, copies it into rechAn and takes the postal code from ort.
    // The second update finds a number already set and draws none.
    AktualisiereAdresse(a, zaehler);
    EXPECT_EQ(a.kundenNummer, "10126");
    EXPECT_EQ(a.rechAn, "10126");
    EXPECT_EQ(a.plz, "3000");
    AktualisiereAdresse(a, zaehler);
    EXPECT_EQ(a.kundenNummer, "10126");
    EXPECT_EQ(gezogen, 1);

    // An empty accounting account is filled with the customer number; a set account is kept.
    VorDemSpeichern(a);
    EXPECT_EQ(a.buchhaltKonto, "10126");
    a.buchhaltKonto = "1100";
    VorDemSpeichern(a);
    EXPECT_EQ(a.buchhaltKonto, "1100");
}

TEST(Adresse, ImportNormalisation)
{
    struct Case { const char *zahlungsart, *sprache, *art, *spracheNeu; };
    // "Monatlich" and " mo" give SA, while any other payment type, blank included, gives RE. The
    // language is put in capitals and defaults to D.
    const Case cases[] = {{"Monatlich", "", "SA", "D"}, {" mo", "f", "SA", "F"}, {"Rechnung", "I", "RE", "I"},
                          {"", "d", "RE", "D"}};
    for (const Case &c : cases) {
        Adresse a;
        a.zahlungsart = c.zahlungsart;
        a.sprache = c.sprache;
        ImportNormalisieren(a);
        EXPECT_EQ(a.zahlungsart, c.art) << c.zahlungsart;
        EXPECT_EQ(a.sprache, c.spracheNeu) << c.sprache;
    }
    // Contact-person customer numbers shorter than five digits are padded with zeros; longer ones
    // stay as they are.
    EXPECT_EQ(ImportKundennummerAnsprechpartner("42"), "00042");
    EXPECT_EQ(ImportKundennummerAnsprechpartner("123456"), "123456");
}
