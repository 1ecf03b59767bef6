// The receipt window's lines and the LAGERZUGANG command a line becomes; the movement filter's
// statements.
#include "core/Ob_IniFiles.h"
#include "masterdata/Orvo_BewegungsFilter.h"
#include "masterdata/Orvo_Zugangsliste.h"

#include <gtest/gtest.h>

using namespace orvo::masterdata;

TEST(Zugangsliste, LinesAsEnteredAndAsSent)
{
    // Each case gives the line as entered, a delivery note, the expected stored text of the line
    // and the LAGERZUGANG command expected for it.
    struct Fall
    {
        ZugangsZeile eingabe;
        Lieferschein schein;
        QString zeile, befehl;
    };
    // A fixed day, so the date that replaces a missing delivery note number is predictable.
    const QDate heute(2024, 3, 7);
    // In the first case, 500 GR becomes 0.500 kg and 12.5 becomes 12.50. Empty text fields are
    // stored as a single blank, and the flag is written as 0 or 1.
    const Fall faelle[] = {
        // grams are kept as kg; the delivery note's date loses its dashes
        {{false, "T1", 2, 12.5, 500, "GR", "", ""}, {"LS-1", "01-03-2024", "B-17"}, "0|T1|2|12.50|0.500|kg| | ",
         "LAGERZUGANG T1 ;2 ;12.50 ;0.500 ;kg ;0 ;   ;LS-1 ;01.03.2024; B-17"},
        // without a delivery note number today stands for it; a call-off keeps its sign
        {{true, "D1", -3, -1, 0, "ST", "2", "LagerAbruf"}, {"", "", ""}, "1|D1|-3|-1.00|0.000|ST|2|LagerAbruf",
         "LAGERZUGANG D1 ;-3 ;-1.00 ;0.000 ;ST ;2 ; LagerAbruf ;20240307 ; ;  "},
    };
    // The command is built from the line read back from its text, so every case also checks that
    // text and reading agree.
    for (const Fall &f : faelle) {
        const ZugangsZeile z = ErfassteZeile(f.eingabe);
        EXPECT_EQ(ZugangsZeileText(z), f.zeile);
        const ZugangsZeile gelesen = LeseZugangsZeile(f.zeile);
        EXPECT_EQ(ZugangsZeileText(gelesen), f.zeile);
        EXPECT_EQ(ZugangsBefehl(gelesen, f.schein, heute), f.befehl);
    }
    // Weights are stored in kg: 0.500 is shown as 500 for the unit g and as 0.5 for kg.
    EXPECT_DOUBLE_EQ(AngezeigtesGewicht(LeseZugangsZeile("0|T1|2|0|0.500|kg| | "), "g"), 500);
    EXPECT_DOUBLE_EQ(AngezeigtesGewicht(LeseZugangsZeile("0|T1|2|0|0.500|kg| | "), "kg"), 0.5);
}

TEST(Zugangsliste, TheLedgersAnswer)
{
    struct Fall
    {
        QString antwort;
        bool lieferschein, bestand;
    };
    // The first value sets lieferschein and the second sets bestand. A single value sets only
    // lieferschein, and an empty answer leaves both false.
    for (const Fall &f : {Fall{"TRUE;TRUE", true, true}, Fall{"FALSE;TRUE", false, true}, Fall{"TRUE", true, false},
                          Fall{"FALSE", false, false}, Fall{"", false, false}}) {
        const ZugangsAntwort a = LeseZugangsAntwort(f.antwort);
        EXPECT_EQ(a.lieferschein, f.lieferschein) << f.antwort.toStdString();
        EXPECT_EQ(a.bestand, f.bestand) << f.antwort.toStdString();
    }
}

TEST(BewegungsFilter, StatementsOfTheEntries)
{
    // An empty in-memory INI file, so only the built-in entries and statements apply.
    tOb_MemIniFile ini{QString()};
    EXPECT_EQ(BewegungsFilterEintraege(ini),
              (QStringList{"alle Vorgänge anzeigen", "Lagerbestandskorrekturen (+/-)", "Lagerzugänge (+)", "Lagerabgänge (-)",
                           "Lagerbewegung aus Aufträgen"}));
    // Entry 0 (all movements) needs no statement, and entry 5 has none unless one is configured.
    EXPECT_TRUE(BewegungsFilterBasis(ini, 0).isEmpty());
    EXPECT_TRUE(BewegungsFilterBasis(ini, 5).isEmpty());

    // The article number is put in capitals and its quote doubled: t1'x becomes 'T1''X'. The
    // internal statement differs only in the table name.
    const BewegungsFilter zugang = BewegungsFilterFuer(BewegungsFilterBasis(ini, 2), "t1'x", false);
    EXPECT_EQ(zugang.journal, "SELECT * FROM \"Lagerbewegung\" where ((UPPER(\"AuftragNummer\") LIKE '%/Z%')) AND "
                              "UPPER(\"ArtikelNummer\") = 'T1''X' ORDER BY \"ArtikelNummer\",\"DATUM\" DESC");
    EXPECT_EQ(zugang.intern, QString(zugang.journal).replace("\"Lagerbewegung\"", "\"LagerbewegungIntern\""));

    // With true, no article condition is added; entry 4 excludes both the /Z and the /A movements.
    const BewegungsFilter alle = BewegungsFilterFuer(BewegungsFilterBasis(ini, 4), "T1", true);
    EXPECT_EQ(alle.journal, "SELECT * FROM \"Lagerbewegung\" where NOT ((UPPER(\"AuftragNummer\") LIKE '%/Z%') OR "
                            "(UPPER(\"AuftragNummer\") LIKE '%/A%')) ORDER BY \"ArtikelNummer\",\"DATUM\" DESC");

    // A configured statement without WHERE gets one.
    ini.WriteString("Lager", "Statistik5", "SELECT * FROM \"Lagerbewegung\"");
    EXPECT_EQ(BewegungsFilterFuer(BewegungsFilterBasis(ini, 5), "T1", false).journal,
              "SELECT * FROM \"Lagerbewegung\" WHERE UPPER(\"ArtikelNummer\") = 'T1' ORDER BY \"ArtikelNummer\",\"DATUM\" DESC");
    // An empty base gives an empty statement.
    EXPECT_TRUE(BewegungsFilterFuer(QString(), "T1", false).journal.isEmpty());
}
