// The grid frame on both engines: modes decided by the statement, an editable result written back
// and seen by another station, sorting by title clicks, several rows deleted in one bulk update,
// layouts, formats, the read-only guard of filters and the count in the caption.
#include "GridTestSupport.h"

#include "core/Ob_CoreSettings.h"
#include "core/Ob_PasswordRequest.h"
#include "core/Ob_Rights.h"
#include "dataentry/Ob_GridPrintHooks.h"
#include "db/Ob_ScriptLibrary.h"
#include "platform/dataset/CachedDataSet.h"
#include "platform/dataset/DisplayFormat.h"
#include "platform/dataset/Query.h"

#include <QAction>
#include <QGroupBox>
#include <QHeaderView>
#include <QVBoxLayout>

using namespace orvo::db;
using namespace orvo::test;
using Mode = TXDGridEditFrame::TGridMode;

namespace {

// The fixture adds helpers that check the grid frame against the database itself.
class GridFrame : public GridTest
{
protected:
    // The condition is pasted into the SQL as is. The count comes from a separate query, so it
    // does not depend on what the frame shows.
    qint64 rowsWhere(const QString &condition)
    {
        Query q(db());
        q.setSqlText("SELECT * FROM \"Adressen\" WHERE " + condition);
        q.open();
        return q.recordCount();
    }
    QStringList columnFields() const
    {
        QStringList fields;
        for (const TDBGridColumn &c : frame->Model()->columns())
            fields << c.field;
        return fields;
    }
    // Column 1 is used to pick a row. Processing events lets the current-row change reach the
    // dataset before it is read.
    void moveTo(int row)
    {
        frame->Grid()->setCurrentIndex(frame->Model()->index(row, 1));
        QApplication::processEvents();
    }
    // The field is read from ShownDataSet, which in result modes is the query rather than the
    // table.
    QString current(const QString &field) { return frame->ShownDataSet()->fieldByName(field).asString(); }
};

TEST_P(GridFrame, ModesFollowTheStatement)
{
    // This second table serves the case of a SELECT from another table further down.
    db().createTable({"Notizen", {{kDatasetId, FieldKind::AutoInc, 0, true}, {"Text", FieldKind::Text, 20, false}}, {}});
    makeFrame();
    EXPECT_EQ(frame->Mode(), Mode::Table);
    EXPECT_EQ(frame->Model()->rowCount(), kRows);
    // Opening the frame records the table's key field under SQLUPDATE/DATASETID.
    EXPECT_EQ(settings().ReadString("SQLUPDATE", "DATASETID", QString()), "DatasetID");
    const QStringList allFields = columnFields();

    // SELECT * of the table with a condition: editable, the layout stays, painted as filtered.
    ASSERT_TRUE(frame->SetFilter("SELECT * FROM \"Adressen\" WHERE \"Ort\" = 'Bern'"));
    QApplication::processEvents();
    EXPECT_EQ(frame->Mode(), Mode::EditableResult);
    EXPECT_EQ(frame->Model()->rowCount(), rowsWhere("\"Ort\" = 'Bern'"));
    EXPECT_EQ(columnFields(), allFields);
    EXPECT_EQ(frame->Grid()->palette().color(QPalette::Base), QColor(0xA6, 0xCA, 0xF0));
    EXPECT_FALSE(frame->CachedResult()->updateSql.modifySql.isEmpty());

    // One chosen column: read-only, that column only.
    ASSERT_TRUE(frame->SetFilter("SELECT \"Name\" FROM \"Adressen\""));
    EXPECT_EQ(frame->Mode(), Mode::ReadOnlyResult);
    EXPECT_EQ(columnFields(), QStringList({"Name"}));
    EXPECT_FALSE(frame->Action_Edit->isEnabled());
    EXPECT_FALSE(frame->Action_Add->isEnabled());
    EXPECT_EQ(frame->Grid()->palette().color(QPalette::Base), QColor(0xCC, 0xE6, 0xFF));

    // All columns of another table are shown but never written into this one.
    ASSERT_TRUE(frame->SetFilter("SELECT * FROM \"Notizen\""));
    EXPECT_EQ(frame->Mode(), Mode::ReadOnlyResult);

    // A filter expression filters the table itself; an empty text goes back to all rows.
    ASSERT_TRUE(frame->SetFilter("Ort = 'Thun'"));
    EXPECT_EQ(frame->Mode(), Mode::Table);
    EXPECT_TRUE(table->filtered());
    EXPECT_EQ(frame->Model()->rowCount(), rowsWhere("\"Ort\" = 'Thun'"));
    EXPECT_TRUE(frame->CancelFilter_Action->isEnabled());
    ASSERT_TRUE(frame->SetFilter(QString()));
    EXPECT_FALSE(table->filtered());
    EXPECT_EQ(frame->Model()->rowCount(), kRows);
    EXPECT_FALSE(frame->CancelFilter_Action->isEnabled());

    // Dropping a result finds its current row again in the table.
    ASSERT_TRUE(frame->SetFilter("SELECT * FROM \"Adressen\" WHERE \"Ort\" = 'Basel' ORDER BY \"Kundennummer\""));
    moveTo(2);
    const QString kept = current("Kundennummer");
    frame->DropFilter();
    EXPECT_EQ(frame->Mode(), Mode::Table);
    EXPECT_EQ(table->fieldByName("Kundennummer").asString(), kept);
    // The message after << is built only when the check fails, that is, when at least one request
    // exists.
    EXPECT_TRUE(ui.requests.isEmpty()) << ui.requests.first().text().toStdString();
}

TEST_P(GridFrame, EditableResultIsWrittenBackThroughTheTable)
{
    int tablePosts = 0;
    // Counting the table's beforePost shows that a row saved in the result goes through the
    // table's own events.
    table->events.beforePost = [&](DataSet &) {
        ++tablePosts;
        return true;
    };
    makeFrame();
    ASSERT_TRUE(frame->SetFilter("SELECT * FROM \"Adressen\" WHERE \"Ort\" = 'Thun' ORDER BY \"Kundennummer\""));
    moveTo(1);
    const QString number = current("Kundennummer");
    // EditRow toggles. The first call puts both the result and its table row into Edit, and the
    // second call posts.
    frame->EditRow();
    ASSERT_EQ(frame->ShownDataSet()->state(), DataSetState::Edit);
    EXPECT_EQ(table->state(), DataSetState::Edit); // the table row is edited along
    const QModelIndex name = frame->Model()->index(1, columnOf("Name"));
    ASSERT_TRUE(frame->Model()->flags(name) & Qt::ItemIsEditable);
    EXPECT_TRUE(frame->Model()->setData(name, "Neuer Name", Qt::EditRole));
    frame->EditRow(); // F2 again saves
    EXPECT_EQ(frame->ShownDataSet()->state(), DataSetState::Browse);
    EXPECT_EQ(tablePosts, 1); // the table's own rules ran on its row
    QApplication::processEvents();
    EXPECT_EQ(frame->Model()->index(1, columnOf("Name")).data().toString(), "Neuer Name");

    // A second session reads the new name, so the change was committed to the database, not just
    // shown.
    Session station2;
    auto second = openSecond(station2);
    Query other(*second);
    other.setSqlText("SELECT \"Name\" FROM \"Adressen\" WHERE \"Kundennummer\" = '" + number + "'");
    other.open();
    EXPECT_EQ(other.fieldByName("Name").asString(), "Neuer Name");
    EXPECT_TRUE(ui.requests.isEmpty()) << ui.requests.first().text().toStdString();
}

TEST_P(GridFrame, TitleClicksSortByTheDatabase)
{
    makeFrame();
    // In table mode a title click sets the index field names; the sort description is the field in
    // capitals.
    frame->TitleClick(columnOf("Name"), false);
    EXPECT_EQ(table->indexFieldNames(), "Name");
    EXPECT_EQ(frame->SortDescription(), "NAME");
    EXPECT_EQ(frame->Grid()->horizontalHeader()->sortIndicatorSection(), columnOf("Name"));

    // In a result, a title click rewrites the ORDER BY and replaces the given "Kundennummer". A
    // first click on a column sorts descending, so "Zürich" leads. Clicking the same column again
    // sorts ascending. A click with true adds the column as a further key.
    ASSERT_TRUE(frame->SetFilter("SELECT * FROM \"Adressen\" ORDER BY \"Kundennummer\""));
    frame->TitleClick(columnOf("Ort"), false);
    EXPECT_TRUE(frame->SqlQuery()->sqlText().endsWith("ORDER BY \"Ort\" IGNORE CASE DESC")) << frame->SqlQuery()->sqlText().toStdString();
    QApplication::processEvents();
    EXPECT_EQ(frame->Model()->index(0, columnOf("Ort")).data().toString(), "Zürich");
    frame->TitleClick(columnOf("Ort"), false);
    EXPECT_TRUE(frame->SqlQuery()->sqlText().endsWith("ORDER BY \"Ort\" IGNORE CASE"));
    frame->TitleClick(columnOf("Kundennummer"), true);
    EXPECT_TRUE(frame->SqlQuery()->sqlText().endsWith("ORDER BY \"Ort\" IGNORE CASE,\"Kundennummer\" IGNORE CASE"));
    QApplication::processEvents();
    EXPECT_EQ(frame->Model()->index(0, columnOf("Ort")).data().toString(), "Basel");
    EXPECT_EQ(frame->Model()->index(0, columnOf("Kundennummer")).data().toString(), "K003");

    // A memo column is refused with message 2014, which names the field.
    frame->TitleClick(columnOf("Notiz"), false); // a memo cannot be sorted
    ASSERT_EQ(boxes(2014).size(), 1);
    EXPECT_TRUE(boxes(2014).first().text().contains("Notiz"));
}

TEST_P(GridFrame, SeveralRowsGoInOneBulkUpdateFromTheLastToTheFirst)
{
    QStringList deleted;
    table->events.beforeDelete = [&](DataSet &ds) {
        deleted << ds.fieldByName("Kundennummer").asString();
        return true;
    };
    makeFrame();
    // Sorted by Kundennummer, row r holds number r+1, so row 9 is K010.
    table->setIndexName("Kundennummer");
    QApplication::processEvents();
    // Rows are picked out of order, but deleting runs from the last row to the first: 9, 7, 5, 3,
    // 1 give K010 down to K002.
    for (int row : {3, 1, 7, 5, 9})
        frame->Model()->selection().add(frame->Model()->rowValues(row), row + 1);
    frame->RefreshResult(); // the selection is kept as bookmarks
    EXPECT_EQ(frame->SelectedCount(), 5);

    // One "yes" answer confirms all five rows.
    ui.answers = {TMsgButton::Yes};
    frame->DeleteRows();
    EXPECT_EQ(deleted, QStringList({"K010", "K008", "K006", "K004", "K002"}));
    // The receiver gets BULKUPDATE TRUE before the deletes and BULKUPDATE FALSE after them.
    const int on = int(recorder->received.indexOf("BULKUPDATE TRUE"));
    const int off = int(recorder->received.indexOf("BULKUPDATE FALSE"));
    EXPECT_GE(on, 0);
    EXPECT_GT(off, on);
    table->refresh();
    EXPECT_EQ(table->recordCount(), kRows - 5);
    EXPECT_EQ(frame->SelectedCount(), 0);
    QApplication::processEvents();
    EXPECT_EQ(frame->Model()->rowCount(), kRows - 5);

    // One row asks once and goes alone; "no" keeps it.
    ui.answers = {TMsgButton::No};
    frame->DeleteRows();
    EXPECT_EQ(deleted.size(), 5);
    EXPECT_EQ(boxes(2006).size(), 2);
}

TEST_P(GridFrame, LayoutsAreKeptPerTableAndTheOlderFormIsRewritten)
{
    // Here DEFAULTLINE holds a number and the layouts sit under LINEFORM keys. LINEFORM2 gives
    // Name a width of 120, while Ort has none there and takes the 77 of FIELD-Ort.
    settings().WriteString("Adressen_REVIEW", "DEFAULTLINE", "2");
    settings().WriteString("Adressen_REVIEW", "LINENAMES", "Default");
    settings().WriteString("Adressen_REVIEW", "LINEFORM2", "Name:120,Ort");
    settings().WriteString("FIELD-Ort", "WIDTH", "77");
    makeFrame();
    EXPECT_EQ(columnFields(), QStringList({"Name", "Ort"}));
    EXPECT_EQ(frame->Grid()->columnWidth(0), 120);
    EXPECT_EQ(frame->Grid()->columnWidth(1), 77);
    EXPECT_EQ(frame->CurrentLayoutName(), "LINEFORM2");
    EXPECT_EQ(frame->LayoutNames(), QStringList({"LINEFORM2"}));

    // A moved column is stored with the widths; another layout has its own columns.
    frame->Grid()->horizontalHeader()->moveSection(1, 0);
    // With true, the layout text lists the columns in their shown order, each with its width.
    EXPECT_EQ(frame->GetLayoutText(true), "Ort:77,Name:120");
    frame->SelectLayout("Kasse");
    frame->ApplyLayout("Kundennummer,Umsatz");
    EXPECT_EQ(columnFields(), QStringList({"Kundennummer", "Umsatz"}));
    // Release stores every layout. LINEFORM2 takes the moved order, Kasse is saved with widths,
    // LINENAMES lists the stored keys, and DEFAULTLINE names the layout chosen last.
    frame->Release();
    EXPECT_EQ(settings().ReadString("Adressen_REVIEW", "LINEFORM2", QString()), "Ort:77,Name:120");
    EXPECT_TRUE(settings().ReadString("Adressen_REVIEW", "Kasse", QString()).startsWith("Kundennummer:"))
        << settings().ReadString("Adressen_REVIEW", "Kasse", QString()).toStdString();
    EXPECT_EQ(settings().ReadString("Adressen_REVIEW", "LINENAMES", QString()), "LINEFORM2,Kasse");
    EXPECT_EQ(settings().ReadString("Adressen_REVIEW", "DEFAULTLINE", QString()), "Kasse");
}

// Without automatic adjusting a column without a width of its own gets the plain default width;
// without single clicks only a double click or a key opens a cell's editor.
TEST_P(GridFrame, FreeWidthsAndClicksFollowTheProgramSettings)
{
    // This layout names its columns without widths, so their widths come from the program
    // settings.
    settings().WriteString("Adressen_REVIEW", "Default", "Name,Ort");
    makeFrame();
    EXPECT_GT(frame->Grid()->columnWidth(0), 100) << "fitted to a name of 40 characters";
    // Under the default settings a click on the selected cell opens its editor.
    frame->Grid()->setCellEditing(true);
    EXPECT_TRUE(frame->Grid()->editTriggers() & QAbstractItemView::SelectedClicked);
    frame->Release();
    frame.reset();

    MutableCoreSettings().autoGridLayout = false;
    MainConfiguration()->WriteString("STYLE", "DBGRIDSINGLECLICK", "0");
    // The grid style is read once and kept, so it must be reset for the changed settings to apply.
    ResetGridProgramStyle();
    settings().WriteString("Adressen_REVIEW", "Default", "Name,Ort"); // the first frame stored its widths
    makeFrame();
    // Without automatic fitting, a column with no stored width takes the plain default of 64.
    EXPECT_EQ(frame->Grid()->columnWidth(0), 64);
    frame->Grid()->setCellEditing(true);
    EXPECT_FALSE(frame->Grid()->editTriggers() & (QAbstractItemView::SelectedClicked | QAbstractItemView::CurrentChanged));
    EXPECT_TRUE(frame->Grid()->editTriggers() & QAbstractItemView::DoubleClicked);
    MutableCoreSettings().autoGridLayout = true;
}

// A list that the window's layout makes shorter or taller keeps the current record in view.
TEST_P(GridFrame, TheCurrentRowStaysInViewWhenTheListChangesHeight)
{
    makeFrame();
    TDBGridView *grid = frame->Grid();
    grid->resize(600, 600);
    grid->show();
    // The current row is the last one, the case most likely to leave the view as the list shrinks.
    moveTo(kRows - 1);
    for (const int height : {120, 400, 90}) {
        grid->resize(600, height);
        QApplication::processEvents();
        // After each resize, the centre of the current cell must lie inside the viewport.
        EXPECT_TRUE(grid->viewport()->rect().contains(grid->visualRect(grid->currentIndex()).center())) << height;
    }
}

TEST_P(GridFrame, ColumnsShowTheFormatsOfTheFieldSettings)
{
    settings().WriteString("FIELD-Umsatz", "PictureMask", "##,###.##");
    settings().WriteString("GRIDFIELDFORMAT", "Eintritt", "dd.mm.yy~|");
    settings().WriteString("FIELDTITLES.Adressen", "Umsatz", "Verkauf");
    makeFrame();
    const int umsatz = columnOf("Umsatz"), eintritt = columnOf("Eintritt"), aktiv = columnOf("Aktiv");
    // The picture mask "##,###.##" is shown as the format "##,##0.00" with the program's number
    // symbols, aligned right.
    EXPECT_EQ(frame->Model()->index(0, umsatz).data().toString(), FormatFloat(1234.5, "##,##0.00", FormatSymbols::program()));
    EXPECT_EQ(frame->Model()->index(0, umsatz).data(Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    // The GRIDFIELDFORMAT entry "dd.mm.yy~|" shows the date as "12.01.20", centred.
    EXPECT_EQ(frame->Model()->index(0, eintritt).data().toString(), "12.01.20");
    EXPECT_EQ(frame->Model()->index(0, eintritt).data(Qt::TextAlignmentRole).toInt() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    // A boolean column shows as a check state; the fixture's row 2 is false.
    EXPECT_EQ(frame->Model()->index(2, aktiv).data(Qt::CheckStateRole).toInt(), Qt::Unchecked);
    // A FIELDTITLES entry becomes the header's first line above the field name; without one, that
    // first line is empty.
    EXPECT_EQ(frame->Model()->headerData(umsatz, Qt::Horizontal, Qt::DisplayRole).toString(), "Verkauf\nUmsatz");
    EXPECT_EQ(frame->Model()->headerData(columnOf("Kundennummer"), Qt::Horizontal, Qt::DisplayRole).toString(), "\nKundennummer");
}

// Filters come from people and other stations: whatever words they hold, nothing is changed.
TEST_P(GridFrame, FiltersNeverChangeData)
{
    makeFrame();
    // The last two hide a DELETE behind a block or line comment and ";" after a SELECT. Every
    // statement must be refused and leave the table mode.
    const QStringList statements{
        "DELETE FROM \"Adressen\"",
        "UPDATE \"Adressen\" SET \"Name\" = 'X'",
        "DROP TABLE \"Adressen\"",
        "SELECT * FROM \"Adressen\" /* nur lesen */; DELETE FROM \"Adressen\"",
        "SELECT * FROM \"Adressen\" -- nur lesen\n;/**/DELETE/**/FROM \"Adressen\"",
    };
    for (const QString &statement : statements) {
        EXPECT_FALSE(frame->SetFilter(statement)) << statement.toStdString();
        EXPECT_EQ(frame->Mode(), Mode::Table);
    }
    EXPECT_TRUE(db().tableExists("Adressen"));
    EXPECT_EQ(rowsWhere("\"Name\" <> 'X'"), kRows);

    // The filter dialog runs a changing script only after the script password.
    const qint64 bern = rowsWhere("\"Ort\" = 'Bern'");
    int asked = 0;
    // The first prompt answers a wrong password, and any later prompt cancels.
    SetPasswordPromptAnswer([&](QString &entry) {
        ++asked;
        if (asked > 1)
            return false;
        entry = "falsch";
        return true;
    });
    // With the wrong password the statement is refused and every row is still there.
    EXPECT_FALSE(frame->ApplyFilterDialogText("DELETE FROM \"Adressen\" WHERE \"Ort\" = 'Bern'"));
    EXPECT_EQ(rowsWhere("1 = 1"), kRows);
    SetPasswordPromptAnswer([](QString &entry) {
        entry = "skript";
        return true;
    });
    // With the script password the DELETE runs; the table and the grid both lose the Bern rows.
    EXPECT_TRUE(frame->ApplyFilterDialogText("DELETE FROM \"Adressen\" WHERE \"Ort\" = 'Bern'"));
    SetPasswordPromptAnswer(nullptr);
    EXPECT_EQ(rowsWhere("1 = 1"), kRows - bern);
    QApplication::processEvents();
    EXPECT_EQ(frame->Model()->rowCount(), kRows - bern);
}

TEST_P(GridFrame, ASavedFilterScriptIsTakenByTheFilterAction)
{
    // The script is saved in two parts. The filter keeps "$TABLENAME" unreplaced and joins the
    // parts with a line break.
    TScriptLibrary("Adressen").save("Thuner", {{"SELECT * FROM \"$TABLENAME\"", " WHERE \"ORT\" = 'Thun'"}, {}});
    // The administrator check answers yes, so the filter action takes the saved script.
    SetAdminCheck([] { return true; });
    makeFrame();
    frame->Filter_Action->trigger();
    SetAdminCheck(nullptr);
    EXPECT_EQ(frame->Mode(), Mode::EditableResult);
    EXPECT_EQ(frame->CurrentFilter(), "SELECT * FROM \"$TABLENAME\"\n WHERE \"ORT\" = 'Thun'");
    EXPECT_EQ(frame->Model()->rowCount(), rowsWhere("\"Ort\" = 'Thun'"));
    // Cancel Filter goes back to the whole table.
    frame->CancelFilter_Action->trigger();
    EXPECT_EQ(frame->Mode(), Mode::Table);
    EXPECT_EQ(frame->Model()->rowCount(), kRows);
}

TEST_P(GridFrame, CountInTheCaptionAndForTheReceiver)
{
    QGroupBox box("Adressen");
    auto *layout = new QVBoxLayout(&box);
    // The frame sits in a group box, whose title is where the frame writes the count.
    frame = std::make_unique<TXDGridEditFrame>(&box);
    layout->addWidget(frame.get());
    // The handler named here receives "RECCOUNT n" on each count change.
    frame->SetCountReceiver("RECORDER");
    ASSERT_TRUE(frame->InitFrame(table.get()));
    box.resize(800, 400);
    box.show();
    QApplication::processEvents();
    // The box title gains the row count in brackets, and the same number reaches the receiver.
    EXPECT_EQ(box.title(), "Adressen [ 30 ]");
    EXPECT_TRUE(recorder->received.contains("RECCOUNT 30"));
    frame->SetFilter("Ort = 'Bern'");
    QApplication::processEvents();
    const QString bern = QString::number(rowsWhere("\"Ort\" = 'Bern'"));
    EXPECT_EQ(box.title(), "Adressen [ " + bern + " ]");
    EXPECT_TRUE(recorder->received.contains("RECCOUNT " + bern));
    // The frame is a child of the box. Deleting it here while the box exists removes it from the
    // box, so the box will not delete it a second time.
    frame.reset();
}

class GridFrameWithSearchTime : public GridFrame
{
protected:
    // SHOWSEARCHTIME=1 makes each filter report the time its search took.
    QString configuration() const override { return "[DEBUG]\nLOGLEVEL=ALL\nSHOWSEARCHTIME=1\n"; }
};

TEST_P(GridFrameWithSearchTime, FilteringTellsItsTime)
{
    makeFrame();
    // One filter sends one STATUS line that starts with "Suchzeit: " and ends with " ms".
    frame->SetFilter("SELECT * FROM \"Adressen\" WHERE \"Aktiv\" = 1");
    const QStringList status = recorder->received.filter("STATUS Suchzeit: ");
    ASSERT_EQ(status.size(), 1);
    EXPECT_TRUE(status.first().endsWith(" ms"));
}

TEST_P(GridFrame, PrintEntriesNeedTheReportModuleAndSecurityAnAdministrator)
{
    SetAdminCheck([] { return false; });
    makeFrame({1, true});
    EXPECT_FALSE(frame->Action_Print->isVisible());
    EXPECT_FALSE(frame->Action_PrintLabel->isVisible());
    EXPECT_FALSE(frame->Action_Datasecurity->isEnabled());

    // A handler named FASTREPORT, together with installed print functions, makes the print entries
    // visible; the admin check enables data security.
    CommandRecorder reports("FASTREPORT");
    TGridPrintFunctions functions;
    QString printed;
    functions.printList = [&](TXDGridEditFrame &, const QString &file) { printed = file; };
    SetGridPrintFunctions(&functions);
    SetAdminCheck([] { return true; });
    makeFrame({1, true});
    EXPECT_TRUE(frame->Action_Print->isVisible());
    EXPECT_TRUE(frame->Action_Datasecurity->isEnabled());
    frame->Action_Print->trigger();
    // Printing the list passes the report file "GRIDREPORT.FR3" to printList.
    EXPECT_EQ(printed, "GRIDREPORT.FR3");
    // The print functions and the admin check are global hooks, so they are cleared for later
    // tests.
    SetGridPrintFunctions(nullptr);
    SetAdminCheck(nullptr);
    SaveScreenshot(frame.get(), "grid_frame");
}

ORVO_ON_BOTH_ENGINES(GridFrame);
ORVO_ON_BOTH_ENGINES(GridFrameWithSearchTime);

} // namespace
