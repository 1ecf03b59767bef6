// The settings dialog: the topic tree of [SETUPITEMS], the registered pages, Apply writing only
// the pages that changed, and who may open it.
#include "ConfiguredWindowTest.h"
#include "core/Ob_CoreSettings.h"
#include "core/Ob_IniFiles.h"
#include "core/Ob_PasswordRequest.h"
#include "core/Ob_SecuritySettings.h"
#include "core/Ob_SettingCodec.h"
#include "core/ui/Ob_SetupForm.h"
#include "core/ui/Ob_SetupFrame.h"

#include <QApplication>
#include <QFormLayout>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace {

// A page editing one key; it may refuse its values.
class KeyPage : public TSetupFrame
{
public:
    // A page that reads and writes one key of the main configuration; the tag decides which tree
    // node shows it and becomes part of its object name, so tag 0 gives "KeyPage0".
    KeyPage(QWidget *parent, int tag, QString section, QString key)
        : TSetupFrame(parent, QStringLiteral("KeyPage") + QString::number(tag), tag)
        , section_(std::move(section))
        , key_(std::move(key))
    {
        auto *form = new QFormLayout(this);
        form->addRow(key_ + ':', edit = new QLineEdit);
        // Called once the edit exists, so typing into it sets the page's changed flag and enables
        // Apply.
        WatchControls();
    }
    void SetValues() override
    {
        // Counts loads; a page that is never shown stays at 0.
        ++activations;
        // "alt" is the fallback when the key is missing.
        edit->setText(PeekSetting(*MainConfiguration(), section_, key_, QStringLiteral("alt")));
        // The base call comes after the edit is filled, so filling it does not count as a change.
        TSetupFrame::SetValues();
    }
    // Any '!' refuses the values; the Apply test uses this to keep a page in front.
    bool Validate() override { return !edit->text().contains('!'); }
    void GetValues(bool) override { MainConfiguration()->WriteString(section_, key_, edit->text()); }

    QLineEdit *edit;
    int activations = 0;

private:
    QString section_;
    QString key_;
};

class SetupForm : public ConfiguredWindowTest
{
protected:
    // Registered pages and the prompt hook are global, so clearing them keeps one test's
    // registrations out of the next form.
    void TearDown() override
    {
        ClearSetupPages();
        SetPasswordPromptAnswer(nullptr);
        ConfiguredWindowTest::TearDown();
    }
    static void registerKeyPages()
    {
        // Tags 100, 140 and 10000 are registered without an item line, so they appear only where
        // [SETUPITEMS] already names those tags.
        RegisterSetupPage([](QWidget *p) { return new KeyPage(p, 100, "STYLE", "GlobalFontSize"); });
        RegisterSetupPage([](QWidget *p) { return new KeyPage(p, 140, "REPORTS", "PRINTMENUS"); });
        RegisterSetupPage([](QWidget *p) { return new KeyPage(p, 10000, "DEBUG", "Nie"); });
    }
    static KeyPage *keyPage(const TSetupForm &form, int tag) { return dynamic_cast<KeyPage *>(form.pageByTag(tag)); }
    // Matches the parent's caption as well, because "Allgemeines" occurs under both top-level
    // nodes.
    static QTreeWidgetItem *node(const TSetupForm &form, const QString &caption, const QString &parent)
    {
        for (QTreeWidgetItemIterator it(form.tree()); *it; ++it) {
            if ((*it)->text(0) == caption && (*it)->parent() && (*it)->parent()->text(0) == parent)
                return *it;
        }
        return nullptr;
    }
};

} // namespace

