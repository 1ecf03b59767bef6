// The Swiss QR-bill: references and accounts, the QR code's payload, and a rendered bill
// whose QR code and EAN-13 are read back by a scanner program (zbarimg).
#include "ReportTestKit.h"
#include "platform/report/ReportRenderer.h"
#include "platform/report/SwissQrBill.h"

#include <QTemporaryDir>

using namespace orvo::report;
using namespace orvo::test;

// QrrCheckDigit computes the 27th digit from the first 26. Validation accepts spaced groups but
// rejects a changed last digit and the 26-digit form. An IBAN with a changed last digit fails its
// check, and only the first account counts as a QR-IBAN.
TEST(QrReferenceTest, ReferencesAndAccountsAreChecked)
{
    // Reference and accounts of the published sample bills.
    EXPECT_EQ(QrrCheckDigit("21000000000313947143000901"), 7);
    EXPECT_TRUE(IsValidQrrReference("21 00000 00003 13947 14300 09017"));
    EXPECT_FALSE(IsValidQrrReference("210000000003139471430009018"));
    EXPECT_FALSE(IsValidQrrReference("21000000000313947143000901"));
    EXPECT_TRUE(IsValidIban("CH44 3199 9123 0008 8901 2"));
    EXPECT_TRUE(IsQrIban("CH4431999123000889012"));
    EXPECT_TRUE(IsValidIban("CH9300762011623852957"));
    EXPECT_FALSE(IsQrIban("CH9300762011623852957"));
    EXPECT_FALSE(IsValidIban("CH9300762011623852958"));
    EXPECT_EQ(FormatIban("CH4431999123000889012"), "CH44 3199 9123 0008 8901 2");
    // A creditor reference is "RF" plus two check digits plus the given text. RF19 with the wrong
    // check digits is rejected.
    EXPECT_EQ(BuildScorReference("539007547034"), "RF18539007547034");
    EXPECT_TRUE(IsValidScorReference("RF18 5390 0754 7034"));
    EXPECT_FALSE(IsValidScorReference("RF19539007547034"));
    // Amounts are grouped with spaces and always carry two decimals.
    EXPECT_EQ(FormatQrAmount(1949.75), "1 949.75");
    EXPECT_EQ(FormatQrAmount(1234567.5), "1 234 567.50");

    // The invoice number stands in the first 17 digits, where the payment import reads it:
    // reference characters 1-17, leading zeros removed.
    const QString ref = BuildQrrReference("1042", "5309");
    EXPECT_EQ(ref.size(), 27);
    EXPECT_TRUE(IsValidQrrReference(ref));
    EXPECT_EQ(ref.left(17).toLongLong(), 1042);
    EXPECT_EQ(InvoiceNumberOfQrr(ref), "1042");
    EXPECT_EQ(FormatQrrReference(ref), "00 00000 00000 01042 00000 53091");
    // An invoice number with a non-digit, or one of 18 digits that does not fit in 17, gives an
    // empty reference.
    EXPECT_TRUE(BuildQrrReference("R-1042").isEmpty());
    EXPECT_TRUE(BuildQrrReference("123456789012345678").isEmpty());
}

