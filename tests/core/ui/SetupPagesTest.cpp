// The settings pages of the framework: what each shows and writes, and the configuration
// editor of the security page.
#include "ConfiguredWindowTest.h"
#include "core/Ob_CoreSettings.h"
#include "core/Ob_DllController.h"
#include "core/Ob_FileLogger.h"
#include "core/Ob_IniFiles.h"
#include "core/Ob_MessageTexts.h"
#include "core/Ob_PasswordRequest.h"
#include "core/Ob_SecuritySettings.h"
#include "core/Ob_SettingCodec.h"
#include "core/Ob_SetupItems.h"
#include "core/ui/Ob_EditIniFileFrame.h"
#include "core/ui/Ob_OrderList.h"
#include "core/ui/Ob_SetupDebugFrame.h"
#include "core/ui/Ob_SetupForm.h"
#include "core/ui/Ob_SetupGeneral.h"
#include "core/ui/Ob_SetupORVOGeneralFrame.h"
#include "core/ui/Ob_SetupPrinting.h"
#include "core/ui/Ob_SetupSecurityFrame.h"
#include "tests/fixtures/RecordingHandler.h"
#include "tests/fixtures/Screenshots.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>

namespace {

class SetupPages : public ConfiguredWindowTest
{
protected:
    // The pages below write into process-wide settings, so the hook, the registered pages and all
    // core settings are reset after each test.
    void TearDown() override
    {
        SetPasswordPromptAnswer(nullptr);
        ClearSetupPages();
        MutableCoreSettings() = TCoreSettings();
        ConfiguredWindowTest::TearDown();
    }
    tOb_MemIniFile &ini() { return *MainConfiguration(); }
    // A fresh reader shows what is on disk rather than the shared in-memory configuration.
    QString onDisk(const QString &section, const QString &key)
    {
        tOb_MemIniFile file(work.filePath("OrvoWinZe.INI"));
        return file.ReadString(section, key, QString());
    }
    // Answers the administrator password prompt with the given entries; an empty one cancels.
    void answerPassword(QStringList entries)
    {
        // The copied list is consumed by takeFirst, hence mutable; each prompt takes the next
        // entry, and an empty entry or an exhausted list answers Cancel.
        SetPasswordPromptAnswer([entries](QString &entry) mutable {
            if (entries.isEmpty() || entries.first().isEmpty())
                return false;
            entry = entries.takeFirst();
            return true;
        });
    }
};

// Returns the row whose first column equals key, or -1; every row must have an item in column 0.
int rowOf(const QTableWidget *grid, const QString &key)
{
    for (int i = 0; i < grid->rowCount(); ++i) {
        if (grid->item(i, 0)->text() == key)
            return i;
    }
    return -1;
}

} // namespace

