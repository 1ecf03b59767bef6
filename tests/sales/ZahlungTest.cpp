// Payments on open items and the open item's status. Expected amounts: paid amounts added up
// by hand, due amount with or without cash discount by the date rule.
#include "sales/Orvo_Zahlung.h"

#include <gtest/gtest.h>

using namespace orvo::sales;

namespace {

OpPosten Posten(double brutto)
{
    OpPosten p;
    p.brutto = brutto;
    p.zahlStatus = "OP";
    return p;
}

const QDateTime kJetzt(QDate(2024, 3, 20), QTime(9, 15));

} // namespace

TEST(Zahlung, CashDiscountUpToItsLastDay)
{
    const QDate ziel(2024, 3, 10);
    EXPECT_EQ(FaelligerBetrag(100, 98, ziel, QDate(2024, 3, 10)), 98);
    EXPECT_EQ(FaelligerBetrag(100, 98, ziel, QDate(2024, 3, 9)), 98);
    EXPECT_EQ(FaelligerBetrag(100, 98, ziel, QDate(2024, 3, 11)), 100);
    EXPECT_EQ(FaelligerBetrag(100, std::nullopt, ziel, QDate(2024, 3, 1)), 100);
}

TEST(Zahlung, EachPaymentIsAddedOnce)
{
    // 50 and then 30 on 100: paid 80, 20 open; the last 20 settles it.
    OpPosten p = Posten(100);
    BucheOpZahlung(p, 50, QDate(2024, 3, 12), "", "");
    WendeOpStatusRegelnAn(p, {}, kJetzt);
    EXPECT_EQ(p.zahlbetrag, "50");
    EXPECT_EQ(p.restbetrag, 50);
    EXPECT_EQ(p.zahlStatus, "OPT");
    BucheOpZahlung(p, 30, QDate(2024, 3, 14), "", "");
    WendeOpStatusRegelnAn(p, {}, kJetzt);
    EXPECT_EQ(p.zahlbetrag, "50\r\n30");
    EXPECT_EQ(p.restbetrag, 20);
    EXPECT_EQ(p.zahlStatus, "OPT");
    BucheOpZahlung(p, 20, QDate(2024, 3, 15), "", "");
    WendeOpStatusRegelnAn(p, {}, kJetzt);
    EXPECT_EQ(p.restbetrag, 0);
    EXPECT_EQ(p.zahlStatus, "BE");
}

TEST(Zahlung, PayingInFullUsesTheDueAmountAndNotes)
{
    OpPosten p = Posten(100);
    p.skontoProzent = 2;
    p.skontoBetrag = 98;
    p.skontoZahlziel = QDate(2024, 3, 10).startOfDay();
    BucheOpZahlung(p, std::nullopt, QDate(2024, 3, 10), "BAR", "Buchung über OPListe");
    WendeOpStatusRegelnAn(p, {}, kJetzt);
    EXPECT_EQ(p.zahlbetrag, "98");
    EXPECT_EQ(p.zahlart, "BAR");
    EXPECT_EQ(p.bemerkung, "Buchung über OPListe");
    EXPECT_EQ(p.restbetrag, 0);
    EXPECT_EQ(p.zahlStatus, "BE");
    // A day late the gross is due.
    OpPosten spaet = p;
    spaet.zahlbetrag.clear();
    BucheOpZahlung(spaet, std::nullopt, QDate(2024, 3, 11), "", "");
    EXPECT_EQ(spaet.zahlbetrag, "100");
}

TEST(Zahlung, PaidOrderSettlesItsOpenItemOnce)
{
    // Partly paid 50 on 100 with 98 until 10.03.: a paid date before the last discount day is
    // kept and the discount amount is due; an item without a paid date takes the order's date.
    const OpStatusCodes codes;
    OpPosten teil = Posten(100);
    teil.skontoBetrag = 98;
    teil.skontoZahlziel = QDate(2024, 3, 10).startOfDay();
    teil.zahlbetrag = "50";
    teil.bezahltDatum = QDate(2024, 3, 8).startOfDay();
    ASSERT_TRUE(BucheOpBezahlt(teil, QDate(2024, 3, 20), "BA", "Buchung über Auftrag", codes));
    EXPECT_EQ(teil.zahlbetrag, "98");
    EXPECT_EQ(teil.bezahltDatum.date(), QDate(2024, 3, 8));
    EXPECT_EQ(teil.zahlart, "BA");
    EXPECT_EQ(teil.bemerkung, "Buchung über Auftrag");
    OpPosten spaet = Posten(100);
    spaet.skontoZahlziel = QDate(2024, 3, 10).startOfDay();
    ASSERT_TRUE(BucheOpBezahlt(spaet, QDate(2024, 3, 20), "", "", codes));
    EXPECT_EQ(spaet.zahlbetrag, "100"); // no discount amount: never paid with 0
    EXPECT_EQ(spaet.bezahltDatum.date(), QDate(2024, 3, 20));
    // Paid or special items stay as they are.
    for (const QString &status : {QStringLiteral("BE"), QStringLiteral("VL")}) {
        OpPosten p = Posten(100);
        p.zahlStatus = status;
        EXPECT_FALSE(BucheOpBezahlt(p, QDate(2024, 3, 20), "BA", "x", codes)) << qPrintable(status);
        EXPECT_TRUE(p.zahlbetrag.isEmpty());
    }
}

