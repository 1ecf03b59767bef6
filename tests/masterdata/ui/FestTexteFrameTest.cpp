// The fixed-texts window driven by its commands, as a batch run or another station would.
#include "masterdata/ui/Orvo_FestTexteFrame.h"

#include "core/Ob_MessageController.h"
#include "core/Ob_Rights.h"
#include "dataentry/Ob_FieldPropertyFrame.h"
#include "dataentry/Ob_XDGridEditFrame.h"
#include "dataentry/Ob_xDbMaskedit.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/Table.h"
#include "tests/db/DbmTestSupport.h"
#include "tests/fixtures/Screenshots.h"

#include <QApplication>
#include <QPainter>
#include <QTreeWidget>

using namespace orvo::db;
using namespace orvo::test;

namespace {

class FestTexte : public DbmTablesTest
{
protected:
    void SetUpDatabase() override
    {
        DbmTablesTest::SetUpDatabase();
        // Three rows: keys starting with Land go to group LAND, the other to STATUS.
        for (const auto &[key, text] : {std::pair{"Land-CH", "Schweiz"}, {"Land-DE", "Deutschland"}, {"STATUS-FE", "Fertig"}}) {
            dbm->Festtexte->append();
            dbm->Festtexte->fieldByName("Schluessel").setValue(key);
            dbm->Festtexte->fieldByName("Bezeichnung").setValue(text);
            dbm->Festtexte->fieldByName("Textgruppe").setValue(QString(key).startsWith("Land") ? "LAND" : "STATUS");
            dbm->Festtexte->post();
        }
        frame.reset(static_cast<TOrvo_FestTexteFrame *>(CreateFestTextePage(nullptr, "FestTexte")));
        frame->resize(1000, 640);
        frame->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        frame.reset();
        DbmTablesTest::TearDown();
    }
    QString run(const QString &line, bool *handled = nullptr)
    {
        QString result;
        // ExecCommandLineResult reports whether a handler took the line; callers may ask for that
        // through handled.
        const bool h = ExecCommandLineResult(line, result);
        if (handled)
            *handled = h;
        return result;
    }
    qint64 rows()
    {
        QSqlQuery q = dbm->MainDatabase()->exec("SELECT COUNT(*) FROM \"Festtexte\"");
        // Counts straight from the table, so deletions are checked without the window; -1 means
        // the query gave no row.
        return q.next() ? q.value(0).toLongLong() : -1;
    }
    std::unique_ptr<TOrvo_FestTexteFrame> frame;
};

TEST_P(FestTexte, CommandsOfABatchRunOnTheFixedTexts)
{
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->HandlerName(), "Festtexte");
    EXPECT_EQ(run("@Festtexte.LOCATEDATASET Schluessel=Land-DE"), "TRUE");
    // Several fields come back as name=value lines joined by a newline.
    EXPECT_EQ(run("@Festtexte.GETFIELDVALUES Schluessel,Bezeichnung"), "Schluessel=Land-DE\nBezeichnung=Deutschland");
    // Without '=' the criterion does not match and the answer is FALSE.
    EXPECT_EQ(run("@Festtexte.LOCATEDATASET Schluessel Land-XX"), "FALSE");

    // Setting a field runs the window's rule: an empty Info takes the Bezeichnung.
    ASSERT_EQ(run("@Festtexte.LOCATEDATASET Schluessel=Land-CH"), "TRUE");
    EXPECT_EQ(run("@Festtexte.SETFIELDVALUES Bezeichnung=Schweiz (CH)"), "TRUE");
    // SETFIELDVALUES posts its change, leaving the table in browse state.
    EXPECT_EQ(dbm->Festtexte->state(), DataSetState::Browse);
    EXPECT_EQ(run("@Festtexte.GETFIELDVALUES Info"), "Info=Schweiz (CH)");

    // DELETE asks 2006; the default answer keeps the row. NOCONFIRM removes it.
    ASSERT_EQ(run("@Festtexte.LOCATEDATASET Schluessel=STATUS-FE"), "TRUE");
    run("@Festtexte.DELETE");
    ASSERT_EQ(folder->boxes(2006).size(), 1);
    EXPECT_TRUE(folder->boxes(2006).first().text().contains("Festtexte"));
    EXPECT_EQ(rows(), 3);
    run("@Festtexte.DELETE NOCONFIRM");
    EXPECT_EQ(rows(), 2);
    EXPECT_EQ(run("@Festtexte.LOCATEDATASET Schluessel=STATUS-FE"), "FALSE");