TEST_F(SetupPages, GeneralPageTabOrdersFontsAndLanguage)
{
    configure("[DEFAULT]\nTABSHEETS=Adressen:30,Lager:40\nTABSHEETORDER=Lager:40,Adressen:30\n"
              "[StammDaten]\nPageOrder=Repcodes,Texte,\n[STYLE]\nDBGRIDFONTSTYLE=<Bold>\n");
    SetMessageText(1181, "Deutsch,Englisch");
    // A language file whose message 1181 lists the same languages in English; choosing the second
    // language must copy it into place.
    work.writeFile("OrvoWinZe_English.ASC", "1181 German,English\n");
    RecordingHandler main("MAIN");
    RecordingHandler masterData("Stammdaten");
    TOb_SetupGeneral page(ini());
    ASSERT_TRUE(page.Activate());
    QStringList shown;
    for (const TOrderEntry &entry : page.mainTabOrder->entries())
        shown << entry.text + (entry.checked ? "+" : "-");
    // The TABSHEETORDER entries come first, ticked; ET-VERKAUF, named in neither key, is appended
    // unticked.
    EXPECT_EQ(shown, QStringList({"Lager+", "Adressen+", "ET-VERKAUF-"}));
    EXPECT_TRUE(page.CB_GridBold->isChecked());
    EXPECT_EQ(page.CB_Language->currentText(), "Deutsch");

    // Only the font size: only the font size is written.
    page.CB_FontSize->setCurrentText("10");
    ASSERT_TRUE(page.Changed());
    // A change to the font size alone leaves the tab order unwritten and sends no command to
    // either recorder.
    page.GetValues(false);
    EXPECT_EQ(ini().ReadString("STYLE", "GlobalFontSize", ""), "10");
    // The new size reaches the core settings at once.
    EXPECT_EQ(CoreSettings().globalFontSize, 10);
    EXPECT_TRUE(main.received.isEmpty());
    EXPECT_TRUE(masterData.received.isEmpty());
    EXPECT_EQ(ini().ReadString("DEFAULT", "TABSHEETORDER", ""), "Lager:40,Adressen:30");

    // The sales page ticked and moved first, the master-data tabs turned round.
    page.mainTabOrder->list()->item(2)->setCheckState(Qt::Checked);
    page.mainTabOrder->list()->setCurrentRow(2);
    // Two moves up take row 2 to row 0.
    page.mainTabOrder->moveCurrent(-1);
    page.mainTabOrder->moveCurrent(-1);
    page.masterDataTabOrder->list()->setCurrentRow(1);
    page.masterDataTabOrder->moveCurrent(-1);
    page.CB_Language->setCurrentIndex(1);
    page.GetValues(false);
    // The newly ticked tab is written first as "ET-VERKAUF:90"; the others follow in their former
    // order.
    EXPECT_EQ(ini().ReadString("DEFAULT", "TABSHEETORDER", ""), "ET-VERKAUF:90,Lager:40,Adressen:30");
    EXPECT_EQ(main.received, QStringList({"MAINTABODER ET-VERKAUF:90,Lager:40,Adressen:30"}));
    EXPECT_EQ(ini().ReadString("StammDaten", "PageOrder", ""), "Texte,Repcodes,");
    // The master-data order keeps its trailing comma, and its window is told with an empty
    // parameter.
    EXPECT_EQ(masterData.received, QStringList({"SETSTAMMDATTABORDER "}));
    // Language index 1 writes RESOURESTRINGS, copies the English file over the active one and
    // tells the user the change takes effect at the next start.
    EXPECT_EQ(ini().ReadString("DEFAULT", "RESOURESTRINGS", ""), "English.RS");
    EXPECT_EQ(work.readFile("OrvoWinZe.ASC"), "1181 German,English\n");
    ASSERT_FALSE(ui.requests.isEmpty());
    EXPECT_TRUE(ui.requests.last().text().contains("nächsten Programmstart"));
}

TEST_F(SetupPages, EditionPageMakesItsValuesTheProgramsAtOnce)
{
    configure("[DEFAULT]\nAutoCurrency=1\nCurrency=EUR\n[DATABASE]\nVollTextSuche=0\n");
    TOb_SetupORVOGeneralFrame page(ini());
    ASSERT_TRUE(page.Activate());
    // AutoCurrency=1 in the configuration is why the edit starts disabled.
    EXPECT_FALSE(page.ED_Currency->isEnabled()); // automatic: the system's symbol is shown
    page.CB_AutoCurrency->setChecked(false);
    // Unticking automatic shows the stored symbol EUR.
    EXPECT_EQ(page.ED_Currency->text(), "EUR");
    page.ED_Currency->setText("CHF");
    page.CB_VollTextSuche->setChecked(true);
    // GetValues updates both the core settings and the file on disk.
    page.GetValues(false);
    EXPECT_EQ(CoreSettings().currency, "CHF");
    EXPECT_FALSE(CoreSettings().autoCurrency);
    EXPECT_TRUE(CoreSettings().vollTextSuche);
    EXPECT_EQ(onDisk("DEFAULT", "Currency"), "CHF"); // written at once
    EXPECT_EQ(onDisk("DATABASE", "VollTextSuche"), "1");
    EXPECT_EQ(onDisk("DEFAULT", "AutoCurrency"), "0");
    // What the shutdown writes back is now the same.
    WriteBackCoreSettings(ini(), CoreSettings());
    EXPECT_EQ(ini().ReadString("DEFAULT", "Currency", ""), "CHF");
}