TEST(QrReferenceTest, PayloadAndProblems)
{
    QrBillData bill;
    bill.account = "CH44 3199 9123 0008 8901 2";
    bill.creditor = {"Zelmar-Tee AG", "Teegasse", "7", "3011", "Bern", "CH"};
    bill.hasAmount = true;
    bill.amount = 1949.75;
    bill.debtor = {"Café Lindenhof", "Lindenweg", "3a", "8001", "Zürich", "CH"};
    bill.referenceType = QrBillData::ReferenceType::QRR;
    bill.reference = "210000000003139471430009017";
    bill.message = "Rechnung 1042";
    // An empty problem list means the bill data is complete and consistent.
    EXPECT_EQ(QrBillProblems(bill), QStringList());
    // The payload lines are joined with CRLF. The account appears without spaces, and both parties
    // carry address type "S". Seven empty fields follow the creditor. Currency, debtor and
    // reference come next, and "EPD" closes the list.
    EXPECT_EQ(QrBillPayload(bill).split("\r\n"),
              QStringList({"SPC", "0200", "1", "CH4431999123000889012", "S", "Zelmar-Tee AG", "Teegasse", "7", "3011", "Bern",
                           "CH", "", "", "", "", "", "", "", "1949.75", "CHF", "S", "Café Lindenhof", "Lindenweg", "3a",
                           "8001", "Zürich", "CH", "QRR", "210000000003139471430009017", "Rechnung 1042", "EPD"}));

    // Three separate faults give three problems, each naming its cause. The original bill set no
    // currency yet produced "CHF", so CHF is the default.
    QrBillData wrong = bill;
    wrong.account = "CH9300762011623852957"; // QRR needs a QR-IBAN
    wrong.currency = "USD";
    wrong.debtor.name.clear();
    const QStringList problems = QrBillProblems(wrong);
    EXPECT_EQ(problems.size(), 3) << problems.join(" / ").toStdString();
    EXPECT_TRUE(problems.join(" ").contains("QR-IBAN"));
    EXPECT_TRUE(problems.join(" ").contains("USD"));
    EXPECT_TRUE(problems.join(" ").contains("Zahlungspflichtiger"));
}

namespace {

// An invoice page: A4 without margins, the bill in a summary band at the foot of the page.
class QrBillReportTest : public ::testing::Test
{
protected:
    // The invoice page is an A4 page without margins. A summary band of QrBillObject::kHeight is
    // printed at the bottom and holds the 210×105 bill. Its texts are expressions evaluated
    // against the single invoice row.
    void SetUp() override
    {
        report.setName("Rechnung");
        ReportPage *page = report.addPage();
        page->leftMargin = page->topMargin = page->rightMargin = page->bottomMargin = 0;
        report.addDataSet(&invoice);
        AddMemo(*AddBand(*page, ReportBand::MasterData, "Kopf", 20, "Rechnung"), "Titel",
                "Rechnung [<Rechnung.\"RechnungNr\">]", {20, 10, 100, 8});
        ReportBand *foot = AddBand(*page, ReportBand::ReportSummary, "Zahlteil", QrBillObject::kHeight);
        foot->printAtBottom = true;
        bill = AddObject<QrBillObject>(*foot, "QrRechnung", {0, 0, 210, 105});
        bill->account = "CH44 3199 9123 0008 8901 2";
        bill->creditorName = "Zelmar-Tee AG";
        bill->creditorStreet = "Teegasse";
        bill->creditorHouseNo = "7";
        bill->creditorPostalCode = "3011";
        bill->creditorTown = "Bern";
        // invoiceNumber drives the reference. With this QR-IBAN it gives a QRR reference, and with
        // a normal IBAN, as in the next test, a creditor reference.
        bill->amount = "[<Rechnung.\"Brutto\">]";
        bill->invoiceNumber = "[<Rechnung.\"RechnungNr\">]";
        bill->message = "Rechnung [<Rechnung.\"RechnungNr\">]";
        bill->debtorName = "[<Rechnung.\"Name\">]";
        bill->debtorStreet = "[<Rechnung.\"Strasse\">]";
        bill->debtorPostalCode = "[<Rechnung.\"Plz\">]";
        bill->debtorTown = "[<Rechnung.\"Ort\">]";
    }

    // Renders page one at 300 dpi for the scanner. If ORVO_KEEP_RENDERINGS is set, the file goes
    // to that folder and outlives the temporary dir.
    QString renderPage(const QString &name)
    {
        const QString file = qEnvironmentVariableIsSet("ORVO_KEEP_RENDERINGS") ? QDir(qEnvironmentVariable("ORVO_KEEP_RENDERINGS")).filePath(name) : dir.filePath(name);
        EXPECT_TRUE(RenderPageImage(report.prepared().pages.at(0), 300, RenderTarget::Output).save(file));
        return file;
    }