    // A search holding SQL finds nothing and changes nothing; a plain one filters the list.
    run("@Festtexte.SEARCH Schluessel=x'); DELETE FROM Festtexte; --");
    EXPECT_EQ(rows(), 2);
    run("@Festtexte.CANCELFILTER");
    run("@Festtexte.SEARCH Schluessel=Land SORT=Bezeichnung");
    // A search switches the grid into editable result mode; CANCELFILTER returns it to the plain
    // table.
    EXPECT_EQ(frame->GridFrame()->Mode(), TXDGridEditFrame::TGridMode::EditableResult);
    EXPECT_EQ(frame->MainDataSet()->recordCount(), 2);
    frame->MainDataSet()->first();
    // Sorted by Bezeichnung, Deutschland comes before Schweiz (CH).
    EXPECT_EQ(run("@Festtexte.GETFIELDVALUES Schluessel"), "Schluessel=Land-DE"); // Deutschland first
    run("@Festtexte.SEARCH SORT=\"Bezeichnung\";DROP");
    EXPECT_FALSE(folder->boxes(0).isEmpty()); // the sort name is refused with a message
    run("@Festtexte.CANCELFILTER");
    EXPECT_EQ(frame->GridFrame()->Mode(), TXDGridEditFrame::TGridMode::Table);
    EXPECT_EQ(rows(), 2);
    SaveScreenshot(frame.get(), QStringLiteral("festtexte"));
}

// Takes a picture of the page with the field property editor over it, then closes the editor.
class EditorPicture : public RecordingUserInterface
{
public:
    explicit EditorPicture(QWidget *page) : page_(page) {}
    // Only the field property form is handled here; any other dialog goes on to the recording base
    // class.
    bool runDialog(const TDialogRequest &request, const std::function<bool()> &show) override
    {
        auto *form = qobject_cast<TFieldPropertiesForm *>(request.owner);
        if (!form)
            return RecordingUserInterface::runDialog(request, show);
        dialogs.append(request.caption);
        // The names of the top-level entries in the editor's tree are kept for the test to check.
        for (int i = 0; i < form->Frame()->ItemTree->topLevelItemCount(); ++i)
            listed << form->Frame()->ItemTree->topLevelItem(i)->text(0);
        field = form->Frame()->CurrentField();
        form->resize(860, 560);
        form->show();
        QApplication::processEvents();
        QPixmap picture = page_->grab();
        QPainter painter(&picture);
        // The form is painted over the page at (120, 60) into one picture, saved only when
        // ORVO_SCREENSHOTS names a folder.
        painter.drawPixmap(120, 60, form->grab());
        painter.end();
        if (const QString dir = qEnvironmentVariable("ORVO_SCREENSHOTS"); !dir.isEmpty())
            picture.save(dir + QStringLiteral("/festtexte-feldeigenschaften.png"));
        // Returning false reports the dialog as not accepted, so nothing from the editor is
        // applied.
        return false;
    }
    QStringList listed;
    QString field;

private:
    QWidget *page_;
};

TEST_P(FestTexte, TheFieldPropertyEditorOpensFromThePageOnItsFields)
{
    EditorPicture picture(frame.get());
    SetAdminCheck([] { return true; }); // an administrator opens it
    frame->ControlOf("Bezeichnung")->widget()->setFocus();
    // The field must hold focus so the editor opens with it as the current field.
    frame->FocusField("Bezeichnung");
    frame->Action_FieldProps->trigger();
    ASSERT_EQ(picture.dialogs.size(), 1);
    EXPECT_TRUE(picture.listed.contains("Schluessel"));
    EXPECT_TRUE(picture.listed.contains("Textgruppe"));
    EXPECT_EQ(picture.field, "Bezeichnung") << "the current field is selected";
    // Both hooks are put back so later tests get the normal admin check and the fixture's
    // recording interface.
    SetAdminCheck(nullptr);
    SetUserInterface(&folder->ui);
}

ORVO_ON_BOTH_ENGINES(FestTexte);

} // namespace
