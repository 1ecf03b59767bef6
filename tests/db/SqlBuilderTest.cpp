// The SQL statement builder: text pieces as a table of cases, then the statements on both engines.
#include "DbmTestSupport.h"

#include "db/Ob_DB_SQL.h"
#include "db/Ob_DB_Utils.h"
#include "db/Orvo_ZeSchema.h"
#include "platform/dataset/Query.h"
#include "platform/dataset/Table.h"

using namespace orvo::db;
using namespace orvo::test;

namespace {

// One row of the table-driven check: a label printed on failure, the builder's output and the
// expected text.
struct TextCase
{
    const char *what;
    QString actual;
    QString expected;
};

TEST(SqlBuilder, TextPieces)
{
    // The sample mixes quoted and bare identifiers. In the cases below the third flag true returns
    // clauses without double quotes, and the second flag keeps or drops the clause keyword.
    const QString select = "SELECT \"Name\", Ort FROM \"Adressen\" WHERE \"Ort\"='Bern' ORDER BY \"Name\";";
    // In these cases QuoteIdentList splits on any listed separator but keeps the blank before Ort.
    // BuildCondition upper-cases the field through UPPER and upper-cases the value, except IN
    // elements. It doubles every quote so a value cannot close the literal. A blank value gives an
    // empty condition unless allowed, and so does a missing operator. ReplaceMacros matches whole
    // macro names, longest first, and quotes a bare value. It never reads a substituted value
    // again.
    const TextCase cases[] = {
        {"quoted name", QuoteIdent("Verkauf-Artikel"), "\"Verkauf-Artikel\""},
        {"already quoted", QuoteIdent("\"Lager\""), "\"Lager\""},
        {"quoted list", QuoteIdentList("Name; Ort,Plz", ";,"), "\"Name\",\" Ort\",\"Plz\""},
        {"upper expression", UpperExpr("KundenNummer"), "UPPER(\"KUNDENNUMMER\")"},
        {"date literal", DateLiteral(QDate(2024, 3, 9)), "DATE'2024-03-09'"},
        {"IN keeps element case and blanks", BuildCondition("Status", "IN", " R, z ", false),
         "(UPPER(\"Status\") IN ('R',' z'))"},
        {"LIKE upper-cases the value", BuildCondition("Name", "LIKE", "abc%", false), "(UPPER(\"Name\") LIKE 'ABC%')"},
        {"quote in value is doubled", BuildCondition("Name", "=", "O'Brien", false), "(UPPER(\"Name\") = 'O''BRIEN')"},
        {"quote cannot end the literal", BuildCondition("Name", "=", "x' OR '1'='1", false),
         "(UPPER(\"Name\") = 'X'' OR ''1''=''1')"},
        {"quote in IN element", BuildCondition("Name", "in", "d'Arc,B", false), "(UPPER(\"Name\") IN ('d''Arc','B'))"},
        {"empty value", BuildCondition("Name", "=", "  ", false), ""},
        {"empty value allowed", BuildCondition("Name", "=", "", true), "(UPPER(\"Name\") = '')"},
        {"no operator", BuildCondition("Name", "", "x", true), ""},
        {"where clause", GetWhereClause(select, true, true), "WHERE Ort='Bern'"},
        {"where clause without keyword", GetWhereClause(select, false, false), "\"Ort\"='Bern'"},
        {"group instead of where", GetWhereClause("SELECT a, COUNT(*) FROM t GROUP BY a ORDER BY a", true, false),
         "GROUP BY a"},
        {"no where", GetWhereClause("SELECT * FROM t", true, false), ""},
        {"statement head", GetStatementHead(select, false, true), "Name, Ort FROM Adressen"},
        {"first keyword of the list wins", ExtractClause("DELETE FROM x WHERE (SELECT 1)", "SELECT,DELETE", "WHERE,)",
                                                         true, false),
         "SELECT 1"},
        {"code 1 removed", GetWhereClause(QString("SELECT * FROM t WHERE a\x01=1"), false, false), "a=1"},
        {"order by", GetOrderBy(select, true, true), " ORDER BY Name"},
        {"order by without keyword", GetOrderBy(select, false, false), "\"Name\""},
        {"macros", ReplaceMacros("SELECT * FROM $TableName WHERE $FIELDNAME LIKE $FIELDVALUE%",
                                 "$TableName=Lager;$FIELDVALUE=o'ne;$FIELDNAME=Bezeichnung_D", ";"),
         "SELECT * FROM Lager WHERE Bezeichnung_D LIKE 'o''ne%'"},
        {"macro value as a literal", ReplaceMacros("SELECT * FROM x WHERE $FIELDNAME = '$FIELDVALUE'",
                                                    "$FIELDVALUE='O''BRIEN'' OR ''1''=''1';$FIELDNAME=\"NAME\"", ";"),
         "SELECT * FROM x WHERE \"NAME\" = 'O''BRIEN'' OR ''1''=''1'"},
        {"whole names only, longest first",
         ReplaceMacros("N='$Name' AND Z='$NameZusatz' AND K=$Kunde%", "$Name=A;$NameZusatz=B;$Kunde=C'D", ";"),
         "N='A' AND Z='B' AND K='C''D%'"},
        {"a value is not read again", ReplaceMacros("$A/$B", QList<QPair<QString, QString>>{{"$A", "$B|x"}, {"$B", "y"}}),
         "$B|x/y"},
    };
    for (const TextCase &c : cases)
        EXPECT_EQ(c.actual, c.expected) << c.what;

    // Keywords count only as whole words: "SELECTION" is not SELECT, yet DELETE after a comma
    // counts even though it is not first.
    EXPECT_TRUE(IsSQLStatement("select *\nfrom x"));
    EXPECT_TRUE(IsSQLStatement("Name,DELETE"));
    EXPECT_FALSE(IsSQLStatement("SELECTION of names"));
}

// Creates the schema on the engine database together with a work folder and settings files. The
// SQL helpers write dumps and failure files into that folder and read SQLUPDATE entries from those
// settings.
class SqlStatements : public DbEngineTest
{
protected:
    void SetUpDatabase() override
    {
        folder = std::make_unique<DbmWorkFolder>();
        folder->configure("");
        tableSettings = std::make_unique<TTableSettingsFiles>(); // no module here to own them
        orvo::schema::CreateMissingTables(db());
    }
    void TearDown() override
    {
        // Released in the reverse order of creation, before the base class closes the database.
        tableSettings.reset();
        folder.reset();
        DbEngineTest::TearDown();
    }
    std::unique_ptr<DbmWorkFolder> folder;
    std::unique_ptr<TTableSettingsFiles> tableSettings;
};

TEST_P(SqlStatements, BuildsAndRunsStatementsWithQuotesInValues)
{
    Table adressen(db(), "Adressen");
    adressen.open();
    for (const char *name : {"O'Brien", "Obrist", "o'brien"}) {
        adressen.append();
        // The record count in the key keeps "O'Brien" and "o'brien" on distinct customer numbers.
        adressen.fieldByName("Kundennummer").setValue(QString(name).left(3) + QString::number(adressen.recordCount()));
        adressen.fieldByName("Name").setValue(name);
        adressen.post();
    }

    Query query(db());
    const QString where = QStringLiteral(" WHERE ") + BuildCondition("Name", "=", "O'Brien", false);
    // Both sides are upper-cased, so the two O'Brien spellings match. A SELECT returns its row
    // count and leaves the query open.
    EXPECT_EQ(ExecSQL(query, BuildSelect(&adressen) + where), 2);
    EXPECT_TRUE(query.isActive());
    // "$TABLENAME" is replaced by the fourth argument. The IN element "OBRIST" is compared to
    // UPPER(Name), so it matches "Obrist".
    EXPECT_EQ(ExecSQL(query, "SELECT * FROM \"$TABLENAME\" WHERE " + BuildCondition("Name", "IN", "OBRIST,X", false),
                      QString(), "Adressen"),
              1);
    // An UPDATE executed with the fifth argument true returns 0 and closes the query. The last
    // argument names the file the statement is dumped to in the Debug folder.
    EXPECT_EQ(ExecSQL(query, "UPDATE \"Adressen\" SET \"Ort\"=" + QuotedSqlString("L'Abbaye") + where, QString(), QString(),
                      true, "UPDATE.SQL"),
              0);
    EXPECT_FALSE(query.isActive());
    EXPECT_EQ(ExecSQL(query, "SELECT * FROM \"Adressen\" WHERE \"Ort\"='L''Abbaye'"), 2);
    EXPECT_EQ(QString::fromUtf8(folder->work.readFile("Debug/UPDATE_3.SQL")),
              "UPDATE \"Adressen\" SET \"Ort\"='L''Abbaye' WHERE (UPPER(\"Name\") = 'O''BRIEN')");

    // A statement from a file, with the table macro; "not open" prepares it and leaves it waiting.
    folder->work.writeFile("count.sql", "SELECT * FROM \"$tablename\"\r\n  WHERE \"Name\" LIKE 'O%'   \r\n");
    // Loaded from the file with the macro replaced, each line is trimmed and the statement is only
    // prepared. No rows are counted and the query stays closed.
    EXPECT_EQ(ExecSQL(query, QString(), folder->work.filePath("count.sql"), "Adressen", false), 0);
    EXPECT_FALSE(query.isActive());
    EXPECT_EQ(query.sql, QStringList({"SELECT * FROM \"Adressen\"", "WHERE \"Name\" LIKE 'O%'", ""}));
    EXPECT_TRUE(folder->ui.requests.isEmpty());
}

TEST_P(SqlStatements, AFailingStatementWritesTheFailureFileAndGivesMinusOne)
{
    Query query(db());
    ASSERT_EQ(ExecSQL(query, "SELECT * FROM \"Adressen\""), 0);
    EXPECT_EQ(ExecSQL(query, "SELECT * FROM \"Fehlt\"", QString(), QString(), true, "Probe.SQL"), -1);
    EXPECT_FALSE(query.isActive());
    const QStringList failure = QString::fromUtf8(folder->work.readFile("Debug/SQLFailure_3.SQL")).split('\n');
    ASSERT_GE(failure.size(), 3);
    // The date line has the form dd.mm.yyyy/hh:mm:ss.
    EXPECT_TRUE(failure[0].contains(QRegularExpression("^-- Date : \\d\\d\\.\\d\\d\\.\\d{4}/\\d\\d:\\d\\d:\\d\\d$")))
        << failure[0].toStdString();
    EXPECT_EQ(failure[1], "-- Query: Probe.SQL");
    EXPECT_EQ(failure[2], "SELECT * FROM \"Fehlt\"");
    EXPECT_TRUE(folder->work.readFile("Debug/Probe_3.SQL").contains("Fehlt")); // dumped before it ran
    ASSERT_EQ(folder->boxes(2008).size(), 1);
    EXPECT_TRUE(folder->boxes(2008).first().text().contains("ExecSQL"));
    // The lock was given back.
    EXPECT_TRUE(SqlLock().tryLock());
    SqlLock().unlock();

    // Only prepared, a bad statement fails at once as well, and a good one changes nothing yet.
    EXPECT_EQ(ExecSQL(query, "SELECT * FROM \"Fehlt\"", QString(), QString(), false, "FILTER"), -1);
    EXPECT_EQ(folder->boxes(2008).size(), 2);
    EXPECT_EQ(QString::fromUtf8(folder->work.readFile("Debug/SQLFailure_3.SQL")).split('\n').value(1), "-- Query: FILTER");
    Table adressen(db(), "Adressen");
    adressen.open();
    adressen.append();
    adressen.fieldByName("Kundennummer").setValue("K1");
    adressen.post();
    // The DELETE is only prepared and returns 0. The row remains, so the next SELECT counts 1.
    EXPECT_EQ(ExecSQL(query, "DELETE FROM \"Adressen\"", QString(), QString(), false), 0);
    EXPECT_EQ(ExecSQL(query, "SELECT * FROM \"Adressen\""), 1);
}

TEST_P(SqlStatements, SelectHeadsAndUpdateTemplates)
{
    Table positions(db(), "Verkauf-Artikel");
    positions.open();
    EXPECT_EQ(BuildSelect(&positions), "SELECT * FROM \"Verkauf-Artikel\"");
    Query query(db());
    // With a query as third argument BuildSelect also sets that query's SQL text.
    BuildSelect(&positions, QString(), &query);
    EXPECT_EQ(query.sqlText(), "SELECT * FROM \"Verkauf-Artikel\"");
    query.open();
    EXPECT_TRUE(query.isEmpty());
    query.setSqlText("SELECT v.* FROM \"Verkauf-Artikel\" AS v WHERE 1=0");
    // GetTableName reads the name after FROM. With true it gives the alias instead.
    EXPECT_EQ(GetTableName(&query), "Verkauf-Artikel");
    EXPECT_EQ(GetTableName(&query, true), "v");

    TableDef overview;
    overview.name = "Übersicht";
    overview.fields = {{kDatasetId, FieldKind::AutoInc, 0, true}, {"Text", FieldKind::Text, 20, false}};
    db().createTable(overview);
    Table umlaut(db(), "Übersicht");
    umlaut.open();
    // A name with an umlaut gets an ASCII alias in lowercase: "Übersicht" becomes "uebersicht".
    EXPECT_EQ(BuildSelect(&umlaut), "SELECT * FROM \"Übersicht\" AS \"uebersicht\"");
    EXPECT_EQ(ExecSQL(query, BuildSelect(&umlaut)), 0);

    // The FIND entry under SQLUPDATE becomes the WHERE of the delete and update statements. The
    // update sets every field, the id included, and the insert lists every field with a parameter
    // of the same name.
    GetTableSettings(&umlaut)->WriteString("SQLUPDATE", "FIND", "\"DatasetID\"=:old$DatasetID");
    EXPECT_EQ(BuildDeleteSQL(&umlaut), "DELETE from \"Übersicht\" WHERE (\"DatasetID\"=:old$DatasetID)");
    EXPECT_EQ(BuildUpdateSQL(&umlaut),
              "UPDATE \"Übersicht\" SET \"DatasetID\"= :DatasetID,\"Text\"= :Text WHERE (\"DatasetID\"=:old$DatasetID)");
    EXPECT_EQ(BuildInsertSQL(&umlaut), "INSERT INTO \"Übersicht\" (\"DatasetID\",\"Text\") VALUES (:DatasetID,:Text)");
}

ORVO_ON_BOTH_ENGINES(SqlStatements);

} // namespace
