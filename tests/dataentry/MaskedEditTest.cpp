// The masked edit fields: typing through the mask, writing the field, value lists, the input
// history and the automatic number.
#include "DataEntryTestSupport.h"

#include "dataentry/Ob_ControlValues.h"
#include "dataentry/Ob_FieldStyle.h"
#include "dataentry/Ob_ValueListPopup.h"
#include "dataentry/Ob_xDbMaskedit.h"

#include <QApplication>
#include <QKeyEvent>
#include <QFormLayout>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

using namespace orvo::db;
using namespace orvo::test;

namespace {

// Typed key by key, letters beyond ASCII too.
void Type(QWidget *widget, const QString &text)
{
    // Each character is sent as a KeyPress with Key_unknown and the character as its text, so the
    // widget's text handling decides, not a key code. No release event is sent.
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(widget, &press);
    }
}

class MaskedEdit : public DataEntryTest
{
protected:
    // The settings are written before the edits are built, because DB_SetFieldStyle reads the
    // masks, the caption and the Zahlart value list from them.
    void SetUpDatabase() override
    {
        DataEntryTest::SetUpDatabase();
        settings().WriteString("FIELD-Datum", "PictureMask", "dd.mm.yyyy");
        settings().WriteString("FIELD-Datum", "Caption", "Eintritts_datum");
        settings().WriteString("FIELD-Name", "PictureMask", "!XXXXXXXXX");
        settings().WriteString("FIELD-Betrag", "PictureMask", "##,###.##");
        settings().WriteString("INPUTDEFAULTS", "Zahlart", "Rechnung, [Vorkasse ~= Vorauskasse], Nachnahme");
        auto *form = new QFormLayout(&window);
        for (const char *name : {"Datum", "Name", "Betrag", "Zahlart", "Bemerkung"}) {
            auto *edit = new TXDbMaskEdit;
            // The label starts with the object name, and the style later replaces its text with
            // the caption.
            edit->setObjectName(QStringLiteral("ED_") + name);
            auto *label = new QLabel(edit->objectName());
            edit->setLabel(label);
            edit->setDataSource(source.get());
            edit->setDataField(name);
            form->addRow(label, edit);
            edits[name] = edit;
        }
        window.resize(360, 200);
        // The window is shown and made active so that setFocus takes effect and key events reach
        // the focused edit.
        window.show();
        QApplication::setActiveWindow(&window);
        for (TXDbMaskEdit *edit : std::as_const(edits))
            DB_SetFieldStyle(edit, &settings(), tDefaultStyle());
    }

    QWidget window;
    QHash<QString, TXDbMaskEdit *> edits;
};

TEST_P(MaskedEdit, TypingFollowsTheMaskAndWritesTheField)
{
    TXDbMaskEdit *datum = edits["Datum"];
    // The underscore in the caption turns into a blank and a colon is added. The placeholder shows
    // the date mask as TT.MM.JJJJ.
    EXPECT_EQ(datum->label()->text(), "Eintritts datum:");
    EXPECT_EQ(datum->placeholderText(), "TT.MM.JJJJ");
    EXPECT_TRUE(datum->isReadOnly()); // browsing
    ASSERT_TRUE(table->edit());
    EXPECT_FALSE(datum->isReadOnly());
    datum->setFocus();
    Type(datum, "1404x1998");
    EXPECT_EQ(datum->text(), "14.04.1998"); // the separators put in, the letter refused
    ASSERT_TRUE(WriteControlToField(datum));
    EXPECT_EQ(field("Datum").asDate(), QDate(1998, 4, 14));

    TXDbMaskEdit *name = edits["Name"];
    // With the mask shortened, "müller" stops after five characters, and '!' makes the first
    // letter upper case.
    EXPECT_EQ(name->pictureMask().mask(), "!XXXX"); // fitted to the field's five characters
    name->setFocus();
    Type(name, "müller");
    EXPECT_EQ(name->text(), "Mülle");

    TXDbMaskEdit *betrag = edits["Betrag"];
    // A number mask without a symbol gets the program's currency appended after a blank.
    EXPECT_TRUE(betrag->pictureMask().mask().endsWith(' ' + TMaskSymbols::program().currency));
    betrag->setFocus();
    Type(betrag, "1234.5");
    ASSERT_TRUE(table->post()); // the controls write back before the post
    EXPECT_DOUBLE_EQ(field("Betrag").asFloat(), 1234.5);
    EXPECT_EQ(field("Name").asString(), "Mülle");
    datum->setFocus();
    EXPECT_EQ(betrag->text(), betrag->pictureMask().format(1234.5)); // shown in the mask again
    QApplication::processEvents();
    SaveScreenshot(&window, "masked-edits");

    // A text that is no date of the mask is shown and leaves the field as it was.
    table->edit();
    datum->setFocus();
    // Selecting everything first makes the typed digits replace the earlier date.
    datum->selectAll();
    Type(datum, "31022020");
    // The mask accepts 31.02.2020 as text, but no such date exists, so the write fails with a
    // single message box.
    EXPECT_FALSE(WriteControlToField(datum));
    ASSERT_EQ(ui.requests.size(), 1);
    EXPECT_EQ(ui.requests.first().number, 2008);
    EXPECT_EQ(field("Datum").asDate(), QDate(1998, 4, 14));
    datum->clear();
    ASSERT_TRUE(WriteControlToField(datum)); // empty clears
    EXPECT_TRUE(field("Datum").isNull());
    // Cancel so the record is not left in edit mode.
    table->cancel();
}

