// The designer: objects drawn, moved and resized with the mouse, bands added, properties edited,
// undo, saving through the caller's handler, and a preview that scripts know as such.
#include "tests/platform/report/ReportTestKit.h"
#include "platform/reportui/DesignerTrees.h"
#include "platform/reportui/PropertyGrid.h"
#include "platform/reportui/ReportDesigner.h"
#include "platform/reportui/ReportPreview.h"
#include "platform/reportui/ScriptEditor.h"
#include "tests/fixtures/Screenshots.h"

#include <QLineEdit>
#include <QScrollArea>
#include <QTabWidget>
#include <QTest>

using namespace orvo::report;
using namespace orvo::test;

namespace {

// Loads the demo invoice and shows the designer at a fixed size; ImDesigner counts its calls and
// returns whether the run is a designer preview.
class DesignerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        report.functions = &functions;
        functions.add({"ImDesigner", "Test", "Function ImDesigner: Boolean", "true in a designer preview",
                       [this](ScriptCall &call) {
                           ++calls;
                           return call.report.designPreview;
                       }});
        // loadInto's assertions only return from loadInto, so this catches their failure and stops
        // SetUp.
        ASSERT_NO_FATAL_FAILURE(demo.loadInto(report));
        designer = std::make_unique<ReportDesigner>(report);
        designer->resize(1400, 950);
        designer->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(designer.get()));
    }

    DesignCanvas &canvas() { return *designer->canvas(); }
    // The name must exist in the report, or the reference is made through a null pointer.
    ReportBand &band(const QString &name) { return *qobject_cast<ReportBand *>(report.findItem(name)); }
    // Converts millimetres inside a band to integer canvas pixels.
    QPoint at(const QString &bandName, QPointF mm) { return canvas().toCanvas(&band(bandName), mm).toPoint(); }

    // The midway move gives the canvas mouse motion between press and release, as a real drag
    // would.
    void drag(const QPoint &from, const QPoint &to)
    {
        QTest::mousePress(&canvas(), Qt::LeftButton, {}, from);
        QTest::mouseMove(&canvas(), (from + to) / 2);
        QTest::mouseMove(&canvas(), to);
        QTest::mouseRelease(&canvas(), Qt::LeftButton, {}, to);
    }

    FunctionRegistry functions;
    int calls = 0;
    DemoInvoice demo;
    Report report;
    // Declared last, so the designer is destroyed before the report it edits.
    std::unique_ptr<ReportDesigner> designer;
};

} // namespace

TEST_F(DesignerTest, DrawMoveResizeAndEditObjects)
{
    SaveScreenshot(designer.get(), "report-designer");
    const int objectsBefore = band("Summen").childCount();

    // Draw a text object in the totals band.
    designer->setTool(DesignCanvas::Tool::Memo);
    // Drawing from 20 to 80 mm gives left 20 and width 60; the 0.51 mm tolerance allows for pixel
    // rounding.
    drag(at("Summen", {20, 26}), at("Summen", {80, 31}));
    ASSERT_EQ(band("Summen").childCount(), objectsBefore + 1);
    auto *memo = qobject_cast<Memo *>(canvas().selected());
    ASSERT_NE(memo, nullptr);
    // After one object is drawn the tool falls back to Select.
    EXPECT_EQ(canvas().tool(), DesignCanvas::Tool::Select);
    EXPECT_NEAR(memo->left, 20, 0.51);
    EXPECT_NEAR(memo->width, 60, 0.51);

    // Move it by 10 mm to the right, then widen it at its right edge, then make the band taller.
    const double left = memo->left;
    // Two points 1 mm apart give the pixels per millimetre at the current zoom.
    const double pixelsPerMm = canvas().toCanvas(&band("Summen"), {1, 0}).x() - canvas().toCanvas(&band("Summen"), {0, 0}).x();
    const QPoint centre = canvas().objectRect(memo).center().toPoint();
    drag(centre, centre + QPoint(int(10 * pixelsPerMm), 0));
    EXPECT_NEAR(memo->left, left + 10, 0.51);
    const QRectF r = canvas().objectRect(memo);
    // Dragging the right edge 5 mm further makes the width 60 + 5 = 65.
    drag(QPointF(r.right(), r.center().y()).toPoint(), QPointF(r.right() + 5 * pixelsPerMm, r.center().y()).toPoint());
    EXPECT_NEAR(memo->width, 65, 0.51);
    const double height = band("Summen").height;
    // The press lands on the bottom edge of the band, in its middle, so the band rather than an
    // object is resized.
    const QPoint edge(int(canvas().bandRect(&band("Summen")).center().x()), int(canvas().bandRect(&band("Summen")).bottom()));
    drag(edge, edge + QPoint(0, int(6 * pixelsPerMm)));
    EXPECT_NEAR(band("Summen").height, height + 6, 0.51);
    // Selects the memo again so the property grid below edits it rather than the band.
    canvas().select(memo);

    // Name and text through the property grid.
    auto *name = qobject_cast<QLineEdit *>(designer->properties()->editor("Name"));
    ASSERT_NE(name, nullptr);
    name->setText("Skonto");
    // The grid takes a value on editingFinished, not on each change of text.
    emit name->editingFinished();
    auto *text = qobject_cast<QLineEdit *>(designer->properties()->editor("Text"));
    text->setText("Skonto 2 % bis [<Verkauf.\"RechDatum\"> #Ddd.mm.yyyy]");
    emit text->editingFinished();
    EXPECT_EQ(memo->name(), "Skonto");
    EXPECT_TRUE(memo->text.startsWith("Skonto 2 %"));
    EXPECT_TRUE(designer->isModified());

    // A band where its kind belongs, and undo back to the start.
    ReportBand *title = designer->addBand(ReportBand::ReportTitle);
    ASSERT_NE(title, nullptr);
    // A report title goes to the top of the page, index 0, wherever it is added.
    EXPECT_EQ(report.pages().first()->indexOf(title), 0);
    SaveScreenshot(designer.get(), "report-designer-edited");
    // Undoing every step brings the band back to its first count; one redo restores only the drawn
    // memo.
    while (designer->canUndo())
        designer->undo();
    EXPECT_EQ(report.findItem("Skonto"), nullptr);
    EXPECT_EQ(report.findItem(title ? "ReportTitle1" : ""), nullptr);
    EXPECT_EQ(band("Summen").childCount(), objectsBefore);
    designer->redo();
    EXPECT_EQ(band("Summen").childCount(), objectsBefore + 1);
}

