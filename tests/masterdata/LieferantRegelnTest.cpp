// The supplier slot rules, the record rule after a change and the texts of the purchasing
// actions, on records held in memory.
#include "masterdata/Orvo_ArtikelDaten.h"
#include "masterdata/Orvo_LieferantRegeln.h"
#include "tests/masterdata/MapFelder.h"

#include <gtest/gtest.h>

using namespace orvo::masterdata;

namespace {

// A record with slot 1 active and slots 2 and 3 filled. The current-supplier fields (Lieferant,
// LieferKundennummer, DatumErnte, Bestellgewicht 250 with unit g) mirror slot 1. Slot 3 has no
// LieferKundennummer, and only slot 2 has a KontraktNr and a LagerPack. MapFelder ignores case, so
// the names may be written in any case.
MapFelder ZweiLieferanten()
{
    return {{"Artikelnummer", "T1"},        {"Liefaktiv1", true},          {"Lieferant1", "Teekontor, Hamburg"},
            {"LieferKundennummer1", "20001"}, {"MengenEinheit1", "250 g"},  {"DatumErnte1", "2024"},
            {"EinstandspreisOhne1", 10.0},  {"Lieferant2", "Kyoto Tea"},   {"LieferKundennummer2", "20002"},
            {"MengenEinheit2", "12 ST"},    {"KontraktNr2", "K-7"},        {"LagerPack2", "25 kg"},
            {"Lieferant3", "Ohne Nummer"},  {"MengenEinheit3", "1 kg"},    {"Bestellgewicht", 250.0},
            {"BestellEinheit", "g"},        {"EinkaufspreisOhne", 10.0},   {"LieferKundennummer", "20001"},
            {"Lieferant", "Teekontor, Hamburg"}, {"DatumErnte", "2024"},   {"Mwst", 7.7}};
}

} // namespace

TEST(LieferantRegeln, SlotFieldsAreRecognisedByNameAndNumber)
{
    // Each case pairs a field name with the slot number expected for it, where 0 means the field
    // is not a slot field. Only the trailing digit counts, so "Zuschlag2Prozent5" is slot 5. A
    // bare "Lieferant" and "Lieferant6" both give 0, which matches the five slots checked further
    // down. "Reserve1" gives 0 despite its digit.
    const struct
    {
        const char *feld;
        int slot;
    } faelle[] = {{"Lieferant3", 3}, {"Zuschlag2Prozent5", 5}, {"Liefaktiv1", 1}, {"ZuschlagA2", 2},
                  {"Lieferant", 0},  {"Lieferant6", 0},        {"Reserve1", 0},   {"BestandMenge4", 4}};
    for (const auto &f : faelle)
        EXPECT_EQ(SlotNummerDesFeldes(f.feld, true), f.slot) << f.feld;
    // With the second argument false, the same field that gave slot 4 above gives 0, so that flag
    // decides whether this field counts as a slot field.
    EXPECT_EQ(SlotNummerDesFeldes("BestandMenge4", false), 0);
}

TEST(LieferantRegeln, ActivatingASlotMirrorsItAndTheOrderDataFollowItsPack)
{
    LagerEinstellungen e;
    MapFelder a = ZweiLieferanten();
    // Leaving Liefaktiv2 with true leaves slot 2 as the only active slot and copies it into the
    // current-supplier fields. The order data are read from its MengenEinheit "12 ST": unit ST,
    // weight 12 and order quantity 1.
    LieferantFeldVerlassen(a, "Liefaktiv2", e, true);
    EXPECT_FALSE(a.Flag("Liefaktiv1"));
    EXPECT_TRUE(a.Flag("Liefaktiv2"));
    EXPECT_EQ(a.Text("Lieferant"), "Kyoto Tea");
    EXPECT_EQ(a.Text("KontraktNr"), "K-7");
    EXPECT_EQ(a.Text("BestellEinheit"), "ST");
    EXPECT_DOUBLE_EQ(a.Zahl("Bestellgewicht"), 12);
    EXPECT_DOUBLE_EQ(a.Zahl("Bestellmenge"), 1);

    // A slot without a supplier number leaves none active.
    AktiviereSlot(a, 3, e, false);
    for (int slot = 1; slot <= 5; ++slot)
        EXPECT_FALSE(a.Flag(QStringLiteral("Liefaktiv%1").arg(slot))) << slot;
}