TEST_F(SetupPages, SecurityPageOpensWithThePasswordAndKeepsTheFifthFlag)
{
    // ADMINPW, UFA and ADMINSTATION are stored encoded, as the page reads them.
    configure("[SECURITY]\nADMINPW=" + EncodeSetting("Chef-1") + "\nUFA="
              + EncodeSetting("UFA:1,0,1,0,1") + "\nADMINSTATION=" + EncodeSetting("1") + "\n");
    TOb_SetupSecurityFrame page(ini());
    answerPassword({""});
    EXPECT_FALSE(page.Activate()); // cancelled: the page stays closed
    EXPECT_FALSE(page.ValuesLoaded());
    // The first entry is wrong and the second matches in different case, so the prompt asks again
    // and accepts.
    answerPassword({"falsch", "chef-1"});
    ASSERT_TRUE(page.Activate());
    // Once opened, the page does not ask again, even though the hook would now cancel.
    answerPassword({""});
    EXPECT_TRUE(page.Activate()); // asked once per dialog
    EXPECT_EQ(page.ED_AdminPassword->echoMode(), QLineEdit::Password);
    EXPECT_EQ(page.ED_AdminPassword->text(), "Chef-1");
    // Checked means: for administrators only.
    EXPECT_FALSE(page.functionBoxes[0]->isChecked());
    EXPECT_TRUE(page.functionBoxes[1]->isChecked());
    EXPECT_FALSE(page.functionBoxes[2]->isChecked());
    EXPECT_TRUE(page.functionBoxes[3]->isChecked());
    EXPECT_FALSE(page.ED_TransportPassword->isEnabled()); // not in developer mode

    // A non-numeric station number fails validation with a warning.
    page.ED_AdminStations->setText("1,x");
    EXPECT_FALSE(page.Validate());
    EXPECT_EQ(ui.requests.last().kind, TMsgKind::Warning);
    page.ED_AdminStations->setText("1,4");
    page.ED_Admins->setText("HANS");
    // Checking the first box stores its flag as 0, while the fifth flag keeps its stored 1.
    page.functionBoxes[0]->setChecked(true);
    ASSERT_TRUE(page.Validate());
    page.GetValues(false);
    EXPECT_EQ(DecodeSetting(ini().ReadString("SECURITY", "UFA", "")), "UFA:0,0,1,0,1");
    EXPECT_EQ(DecodeSetting(ini().ReadString("SECURITY", "ADMINSTATION", "")), "1,4");
    EXPECT_EQ(CoreSettings().security.adminNames, QStringList({"HANS"})); // rights follow at once
    EXPECT_FALSE(CoreSettings().security.functionAccess[0]);
    // The admin password is written encoded, not as plain text.
    EXPECT_NE(ini().ReadString("SECURITY", "ADMINPW", ""), "Chef-1");
}

