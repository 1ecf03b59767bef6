// The field property editor writes only the keys a person changed and opens only with the
// "Feldeigenschaften" right; the field list dialog returns the checked fields in its order.
#include "DataEntryTestSupport.h"

#include "core/Ob_PasswordRequest.h"
#include "core/Ob_Rights.h"
#include "core/Ob_SecuritySettings.h"
#include "core/Ob_CoreSettings.h"
#include "dataentry/Ob_FieldListDialog.h"
#include "dataentry/Ob_FieldPropertyFrame.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabWidget>

using namespace orvo::test;

namespace {

// The fixture adds one helper for comparing the settings file on disk before and after the editor
// works.
class FieldPropertyEditor : public DataEntryTest
{
protected:
    // UpdateFile flushes the in-memory settings first, so the text read as UTF-8 is exactly what a
    // save left on disk.
    QString fileText()
    {
        settings().UpdateFile();
        QFile file(settings().FileName());
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QString::fromUtf8(file.readAll());
    }
};

TEST_P(FieldPropertyEditor, WritesOnlyTheChangedKeys)
{
    settings().WriteString("FIELD-Name", "Caption", "Name,Nom");
    // A value holding " ; " could be taken for an inline comment; the end of the test checks that
    // this line survives a save untouched.
    settings().WriteString("FIELD-Name", "Hint", "bleibt ; ein Kommentar");
    settings().WriteString("FIELD-Name", "Visible", "1");
    settings().WriteString("FIELD-Zahlart", "ReadOnly", "1");
    settings().WriteString("INPUTDEFAULTS", "Zahlart", "Bar,[Rechnung],Karte");
    const QString before = fileText();

    TFieldPropertiesForm form(settings(), table.get(), {});
    TOb_FieldPropertyFrame *editor = form.Frame();
    // The field is found from the lower-case "name", but CurrentField reports the table's
    // spelling. The caption edit shows only the current language's part of "Name,Nom".
    ASSERT_TRUE(editor->SelectField("name"));
    EXPECT_EQ(editor->CurrentField(), "Name");
    EXPECT_EQ(editor->ED_Caption->text(), "Name");
    EXPECT_TRUE(editor->CB_Visible->isChecked());
    EXPECT_FALSE(editor->Edits().Pending()) << "showing a field changes nothing";

    // Changes of one field, a change undone, and a change of another field.
    editor->ED_Caption->setText("Firma");
    // The edits below target the keys expected at the PendingKeys check. The width and caption are
    // plain changes. ReadOnly switched on and back off equals the stored value and leaves no key.
    // The skip box maps to TabStop and the bold box to FontStyle.
    editor->ED_Width->setValue(180);
    editor->CB_ReadOnly->setChecked(true);
    editor->CB_ReadOnly->setChecked(false);
    editor->CB_SkipField->setChecked(true);
    editor->CB_Bold->setChecked(false);
    // Switching fields keeps the pending edits of Name. Zahlart shows its stored ReadOnly=1 and
    // its input defaults one per line instead of comma-separated.
    ASSERT_TRUE(editor->SelectField("Zahlart"));
    EXPECT_TRUE(editor->CB_ReadOnly->isChecked());
    EXPECT_EQ(editor->ED_InputDefaults->toPlainText(), "Bar\n[Rechnung]\nKarte");
    editor->CB_ReadOnly->setChecked(false);
    // Keys are "section/key" and come back in alphabetical order, not in the order of the edits.
    EXPECT_EQ(editor->Edits().PendingKeys(),
              QStringList({"FIELD-Name/Caption", "FIELD-Name/FontStyle", "FIELD-Name/TabStop", "FIELD-Name/Width",
                           "FIELD-Zahlart/ReadOnly"}));
    QApplication::processEvents();
    SaveScreenshot(&form, "field-properties");

    // Nothing reaches the file before "Übernehmen"; "verwerfen" drops everything.
    EXPECT_EQ(fileText(), before);
    // Discard drops every pending key and reloads the controls, so Zahlart shows its stored
    // ReadOnly again.
    editor->Discard();
    EXPECT_FALSE(editor->Edits().Pending());
    EXPECT_TRUE(editor->CB_ReadOnly->isChecked());

    editor->SelectField("Name");
    editor->ED_Caption->setText("Firma");
    editor->CB_SkipField->setChecked(true);
    // Save returns the keys it wrote. The caption is written as "Firma,Nom", replacing only the
    // current language's part.
    EXPECT_EQ(editor->Save(), QStringList({"FIELD-Name/Caption", "FIELD-Name/TabStop"}));
    const QString after = fileText();
    EXPECT_EQ(settings().ReadString("FIELD-Name", "Caption", ""), "Firma,Nom") << "the other language stays";
    EXPECT_EQ(settings().ReadString("FIELD-Name", "TabStop", ""), "0");
    // Every other line of the file is as it was, the inline comment too.
    QStringList removedLines;
    // A line counts as removed when it no longer appears anywhere in the new text. Only the old
    // caption line may qualify; the new caption line is an addition.
    for (const QString &line : before.split('\n'))
        if (!after.split('\n').contains(line))
            removedLines << line;
    EXPECT_EQ(removedLines, QStringList({"Caption=Name,Nom"}));
    EXPECT_TRUE(after.contains("Hint=bleibt ; ein Kommentar"));
}

TEST_P(FieldPropertyEditor, DataLinksPageKeepsItsLinks)
{
    TFieldPropertiesForm form(settings(), table.get(), {});
    TOb_FieldPropertyFrame *editor = form.Frame();
    editor->SelectField("Kundennummer");
    // NewDataLink records the link under DATALINKS with the current field as value. The same name
    // in lower case is refused, so link names compare without case.
    ASSERT_TRUE(editor->NewDataLink("DATALINK1"));
    EXPECT_FALSE(editor->NewDataLink("datalink1"));
    EXPECT_EQ(settings().ReadString("DATALINKS", "DATALINK1", ""), "Kundennummer");
    editor->ED_SrcFields->setText("Name,Ort");
    editor->ED_DstFields->setText("Name,Bemerkung");
    editor->CB_ShowList->setChecked(true);
    // Save writes the link's own keys into a section named after the link.
    editor->Save();
    EXPECT_EQ(settings().ReadString("DATALINK1", "SRCFields", ""), "Name,Ort");
    EXPECT_EQ(settings().ReadString("DATALINK1", "ShowList", ""), "1");
    // Renaming moves the whole section, so DSTFields is found under the new name ADRESSE.
    ASSERT_TRUE(editor->RenameCurrentDataLink("ADRESSE"));
    EXPECT_EQ(editor->DataLinkNames(), QStringList{"ADRESSE"});
    EXPECT_EQ(settings().ReadString("ADRESSE", "DSTFields", ""), "Name,Bemerkung");
    // Deleting removes both the DATALINKS entry and the link's section.
    editor->DeleteCurrentDataLink();
    EXPECT_TRUE(editor->DataLinkNames().isEmpty());
    EXPECT_FALSE(settings().SectionExists("ADRESSE"));

    // "Auswahl" offers the distinct values of the field; old sections of gone fields are removed.
    editor->SelectField("Kundennummer");
    // The list holds each value of the field once; the fixture table gives only "K1".
    EXPECT_EQ(editor->DistinctValues(), QStringList{"K1"});
    settings().WriteString("FIELD-Gibtsnicht", "Caption", "alt");
    // Only FIELD sections of fields the table does not have are removed, and their names are
    // returned.
    EXPECT_EQ(editor->RemoveMissingFieldSections(), QStringList{"FIELD-Gibtsnicht"});
}

TEST_P(FieldPropertyEditor, RefusedWithoutTheRight)
{
    TSecuritySettings &security = MutableCoreSettings().security;
    const TSecuritySettings saved = security;
    // With this access list, this administrator password and an administrator check that answers
    // no, the password prompt is the only way in.
    security.functionAccess = ParseFunctionAccess("UFA:1,1,1,0");
    security.adminPassword = "Geheim-17";
    SetAdminCheck([] { return false; });
    int prompts = 0;
    // The first prompt answers a wrong password. The second prompt cancels, and that cancel makes
    // ShowFieldProperties give up, which is why two prompts are counted.
    SetPasswordPromptAnswer([&](QString &entry) {
        ++prompts;
        entry = "falsch";
        return prompts == 1;
    });
    EXPECT_FALSE(ShowFieldProperties(nullptr, settings(), table.get(), {}, "Name"));
    EXPECT_EQ(prompts, 2);
    EXPECT_TRUE(ui.dialogs.filter("Feldeigenschaften").isEmpty()) << "no editor window";

    // With the administrator password the editor opens (the service cancels it at once).
    prompts = 0;
    SetPasswordPromptAnswer([&](QString &entry) {
        ++prompts;
        entry = "Geheim-17";
        return true;
    });
    // The right password on the first prompt opens the editor, recorded once as a dialog titled
    // "Feldeigenschaften".
    EXPECT_TRUE(ShowFieldProperties(nullptr, settings(), table.get(), {}, "Name"));
    EXPECT_EQ(ui.dialogs.filter("Feldeigenschaften").size(), 1);
    // The prompt and admin hooks and the security settings are process-wide, so they are restored
    // for the tests that follow.
    SetPasswordPromptAnswer(nullptr);
    SetAdminCheck(nullptr);
    security = saved;
}

// The fixture's tests run once for each database engine.
ORVO_ON_BOTH_ENGINES(FieldPropertyEditor);

TEST(FieldListDialog, CheckedFieldsInListOrder)
{
    // The given list "ort, Name" is trimmed and matched without case, and its fields come first,
    // checked and in that order. The six rows are the four fields plus the two macros.
    TOb_FieldListDialogForm dialog("Adressen", {"Kundennummer", "Name", "Ort", "PLZ"}, "ort, Name",
                                   {"<FIELDNAME>", "<FIELDVALUE>"}, 3);
    EXPECT_EQ(dialog.windowTitle(), "Adressen-Feldliste");
    EXPECT_EQ(dialog.CheckedList(), "Ort,Name") << "the given list first, in its order";
    EXPECT_EQ(dialog.List()->count(), 6);
    dialog.List()->setCurrentRow(1);
    // Row 1 holds Name, one move up puts it first, and a second move at the top changes nothing.
    dialog.MoveCurrent(-1);
    dialog.MoveCurrent(-1); // stays first
    dialog.List()->item(2)->setCheckState(Qt::Checked); // the first macro
    // CheckedList follows the list order, so the checked macro comes after the two fields.
    EXPECT_EQ(dialog.CheckedList(), "Name,Ort,<FIELDNAME>");
    // Discard brings back the first order and check marks.
    dialog.Discard();
    EXPECT_EQ(dialog.CheckedList(), "Ort,Name");
}

} // namespace
