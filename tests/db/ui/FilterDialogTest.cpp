// The SQL filter dialog on a table of both engines: its modes, dropped words, the permission for
// SQL, and the script library from which a saved filter is taken again.
#include "core/Ob_IniFiles.h"
#include "db/Ob_DB_TableSettings.h"
#include "db/ui/Ob_SQLFilterDialog.h"
#include "db/ui/Ob_SQLSaveLoad.h"
#include "platform/dataset/Table.h"
#include "tests/fixtures/DbTestEngines.h"
#include "tests/fixtures/RecordingUserInterface.h"
#include "tests/fixtures/Screenshots.h"
#include "tests/fixtures/TempWorkDir.h"

#include <QApplication>
#include <QClipboard>
#include <QListWidget>
#include <QPushButton>

using namespace orvo::db;

namespace {

class FilterDialog : public orvo::test::DbEngineTest
{
protected:
    void SetUpDatabase() override
    {
        work = std::make_unique<TempWorkDir>();
        files = std::make_unique<TTableSettingsFiles>();
        TableDef def;
        def.name = "Adressen";
        def.fields = {{kDatasetId, FieldKind::AutoInc, 0, true}, {"Name", FieldKind::Text, 40}, {"Ort", FieldKind::Text, 30}};
        db().createTable(def);
        table = std::make_unique<Table>(db(), "Adressen");
        table->open();
        GetTableSettings("Adressen")->WriteString("SQLUPDATE", "Find", "\"DatasetID\"=:old$DatasetID");
    }
    void TearDown() override
    {
        table.reset();
        files.reset();
        work.reset();
        DbEngineTest::TearDown();
    }

    RecordingUserInterface ui;
    std::unique_ptr<TempWorkDir> work;
    std::unique_ptr<TTableSettingsFiles> files;
    std::unique_ptr<Table> table;
};

TEST_P(FilterDialog, ModesAndDroppedWords)
{
    TSQLFilterDialog dialog(table.get(), "Name = 'Mei%'");
    EXPECT_EQ(dialog.mode(), TFilterMode::SimpleFilter);
    EXPECT_EQ(dialog.conditionEdit()->toPlainText(), "Name = 'Mei*'");
    EXPECT_EQ(dialog.fieldNames(), QStringList({"DATASETID", "NAME", "ORT"}));

    // Into assisted SQL the filter becomes the condition of the table's SELECT.
    dialog.setMode(TFilterMode::AssistedSql);
    EXPECT_EQ(dialog.headEdit()->toPlainText(), "SELECT * FROM \"$TABLENAME\"");
    EXPECT_EQ(dialog.conditionEdit()->toPlainText(), "Name = 'Mei*'");
    dialog.conditionEdit()->setPlainText("UPPER(\"NAME\") LIKE 'MEI%' AND ");
    dialog.conditionEdit()->moveCursor(QTextCursor::End);
    dialog.conditionEdit()->dropWord("ORT", true);
    EXPECT_EQ(dialog.conditionEdit()->toPlainText(), "UPPER(\"NAME\") LIKE 'MEI%' AND \"ORT\"");
    EXPECT_EQ(QApplication::clipboard()->text(), "\"ORT\"");
    dialog.conditionEdit()->insertPlainText(" = 'Bern'");
    dialog.sortEdit()->dropWord("NAME", true);
    dialog.setDescending(true);
    dialog.setCaseSensitive(false); // ticked for a text without UPPER
    EXPECT_EQ(dialog.resultText(),
              "SELECT * FROM \"$TABLENAME\"\n WHERE UPPER(\"NAME\") LIKE 'MEI%' AND UPPER(\"ORT\") = 'BERN'\n ORDER BY \"NAME\" DESC");
    dialog.conditionEdit()->dropWord("$FIELDVALUE", false);
    EXPECT_TRUE(dialog.conditionEdit()->toPlainText().endsWith(" \"$FIELDVALUE\" "));

    // Free SQL keeps the whole statement.
    dialog.loadText("WITH b AS (SELECT * FROM \"Adressen\" WHERE \"Ort\" = 'Bern')\nSELECT * FROM b");
    EXPECT_EQ(dialog.mode(), TFilterMode::FreeSql);
    EXPECT_EQ(dialog.resultText(), "WITH b AS (SELECT * FROM \"Adressen\" WHERE \"ORT\" = 'Bern')\nSELECT * FROM b");
    SaveScreenshot(&dialog, "filter_dialog");
}

TEST_P(FilterDialog, WithoutAKeyConditionOnlyTheSimpleFilter)
{
    GetTableSettings("Adressen")->WriteString("SQLUPDATE", "Find", "");
    TSQLFilterDialog dialog(table.get(), "SELECT * FROM \"Adressen\"");
    EXPECT_FALSE(dialog.sqlAllowed());
    EXPECT_EQ(dialog.mode(), TFilterMode::SimpleFilter);
    dialog.setMode(TFilterMode::FreeSql);
    EXPECT_EQ(dialog.mode(), TFilterMode::SimpleFilter);
}

TEST_P(FilterDialog, ASavedScriptIsTakenAgain)
{
    {
        TSQLFilterDialog dialog(table.get(), "SELECT * FROM \"Adressen\" WHERE \"Ort\" = 'Bern'");
        EXPECT_FALSE(dialog.saveScript()); // the default name is never stored
        QString name;
        // Saved under the proposed name without asking, as the save window does with "&Save".
        ASSERT_TRUE(SaveScript(&dialog, "Adressen", "Berner", name, false, 0,
                               {dialog.resultText().split('\n'), {"alle aus Bern"}}));
        EXPECT_EQ(name, "Berner");
    }
    TSQLFilterDialog again(table.get(), "Name = 'X'");
    ASSERT_EQ(again.scriptNames(), QStringList({"Berner"}));
    again.scriptList()->setCurrentRow(0);
    EXPECT_EQ(again.scriptName(), "Berner");
    EXPECT_EQ(again.descriptionEdit()->toPlainText(), "alle aus Bern");
    EXPECT_EQ(again.resultText(), "SELECT * FROM \"Adressen\"\n WHERE \"ORT\" = 'Bern'");
    again.conditionEdit()->setPlainText("\"ORT\" = 'Thun'");
    EXPECT_TRUE(again.saveButton()->isEnabled());
    EXPECT_TRUE(again.saveScript());

    // Opened without a filter of its own, the window takes the first script at once.
    QString text;
    ASSERT_TRUE(EditSQLFilter(nullptr, table.get(), text, 0, 0, 0));
    EXPECT_EQ(text, "SELECT * FROM \"Adressen\"\n WHERE \"ORT\" = 'Thun'");
    // With a filter it is a window, which no test waits for.
    text = "Ort = 'Bern'";
    EXPECT_FALSE(EditSQLFilter(nullptr, table.get(), text, 0, 0, 0));
    EXPECT_EQ(ui.dialogs, QStringList({"Filter "}));
}

ORVO_ON_BOTH_ENGINES(FilterDialog);

} // namespace
