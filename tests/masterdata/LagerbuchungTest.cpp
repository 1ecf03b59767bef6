// Stock bookings and the movement journal. Expected stock figures follow the booking rules by
// hand: old stock, minus (or plus) factor × quantity.
#include "masterdata/Orvo_Lagerbuchung.h"

#include <gtest/gtest.h>

using namespace orvo::masterdata;

namespace {

ArtikelBestand Artikel(double bestand)
{
    // The base article has a "1 kg" pack, stock keeping and statistics on, and a total equal to
    // the given stock.
    ArtikelBestand a;
    a.artikelNummer = "T1001";
    a.mengenEinheit = "1 kg";
    a.lieferant = "Teekontor";
    a.lieferKundennummer = "20001";
    a.datumErnte = "2023";
    a.bestandsfuehrung = true;
    a.lagerstatistik = true;
    a.bestandmenge = bestand;
    a.bestandMengeGesamt = bestand;
    return a;
}

LagerEinstellungen MitBestand()
{
    // Stock keeping is on, and booking per supplier is off, so outgoing bookings change the
    // article's own stock.
    LagerEinstellungen e;
    e.keineBestandsfuehrung = false;
    e.beiLieferantBuchen = false;
    return e;
}

AuftragsBuchung Buchung(double anzahl, double betrag, const char *einheit)
{
    // An order booking for order 1000001 by hans; callers set only the count, the amount and the
    // unit.
    AuftragsBuchung b;
    b.artikelNummer = "T1001";
    b.auftragNummer = "1000001";
    b.benutzer = "hans";
    b.anzahl = anzahl;
    b.betrag = betrag;
    b.einheit = einheit;
    return b;
}

} // namespace

TEST(Lagerbuchung, OrderBookingsInPiecesAndWeights)
{
    struct Case { double bestand, anzahl, betrag; const char *einheit; const char *mengenEinheit; double neu, bewegung; };
    // Worked cases: with a non-zero amount, 10 - 0.75 = 9.25 even for pieces. With no unit and a
    // "250 g" pack, the factor is 1000, so 2000 - 0.5 × 1000 = 1500, while the movement stays
    // -0.5.
    const Case cases[] = {
        {10, 3, 0, "ST", "1 kg", 7, -3},        // 3 pieces
        {10, 3, 0.750, "ST", "1 kg", 9.25, -0.75}, // a non-zero amount wins, even for pieces
        {2, 2, 0.25, "kg", "1 kg", 1.75, -0.25},   // weighed goods count their amount
        {2, 1, 0.5, "GR", "1 kg", 1.5, -0.5},      // grams are booked as kg
        {2000, 1, 0.5, "", "250 g", 1500, -0.5},   // no unit, pack in grams: factor 1000
    };
    for (const Case &c : cases) {
        ArtikelBestand a = Artikel(c.bestand);
        a.mengenEinheit = c.mengenEinheit;
        const AusgangsErgebnis r = BucheAusgang(a, Buchung(c.anzahl, c.betrag, c.einheit), MitBestand(), "hans/3");
        EXPECT_TRUE(r.bestandGeaendert);
        EXPECT_DOUBLE_EQ(r.neuerBestand, c.neu) << c.anzahl << " " << c.betrag << c.einheit;
        ASSERT_TRUE(r.bewegung);
        EXPECT_DOUBLE_EQ(r.bewegung->Menge(), c.bewegung) << c.anzahl << " " << c.betrag << c.einheit;
    }
    // GR is booked as kg. The log line pads each figure to three decimals.
    const AusgangsErgebnis g = BucheAusgang(Artikel(2), Buchung(1, 0.5, "GR"), MitBestand(), "hans/3");
    EXPECT_EQ(g.bestandEinheit, "kg");
    EXPECT_EQ(g.bewegung->einheit, "kg");
    EXPECT_EQ(g.bewegung->referenz, "1000001");
    EXPECT_EQ(g.bewegung->bearbeiter, "hans/3");
    EXPECT_EQ(g.logZeile, "Lagerbuchung: T1001  Bestand-Alt=  2.000   Menge=  0.500   Bestand-Neu=  1.500 kg   "
                          "LieferKundenNr=20001");
}

