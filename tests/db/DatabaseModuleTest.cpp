// The database module on both engines: tables and links, missing tables, key maintenance of
// detail tables, the table hooks and the commands.
#include "DbmTestSupport.h"

#include "core/Ob_ObjectRefs.h"
#include "core/Ob_IniFiles.h"
#include "db/Ob_DB_Settings.h"
#include "db/Ob_DB_TableSettings.h"
#include "db/Ob_DB_Utils.h"
#include "db/Orvo_ZeSchema.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/Query.h"
#include "platform/dataset/Table.h"

#include <QRegularExpression>

using namespace orvo::db;
using namespace orvo::test;

namespace {

class DatabaseModule : public DbmEngineTest
{
protected:
    // Opens the statement and returns the first column of its current row as an integer, so the
    // statement should be a single aggregate such as COUNT(*).
    qint64 count(const QString &sql)
    {
        Query q(db());
        q.setSqlText(sql);
        q.open();
        return q.fields().first()->asInteger();
    }

    // Appends and posts one record with the given fields. For a detail table, the tests rely on
    // the master link to fill in the key fields left out here.
    static void add(Table *table, const QList<QPair<QString, QVariant>> &values)
    {
        table->append();
        for (const auto &[name, value] : values)
            table->fieldByName(name).setValue(value);
        table->post();
    }
};

TEST_P(DatabaseModule, OpensTheDeclaredTablesWithTheirLinksButNotPreisgruppen)
{
    orvo::schema::CreateMissingTables(db());
    TDBM1 &dbm = start();

    // Local mode goes with SQLite, server mode with PostgreSQL.
    EXPECT_EQ(dbm.LocalMode(), !isPostgres());
    // The message is streamed only when the check fails, so first() is never reached on an empty
    // list.
    EXPECT_TRUE(folder->ui.requests.isEmpty()) << folder->ui.requests.first().text().toStdString();
    EXPECT_TRUE(dbm.TablesOpened());
    EXPECT_EQ(DBM(), &dbm);
    // Every table of the schema has a member in the module, and only Preisgruppen stays closed.
    for (const orvo::schema::ZeTable &t : orvo::schema::ZeTables()) {
        Table *table = dbm.FindTable(t.def.name);
        ASSERT_NE(table, nullptr) << t.def.name.toStdString();
        EXPECT_EQ(table->isActive(), t.def.name != "Preisgruppen") << t.def.name.toStdString();
    }
    QStringList listed;
    dbm.ListTables(listed);
    // 18 tables are listed, and the disabled Preisgruppen is not among them.
    EXPECT_EQ(listed.size(), 18);
    EXPECT_FALSE(listed.contains("Preisgruppen"));
    EXPECT_TRUE(dbm.ListDataSets().contains("VerkaufMaterial.Verkauf-Artikel"));
    EXPECT_EQ(dbm.VerkaufMaterial->masterSource(), dbm.DS_Verkauf);
    // A quoted table name followed by a field resolves to that table's data source, here the
    // source of the positions.
    EXPECT_EQ(dbm.FindDataSource("\"Verkauf-Artikel\".AuftragNummer"), dbm.DS_VerkaufMaterial);
    EXPECT_FALSE(dbm.IsDataSourceEnabled(dbm.Preisgruppen));
    EXPECT_EQ(dbm.GetEMailHistoryTable(), dbm.EMAIL);
    EXPECT_TRUE(dbm.EMailHistoryAvailable());
    EXPECT_EQ(dbm.GetAddressTable(), dbm.Adressen);
    EXPECT_TRUE(folder->log().contains("OpenAllTables: 18 tables open: Adressen, Ansprechpartner"));
    // The start logs the server line with its version and the configuration file it read,
    // OrvoWinZe.INI.
    EXPECT_TRUE(folder->log().contains(QRegularExpression(R"(\*\*\*\*\* <nxServer> found: .+  ServerVersion: \d.*,   <ConfigFile>: .*/OrvoWinZe\.INI\r?\n)")))
        << folder->log().toStdString();
    // Updates of Verkauf find their row by the old DatasetID.
    EXPECT_EQ(GetTableSettings(dbm.Verkauf)->ReadString("SQLUPDATE", "FIND", ""), "\"DatasetID\"=:old$DatasetID");

    // Positions, status and print records follow the order.
    add(dbm.Verkauf, {{"AuftragNummer", "A-1"}});
    add(dbm.VerkaufMaterial, {{"Artikelnummer", "T1"}});
    add(dbm.VerkaufMaterial, {{"Artikelnummer", "T2"}});
    add(dbm.VerkaufStatus, {{"Status", "10"}});
    add(dbm.Verkauf, {{"AuftragNummer", "A-2"}});
    add(dbm.VerkaufMaterial, {{"Artikelnummer", "T3"}});
    EXPECT_EQ(dbm.VerkaufMaterial->recordCount(), 1);
    EXPECT_TRUE(dbm.VerkaufStatus->isEmpty());
    ASSERT_TRUE(dbm.Verkauf->findKey({"A-1"}));
    EXPECT_EQ(dbm.VerkaufMaterial->recordCount(), 2);
    EXPECT_EQ(dbm.VerkaufMaterial->fieldByName("AuftragNummer").asString(), "A-1");
    EXPECT_EQ(dbm.VerkaufStatus->recordCount(), 1);
    EXPECT_TRUE(dbm.VerkaufDruckStatus->isEmpty());
}

TEST_P(DatabaseModule, OwnsItsVariablesAndTableSettingsAndWritesThemWhenItGoes)
{
    // No tables are created first; the module starts anyway.
    TDBM1 &dbm = folder->start();
    ASSERT_NE(DBMVariables(), nullptr);
    EXPECT_EQ(dbm.GetServerVersion(), dbm.MainDatabase()->serverVersion()); // asked of the layer
    GetTableSettings(dbm.Verkauf)->WriteString("SETTINGS", "Probe", "1");
    const QString file = DataSettingsDir() + "Verkauf.INI";
    // Dropping the module frees the variables and the table settings and writes the settings file,
    // which is then read back from disk.
    folder->module.reset();
    EXPECT_EQ(DBMVariables(), nullptr);
    EXPECT_EQ(GetTableSettings("Verkauf"), nullptr);
    EXPECT_EQ(tOb_MemIniFile(file).ReadString("SETTINGS", "Probe", ""), "1");
}

TEST_P(DatabaseModule, AMissingTableIsReportedAndStaysClosedUntilCreateDbCreatesItAndItsMissingFields)
{
    // Builds the schema as an older database would have it: OPListe missing and Festtexte without
    // Info.
    for (const orvo::schema::ZeTable &t : orvo::schema::ZeTables()) {
        TableDef def = t.def;
        if (def.name == "Festtexte") // as an older program created it
            def.fields.removeIf([](const FieldDef &f) { return f.name == "Info"; });
        if (t.def.name != "OPListe")
            db().createTable(def);
    }
    {
        // The first start reports the missing table in one 11014 message naming Create_Table and
        // OPListe, and shows nothing else. That table stays closed while the others open, and
        // TablesOpened still holds.
        TDBM1 &dbm = start();
        const QList<TMessageRequest> missing = folder->boxes(11014);
        ASSERT_EQ(missing.size(), 1);
        EXPECT_TRUE(missing.first().text().contains("Create_Table")) << missing.first().text().toStdString();
        EXPECT_TRUE(missing.first().text().contains("OPListe"));
        EXPECT_EQ(folder->ui.requests.size(), 1);
        EXPECT_FALSE(dbm.OPListe->isActive());
        EXPECT_TRUE(dbm.Verkauf->isActive());
        EXPECT_TRUE(dbm.TablesOpened());
    }
    // The module is dropped and the requests cleared before a second start with CREATEDB=1. That
    // start creates OPListe, adds Festtexte.Info and logs both without any message.
    folder->module.reset();
    folder->ui.requests.clear();
    MutableIdentity().arguments << "CREATEDB=1";
    TDBM1 &dbm = start();
    EXPECT_TRUE(folder->ui.requests.isEmpty());
    EXPECT_TRUE(dbm.OPListe->isActive());
    EXPECT_TRUE(folder->log().contains("CREATEDB: 1 tables created: OPListe"));
    EXPECT_TRUE(folder->log().contains("CREATEDB: 1 fields added: Festtexte.Info"));
    EXPECT_NE(dbm.Festtexte->findField("Info"), nullptr);
}

TEST_P(DatabaseModule, AChangedAddressKeyIsRewrittenInTheContactPersons)
{
    orvo::schema::CreateMissingTables(db());
    TDBM1 &dbm = start();
    // Two contact persons get k-100 from the address current when they are added, and one gets
    // k-200; locate then makes k-100 current again.
    add(dbm.Adressen, {{"Kundennummer", "k-100"}, {"Name", "Muster"}});
    add(dbm.Ansprechpartner, {{"Name", "Eins"}});
    add(dbm.Ansprechpartner, {{"Name", "Zwei"}});
    add(dbm.Adressen, {{"Kundennummer", "k-200"}, {"Name", "Andere"}});
    add(dbm.Ansprechpartner, {{"Name", "Drei"}});
    ASSERT_TRUE(dbm.Adressen->locate("Kundennummer", {"k-100"}));

    // The new key holds a quote: it must neither break the statement nor change what it does.
    dbm.Adressen->edit();
    dbm.Adressen->fieldByName("Kundennummer").setValue("o'neil-1");
    dbm.Adressen->post();
    // The third argument is the old key; when it equals the current one, nothing is rewritten and
    // the call returns false.
    EXPECT_FALSE(dbm.UpdateSlaveDataSet(dbm.Adressen, dbm.Ansprechpartner, "O'NEIL-1")); // same key: nothing to do
    // From k-100, the two linked rows are rewritten, and the row of k-200 is left alone.
    ASSERT_TRUE(dbm.UpdateSlaveDataSet(dbm.Adressen, dbm.Ansprechpartner, "k-100"));

    EXPECT_EQ(count("SELECT COUNT(*) FROM \"Ansprechpartner\" WHERE \"KundenNummer\" = 'O''NEIL-1'"), 2);
    EXPECT_EQ(count("SELECT COUNT(*) FROM \"Ansprechpartner\" WHERE \"KundenNummer\" = 'k-200'"), 1);
    EXPECT_EQ(dbm.Ansprechpartner->recordCount(), 2); // the detail shows them again
    const QString dump = QString::fromUtf8(folder->work.readFile("Debug/UPDATE_3.SQL"));
    // The statement written to the debug folder doubles the quote and compares the column
    // upper-cased with K-100, so the rows stored as k-100 are found.
    EXPECT_EQ(dump, "UPDATE \"Ansprechpartner\" SET \"KundenNummer\"='O''NEIL-1' WHERE UPPER(\"KUNDENNUMMER\")='K-100'");

    // Deleting the address's details removes exactly its rows, whatever the key's case.
    dbm.DeleteDetailData(dbm.Adressen, dbm.Ansprechpartner);
    EXPECT_EQ(count("SELECT COUNT(*) FROM \"Ansprechpartner\""), 1);
    EXPECT_TRUE(dbm.Ansprechpartner->isEmpty());
    EXPECT_TRUE(folder->work.readFile("Debug/DELETE_3.SQL").contains("DELETE FROM \"Ansprechpartner\""));
    EXPECT_TRUE(folder->ui.requests.isEmpty());
}

TEST_P(DatabaseModule, PositionsReportToTheOrderAndDeletesReachTheTableHandler)
{
    orvo::schema::CreateMissingTables(db());
    TDBM1 &dbm = start();
    // Each handler records the commands sent to the table name it is registered for.
    RecordingHandler positions("Verkauf-Artikel");
    RecordingHandler contacts("Ansprechpartner");
    add(dbm.Verkauf, {{"AuftragNummer", "A-7"}});

    // A new position reports to its handler with UPDATEMASTER and a reference that resolves to the
    // position table.
    add(dbm.VerkaufMaterial, {{"Artikelnummer", "T1"}});
    ASSERT_EQ(positions.received.size(), 1);
    EXPECT_TRUE(positions.received[0].startsWith("UPDATEMASTER :"));
    EXPECT_EQ(RefToObject(positions.received[0].section(' ', 1)), dbm.VerkaufMaterial);
    // Removing the position sends DELETECLEANUP first, then UPDATEMASTER again.
    ASSERT_TRUE(dbm.VerkaufMaterial->remove());
    EXPECT_EQ(positions.received.mid(1), QStringList({"DELETECLEANUP ", "UPDATEMASTER " + ObjectRef(dbm.VerkaufMaterial)}));

    add(dbm.Adressen, {{"Kundennummer", "K1"}});
    add(dbm.Ansprechpartner, {{"Name", "Huber"}});
    EXPECT_TRUE(contacts.received.isEmpty()); // no master report for other tables
    // Contact persons get no master report. Removing one sends DELETECLEANUP and then AFTERDELETE,
    // and logs the table and the key.
    ASSERT_TRUE(dbm.Ansprechpartner->remove());
    EXPECT_EQ(contacts.received, QStringList({"DELETECLEANUP ", "AFTERDELETE "}));
    EXPECT_TRUE(folder->log().contains(QRegularExpression("Delete Dataset, Table:<Ansprechpartner>  Key:<\\d+>,<K1>")));

    // Without a registered handler the delete just happens.
    add(dbm.Festtexte, {{"Schluessel", "F1"}});
    EXPECT_TRUE(dbm.Festtexte->remove());
    EXPECT_EQ(count("SELECT COUNT(*) FROM \"Festtexte\""), 0);

    // The slave rows of an order are deleted through the table's handler, one command per row.
    add(dbm.VerkaufStatus, {{"Status", "10"}});
    add(dbm.VerkaufStatus, {{"Status", "20"}});
    // The status handler is registered after the rows are added, so it records only the deletes.
    RecordingHandler status("Verkauf-Status");
    dbm.DeleteSlaveDatasets(dbm.Verkauf, dbm.VerkaufStatus, "Verkauf-Status");
    EXPECT_EQ(status.received, QStringList({"DELETE NOCONFIRM", "DELETE NOCONFIRM"}));
    // The order's data source is still bound to Verkauf after its slave rows are gone.
    EXPECT_EQ(dbm.DS_Verkauf->dataSet(), dbm.Verkauf);
}

TEST_P(DatabaseModule, ClonesAndQueriesAreNamedAndFreedByTheirNames)
{
    orvo::schema::CreateMissingTables(db());
    TDBM1 &dbm = start();
    add(dbm.Verkauf, {{"AuftragNummer", "A-1"}});
    add(dbm.VerkaufMaterial, {{"Artikelnummer", "T1"}});

    // A clone is named CLONE_ plus the table name without its hyphen and a counter. It opens,
    // keeps the master link, sees A-1's one position and carries the afterPost handler.
    Table *clone = dbm.CloneTable("Verkauf-Artikel", true, dbm.VerkaufMaterial, true);
    ASSERT_NE(clone, nullptr);
    EXPECT_EQ(clone->objectName(), "CLONE_VerkaufArtikel_1");
    EXPECT_TRUE(clone->isActive());
    EXPECT_EQ(clone->masterSource(), dbm.DS_Verkauf);
    EXPECT_EQ(clone->recordCount(), 1);
    EXPECT_TRUE(bool(clone->events.afterPost));
    Table *found = nullptr;
    // Lookups by name still give the original, and the table is listed once, so clones do not show
    // up under the table's name.
    EXPECT_TRUE(FindDataSet(nullptr, "Verkauf-Artikel", found));
    EXPECT_EQ(found, dbm.VerkaufMaterial);
    QStringList listed;
    dbm.ListTables(listed);
    EXPECT_EQ(listed.count("Verkauf-Artikel"), 1);

    // The clone's source reacts like the template's, with itself as the sender.
    QList<const DataSource *> notified;
    dbm.DS_VerkaufMaterial->events.dataChange = [&](DataSource &sender, const orvo::db::Field *) { notified << &sender; };
    // The clone's source keeps the template's handler even after the template's events are cleared
    // right after cloning, and every notice it sends names the clone as sender. The counter is
    // shared, so this second clone's data set is _2.
    DataSource *source = dbm.CloneDataSource("Verkauf-Artikel", false, nullptr, dbm.DS_VerkaufMaterial, false);
    dbm.DS_VerkaufMaterial->events = {};
    EXPECT_EQ(source->objectName(), "CLONE_DS_VerkaufArtikel_1");
    EXPECT_EQ(source->dataSet()->objectName(), "CLONE_VerkaufArtikel_2");
    EXPECT_EQ(dbm.FindDataSource("Verkauf-Artikel"), dbm.DS_VerkaufMaterial);
    source->dataSet()->open();
    ASSERT_FALSE(notified.isEmpty());
    EXPECT_EQ(notified.count(source), notified.size());
    // A source cloned without a template gets no handler.
    DataSource *plain = dbm.CloneDataSource("Verkauf-Artikel", false, nullptr, nullptr, false);
    EXPECT_FALSE(bool(plain->events.dataChange));
    dbm.FreeCloneDataSource(plain);

    dbm.FreeClone(dbm.VerkaufMaterial); // not a clone: stays
    EXPECT_TRUE(dbm.VerkaufMaterial->isActive());
    QPointer<Table> gone(clone);
    // Freeing a clone deletes it, as the null QPointer shows.
    dbm.FreeClone(clone);
    EXPECT_TRUE(gone.isNull());
    dbm.FreeCloneDataSource(source);

    Query *query = dbm.CreateQuery();
    // Queries are named SQLTable plus a counter, and the counter keeps counting after a query is
    // freed.
    EXPECT_EQ(query->objectName(), "SQLTable0");
    query->setSqlText("SELECT * FROM \"Verkauf\"");
    query->setFilter("AuftragNummer = 'a-1'"); // without regard to case
    query->setFiltered(true);
    query->open();
    EXPECT_EQ(query->recordCount(), 1);
    dbm.FreeQuery(query);
    EXPECT_EQ(dbm.CreateQuery()->objectName(), "SQLTable1");

    // Another session (a worker's) works on its own connection to the same database.
    orvo::db::Session worker;
    worker.userName = dbm.MainSession().userName;
    worker.password = dbm.MainSession().password;
    // A query for a session is bound to that session's open connection. None exists for worker
    // until own is opened.
    EXPECT_EQ(dbm.CreateQuery(nullptr, &worker), nullptr); // it has none yet
    std::unique_ptr<Database> own(dbm.MainDatabase()->cloneConnection(worker));
    own->open();
    Query *workerQuery = dbm.CreateQuery(nullptr, &worker);
    ASSERT_NE(workerQuery, nullptr);
    EXPECT_EQ(&workerQuery->database(), own.get());
    EXPECT_EQ(&dbm.CreateQuery(own.get())->database(), own.get());
    // When a database and a session are both given, the session decides: the main session yields
    // the main database, not own.
    EXPECT_EQ(&dbm.CreateQuery(own.get(), &dbm.MainSession())->database(), dbm.MainDatabase());
    dbm.FreeQuery(workerQuery);
}

ORVO_ON_BOTH_ENGINES(DatabaseModule);

// ---- local mode only ----

class LocalDatabaseModule : public ::testing::Test
{
protected:
    DbmWorkFolder folder;
};

TEST_F(LocalDatabaseModule, SessionTimeoutTenIsWrittenBackAsThirty)
{
    // A time-out of 10 is raised to 30 in the session and also written back to the configuration.
    folder.configure("[DATABASEENGINE]\nUseRemoteServer=0\nSessionTimeout=10\n");
    TDBM1 &dbm = folder.start();
    EXPECT_EQ(dbm.MainSession().timeoutSeconds, 30);
    EXPECT_EQ(folder.mainSetting("DATABASEENGINE", "SessionTimeout"), "30");
    // Nothing created: every table is missing except the disabled one, which is not even tried.
    EXPECT_EQ(folder.boxes(11014).size(), 18);
    EXPECT_TRUE(QFileInfo::exists(folder.work.filePath("DataBase/OrvoWin.sqlite")));
    // Station 3 gets its own folder under Temp, created at start.
    EXPECT_EQ(dbm.TempPath(), folder.work.filePath("Temp/Station_3/"));
    EXPECT_TRUE(QFileInfo(dbm.TempPath()).isDir());
    // Scratch tables live in the station's temporary folder, with the main session's time-out.
    ASSERT_NE(dbm.CachedDatabase(), nullptr);
    // Scratch tables go to CachedDatabase.sqlite in that folder, and a table made there does not
    // appear in the main database.
    EXPECT_EQ(dbm.CachedDatabase()->location(), dbm.TempPath() + "CachedDatabase.sqlite");
    EXPECT_EQ(dbm.CachedSession().timeoutSeconds, 30);
    dbm.CachedDatabase()->exec("CREATE TABLE Notiz (Text VARCHAR(10))");
    EXPECT_FALSE(dbm.MainDatabase()->tableExists("Notiz"));
    // The backup list is written with the work folder's INI files and the sq* and ini files of the
    // data settings folder.
    EXPECT_EQ(folder.mainSetting("DATABASEBACKUP", "AdditionalFiles"),
              folder.work.path() + "*.ini," + folder.work.path() + "ORVODATA/DATASETTINGS/*.sq*," + folder.work.path()
                  + "ORVODATA/DATASETTINGS/*.ini,");
}

TEST_F(LocalDatabaseModule, CommandsAnswerAsDocumented)
{
    folder.configure("[DATABASEENGINE]\nUseRemoteServer=0\n[DATABASE]\nAutoBackupExit=1\n");
    TDBM1 &dbm = folder.start();
    folder.ui.requests.clear();
    EXPECT_EQ(folder.mainSetting("DATABASEBACKUP", "AutoBackupExit"), "1"); // moved from [DATABASE]
    // Backup and restore go to the handler registered as DBBACKUPDATAMODUL, and its answer becomes
    // the command's result.
    RecordingHandler backup("DBBACKUPDATAMODUL");
    backup.answer = "restored";

    QString result;
    // Command names ignore case, and TRUE and off both read as switch values.
    EXPECT_FALSE(ExecCommandLineResult("@DBDATAMODUL.bulkupdate TRUE", result)); // others need it too
    // The switch takes effect even though the command reports itself unhandled.
    EXPECT_TRUE(dbm.BulkUpdate());
    EXPECT_FALSE(ExecCommandLineResult("@DBDATAMODUL.BULKUPDATE off", result));
    EXPECT_FALSE(dbm.BulkUpdate());
    EXPECT_TRUE(ExecCommandLineResult("@DBDATAMODUL.BACKUPDATABASE Tag", result));
    EXPECT_TRUE(ExecCommandLineResult("@DBDATAMODUL.RESTOREDATABASE Archiv 1", result));
    EXPECT_EQ(result, "restored");
    EXPECT_EQ(backup.received, QStringList({"BACKUPDATABASE Tag", "RESTOREDATABASE Archiv 1"}));

    // The maintenance windows come later: they say so instead of pretending.
    EXPECT_TRUE(ExecCommandLineResult("@DBDATAMODUL.PACKDATABASE", result));
    EXPECT_TRUE(ExecCommandLineResult("@DBDATAMODUL.DBSHOWINFO", result));
    // Each of the two commands shows one Info box and reports itself handled.
    ASSERT_EQ(folder.ui.requests.size(), 2);
    for (const TMessageRequest &box : folder.ui.requests) {
        EXPECT_EQ(box.kind, TMsgKind::Info);
        EXPECT_TRUE(box.text().contains("noch nicht verfügbar"));
    }
}

TEST_F(LocalDatabaseModule, SettersWriteTheMainConfigurationAtOnce)
{
    folder.configure("[DATABASEENGINE]\nUseRemoteServer=0\nServerName=Zelmar\n");
    TDBM1 &dbm = folder.start();
    EXPECT_TRUE(dbm.LocalMode());
    dbm.SetUseRemoteServer(true);
    EXPECT_FALSE(dbm.LocalMode()); // for the next start; this run keeps its connection
    EXPECT_EQ(dbm.MainDatabase()->engine(), Engine::Sqlite);
    // Each setter writes the main INI at once; the file is read back as CP1252.
    dbm.SetDataPath("Daten\\Firma");
    dbm.SetServerName("Server2@db:5432");
    const QString written = FromCp1252(folder.work.readFile("OrvoWinZe.INI"));
    EXPECT_TRUE(written.contains("UseRemoteServer=1"));
    EXPECT_TRUE(written.contains("DATAPATH=Daten\\Firma", Qt::CaseInsensitive));
    EXPECT_TRUE(written.contains("ServerName=Server2@db:5432"));
}

TEST_F(LocalDatabaseModule, OpenTablesLikeOpensTheTablesOfThePatterns)
{
    MutableIdentity().arguments << "CREATEDB=1";
    folder.configure("[DATABASEENGINE]\nUseRemoteServer=0\n");
    TDBM1 &dbm = folder.start();
    for (Table *t : {dbm.Verkauf, dbm.VerkaufMaterial, dbm.Lager, dbm.LagerAbruf, dbm.Adressen})
        t->close();
    // Patterns are split at commas and matched without regard to case. verkauf* opens both order
    // tables, and LagerA, with no *, still opens LagerAbruf but not Lager.
    dbm.OpenTablesLike("verkauf*, LagerA");
    EXPECT_TRUE(dbm.Verkauf->isActive());
    EXPECT_TRUE(dbm.VerkaufMaterial->isActive());
    EXPECT_TRUE(dbm.LagerAbruf->isActive());
    EXPECT_FALSE(dbm.Lager->isActive());
    EXPECT_FALSE(dbm.Adressen->isActive());
    EXPECT_FALSE(dbm.Preisgruppen->isActive()); // disabled: never opened
}

TEST_F(LocalDatabaseModule, AskTableOverwriteFollowsTheAnswers)
{
    MutableIdentity().arguments << "CREATEDB=1";
    folder.configure("[DATABASEENGINE]\nUseRemoteServer=0\n");
    TDBM1 &dbm = folder.start();
    struct Case
    {
        bool threeWay, emptyingAllowed;
        std::deque<TMsgButton> answers;
        int result;
        QList<int> asked;
        bool emptied;
    };
    // In three-way mode, 2125 is asked first. Yes there confirms with 2127, where Yes gives 1 and
    // No gives 0. No goes to 2126, where Yes empties the table and gives 2. Cancel ends with 2128
    // and 0. In two-way mode, only 2126 is asked when emptying is allowed, and only 2127 when it
    // is not.
    const QList<Case> cases = {
        {true, false, {TMsgButton::Yes, TMsgButton::Yes}, 1, {2125, 2127}, false},
        {true, false, {TMsgButton::Yes, TMsgButton::No}, 0, {2125, 2127}, false},
        {true, false, {TMsgButton::No, TMsgButton::Yes}, 2, {2125, 2126}, true},
        {true, false, {TMsgButton::Cancel}, 0, {2125, 2128}, false},
        {false, true, {TMsgButton::No}, 0, {2126}, false},
        {false, false, {TMsgButton::Yes}, 1, {2127}, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.asked.first());
        // A row is put back whenever an earlier case emptied Festtexte, so every case starts with
        // at least one row.
        if (dbm.Festtexte->isEmpty()) {
            dbm.Festtexte->append();
            dbm.Festtexte->fieldByName("Schluessel").setValue("X");
            dbm.Festtexte->post();
        }
        folder.ui.requests.clear();
        // The queued answers are used in order, one for each box shown.
        folder.ui.answers = c.answers;
        EXPECT_EQ(dbm.AskTableOverwrite(dbm.Festtexte, "Import aus alt.dbf", c.emptyingAllowed, c.threeWay), c.result);
        QList<int> asked;
        for (const TMessageRequest &r : folder.ui.requests)
            asked << r.number;
        EXPECT_EQ(asked, c.asked);
        // Only a Yes on 2126 empties the table.
        EXPECT_EQ(dbm.Festtexte->isEmpty(), c.emptied);
    }
}

} // namespace