    // Flattens all lines of all text items, so each heading can be found as a single entry.
    QStringList texts() const
    {
        QStringList out;
        for (const PageItem &item : report.prepared().pages.at(0).items)
            if (const auto *t = std::get_if<TextItem>(&item.data))
                out += t->lines;
        return out;
    }

    QTemporaryDir dir;
    MemoryDataSet invoice{"Rechnung",
                          {"RechnungNr", "Brutto", "Name", "Strasse", "Plz", "Ort"},
                          {{"1042", 1949.75, "Café Lindenhof", "Lindenweg 3a", "8001", "Zürich"}}};
    Report report;
    QrBillObject *bill = nullptr;
};

} // namespace

TEST_F(QrBillReportTest, RenderedBillScansBackWithAmountAndReference)
{
    ASSERT_TRUE(report.prepare()) << report.prepare().text.toStdString();
    const QString image = renderPage("rechnung.png");
    const QList<Symbol> symbols = DecodeSymbols(image);
    // Exactly one symbol is expected on the page: the bill's QR code.
    ASSERT_EQ(symbols.size(), 1);
    EXPECT_EQ(symbols[0].type, "QR-Code");
    // The payload is decoded as UTF-8, so "Café" and "Zürich" compare as written.
    const QString payload = DecodeUtf8Symbol(image);
    // Splitting on an optional CR accepts both CRLF and LF line ends.
    const QStringList fields = payload.split(QRegularExpression("\r?\n"));
    ASSERT_GE(fields.size(), 31) << payload.toStdString();
    EXPECT_EQ(fields.mid(0, 4), QStringList({"SPC", "0200", "1", "CH4431999123000889012"}));
    EXPECT_EQ(fields.mid(4, 7), QStringList({"S", "Zelmar-Tee AG", "Teegasse", "7", "3011", "Bern", "CH"}));
    EXPECT_EQ(fields[18], "1949.75");
    EXPECT_EQ(fields[19], "CHF");
    // The data has no separate house number, so "Lindenweg 3a" goes whole into the street field
    // and the house number stays empty.
    EXPECT_EQ(fields.mid(20, 7), QStringList({"S", "Café Lindenhof", "Lindenweg 3a", "", "8001", "Zürich", "CH"}));
    EXPECT_EQ(fields[27], "QRR");
    EXPECT_TRUE(IsValidQrrReference(fields[28])) << fields[28].toStdString();
    EXPECT_EQ(fields[28].left(17).toLongLong(), 1042);
    EXPECT_EQ(fields[29], "Rechnung 1042");
    EXPECT_EQ(fields[30], "EPD");

    // The bill sits at the foot of the page, with its headings and the reference in groups.
    double billTop = -1;
    for (const PageItem &item : report.prepared().pages.at(0).items)
        if (const auto *b = std::get_if<BarcodeItem>(&item.data))
            billTop = b->rect.top() - 17;
    EXPECT_NEAR(billTop, 297 - 105, 0.01);
    const QStringList t = texts();
    for (const char *heading : {"Empfangsschein", "Zahlteil", "Konto / Zahlbar an", "Referenz", "Zahlbar durch", "Währung",
                                "Betrag", "Annahmestelle", "Zusätzliche Informationen"})
        EXPECT_TRUE(t.contains(heading)) << heading;
    EXPECT_TRUE(t.contains(FormatQrrReference(fields[28])));
    EXPECT_TRUE(t.contains("1 949.75"));
    EXPECT_TRUE(t.contains("CH44 3199 9123 0008 8901 2"));
}