TEST(Zahlung, PaymentTypeFromTheListOrTheChoice)
{
    EXPECT_EQ(ZahlartVorgabe("\"BA\",KK,DEFAULT"), "BA");
    EXPECT_EQ(ZahlartVorgabe(""), "");
    EXPECT_EQ(ZahlartAusWahl("KK - Kreditkarte"), "KK");
    EXPECT_EQ(ZahlartAusWahl("PF~Postfinance"), "PF");
}

TEST(Zahlung, StatusRulesOfAnOpenItem)
{
    // 50 and 20 on 100: 70 paid, 30 open, partly paid.
    OpPosten p = Posten(100);
    p.zahlbetrag = "50;20";
    WendeOpStatusRegelnAn(p, {}, kJetzt);
    EXPECT_EQ(p.restbetrag, 30);
    EXPECT_EQ(p.zahlStatus, "OPT");
    EXPECT_EQ(p.bezahltDatum, kJetzt);
    EXPECT_EQ(ZahlbetragSumme("12,50\r\n 7.5 x"), 20); // either decimal point; unreadable is 0
    // Cleared again: open, no paid date.
    p.zahlbetrag.clear();
    WendeOpStatusRegelnAn(p, {}, kJetzt);
    EXPECT_EQ(p.zahlStatus, "OP");
    EXPECT_FALSE(p.bezahltDatum.isValid());
    // A special status is left alone.
    p.zahlStatus = "VL";
    p.zahlbetrag = "100";
    WendeOpStatusRegelnAn(p, {}, kJetzt);
    EXPECT_EQ(p.zahlStatus, "VL");
    EXPECT_EQ(p.restbetrag, 0);
    // Net given: VAT and gross follow it (100 at 8.1 %).
    OpPosten netto = Posten(0);
    netto.netto = 100;
    netto.mwstSatz = 8.1;
    WendeOpStatusRegelnAn(netto, {}, kJetzt);
    EXPECT_EQ(netto.mwstbetrag, 8.1);
    EXPECT_EQ(netto.brutto, 108.1);
}

TEST(Zahlung, CashDiscountDayComparedWithTheTimeOfPayment)
{
    // 98 paid with 2 % discount until 10.03.: on 10.03. (no time) settled; stamped 10.03. 14:30
    // the payment is after the discount day and 100 is due.
    OpPosten p = Posten(100);
    p.skontoProzent = 2;
    p.skontoBetrag = 98;
    p.skontoZahlziel = QDate(2024, 3, 10).startOfDay();
    p.zahlbetrag = "98";
    p.bezahltDatum = QDate(2024, 3, 10).startOfDay();
    WendeOpStatusRegelnAn(p, {}, kJetzt);
    EXPECT_EQ(p.restbetrag, 0);
    EXPECT_EQ(p.zahlStatus, "BE");
    p.bezahltDatum = QDateTime(QDate(2024, 3, 10), QTime(14, 30));
    WendeOpStatusRegelnAn(p, {}, kJetzt);
    EXPECT_EQ(p.restbetrag, 2);
    EXPECT_EQ(p.zahlStatus, "OPT");
}

TEST(Zahlung, SecondInvoiceNumberHasItsOwnStatus)
{
    EXPECT_EQ(ZahlStatusFeld("R-2", "r-2"), "ZAHLSTATUS2");
    EXPECT_EQ(ZahlStatusFeld("", "R-2"), "ZAHLSTATUS");
    EXPECT_EQ(ZahlStatusFeld("", ""), "ZAHLSTATUS");
}

TEST(Zahlung, BookingNote)
{
    const QString notiz = BuchungsNotiz(QDate(2024, 3, 10), 98, "CHF", "hans", "Buchung über OPListe");
    EXPECT_TRUE(notiz.endsWith("     98.00 CHF  hans       Buchung über OPListe")) << qPrintable(notiz);
    EXPECT_TRUE(notiz.startsWith("10.03.2024")) << qPrintable(notiz);
}
