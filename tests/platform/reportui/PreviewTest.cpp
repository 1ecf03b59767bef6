// The preview widget and window: zoom, pages, the buttons the caller switches, one window at a time.
#include "tests/platform/report/ReportTestKit.h"
#include "platform/reportui/ReportPreviewWindow.h"
#include "tests/fixtures/Screenshots.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QSpinBox>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

using namespace orvo::report;
using namespace orvo::test;

namespace {

// The demo invoice over the sample orders.
class PreviewTest : public ::testing::Test
{
protected:
    // Each test starts from the demo invoice already prepared, which has four pages.
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(demo.loadInto(report));
        ASSERT_TRUE(report.prepare());
    }

    // Actions are found by their visible German text.
    QAction *action(ReportPreview &preview, const QString &text)
    {
        for (QAction *a : preview.toolBar()->actions())
            if (a->text() == text)
                return a;
        return nullptr;
    }

    DemoInvoice demo;
    Report report;
};

} // namespace

TEST_F(PreviewTest, ZoomPagesAndButtons)
{
    ReportPreview preview;
    QStringList exported;
    int printed = 0;
    preview.onExport = [&](const QString &format) { exported << format; };
    preview.onPrint = [&] { ++printed; };
    preview.resize(800, 900);
    preview.setReport(&report);
    preview.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&preview));

    EXPECT_EQ(preview.pageCount(), 4);
    // A new preview fits whole pages until told otherwise.
    EXPECT_EQ(preview.zoomMode(), ZoomMode::WholePage);
    // Setting a zoom factor switches the mode to Zoom; the combo box then shows 1.5 as "150 %".
    preview.setZoom(1.5);
    EXPECT_EQ(preview.zoomMode(), ZoomMode::Zoom);
    EXPECT_DOUBLE_EQ(preview.zoom(), 1.5);
    EXPECT_EQ(preview.findChild<QComboBox *>()->currentText(), "150 %");
    preview.setZoomMode(ZoomMode::PageWidth);
    const double pageWidth = preview.zoom();
    preview.setZoomMode(ZoomMode::WholePage);
    // A whole page must fit, so its zoom is below the page-width zoom.
    EXPECT_LT(preview.zoom(), pageWidth);

    // Pages are counted from 0 in code but from 1 in the spin box: page 2 shows 3.
    preview.showPage(2);
    EXPECT_EQ(preview.currentPage(), 2);
    EXPECT_EQ(preview.findChild<QSpinBox *>()->value(), 3);
    // End goes to the last page, index 3 of four.
    QTest::keyClick(preview.pageView(), Qt::Key_End);
    EXPECT_EQ(preview.currentPage(), 3);

    action(preview, "Drucken")->trigger();
    EXPECT_EQ(printed, 1);
    // Menu entry 1 exports PNG, while triggering the button itself exports PDF.
    action(preview, "Exportieren")->menu()->actions().at(1)->trigger(); // PNG
    action(preview, "Exportieren")->trigger();                          // the button itself: PDF
    EXPECT_EQ(exported, QStringList({"PNG", "PDF"}));

    // The E-Mail button shows only once onEmail is set and refresh is called.
    EXPECT_FALSE(action(preview, "E-Mail")->isVisible()); // no handler, no button
    preview.onEmail = [] {};
    preview.refresh();
    EXPECT_TRUE(action(preview, "E-Mail")->isVisible());
    // All switches every button; enabling Export afterwards leaves Print disabled.
    preview.setButtonEnabled(PreviewButton::All, false);
    EXPECT_FALSE(preview.isButtonEnabled(PreviewButton::Print));
    EXPECT_FALSE(preview.isButtonEnabled(PreviewButton::EMail));
    preview.setButtonEnabled(PreviewButton::Export, true);
    EXPECT_TRUE(preview.isButtonEnabled(PreviewButton::Export));
    EXPECT_FALSE(preview.isButtonEnabled(PreviewButton::Print));
}

TEST_F(PreviewTest, OnePreviewWindowAtATime)
{
    // While a window is open, open returns null and current returns that window.
    ReportPreviewWindow *window = ReportPreviewWindow::open(report);
    ASSERT_NE(window, nullptr);
    window->preview()->onEmail = [] {};
    window->preview()->refresh();
    window->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    EXPECT_EQ(ReportPreviewWindow::open(report), nullptr);
    EXPECT_EQ(ReportPreviewWindow::current(), window);
    window->preview()->showPage(2);
    QTest::qWait(50);
    SaveScreenshot(window, "report-preview");
    window->close();
    // The closed window is deleted later; processing DeferredDelete lets current become null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(ReportPreviewWindow::current(), nullptr);
    ReportPreviewWindow *again = ReportPreviewWindow::open(report);
    ASSERT_NE(again, nullptr);
    // Deleting the second window keeps later tests from finding one already open.
    delete again;
}