TEST(Lagerbuchung, OrderBookingsKeepTheStockByDefault)
{
    // With default settings the stock is not changed, but the movement of -3 is still produced.
    const AusgangsErgebnis r = BucheAusgang(Artikel(10), Buchung(3, 0, "ST"), LagerEinstellungen(), "hans/3");
    EXPECT_FALSE(r.bestandGeaendert);
    ASSERT_TRUE(r.bewegung); // the movement is still recorded
    EXPECT_EQ(r.bewegung->Menge(), -3);
    ArtikelBestand ohneStatistik = Artikel(10);
    ohneStatistik.lagerstatistik = false;
    // With statistics off there is no movement even when stock is kept.
    EXPECT_FALSE(BucheAusgang(ohneStatistik, Buchung(3, 0, "ST"), MitBestand(), "hans/3").bewegung);
}

TEST(Lagerbuchung, StockPerSupplierGoesToTheActiveSlot)
{
    // Slot 2 of the five slots holds 10. Booking 4 leaves 10 - 4 = 6, and the total becomes 15 - 4
    // = 11.
    ArtikelBestand a = Artikel(10);
    a.aktiverSlot = 2;
    a.slotBestand = {5, 10, 0, 0, 0};
    a.bestandMengeGesamt = 15;
    LagerEinstellungen e = MitBestand();
    e.beiLieferantBuchen = true;
    const AusgangsErgebnis r = BucheAusgang(a, Buchung(4, 0, "ST"), e, "hans/3");
    EXPECT_EQ(r.slot, 2);
    EXPECT_EQ(r.neuerBestand, 6);
    EXPECT_EQ(r.bewegung->bestandMengeGesamt, 11);
}

TEST(Lagerbuchung, MovementOnlyRecordsWithoutStockKeeping)
{
    AuftragsBuchung b = Buchung(2, 0.5, "g");
    b.datumErnte = "Frühling 2024";
    // NurBewegung yields a movement flagged as without stock keeping. It carries the booking's
    // harvest text, and the 0.5 in "g" becomes -0.5 kg.
    const std::optional<Bewegung> m = NurBewegung(Artikel(10), b, "hans/3");
    ASSERT_TRUE(m);
    EXPECT_FALSE(m->bestandsfuehrung);
    EXPECT_EQ(m->datumErnte, "Frühling 2024");
    EXPECT_EQ(m->Menge(), -0.5);
    EXPECT_EQ(m->einheit, "kg");
}

TEST(Lagerbuchung, CommandFields)
{
    // As the order positions send it (after the command word): the remark field holds
    // "customer, harvest".
    const AuftragsBuchung b = LeseAuftragsBuchung("; T1001; 1000001; hans;3;0.750;0; 100g; Muster, 2023");
    EXPECT_EQ(b.artikelNummer, "T1001");
    EXPECT_EQ(b.auftragNummer, "1000001");
    EXPECT_EQ(b.benutzer, "hans");
    EXPECT_EQ(b.anzahl, 3);
    EXPECT_EQ(b.betrag, 0.75);
    EXPECT_EQ(b.einheit, "100g");
    EXPECT_EQ(b.bemerkung, "Muster, 2023");
    // An empty field is written as one blank and stays in its place.
    EXPECT_EQ(LeseAuftragsBuchung("T1;1; ;3;0;0; ;x;2023").einheit, "");
    EXPECT_EQ(LeseAuftragsBuchung("T1;1; ;3;0;0; ;x;2023").datumErnte, "2023");

    // Receipt fields are article, count, price, weight, unit, slot, remark, delivery note, date
    // and own order number; each field is trimmed of surrounding blanks.
    const Zugang z = LeseZugang("T1 ;2 ;12.50 ;0.500 ;kg ;0 ; Bemerkung ;LS-4 ;10.03.2024; B-17");
    EXPECT_EQ(z.artikelNummer, "T1");
    EXPECT_EQ(z.anzahl, 2);
    EXPECT_EQ(z.gewicht, 0.5);
    EXPECT_EQ(z.einheit, "kg");
    EXPECT_EQ(z.slot, 0);
    EXPECT_EQ(z.bemerkung, "Bemerkung");
    EXPECT_EQ(z.lieferscheinNr, "LS-4");
    EXPECT_EQ(z.eigeneBestellNr, "B-17");
}

