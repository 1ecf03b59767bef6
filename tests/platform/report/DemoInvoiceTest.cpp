// The demo invoice the program ships: three orders from JSON data, one of them on two pages,
// each with its own page numbers and a QR-bill at the foot of its last page.
#include "ReportTestKit.h"
#include "platform/report/ReportExport.h"
#include "platform/report/ReportRenderer.h"
#include "platform/report/SwissQrBill.h"

#include <QTemporaryDir>

using namespace orvo::report;
using namespace orvo::test;

TEST(DemoInvoiceTest, ThreeInvoicesWithQrBills)
{
    Report report;
    DemoInvoice demo;
    ASSERT_NO_FATAL_FAILURE(demo.loadInto(report));
    const QString file = SourceFile("app/demo/REPORTS/Rechnung.FR3");
    QFile original(file);
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    if (qEnvironmentVariableIntValue("ORVO_UPDATE_GOLDEN")) {
        original.close();
        ASSERT_TRUE(report.save(file));
    } else {
        EXPECT_EQ(report.saveToData(), original.readAll()) << "the shipped file is written as the program writes it";
    }
    ASSERT_TRUE(report.prepare()) << report.prepare().text.toStdString();

    const PreparedReport &out = report.prepared();
    ASSERT_EQ(out.pages.size(), 4);
    EXPECT_EQ(PageNumbering(out), QStringList({"1/1", "1/2", "2/2", "1/1"}));
    QTemporaryDir dir;
    ASSERT_TRUE(report.exportTo({"PDF", dir.filePath("rechnungen.pdf"), QString()}));
    const QStringList pages = PdfText(dir.filePath("rechnungen.pdf")).split('\f', Qt::SkipEmptyParts);
    ASSERT_EQ(pages.size(), 4);
    EXPECT_TRUE(pages[0].contains("Rechnung 500417") && pages[0].contains("5. März 2024")) << pages[0].toStdString();
    EXPECT_TRUE(pages[1].contains("Seite 1 von 2") && pages[1].contains("Gyokuro Asahi"));
    EXPECT_TRUE(pages[2].contains("Seite 2 von 2") && pages[2].contains("1’472.00") && pages[2].contains("Zahlteil"));
    EXPECT_FALSE(pages[1].contains("Zahlteil")); // the bill is on the last page of an invoice only

    const QString image = dir.filePath("seite3.png");
    ASSERT_TRUE(RenderPageImage(out.pages.at(2), 300, RenderTarget::Output).save(image));
    const QStringList fields = DecodeUtf8Symbol(image).split(QRegularExpression("\r?\n"));
    ASSERT_GE(fields.size(), 31);
    EXPECT_EQ(fields[18], "1472.00");
    EXPECT_EQ(fields[21], "Tea Room Aare GmbH");
    EXPECT_EQ(InvoiceNumberOfQrr(fields[28]), "500418");
    EXPECT_TRUE(IsValidQrrReference(fields[28]));
}