TEST_F(QrBillReportTest, LanguagesReferenceKindsAndBlankFields)
{
    struct LanguageCase
    {
        QrBillObject::BillLanguage language;
        const char *paymentPart, *receipt, *payableBy;
    };
    const LanguageCase languages[] = {
        {QrBillObject::German, "Zahlteil", "Empfangsschein", "Zahlbar durch (Name/Adresse)"},
        {QrBillObject::French, "Section paiement", "Récépissé", "Payable par (nom/adresse)"},
        {QrBillObject::Italian, "Sezione pagamento", "Ricevuta", "Pagabile da (nome/indirizzo)"},
        {QrBillObject::English, "Payment part", "Receipt", "Payable by (name/address)"},
    };
    // A normal IBAN with the invoice number as creditor reference, no amount and no payer.
    bill->account = "CH93 0076 2011 6238 5295 7";
    // With the amount cleared and the debtor blank, the amount field of the payload is empty and
    // corner marks are drawn in place of those fields.
    bill->amount.clear();
    bill->debtorName = bill->debtorStreet = bill->debtorPostalCode = bill->debtorTown = QString();
    for (const LanguageCase &c : languages) {
        bill->language = c.language;
        ASSERT_TRUE(report.prepare());
        const QStringList t = texts();
        EXPECT_TRUE(t.contains(c.paymentPart) && t.contains(c.receipt) && t.contains(c.payableBy)) << c.paymentPart;
    }
    // The normal IBAN together with invoice number 1042 gives the creditor reference RF971042,
    // printed in groups as "RF97 1042".
    EXPECT_TRUE(texts().contains("RF97 1042")) << texts().join(" | ").toStdString();
    int cornerLines = 0;
    for (const PageItem &item : report.prepared().pages.at(0).items)
        if (std::holds_alternative<LineItem>(item.data) && std::abs(std::get<LineItem>(item.data).pen.width - 0.26) < 0.001)
            ++cornerLines;
    EXPECT_EQ(cornerLines, 4 * 8); // amount and payer, on receipt and payment part
    const QStringList fields = DecodeUtf8Symbol(renderPage("ohne-betrag.png")).split(QRegularExpression("\r?\n"));
    ASSERT_GE(fields.size(), 31);
    EXPECT_EQ(fields[18], "");
    EXPECT_EQ(fields.mid(27, 2), QStringList({"SCOR", "RF971042"}));

    // Without a reference and with an invalid combination.
    bill->invoiceNumber.clear();
    ASSERT_TRUE(report.prepare());
    EXPECT_EQ(DecodeUtf8Symbol(renderPage("non.png")).split(QRegularExpression("\r?\n")).value(27), "NON");
    // Forcing QRR on a normal IBAN makes prepare() fail with ErrorKind::Layout. The message names
    // the object and QR-IBAN.
    bill->referenceType = QrBillObject::QRR;
    bill->invoiceNumber = "1042";
    const ReportResult r = report.prepare();
    EXPECT_EQ(r.kind, ErrorKind::Layout);
    EXPECT_TRUE(r.text.contains("QrRechnung") && r.text.contains("QR-IBAN")) << r.text.toStdString();
}

TEST_F(QrBillReportTest, Ean13ScansBack)
{
    // The EAN-13 is placed in the first band of the first page, next to the title.
    ReportBand *head = report.pages().first()->bands().first();
    Barcode *ean = AddObject<Barcode>(*head, "Artikelcode", {130, 2, 40, 18});
    ean->expression = "400638133393"; // check digit added
    ASSERT_TRUE(report.prepare());
    QList<Symbol> symbols = DecodeSymbols(renderPage("ean.png"));
    QStringList found;
    for (const Symbol &s : symbols)
        found << s.type + ":" + s.data;
    // Twelve digits plus the computed check digit 1 give 4006381333931. The human-readable digits
    // are printed as three separate texts: "4", "006381" and "333931".
    EXPECT_TRUE(found.contains("EAN-13:4006381333931")) << found.join(", ").toStdString();
    EXPECT_TRUE(texts().contains("4") && texts().contains("006381") && texts().contains("333931"));

    // A thirteenth digit that does not match the check digit makes prepare() fail. The message
    // names the object and "Prüfziffer".
    ean->expression = "4006381333932";
    const ReportResult r = report.prepare();
    EXPECT_EQ(r.kind, ErrorKind::Layout);
    EXPECT_TRUE(r.text.contains("Artikelcode") && r.text.contains("Prüfziffer")) << r.text.toStdString();
}