TEST(Lagerbuchung, MergingMovementsOfOneArticleAndReference)
{
    // Movements differ only in amount, count and reference; the article is always T1001.
    auto bewegung = [](double betrag, double anzahl, const char *referenz = "1000001") {
        Bewegung b;
        b.artikelNummer = "T1001";
        b.referenz = referenz;
        b.betrag = betrag;
        b.anzahl = anzahl;
        return b;
    };
    using A = BewegungsAktion;
    struct Case { std::optional<double> bestehend; Bewegung b; A::Art art; double menge; };
    // Worked cases: -3 plus -2 gives -5. -3 plus 3 gives 0, and the row is deleted. A non-zero
    // amount wins over the count, so 0.25 - 0.5 = -0.25. A positive count without a row is skipped
    // unless the reference ends in "/Zugang". The last case caps at 2147483647.
    const Case cases[] = {
        {std::nullopt, bewegung(0, -3), A::Einfuegen, -3},
        {-3.0, bewegung(0, -2), A::Aendern, -5},
        {-3.0, bewegung(0, 3), A::Loeschen, 0},           // a cancelled position leaves no row
        {0.25, bewegung(-0.5, -1), A::Aendern, -0.25},    // -0.25 kg is no zero
        {-0.25, bewegung(0.25, 1), A::Loeschen, 0},
        {std::nullopt, bewegung(0, 2), A::Nichts, 0},      // a return creates no row
        {std::nullopt, bewegung(1.0, 2, "20240310/Zugang"), A::Einfuegen, 1.0},
        {std::nullopt, bewegung(-3, 0), A::Nichts, 0},     // no count: nothing is written
        {2147483000.0, bewegung(0, -1000), A::Aendern, 2147482000},
        {2147483000.0, bewegung(1000, 1, "x/Zugang"), A::Aendern, 2147483647},
    };
    for (const Case &c : cases) {
        const A a = VerbucheBewegung(c.bestehend, c.b);
        EXPECT_EQ(a.art, c.art) << c.b.betrag << " " << c.b.anzahl;
        EXPECT_DOUBLE_EQ(a.menge, c.menge) << c.b.betrag << " " << c.b.anzahl;
    }
    // An article number of one blank counts as no article, and nothing is written.
    Bewegung ohneArtikel = bewegung(0, -1);
    ohneArtikel.artikelNummer = " ";
    EXPECT_EQ(VerbucheBewegung(std::nullopt, ohneArtikel).art, A::Nichts);
}

TEST(Lagerbuchung, InternalJournalForOutsideStoreWords)
{
    LagerEinstellungen e;
    // The internal journal is used only once statistikIntern is set. "Zelmar-Tee" and an empty
    // remark still go to the normal journal.
    EXPECT_EQ(BewegungsJournal("LagerAbruf 12", e), "Lagerbewegung"); // internal journal not in use
    e.statistikIntern = true;
    EXPECT_EQ(BewegungsJournal("LagerAbruf 12", e), "LagerbewegungIntern");
    EXPECT_EQ(BewegungsJournal("zelmar, Rest", e), "LagerbewegungIntern");
    EXPECT_EQ(BewegungsJournal("Zelmar-Tee", e), "Lagerbewegung");
    EXPECT_EQ(BewegungsJournal("", e), "Lagerbewegung");
    // The editor is user and station joined by a slash.
    EXPECT_EQ(BewegungsBearbeiter("hans", 3), "hans/3");
}

