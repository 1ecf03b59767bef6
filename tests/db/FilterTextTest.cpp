// The filter dialog's rules without the window, and the script library with its export format.
#include "db/Ob_SQLFilterText.h"
#include "db/Ob_ScriptLibrary.h"
#include "db/Ob_DB_TableSettings.h"
#include "tests/fixtures/TempWorkDir.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// BuildFilterText quotes the words that match these upper-case names as fields.
const QStringList kFields{"KUNDENNUMMER", "NAME", "ORT"};
// The head of a table's filter, with a placeholder for the table name.
const QString kTableSelect = "SELECT * FROM \"$TABLENAME\"";

TEST(FilterText, LoadingSplitsTheTextByMode)
{
    // In a simple filter the SQL wildcard % is shown as *.
    const TFilterParts simple = LoadFilterText("Name = 'Mei%'", true, kTableSelect);
    EXPECT_EQ(simple.mode, TFilterMode::SimpleFilter);
    EXPECT_EQ(simple.condition, "Name = 'Mei*'");

    // A SELECT is split into head, condition and sort order; DESC sets descending, and UPPER() on
    // the field is read as a comparison that ignores case.
    const TFilterParts assisted = LoadFilterText(
        "SELECT * FROM \"Adressen\" WHERE UPPER(\"ORT\") = 'BERN' ORDER BY \"Name\" DESC", true, kTableSelect);
    EXPECT_EQ(assisted.mode, TFilterMode::AssistedSql);
    EXPECT_EQ(assisted.head, "SELECT * FROM \"Adressen\"");
    EXPECT_EQ(assisted.condition, "UPPER(\"ORT\") = 'BERN'");
    EXPECT_EQ(assisted.sortOrder, "\"Name\" DESC");
    EXPECT_TRUE(assisted.descending);
    EXPECT_FALSE(assisted.caseSensitive);

    // A GROUP BY stays in the condition part.
    const TFilterParts grouped = LoadFilterText("SELECT \"Ort\", COUNT(*) FROM \"Adressen\" GROUP BY \"Ort\"", true, kTableSelect);
    EXPECT_EQ(grouped.condition, "GROUP BY \"Ort\"");

    // A changing statement cannot be split, so it is kept as free SQL and its case is kept.
    const TFilterParts free = LoadFilterText("UPDATE \"Adressen\" SET \"Ort\" = 'X'", true, kTableSelect);
    EXPECT_EQ(free.mode, TFilterMode::FreeSql);
    EXPECT_TRUE(free.caseSensitive);
    // A SELECT with several AND lines is also kept as free SQL instead of being split.
    EXPECT_EQ(LoadFilterText("SELECT *\nFROM a\nWHERE b = 1\nAND c = 2\nAND d = 3\nAND e = 4", true, kTableSelect).mode,
              TFilterMode::FreeSql);

    // Without SQL permission a statement is offered as a simple filter only.
    EXPECT_EQ(LoadFilterText("SELECT * FROM \"Adressen\"", false, kTableSelect).mode, TFilterMode::SimpleFilter);
}

TEST(FilterText, BuildingQuotesFieldsAndComparesInUpperCase)
{
    TFilterParts free;
    free.mode = TFilterMode::FreeSql;
    // Not case-sensitive: the text is upper-cased, known fields are quoted and wrapped in UPPER()
    // in the condition but not in ORDER BY, and the trailing semicolon is dropped.
    free.condition = "select * from adressen where ort = 'Bern' and name like 'M%'\norder by Name, ort;";
    EXPECT_EQ(BuildFilterText(free, kFields),
              "SELECT * FROM ADRESSEN WHERE UPPER(\"ORT\") = 'BERN' AND UPPER(\"NAME\") LIKE 'M%'\nORDER BY \"NAME\", \"ORT\"");
    // Case-sensitive: only the known field names are quoted, and the words and literals keep their
    // case.
    free.caseSensitive = true;
    EXPECT_EQ(BuildFilterText(free, kFields),
              "select * from adressen where \"ORT\" = 'Bern' and \"NAME\" like 'M%'\norder by \"NAME\", \"ORT\"");

    // A text built once is built the same again; quoted text is never touched.
    TFilterParts assisted;
    assisted.mode = TFilterMode::AssistedSql;
    assisted.head = "SELECT * FROM \"Adressen\"";
    assisted.condition = "UPPER(\"ORT\") = 'Ort ist Bern'";
    // IGNORE CASE is removed and DESC is added to every sort item.
    assisted.sortOrder = SortOrderWithDirection("\"Name\" IGNORE CASE, Ort", true);
    EXPECT_EQ(assisted.sortOrder, "\"Name\" DESC, Ort DESC");
    // The word Ort inside the literal is not quoted as a field, yet the literal is upper-cased;
    // WHERE and ORDER BY each start a new line with a leading space.
    EXPECT_EQ(BuildFilterText(assisted, kFields),
              "SELECT * FROM \"ADRESSEN\"\n WHERE UPPER(\"ORT\") = 'ORT IST BERN'\n ORDER BY \"NAME\" DESC, \"ORT\" DESC");

    TFilterParts simple;
    simple.mode = TFilterMode::SimpleFilter;
    simple.caseSensitive = true;
    simple.condition = "UPPER(\"Name\") LIKE 'Mei*'";
    // A case-sensitive simple filter loses UPPER() and the quotes, and LIKE becomes "=".
    EXPECT_EQ(BuildFilterText(simple, kFields), "Name= 'Mei*'");
}