TEST_F(SetupForm, TheTreeFollowsTheItemLinesAndRegistrationsAddTheirItems)
{
    // A leading '+' makes a child of the preceding top-level item and the first number in brackets
    // is the tag its node shows; "Weg" carries -1 and gets no node, and the line starting with //
    // is ignored.
    configure("[SETUPITEMS]\nITEM1=Grundeinstellung(0\\0\\0\\-1),+Allgemeines(100\\4),+Weg(-1\\4),+Datenbank(110\\4),"
              "+Drucken(140\\4)\n//ITEM3=Alt(0\\0\\0\\-1),+Alte Seite(5\\4)\n");
    registerKeyPages();
    // Registering with an item key writes that line, top-level item first, then the child, as the
    // expected ITEM2 value shows.
    RegisterSetupPage([](QWidget *p) { return new KeyPage(p, 1010, "DATABASE", "VollTextSuche"); }, "ITEM2",
                      "+Allgemeines(1010\\4)", "OrvoWin(0\\0\\0\\-1)");
    RegisterSetupPage([](QWidget *p) { return new KeyPage(p, 0, "X", "Y"); }); // forgot its tag
    EXPECT_EQ(MainConfiguration()->ReadString("SETUPITEMS", "ITEM2", ""), "OrvoWin(0\\0\\0\\-1),+Allgemeines(1010\\4)");

    TSetupForm form;
    // Building the form reports the page registered with tag 0 as the one message request.
    ASSERT_EQ(ui.requests.size(), 1);
    EXPECT_EQ(ui.requests.first().text().trimmed(), "Frame: KeyPage0 TAG ID not set");
    ASSERT_EQ(form.tree()->topLevelItemCount(), 2);
    QTreeWidgetItem *basics = form.tree()->topLevelItem(0);
    EXPECT_EQ(basics->text(0), "Grundeinstellung");
    // The three children are Allgemeines, Datenbank and Drucken.
    EXPECT_EQ(basics->childCount(), 3); // "Weg" has no node, the commented line none either
    EXPECT_TRUE(basics->font(0).bold());
    EXPECT_EQ(form.tree()->topLevelItem(1)->text(0), "OrvoWin");
    ASSERT_NE(node(form, "Allgemeines", "OrvoWin"), nullptr);

    // A folder shows its first child; a node shows the page with its tag, loaded once.
    form.tree()->setCurrentItem(basics);
    // Selecting the folder shows its first child's page, tag 100.
    EXPECT_EQ(form.activePage(), form.pageByTag(100));
    form.tree()->setCurrentItem(node(form, "Allgemeines", "OrvoWin"));
    EXPECT_EQ(form.activePage(), form.pageByTag(1010));
    form.tree()->setCurrentItem(node(form, "Datenbank", "Grundeinstellung")); // no page registered
    // Datenbank names tag 110, for which no page is registered, so no page is active.
    EXPECT_EQ(form.activePage(), nullptr);
    EXPECT_TRUE(form.selectTag(100));
    // Page 100 was shown twice, through the folder and through selectTag, yet loaded once; page
    // 140 was never shown and never loaded.
    EXPECT_EQ(keyPage(form, 100)->activations, 1);
    EXPECT_EQ(keyPage(form, 140)->activations, 0);
    // An unknown tag returns false.
    EXPECT_FALSE(form.selectTag(4711));
}