TEST_F(DesignerTest, SavesThroughTheHandlerAndPreviewsWithoutSideEffects)
{
    QByteArray saved;
    // The designer saves only through this handler; returning true lets it clear the modified
    // flag.
    designer->saveHandler = [&](Report &r) {
        saved = r.saveToData();
        return true;
    };
    designer->addBand(ReportBand::ColumnFooter);
    ASSERT_TRUE(designer->save());
    EXPECT_FALSE(designer->isModified());
    EXPECT_TRUE(saved.contains("Kind=\"ColumnFooter\""));

    // The script asks whether it runs in a designer preview.
    designer->tabs()->setCurrentWidget(designer->scriptEditor());
    // The top-level line runs once per preview run, so calls must be 1 after one preview.
    designer->scriptEditor()->setPlainText("var vorschau = ImDesigner();\nfunction Stempel(m) { m.Text = vorschau ? 'MUSTER' : ''; }\n");
    auto *stamp = qobject_cast<Memo *>(report.findItem("MwstNr"));
    stamp->onBeforePrint = "Stempel";
    SaveScreenshot(designer.get(), "report-designer-script");
    ASSERT_TRUE(designer->showPreview());
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(designer->preview()->pageCount(), 4);
    // The preview runs a report of its own; the designer's report keeps no prepared pages.
    EXPECT_TRUE(report.prepared().pages.isEmpty()); // the designer's report itself was not run
    bool stamped = false;
    for (const PageItem &item : designer->preview()->report()->prepared().pages.at(0).items)
        if (const auto *t = std::get_if<TextItem>(&item.data); t && t->lines == QStringList{"MUSTER"})
            stamped = true;
    EXPECT_TRUE(stamped);
    QTest::qWait(50);
    SaveScreenshot(designer.get(), "report-designer-preview");

    // A script error shows in the preview, without a box.
    designer->scriptEditor()->setPlainText("function Stempel(m) { gibtsNicht(); }");
    // A script error makes showPreview return false.
    EXPECT_FALSE(designer->showPreview());
}

TEST_F(DesignerTest, FieldsFromTheListsBecomeTextObjects)
{
    DesignerTree *tree = designer->dataTree();
    ASSERT_NE(tree, nullptr);
    QStringList sets;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        sets << tree->topLevelItem(i)->text(0);
    // The top-level entries of the data tree are the demo's two data sets, in this order.
    EXPECT_EQ(sets, QStringList({"Verkauf", "Verkauf-Artikel"}));
    canvas().select(&band("Summen"));
    // With a band selected, an inserted field becomes a new memo in that band holding the field
    // text.
    emit tree->insertRequested("[<Verkauf.\"KundenNummer\">]");
    auto *memo = qobject_cast<Memo *>(canvas().selected());
    ASSERT_NE(memo, nullptr);
    EXPECT_EQ(memo->text, "[<Verkauf.\"KundenNummer\">]");
    EXPECT_EQ(memo->parentItem(), &band("Summen"));
}