TEST_F(SetupPages, TheConfigurationEditorHidesSecretsAsksBeforeLeavingAndKeepsComments)
{
    // DBU and DBP in DATABASE and the whole CODEKEYS section must stay hidden, and the Port line
    // has a trailing comment that an edit must keep.
    configure("[DATABASE]\nAliasName=OrvoWin\nDBU=0A0B\nDBP=0C0D\n[DATABASEENGINE]\nPort=5432      ; Standard\n"
              "ServerName=zelmar\n[SECURITY]\nADMINPW=" + EncodeSetting("Chef-1") + "\n[CODEKEYS]\nDBU=Ab1Cd\n");
    TOb_SetupSecurityFrame page(ini());
    answerPassword({"Chef-1"});
    ASSERT_TRUE(page.Activate());
    TOb_EditIniFileFrame *editor = page.iniEditor;
    QStringList sections;
    for (int i = 0; i < editor->sectionList()->count(); ++i)
        sections << editor->sectionList()->item(i)->text();
    EXPECT_FALSE(sections.contains("SECURITY"));
    EXPECT_FALSE(sections.contains("CODEKEYS"));
    // Section names match regardless of case.
    ASSERT_TRUE(editor->selectSection("database"));
    EXPECT_GE(rowOf(editor->grid(), "AliasName"), 0);
    for (const char *secret : {"DBU", "DBP", "TPW"})
        EXPECT_EQ(rowOf(editor->grid(), secret), -1) << secret;

    ASSERT_TRUE(editor->selectSection("DATABASEENGINE"));
    // The grid starts read-only; editing has to be switched on first.
    EXPECT_FALSE(editor->grid()->editTriggers() & QAbstractItemView::DoubleClicked);
    editor->setEditing(true);
    EXPECT_TRUE(editor->editing());
    editor->grid()->item(rowOf(editor->grid(), "Port"), 1)->setText("5433");
    // One edited cell marks the editor pending, enables the take-over button and sets the page
    // changed.
    EXPECT_TRUE(editor->pending());
    EXPECT_TRUE(editor->takeOverButton()->isEnabled());
    EXPECT_TRUE(page.Changed());

    ui.answers = {TMsgButton::No};
    // Leaving with a pending change asks first; No discards it, so the configuration keeps 5432.
    ASSERT_TRUE(editor->selectSection("DATABASE")); // question 2103: no drops the change
    EXPECT_EQ(ui.requests.last().number, 2103);
    EXPECT_EQ(ini().ReadString("DATABASEENGINE", "Port", ""), "5432");

    ASSERT_TRUE(editor->selectSection("DATABASEENGINE"));
    editor->grid()->item(rowOf(editor->grid(), "Port"), 1)->setText("5433 ; neu");
    ui.answers = {TMsgButton::Yes};
    ASSERT_TRUE(editor->selectSection("DATABASE"));
    // Yes writes only the value part, 5433, and drops the comment typed with it.
    EXPECT_EQ(ini().ReadString("DATABASEENGINE", "Port", ""), "5433");
    ini().UpdateFile();
    const QString text = QString::fromLatin1(work.readFile("OrvoWinZe.INI"));
    // On disk the spacing and comment after the old value are kept around the new one, and the
    // hidden DBU line is still there.
    EXPECT_TRUE(text.contains("Port=5433      ; Standard")) << text.toStdString();
    EXPECT_TRUE(text.contains("DBU=0A0B"));
}

TEST_F(SetupPages, PrintingPageLocksTheListsSeparately)
{
    // Both lists are stored encoded: "2,0" for print menus, "0,3,0" for reports.
    configure("[REPORTS]\nDisablePrintMenuEdit=" + EncodeSetting("2,0") + "\nDisableReportsEdit="
              + EncodeSetting("0,3,0") + "\n");
    // Both lock groups are enabled for an administrator only.
    for (bool admin : {false, true}) {
        setAdmin(admin);
        TOb_SetupPrinting page(ini());
        ASSERT_TRUE(page.Activate());
        page.UpdateView();
        EXPECT_EQ(page.GB_PrintMenuEdit->isEnabled(), admin);
        EXPECT_EQ(page.GB_ReportsEdit->isEnabled(), admin);
    }
    TOb_SetupPrinting page(ini());
    ASSERT_TRUE(page.Activate());
    EXPECT_TRUE(page.CB_PrintMenuEditAll->isChecked());
    EXPECT_TRUE(page.CB_ReportsEditAll->isChecked());
    page.CB_ReportsEditAll->setChecked(false);
    // Unticking the reports all-box shows its list without the 0 entries, so "0,3,0" becomes "3";
    // the print-menu list keeps "2,0" because its box stays ticked.
    EXPECT_EQ(page.ED_DisableReportsEdit->text(), "3");
    EXPECT_EQ(page.ED_DisablePrintMenuEdit->text(), "2,0");
    page.GetValues(false);
    EXPECT_EQ(DecodeSetting(ini().ReadString("REPORTS", "DisableReportsEdit", "")), "3");
    EXPECT_EQ(DecodeSetting(ini().ReadString("REPORTS", "DisablePrintMenuEdit", "")), "2,0");
}