TEST_F(SetupForm, ApplyWritesOnlyThePagesThatChangedAndValidate)
{
    configure("[SETUPITEMS]\nITEM1=Grundeinstellung(0\\0\\0\\-1),+Allgemeines(100\\4),+Drucken(140\\4),+Debug(10000\\4)\n"
              "[STYLE]\nGlobalFontSize=8\n[REPORTS]\nPRINTMENUS=DRUCKMENUS.INI\n");
    registerKeyPages();
    // Allocated on the heap because the final ok() with WA_DeleteOnClose deletes it.
    auto *form = new TSetupForm;
    EXPECT_FALSE(form->applyButton()->isEnabled());
    form->selectTag(140);
    form->selectTag(100);
    keyPage(*form, 100)->edit->setText("10");
    EXPECT_TRUE(form->applyButton()->isEnabled());
    // apply writes the changed page, clears its flag and disables the button again.
    EXPECT_TRUE(form->apply());
    EXPECT_FALSE(form->applyButton()->isEnabled());
    EXPECT_FALSE(keyPage(*form, 100)->Changed());

    // A fresh reader of the file shows that apply saved to disk, not only to memory.
    tOb_MemIniFile disk(work.filePath("OrvoWinZe.INI"));
    EXPECT_EQ(disk.ReadString("STYLE", "GlobalFontSize", ""), "10");
    EXPECT_EQ(disk.ReadString("REPORTS", "PRINTMENUS", ""), "DRUCKMENUS.INI");
    // Page 10000 was never activated, so its GetValues never ran.
    EXPECT_FALSE(disk.ValueExists("DEBUG", "Nie")); // never selected: writes nothing

    // A page that refuses its values keeps them and stays in front; OK does not close then.
    keyPage(*form, 140)->edit->setText("falsch!");
    form->selectTag(100);
    QPointer<TSetupForm> alive(form);
    // The QPointer tells whether ok() closed the form; refused values must keep it open and bring
    // page 140 to the front.
    form->ok();
    ASSERT_FALSE(alive.isNull());
    EXPECT_EQ(form->activePage(), form->pageByTag(140));
    EXPECT_TRUE(keyPage(*form, 140)->Changed());
    keyPage(*form, 140)->edit->setText("MEINE.INI");
    // With delete-on-close set, ok() with valid text closes the form; sending the deferred deletes
    // makes the deletion happen before the check.
    form->setAttribute(Qt::WA_DeleteOnClose);
    form->ok();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
    disk.Reload();
    EXPECT_EQ(disk.ReadString("REPORTS", "PRINTMENUS", ""), "MEINE.INI");
}

TEST_F(SetupForm, OnlyWhoMayOpensTheOneDialogAndItAnswersItsCommands)
{
    // All five function flags are 0 and the user is no administrator, so opening asks for the
    // password, which the hook cancels.
    configure("[SECURITY]\nUFA=" + EncodeSetting("UFA:0,0,0,0,0") + "\n");
    registerKeyPages();
    setAdmin(false);
    SetPasswordPromptAnswer([](QString &) { return false; }); // Cancel
    // A refused open creates no dialog and leaves SetupDialog empty.
    EXPECT_EQ(OpenSetupDialog([] { return new TSetupForm; }), nullptr);
    EXPECT_EQ(SetupDialog(), nullptr);

    // Once the first function is open to everybody, the dialog opens without a prompt, and a
    // second open returns the same instance.
    MutableCoreSettings().security.functionAccess[0] = true; // open to everybody
    TSetupForm *form = OpenSetupDialog([] { return new TSetupForm; });
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(OpenSetupDialog([] { return new TSetupForm; }), form);
    // The new ITEM1 is written after this form built its tree, so SELECTPAGE finds no node in it
    // and answers empty.
    MainConfiguration()->WriteString("SETUPITEMS", "ITEM1", "A(0\\0\\0\\-1),+Drucken(140\\4)");

    QString result;
    EXPECT_TRUE(ExecCommandLineResult("@SETUPFORM.SELECTPAGE 140", result));
    EXPECT_EQ(result, ""); // this dialog was built before the line existed
    form->close();
    // close() only schedules the deletion; the deferred deletes must run before SetupDialog shows
    // it gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(SetupDialog(), nullptr);

    form = OpenSetupDialog([] { return new TSetupForm; });
    EXPECT_TRUE(ExecCommandLineResult("@SETUPFORM.SELECTPAGE 140", result));
    // A form built after the line exists answers with the caption of the selected node.
    EXPECT_EQ(result, "Drucken");
    keyPage(*form, 140)->edit->setText("X.INI");
    // APPLY answers "TRUE" and writes the file at once.
    EXPECT_TRUE(ExecCommandLineResult("@SETUPFORM.APPLY", result));
    EXPECT_EQ(result, "TRUE");
    EXPECT_TRUE(work.readFile("OrvoWinZe.INI").contains("PRINTMENUS=X.INI"));
    EXPECT_TRUE(ExecCommandLine("@SETUPFORM.CANCEL"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(SetupDialog(), nullptr);
    // Resets the security settings changed above for later tests.
    MutableCoreSettings().security = TSecuritySettings();
}