TEST_P(MaskedEdit, ValueListsDropDownWhileEditingAndChooseTheValue)
{
    TXDbMaskEdit *zahlart = edits["Zahlart"];
    // Each entry keeps its "~=" part; the brackets of the default entry are removed.
    EXPECT_EQ(zahlart->valueList(), QStringList({"Rechnung", "Vorkasse ~= Vorauskasse", "Nachnahme"}));
    QTest::keyClick(zahlart, Qt::Key_F3);
    EXPECT_EQ(TValueListPopup::Of(zahlart), nullptr); // browsing: nothing

    ASSERT_TRUE(table->insert());
    // The bracketed entry is the default, and only its part before "~=" is written to the field.
    zahlart->SetDefaultValue();
    EXPECT_EQ(field("Zahlart").asString(), "Vorkasse");
    zahlart->setFocus();
    QTest::keyClick(zahlart, Qt::Key_F3);
    TValueListPopup *popup = TValueListPopup::Of(zahlart);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->count(), 3);
    // The popup opens on the row of the current value, Vorkasse.
    EXPECT_EQ(popup->currentRow(), 1);
    QApplication::processEvents();
    SaveScreenshot(&window, "masked-edit-value-list");
    SaveScreenshot(popup, "masked-edit-value-list-popup");
    // Choosing writes the chosen value and moves the focus on.
    popup->choose(2);
    EXPECT_EQ(field("Zahlart").asString(), "Nachnahme");
    EXPECT_EQ(QApplication::focusWidget(), edits["Bemerkung"]); // moved on as with Down

    zahlart->clear();
    zahlart->setFocus();
    QTest::keyClick(zahlart, Qt::Key_Return); // Enter on an empty field
    ASSERT_NE(TValueListPopup::Of(zahlart), nullptr);
    // Escape closes the popup, so the double click below has to open a new one.
    QTest::keyClick(TValueListPopup::Of(zahlart), Qt::Key_Escape);
    QTest::mouseDClick(zahlart, Qt::LeftButton); // a double click as F3
    ASSERT_NE(TValueListPopup::Of(zahlart), nullptr);
    TValueListPopup::Of(zahlart)->close();

    // Without a value list F3 asks the frame for its lookup.
    QSignalSpy lookup(edits["Bemerkung"], &TXDbMaskEdit::lookupRequested);
    QTest::keyClick(edits["Bemerkung"], Qt::Key_F3);
    EXPECT_EQ(lookup.count(), 1);
    table->cancel();
}

ORVO_ON_BOTH_ENGINES(MaskedEdit);

TEST(StandAloneMaskEdit, HistoryValueListClearingAndAutomaticNumbers)
{
    TempWorkDir work;
    TxMaskEdit edit;
    // With room for two entries, the four Returns leave the two latest distinct texts with the
    // newest first: the repeated Basel moves to the front and Bern drops out.
    edit.xInputStackSize = 2;
    edit.show();
    for (const char *text : {"Bern", "Basel", "Thun", "Basel"}) {
        edit.setText(text);
        QTest::keyClick(&edit, Qt::Key_Return);
    }
    EXPECT_EQ(edit.history(), QStringList({"Basel", "Thun"}));
    // Ctrl+Down opens the history; row 1 is Thun.
    QTest::keyClick(&edit, Qt::Key_Down, Qt::ControlModifier);
    ASSERT_NE(TValueListPopup::Of(&edit), nullptr);
    TValueListPopup::Of(&edit)->choose(1);
    EXPECT_EQ(edit.text(), "Thun");

    edit.setValueList({"A ~= erstens", "B"}, 0);
    // Shift+Down opens the value list, and choosing an entry writes only the text before "~=".
    QTest::keyClick(&edit, Qt::Key_Down, Qt::ShiftModifier);
    ASSERT_NE(TValueListPopup::Of(&edit), nullptr);
    TValueListPopup::Of(&edit)->choose(0);
    EXPECT_EQ(edit.text(), "A");
    // With the default stack disabled, Shift+Down no longer opens the list.
    edit.xDisableDefaultStack = true;
    QTest::keyClick(&edit, Qt::Key_Down, Qt::ShiftModifier);
    EXPECT_EQ(TValueListPopup::Of(&edit), nullptr);

    // F4 empties the edit.
    QTest::keyClick(&edit, Qt::Key_F4);
    EXPECT_TRUE(edit.text().isEmpty());
    // The number only appears when xAutoIncEnable is set.
    edit.setXAutoIncValue(41);
    EXPECT_TRUE(edit.text().isEmpty()); // off
    edit.xAutoIncEnable = true;
    edit.setXAutoIncValue(42);
    EXPECT_EQ(edit.text(), "42");
    EXPECT_EQ(edit.xAutoIncValue(), 42);

    // In "999-999" the dash is a literal that is put in by itself, and the letter is refused
    // because '9' takes digits only.
    edit.setPictureMask(TPictureMask("999-999", TMaskKind::Text));
    edit.clear();
    Type(&edit, "12a34");
    EXPECT_EQ(edit.text(), "123-4");
}

} // namespace
