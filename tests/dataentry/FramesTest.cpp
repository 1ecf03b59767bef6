// The memo tab frame, the data security page and the picture mask editor.
#include "DataEntryTestSupport.h"

#include "core/Ob_MessageController.h"
#include "core/Ob_SettingCodec.h"
#include "dataentry/Ob_DBControls.h"
#include "dataentry/Ob_MaskDBMemoFrame.h"
#include "dataentry/Ob_PictureMaskFrame.h"
#include "dataentry/Ob_SetupDataSecurityFrame.h"
#include "dataentry/Ob_xDbMaskedit.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTabWidget>

using namespace orvo::db;
using namespace orvo::test;

namespace {

// The fixture adds nothing to DataEntryTest; it exists so the memo tests run on both engines.
class MemoFrame : public DataEntryTest
{
};

TEST_P(MemoFrame, OneTabPerVisibleMemoSwitchedByCommands)
{
    // The controller routes SendCommand to the frame's handler. The frames live in the inner
    // block, so both are destroyed before the controller is freed.
    CreateMessageController();
    settings().WriteString("FIELD-Lieferhinweis", "Caption", "Liefer hinweis");
    settings().WriteString("FIELD-Lieferhinweis", "MemoScrollBar", "1");
    {
        TMaskDBMemoFrame frame;
        // A frame without tabs hides itself until a data source yields at least one visible memo.
        EXPECT_FALSE(frame.isVisibleTo(nullptr)); // no tabs yet
        frame.SetDataSource(source.get(), &settings());
        ASSERT_EQ(frame.tabs()->count(), 2);
        EXPECT_TRUE(frame.isVisibleTo(nullptr));
        EXPECT_EQ(frame.tabs()->widget(0)->objectName(), "MemoTabSheet1");
        EXPECT_EQ(frame.tabs()->tabText(0), "Notiz");
        EXPECT_EQ(frame.tabs()->tabText(1), "Lieferhinweis"); // the caption without blanks
        // The memo's object name joins its 1-based tab number and the field name.
        EXPECT_EQ(frame.memos().at(1)->objectName(), "DBMemo_2_Lieferhinweis");
        // MemoScrollBar=1 gives a scroll bar that is always shown.
        EXPECT_EQ(frame.memos().at(1)->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);

        table->edit();
        field("Notiz").setValue("Bitte läuten\nHintereingang");
        table->post();
        // Posting the table row makes the memo show the new text.
        EXPECT_EQ(frame.memos().at(0)->toPlainText(), "Bitte läuten\nHintereingang");
        // NEXTTAB from the last tab wraps around to the first, and PREVTAB from the first wraps to
        // the last.
        EXPECT_TRUE(SendCommand("DB_MASK_MEMOS", "NEXTTAB"));
        EXPECT_EQ(frame.tabs()->currentIndex(), 1);
        EXPECT_TRUE(SendCommand("DB_MASK_MEMOS", "NEXTTAB"));
        EXPECT_EQ(frame.tabs()->currentIndex(), 0);
        EXPECT_TRUE(SendCommand("DB_MASK_MEMOS", "PREVTAB"));
        EXPECT_EQ(frame.tabs()->currentIndex(), 1);
        frame.resize(420, 160);
        frame.show();
        QApplication::processEvents();
        frame.tabs()->setCurrentIndex(0);
        SaveScreenshot(&frame, "memo-tab-frame");

        // A second frame has a name of its own; MemoVisible off leaves the memo out.
        settings().WriteString("FIELD-Notiz", "MemoVisible", "0");
        TMaskDBMemoFrame second;
        second.SetDataSource(source.get(), &settings());
        EXPECT_EQ(second.tabs()->count(), 1);
        // The first frame already holds the handler name DB_MASK_MEMOS, so the second frame gets
        // the suffix _2.
        EXPECT_EQ(second.HandlerName(), "DB_MASK_MEMOS_2");
        settings().WriteString("FIELD-Lieferhinweis", "MemoVisible", "0");
        // SetDataSource rebuilds the tabs from the settings. With no memo left visible, the frame
        // hides.
        second.SetDataSource(source.get(), &settings());
        EXPECT_FALSE(second.isVisibleTo(nullptr));
    }
    FreeMessageController();
}

ORVO_ON_BOTH_ENGINES(MemoFrame);

TEST(DataSecurityPage, ListsAndPasswordAreDecodedTickedAndStoredEncoded)
{
    TempWorkDir work;
    // All three lists and the password are stored encoded, the way the page must read and write
    // them.
    work.writeFile("Kunden.INI", ("[SECURITY]\nAddStations=" + EncodeSetting("2,5") + "\nEditStations="
                                  + EncodeSetting("0,3,0") + "\nActionPW=" + EncodeSetting("Chef-7") + "\n")
                                     .toUtf8());
    tOb_MemIniFile settings(work.filePath("Kunden.INI"));
    TOb_SetupDataSecurityFrame page(settings);
    QList<bool> told;
    QObject::connect(&page, &TSetupFrame::changedChanged, [&](TSetupFrame *, bool changed) { told << changed; });
    // Activate loads and decodes the values; DeleteStations is absent, so its edit stays empty.
    ASSERT_TRUE(page.Activate());
    EXPECT_EQ(page.ED_AddStations->text(), "2,5");
    EXPECT_EQ(page.ED_EditStations->text(), "0,3,0");
    EXPECT_EQ(page.ED_DeleteStations->text(), "");
    EXPECT_EQ(page.ED_ActionPassword->text(), "Chef-7");
    EXPECT_EQ(page.ED_ActionPassword->echoMode(), QLineEdit::Password);
    // Box i is ticked when list i holds the entry "0": "2,5" has none, while "0,3,0" does.
    EXPECT_FALSE(page.allBoxes[0]->isChecked());
    EXPECT_TRUE(page.allBoxes[1]->isChecked());
    EXPECT_EQ(page.allBoxes[2]->property("Tag").toInt(), 3);
    // Loading the values does not count as a change.
    EXPECT_FALSE(page.Changed());

    page.resize(520, 190);
    page.show();
    QApplication::processEvents();
    SaveScreenshot(&page, "data-security-page");

    // Ticking appends "0" ("2,5" becomes "2,5,0", and the empty list becomes "0"). Unticking
    // removes every "0" ("0,3,0" becomes "3").
    page.allBoxes[0]->setChecked(true);  // adds "0"
    page.allBoxes[1]->setChecked(false); // removes every "0"
    page.allBoxes[2]->setChecked(true);
    EXPECT_EQ(page.ED_AddStations->text(), "2,5,0");
    EXPECT_EQ(page.ED_EditStations->text(), "3");
    EXPECT_EQ(page.ED_DeleteStations->text(), "0");
    EXPECT_TRUE(page.Changed());
    // Three box changes send changedChanged only once, with true, so the signal marks the switch
    // to changed rather than each edit.
    EXPECT_EQ(told, QList<bool>({true}));
    page.ED_ActionPassword->setText("Neu-8");
    // A fresh tOb_MemIniFile rereads the file, so the checks below see what GetValues wrote to
    // disk.
    page.GetValues(false);

    tOb_MemIniFile disk(work.filePath("Kunden.INI"));
    EXPECT_EQ(DecodeSetting(disk.ReadString("SECURITY", "AddStations", "")), "2,5,0");
    EXPECT_EQ(DecodeSetting(disk.ReadString("SECURITY", "EditStations", "")), "3");
    EXPECT_EQ(DecodeSetting(disk.ReadString("SECURITY", "DeleteStations", "")), "0");
    EXPECT_NE(disk.ReadString("SECURITY", "ActionPW", ""), "Neu-8"); // never in the clear
    EXPECT_EQ(DecodeSetting(disk.ReadString("SECURITY", "ActionPW", "")), "Neu-8");

    // Blanks and both "," and ";" act as separators; removing the "0" entries from "0, 2 ;0"
    // leaves "2".
    EXPECT_EQ(WithAllStations("0, 2 ;0", false), "2");
    EXPECT_EQ(WithAllStations("", true), "0");
}

TEST(PictureMaskEditor, ChoicesBuildMasksAndThePreviewShowsTheSample)
{
    TempWorkDir work;
    // Each case gives the category and example rows, the decimals, the thousands or date separator
    // and the currency, along with the mask those choices must build.
    struct Case { int category, example, decimals; const char *separator, *currency, *mask; };
    // Category 1 with decimals adds thousand groups and ".##". Category 2 adds a blank and the
    // currency. Date examples take their separator as given, so ". " yields "dd. nnn. yy".
    const Case cases[] = {
        {0, 0, 2, ".", "€", "!XXXXXXXXX"},
        {1, 0, 0, ".", "€", "##########"},
        {1, 1, 2, ".", "€", "##,###,###.##"},
        {2, 1, 2, ".", "$", "##,###,###.## $"},
        {3, 1, 2, ".", "€", "dd.mm.yyyy"},
        {3, 3, 2, ". ", "€", "dd. nnn. yy"},
        {3, 4, 2, "-", "€", "yyyy-mm-dd"},
        {4, 1, 2, ".", "€", "HH:MM tt"},
    };
    for (const Case &c : cases) {
        TMaskChoice choice{c.category, c.example, c.decimals, true, c.separator, QString::fromUtf8(c.currency)};
        EXPECT_EQ(BuildPictureMask(choice), QString::fromUtf8(c.mask)) << c.mask;
    }
    // MaskPreview formats one fixed sample per category. The date sample shows as 14.03.1999, and
    // the text sample as "ABCDE" under "!". Under the all-"i" mask the letters give an empty
    // preview.
    const TMaskCategory &date = MaskCategories().at(3);
    EXPECT_EQ(MaskPreview(date, "dd.mm.yyyy"), "14.03.1999");
    EXPECT_EQ(MaskPreview(MaskCategories().at(4), "hh:mm:ss"), "14:13:55");
    EXPECT_EQ(MaskPreview(MaskCategories().at(0), "!!!!!"), "ABCDE");
    EXPECT_EQ(MaskPreview(MaskCategories().at(0), "iiiii"), ""); // letters are no digits

    TObPictureMaskFrame frame;
    QSignalSpy taken(&frame, &TObPictureMaskFrame::maskTaken);
    // setMask reverses BuildPictureMask: it finds the category row, the example row and the
    // currency "$" that give this mask.
    frame.setMask("##,###,###.## $");
    EXPECT_EQ(frame.categoryList()->currentRow(), 2);
    EXPECT_EQ(frame.exampleList()->currentRow(), 1);
    EXPECT_EQ(frame.mask(), "##,###,###.## $");
    EXPECT_EQ(frame.choice().currency, "$");
    // Choosing other rows rebuilds the mask and its preview.
    frame.categoryList()->setCurrentRow(3);
    frame.exampleList()->setCurrentRow(1);
    EXPECT_EQ(frame.mask(), "dd.mm.yyyy");
    EXPECT_EQ(frame.preview()->text(), "14.03.1999");
    frame.resize(760, 300);
    frame.show();
    QApplication::processEvents();
    SaveScreenshot(&frame, "picture-mask-editor");
    // The take button sends maskTaken once, carrying the current mask.
    frame.takeButton()->click();
    ASSERT_EQ(taken.count(), 1);
    EXPECT_EQ(taken.first().first().toString(), "dd.mm.yyyy");

    // A mask that no choice builds is kept as typed.
    frame.setMask("XX-99"); // a mask of its own stays as it is
    EXPECT_EQ(frame.mask(), "XX-99");

    // The recording interface notes the dialog's title. Without an accepted dialog EditPictureMask
    // returns false and leaves the mask unchanged.
    RecordingUserInterface ui;
    QString mask = "dd.mm.yyyy";
    EXPECT_FALSE(EditPictureMask(nullptr, mask)); // the service cancels: nothing waits
    EXPECT_EQ(ui.dialogs, QStringList({"Eingabemaske"}));
    EXPECT_EQ(mask, "dd.mm.yyyy");
}

} // namespace