TEST_F(SetupPages, DebugPageLogLevelsAndSwitchesWrittenAtOnce)
{
    // LOGLEVEL=STD shows as the ERROR and WARNING boxes.
    configure("[DEBUG]\nLOGLEVEL=STD\n[EMailSettings]\nEMailLog=0\n");
    tDLLController plugins;
    // The callback supplies the data-set names that the memo shows one per line.
    TSetupFrame_Debug page(ini(), &plugins, [] { return QStringList({"DBM1.Adressen", "DBM1.Lager"}); });
    ASSERT_TRUE(page.Activate());
    EXPECT_EQ(page.dataSetMemo->toPlainText(), "DBM1.Adressen\nDBM1.Lager");
    QStringList checked;
    for (const QCheckBox *box : page.logLevelBoxes) {
        if (box->isChecked())
            checked << box->text();
    }
    EXPECT_EQ(checked, QStringList({"ERROR", "WARNING"}));

    page.CB_EMailLog->setChecked(true);
    // The e-mail log switch is written to disk as soon as it is ticked.
    EXPECT_EQ(onDisk("EMailSettings", "EMailLog"), "1"); // before any Apply
    for (QCheckBox *box : page.logLevelBoxes) {
        if (box->text() == "DELETE")
            box->setChecked(true);
    }
    page.GetValues(false);
    // Levels are joined with a trailing comma, and DELETE becomes active at once.
    EXPECT_EQ(ini().ReadString("DEBUG", "LOGLEVEL", ""), "ERROR,WARNING,DELETE,");
    EXPECT_TRUE(LogCategoryActive(LOG_DELETE));
}

TEST_F(SetupPages, TheDialogWithItsPagesAsTheFirmSeesIt)
{
    configure("[DEFAULT]\nTABSHEETORDER=Aufträge:20,Adressen:30,Lager:40,FestTexte:50,ET-VERKAUF:90\n"
              "[StammDaten]\nPageOrder=Stammdaten,PLZ,Festtexte,Repcodes,\n");
    SetMessageText(1181, "Deutsch,Englisch");
    setAdmin(true);
    // Puts back the default ITEM1 line that the tree is built from.
    RestoreDefaultSetupItem1(ini()); // as the edition does before its pages register
    RegisterSetupPage([this](QWidget *p) { return new TOb_SetupGeneral(ini(), p); });
    RegisterSetupPage([this](QWidget *p) { return new TOb_SetupSecurityFrame(ini(), p); });
    RegisterSetupPage([this](QWidget *p) { return new TOb_SetupPrinting(ini(), p); });
    RegisterSetupPage([this](QWidget *p) { return new TSetupFrame_Debug(ini(), nullptr, {}, p); });
    RegisterSetupPage([this](QWidget *p) { return new TOb_SetupORVOGeneralFrame(ini(), p); }, "ITEM2",
                      "+Allgemeines(1010\\4)", "OrvoWin(0\\0\\0\\-1)");
    TSetupFormOptions options;
    // The form opens on the general page because tag 100 is preselected.
    options.restoreDefaultItems = true;
    options.preselectedTag = 100;
    TSetupForm form(options);
    form.show();
    QApplication::processEvents();
    ASSERT_NE(form.activePage(), nullptr);
    EXPECT_EQ(form.activePage()->Tag(), 100);
    EXPECT_EQ(form.tree()->topLevelItemCount(), 2);
    SaveScreenshot(&form, "settings-general");
    form.selectTag(140);
    QApplication::processEvents();
    SaveScreenshot(&form, "settings-printing");
    // The hook enters the current admin password so the security page, tag 130, opens.
    answerPassword({CoreSettings().security.adminPassword});
    form.selectTag(130);
    ASSERT_NE(form.activePage(), nullptr);
    QApplication::processEvents();
    SaveScreenshot(&form, "settings-security");
    auto *security = dynamic_cast<TOb_SetupSecurityFrame *>(form.activePage());
    // The second tab holds the configuration editor.
    security->tabs->setCurrentIndex(1);
    security->iniEditor->selectSection("DATABASEENGINE");
    QApplication::processEvents();
    SaveScreenshot(&form, "settings-security-editor");
    form.selectTag(10000);
    QApplication::processEvents();
    SaveScreenshot(&form, "settings-debug");
    form.selectTag(1010);
    QApplication::processEvents();
    SaveScreenshot(&form, "settings-edition");
    EXPECT_EQ(form.activePage()->Tag(), 1010);
}
