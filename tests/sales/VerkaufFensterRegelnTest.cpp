// The rules of the sales order window: default print document, internet orders, customer order
// numbers, the status choice and when the positions are priced again.
#include "sales/Orvo_VerkaufFensterRegeln.h"

#include <gtest/gtest.h>

using namespace orvo::sales;

TEST(VerkaufFensterRegeln, DefaultPrintDocument)
{
    struct Fall
    {
        bool keineMwst;
        const char *eingangsArt, *dokument;
    };
    // Only the three online payment ways in the table get a proforma document; without VAT,
    // "Webshop/Rechnung" gets document 05 too. Telephone, an empty entry and the webshop invoice
    // with VAT get none.
    const QList<Fall> faelle = {
        {true, "per Webshop/Rechnung", "05-Proforma Rechnung o. MWSt."},
        {false, "per Internet/Postfinance", "02-Proforma Rechnung m. MWSt."},
        {false, "per Internet/paypal", "02-Proforma Rechnung m. MWSt."},
        {false, "per Webshop/Twint", "02-Proforma Rechnung m. MWSt."},
        {false, "per Webshop/Rechnung", ""},
        {false, "per Telefon", ""},
        {false, "", ""},
    };
    // The entry type is streamed into the failure message, so a failing row names itself.
    for (const Fall &f : faelle)
        EXPECT_EQ(StandardDruckDokument(f.keineMwst, f.eingangsArt), f.dokument) << f.eingangsArt;
}

TEST(VerkaufFensterRegeln, InternetOrdersAndCustomerOrderNumbers)
{
    // The second argument is a comma list of words matched without regard to case, and brackets
    // count as word bounds: "[Webshop]" matches "webshop".
    EXPECT_TRUE(IstInternetEingang("per Internet/paypal", "Internet"));
    EXPECT_TRUE(IstInternetEingang("[Webshop]", "Internet,webshop"));
    EXPECT_FALSE(IstInternetEingang("per Telefon", "Internet"));
    EXPECT_FALSE(IstInternetEingang("Internetbestellung", "Internet")); // whole words only

    struct Fall
    {
        const char *nr;
        bool suchen;
    };
    // Numbers with dashes, slashes, blanks or separators are searched for. An all-zero number, an
    // empty one, one with a letter prefix or a lone dash is not.
    const QList<Fall> faelle = {{"4711", true}, {"47-11/2024", true}, {"0 0 1", true}, {"12.345,00", true},
                                {"0000", false}, {"", false}, {"WS-4711", false}, {"-", false}};
    for (const Fall &f : faelle)
        EXPECT_EQ(KundenAuftragNrSuchen(f.nr), f.suchen) << f.nr;

    // With the first argument true, a single hit is reported; with it false, one hit is the edited
    // order itself and only two or more are reported.
    EXPECT_TRUE(DoppelteKundenAuftragNrMelden(true, 1));
    EXPECT_FALSE(DoppelteKundenAuftragNrMelden(false, 1)); // the edited order finds itself
    EXPECT_TRUE(DoppelteKundenAuftragNrMelden(false, 2));
    // The text is the number, a semicolon, then one "number / name" line per hit, joined by CRLF.
    EXPECT_EQ(DoppelteKundenAuftragNrText("4711", {{"1000003", "Muster AG"}, {"1000009", "Tee GmbH"}}),
              "4711;1000003 / Muster AG\r\n1000009 / Tee GmbH");
}

TEST(VerkaufFensterRegeln, StatusChoiceAndRecalculationMark)
{
    // The code is the part before the dash, with or without blanks around it; an empty choice
    // gives an empty code.
    EXPECT_EQ(StatusAusAuswahl("FE - fertig zum Versand"), "FE");
    EXPECT_EQ(StatusAusAuswahl("ET-Teillieferung"), "ET");
    EXPECT_EQ(StatusAusAuswahl(""), "");

    const AuftragsKopf vorher{"A", "10001", "D", false, false};
    AuftragsKopf jetzt = vorher;
    // With an unchanged header, "Versand" needs no new pricing, while "Preisgruppe" and
    // "RechnungKeineMwst" always do. A changed customer number or offer flag forces it for any
    // field.
    EXPECT_FALSE(PositionenNeuBerechnen("Versand", vorher, jetzt));
    EXPECT_TRUE(PositionenNeuBerechnen("Preisgruppe", vorher, jetzt));
    EXPECT_TRUE(PositionenNeuBerechnen("RechnungKeineMwst", vorher, jetzt));
    jetzt.kundenNummer = "10002";
    EXPECT_TRUE(PositionenNeuBerechnen("Versand", vorher, jetzt));
    jetzt = vorher;
    jetzt.offerte = true;
    EXPECT_TRUE(PositionenNeuBerechnen("Versand", vorher, jetzt));
}