TEST(LieferantRegeln, TheRecordRuleByKindOfChange)
{
    LagerEinstellungen e;
    // The counter that any rule needing a new article number draws from; each call returns the
    // same number.
    auto nr = [] { return QStringLiteral("111.222.33"); };
    // An import keeps the prices as imported; the stock unit and the blend flag follow.
    MapFelder import{{"ListenpreisMitMwst", 10.77}, {"Mwst", 7.7}, {"ListenPreisOhneMwst", 3.0}, {"MengenEinheit", "250 g"},
                     {"Grundtees", "T1,T2"}, {"AutoArtikelNr", "AUTO"}};
    // 10.77 with 7.7 % VAT would give 10.0, as the bulk case shows, yet the import keeps 3.0.
    // MengenEinheit "250 g" gives the stock unit kg, and a non-empty Grundtees sets Teemischung.
    ArtikelNachAenderung(import, ArtikelAenderung::Import, QString(), e, nr);
    EXPECT_DOUBLE_EQ(import.Zahl("ListenPreisOhneMwst"), 3.0);
    EXPECT_EQ(import.Text("BestandEinheit"), "kg");
    EXPECT_TRUE(import.Flag("Teemischung"));
    EXPECT_EQ(import.Text("AutoArtikelNr"), "AUTO");

    // A bulk update replaces AUTO; every change fills an empty number and computes the prices.
    MapFelder bulk{{"ListenpreisMitMwst", 10.77}, {"Mwst", 7.7}, {"AutoArtikelNr", "auto"}};
    // The marker is "auto" in lower case here, and it is still replaced. The price without VAT is
    // worked out as 10.77 / 1.077 = 10.0.
    ArtikelNachAenderung(bulk, ArtikelAenderung::Bulk, QString(), e, nr);
    EXPECT_EQ(bulk.Text("AutoArtikelNr"), "111.222.33");
    EXPECT_DOUBLE_EQ(bulk.Zahl("ListenPreisOhneMwst"), 10.0);
    MapFelder neu{{"Bestelldatum", QDate(2024, 1, 31)}, {"Haltbarkeit", 0}};
    // The record has no AutoArtikelNr, so the counter fills it. Haltbarkeit 0 gives the text
    // "unbegrenzt" instead of a date.
    ArtikelNachAenderung(neu, ArtikelAenderung::Normal, QString(), e, nr);
    EXPECT_EQ(neu.Text("AutoArtikelNr"), "111.222.33");
    EXPECT_EQ(neu.Text("Verfalldatum"), "unbegrenzt");
    LagerEinstellungen ohne;
    ohne.autoArtikelNr = false;
    MapFelder aus{};
    // With autoArtikelNr off in the settings, an empty number stays empty and the counter is not
    // used.
    ArtikelNachAenderung(aus, ArtikelAenderung::Normal, QString(), ohne, nr);
    EXPECT_TRUE(aus.Text("AutoArtikelNr").isEmpty());

    // A changed current-supplier field goes into the active slot before the slot is mirrored.
    MapFelder a = ZweiLieferanten();
    a.Setze("MengenEinheit", "500 g");
    // The third argument names the field that changed. MengenEinheit1 goes from "250 g" to "500
    // g". If the slot were mirrored first, the current field would fall back to "250 g".
    ArtikelNachAenderung(a, ArtikelAenderung::Normal, "MengenEinheit", e, nr);
    EXPECT_EQ(a.Text("MengenEinheit1"), "500 g");
    EXPECT_EQ(a.Text("MengenEinheit"), "500 g");
}

TEST(LieferantRegeln, FieldExitsSetTheStockCodeStatusAndDeliveryDate)
{
    LagerEinstellungen e;
    // LagerStatus holds a code with a description, Status starts at "00", and the order date is 1
    // March with a delivery time of 10 days.
    MapFelder a{{"LagerStatus", "AUS - ausverkauft"}, {"Bestellvorschlag", true}, {"Status", "00"},
                {"Bestelldatum", QDate(2024, 3, 1)}, {"Lieferzeit", 10}};
    // The exits run one after another on the same record. Taken together, the code before " - " is
    // kept, Status goes from "00" to "02", and the delivery date is 1 March + 10 days = 11 March.
    ArtikelFeldVerlassen(a, "LagerStatus", e);
    ArtikelFeldVerlassen(a, "Bestellvorschlag", e);
    ArtikelFeldVerlassen(a, "Lieferzeit", e);
    EXPECT_EQ(a.Text("LagerStatus"), "AUS");
    EXPECT_EQ(a.Text("Status"), "02");
    EXPECT_EQ(a.Wert("Liefertermin").toDate(), QDate(2024, 3, 11));
    // Status "04" stays as it is when Bestellvorschlag is left again.
    a.Setze("Status", "04");
    ArtikelFeldVerlassen(a, "Bestellvorschlag", e);
    EXPECT_EQ(a.Text("Status"), "04");
    // Without an order date, the delivery date is cleared to an invalid value rather than
    // computed.
    a.Setze("Bestelldatum", QVariant());
    ArtikelFeldVerlassen(a, "Lieferzeit", e);
    EXPECT_FALSE(a.Wert("Liefertermin").isValid());
}