TEST(Lagerbuchung, Receipts)
{
    const QDate heute(2024, 3, 10);
    // The negative stock -4 and total -1 test how a receipt starts from a negative stock.
    ArtikelBestand a = Artikel(-4);
    a.aktiverSlot = 1;
    a.slotLieferKundennummer = {"20001", "20002", "", "", ""};
    a.slotLieferant = {"Teekontor", "Kräuterhof", "", "", ""};
    a.slotBestand = {-4, 3, 0, 0, 0};
    a.bestandMengeGesamt = -1;
    LagerEinstellungen e;

    // 2 × 0.5 with unit GR: 1.0 kg; a stock of -4 starts from 0; the active slot takes it too.
    Zugang z;
    z.artikelNummer = "T1001";
    z.anzahl = 2;
    z.gewicht = 0.5;
    z.einheit = "GR";
    // The receipt counts from 0 rather than from -4, so 2 × 0.5 = 1.0. The total becomes -1 - (-4)
    // + 1 = 4, and the reference is the date followed by "/Zugang".
    const ZugangsErgebnis r = BucheZugang(a, z, "", e, "hans/3", heute);
    EXPECT_EQ(r.zielFeld, "BestandMenge");
    EXPECT_DOUBLE_EQ(r.neuerBestand, 1.0);
    EXPECT_EQ(r.auchSlot, 1);
    EXPECT_EQ(r.bestandEinheit, "kg");
    EXPECT_EQ(r.lieferantNr, "20001");
    ASSERT_TRUE(r.bewegung);
    EXPECT_EQ(r.bewegung->referenz, "20240310/Zugang");
    EXPECT_EQ(r.bewegung->lieferant, "Teekontor");
    EXPECT_DOUBLE_EQ(r.bewegung->Menge(), 1.0);
    EXPECT_DOUBLE_EQ(r.bewegung->bestandMengeGesamt, 4); // -1 - (-4) + 1
    EXPECT_EQ(r.logZeile, "Lagerzugang:T1001   Bestandalt= -4.000   Menge=  1.000   Bestandneu=  1.000   kg   "
                          "LieferantNr=20001   Li_Index=0");

    // No unit and a pack in grams: factor 1000.
    ArtikelBestand gramm = a;
    gramm.mengenEinheit = "250 g";
    z.einheit = "";
    // 2 × 0.5 × 1000 = 1000.
    EXPECT_DOUBLE_EQ(BucheZugang(gramm, z, "", e, "hans/3", heute).neuerBestand, 1000);

    // A call-off of 3 into slot 2: "/Abgang", the slot's supplier, its stock 3 - 3.
    Zugang abruf;
    abruf.artikelNummer = "T1001";
    abruf.anzahl = -3;
    abruf.slot = 2;
    abruf.bemerkung = "LagerAbruf";
    abruf.eigeneBestellNr = "B-17";
    // With a negative count in slot 2, the slot stock goes from 3 to 0, and the active slot is not
    // touched (auchSlot 0). The reference is the own order number followed by "/Abgang".
    const ZugangsErgebnis ab = BucheZugang(a, abruf, "", e, "hans/3", heute);
    EXPECT_EQ(ab.zielFeld, "BestandMenge2");
    EXPECT_EQ(ab.neuerBestand, 0);
    EXPECT_EQ(ab.auchSlot, 0);
    EXPECT_EQ(ab.bewegung->referenz, "B-17/Abgang");
    EXPECT_EQ(ab.bewegung->lieferant, "Kräuterhof");
    EXPECT_EQ(ab.bewegung->Menge(), -3);

    // The supplier named by the order list decides the name when no slot is given.
    ArtikelBestand ohneFuehrung = a;
    ohneFuehrung.bestandsfuehrung = false;
    Zugang zwei;
    zwei.artikelNummer = "T1001";
    zwei.anzahl = 5;
    // Supplier number 20002 matches slot 2's customer number, giving Kräuterhof. The unknown 99999
    // falls back to the article's own supplier, Teekontor.
    const ZugangsErgebnis n = BucheZugang(ohneFuehrung, zwei, "20002", e, "hans/3", heute);
    EXPECT_FALSE(n.bestandGeaendert);
    EXPECT_EQ(n.bewegung->lieferant, "Kräuterhof");
    EXPECT_EQ(BucheZugang(ohneFuehrung, zwei, "99999", e, "hans/3", heute).bewegung->lieferant, "Teekontor");
}