TEST(FilterText, ChangingWordsAreFoundAsWords)
{
    // Changing words are found at the start of the text, after a semicolon and before a line
    // break.
    EXPECT_TRUE(ContainsChangingWord("delete from x"));
    EXPECT_TRUE(ContainsChangingWord("SELECT 1;UPDATE x SET a=1"));
    EXPECT_TRUE(ContainsChangingWord("alter\ntable x"));
    // "UPDATED" inside a quoted name is not the word UPDATE.
    EXPECT_FALSE(ContainsChangingWord("SELECT * FROM x WHERE \"UPDATED\" = 1"));
}

TEST(ScriptLibrary, ScriptsAreKeptPerTableAndTravelAsTextFiles)
{
    TempWorkDir work;
    TTableSettingsFiles files;
    // The lines come before the remarks; the semicolon inside the literal must survive a save and
    // an export.
    const TScript script{{"SELECT * FROM \"$TABLENAME\"", "WHERE \"Ort\" = 'Bern; Thun'"}, {"Kunden in Bern", "für den Versand"}};
    {
        // The library lives only in this block, so the reload below sees only what was written to
        // its file.
        TScriptLibrary library("Verkauf-Artikel");
        // The file is named after the table, with the extension .SQS.
        EXPECT_TRUE(library.fileName().endsWith("/Verkauf-Artikel.SQS")) << library.fileName().toStdString();
        library.save("Bern", script);
        library.save("Alle", {{"SELECT * FROM \"$TABLENAME\""}, {}});
        EXPECT_TRUE(library.rename("Alle", "Jeder"));
        // Renaming to a name that already exists is refused.
        EXPECT_FALSE(library.rename("Jeder", "Bern"));
    }
    TScriptLibrary again("Verkauf-Artikel");
    EXPECT_EQ(again.names(), QStringList({"Bern", "Jeder"}));
    EXPECT_EQ(again.script("Bern").lines, script.lines);
    EXPECT_EQ(again.script("Bern").remarks, script.remarks);
    again.remove("Jeder");
    EXPECT_EQ(again.names(), QStringList({"Bern"}));

    const QString file = work.filePath("Bern.Versand.SQL");
    ASSERT_TRUE(ExportScriptFile(file, script));
    QFile raw(file);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    // The export writes the remarks and then the script, each part under its own header line, with
    // "-- " before every remark, CRLF line ends and the ü as a single byte.
    EXPECT_EQ(raw.readAll(), QByteArray("-- Remarks:\r\n-- Kunden in Bern\r\n-- f\xfcr den Versand\r\n-- Script:\r\n"
                                        "SELECT * FROM \"$TABLENAME\"\r\nWHERE \"Ort\" = 'Bern; Thun'\r\n"));
    const TScript imported = ImportScriptFile(file);
    EXPECT_EQ(imported.lines, script.lines);
    EXPECT_EQ(imported.remarks, script.remarks);
    // The script name is the file name up to its first dot: "Bern.Versand.SQL" gives "Bern".
    EXPECT_EQ(ImportedScriptName(file), "Bern");
}

} // namespace