TEST(LieferantRegeln, PurchasingListsLinesAndQuestion)
{
    MapFelder a = ZweiLieferanten();
    // Slot 3 has no supplier number, so no line is listed for it. "*" marks the active slot, and
    // the comma in the supplier name becomes a blank. The Kontrakt column appears only where a
    // KontraktNr is set.
    EXPECT_EQ(LieferantenAuswahl(a, EinkaufsAktion::Bestellen),
              (QStringList{"* 20001 / [1] / Teekontor  Hamburg              Ernte=2024  OrigPack=250 g",
                           "  20002 / [2] / Kyoto Tea                       Ernte=  OrigPack=12 ST   Kontrakt=K-7"}));
    // Only slot 2 has a LagerPack, so a stock call-off lists that slot alone.
    const QStringList abruf = LieferantenAuswahl(a, EinkaufsAktion::LagerAbruf);
    ASSERT_EQ(abruf.size(), 1);
    EXPECT_TRUE(abruf[0].endsWith("LagerPack=25 kg   Kontrakt=K-7"));
    EXPECT_EQ(LieferantenAuswahl(a, EinkaufsAktion::KontraktAbruf).size(), 1);
    // The slot number is read back from the "[2]" inside the line.
    EXPECT_EQ(SlotDerAuswahl(abruf[0]), 2);
    // Expects index 0, the position in the list of the line marked "*".
    EXPECT_EQ(AuswahlDesAktivenSlots(LieferantenAuswahl(a, EinkaufsAktion::Bestellen)), 0);

    // The semicolon-separated line is built from the current-supplier fields, with quantity 3,
    // weight to three decimals and price to four decimals; the last field echoes the final
    // argument.
    EXPECT_EQ(BestellZeile(a, 3, 1), "T1;20001; ;3;250.000;g ;10.0000;2024 ; ;1; ");
    a.Setze("LagerPack", "25 kg");
    // The call-off line carries the marker LagerAbruf and the record's LagerPack, and it ends with
    // the final argument 2.
    EXPECT_EQ(AbrufZeile(a, 2, 2), "T1;20001 ;LagerAbruf ;2;250.000;g ;10.0000;2024 ;25 kg ;2");
    // The question text is a series of padded, labelled fields separated by ";". The quantity is
    // shown as "3 x 250.000 g".
    EXPECT_TRUE(EinkaufsFrage(a, EinkaufsAktion::Bestellen, 3)
                    .startsWith("Bestellung; ;ArtikelNr______ :                   T1;"));
    EXPECT_TRUE(EinkaufsFrage(a, EinkaufsAktion::Bestellen, 3).contains("Bestellmenge_ :        3 x 250.000 g;"));
    EXPECT_TRUE(EinkaufsFrage(a, EinkaufsAktion::LagerAbruf, 2).endsWith("; ;Lagerabruf anlegen/ändern"));

    // The unit word is read from the pack without blanks: "25 kg" is kg, "Sack 25 kg" is Sack.
    EXPECT_TRUE(LagerPackPasst("25 kg", "KG"));
    // Case does not matter ("KG" matches "kg"); what decides is the unit word read from the pack.
    EXPECT_FALSE(LagerPackPasst("Sack 25 kg", "kg"));
}

TEST(ArtikelDaten, PreparationsAreThreePlacesJoinedByTilde)
{
    // Reading always gives three places, padding with empty strings. "|" separates places as well
    // as "~".
    EXPECT_EQ(ZubereitungLesen("Chai~~"), (QStringList{"Chai", "", ""}));
    EXPECT_EQ(ZubereitungLesen("Maccha|Chai"), (QStringList{"Maccha", "Chai", ""}));
    // Two places are written as three, so the missing third gives a trailing "~".
    EXPECT_EQ(ZubereitungText({"", "Mate"}), "~Mate~");
}
