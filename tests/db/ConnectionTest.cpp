// Local mode versus server mode: the server search, the fall-back to the local files and TLS;
// the rules of server entries, temporary paths and the settings container.
#include "DbmTestSupport.h"

#include "db/Ob_DB_ServerSearch.h"
#include "db/Ob_DB_TempPath.h"
#include "db/Orvo_ZeSchema.h"
#include "platform/dataset/Table.h"

using namespace orvo::db;
using namespace orvo::test;

namespace {

TEST(ConnectionRules, ServerEntriesAndTheChoiceAmongThem)
{
    TServerAddress a;
    // Entries read as name@host with an optional :port, and the given default, here 5432, is used
    // when there is none. An IPv6 host comes in brackets, which are removed. An empty host or a
    // port beyond 65535 is refused.
    ASSERT_TRUE(ParseServerAddress("Zelmar@db.firma.ch:5433", 5432, a));
    EXPECT_EQ(a.name, "Zelmar");
    EXPECT_EQ(a.host, "db.firma.ch");
    EXPECT_EQ(a.port, 5433);
    ASSERT_TRUE(ParseServerAddress("Zelmar@10.0.0.5", 5432, a));
    EXPECT_EQ(a.port, 5432);
    ASSERT_TRUE(ParseServerAddress("v6@[::1]:6000", 5432, a));
    EXPECT_EQ(a.host, "::1");
    EXPECT_EQ(a.port, 6000);
    EXPECT_FALSE(ParseServerAddress("kein-host@", 5432, a));
    EXPECT_FALSE(ParseServerAddress("x@h:99999", 5432, a));

    // The first entry that begins with the name wins, even when it is longer than the name.
    const QStringList found{"NexusDB2@h1:1", "nexusdb@h2:2", "Other@h3:3"};
    EXPECT_EQ(ChooseServer(found, "NexusDB"), "NexusDB2@h1:1");
    // The match ignores case, and putting the @ into the wanted name narrows the prefix to one
    // exact name. NexusDB2@h1:1 does not begin with NEXUSDB@, so nexusdb@h2:2 is chosen. No
    // matching entry gives an empty string.
    EXPECT_EQ(ChooseServer(found, "NEXUSDB@"), "nexusdb@h2:2");
    EXPECT_EQ(ChooseServer(found, "Zelmar"), "");
}

TEST(ConnectionRules, TemporaryPath)
{
    const QString work = "/srv/orvo/";
    struct Case
    {
        QString path, folder, expected;
    };
    const Case cases[] = {
        {"Station_<Station>", "<LocalTemp>", "/srv/orvo/Temp/Station_7/"},
        {".\\", "<LOCALTEMP>", "/srv/orvo/Temp/Station_7/"},
        {"Platz<station>\\Sql", "<RemoteTemp>", "/tmp/Platz7/Sql/"},
        {"S<STATION>", "/var/orvo/tmp/", "/var/orvo/tmp/S7/"},
        {"S", "Temp\\Lokal", "/srv/orvo/Temp/Lokal/S/"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ExpandTempPath(c.path, c.folder, 7, "/tmp", work), c.expected) << c.path.toStdString();
}

TEST(ConnectionRules, MapKeysAreUniqueWithoutRegardToCase)
{
    TempWorkDir work;
    QStringList trace;
    // The sink is a captureless lambda, so it reaches the local list through a static pointer; the
    // sink is removed before trace goes out of scope.
    static QStringList *lines = nullptr;
    lines = &trace;
    SetTraceSink([](const QString &line, tTraceLevel) { lines->append(line); });
    tMap map;
    EXPECT_TRUE(map.Insert("Lager", std::make_unique<tMapItem<QString>>(std::make_unique<QString>("a"))));
    // A key that differs only in case is refused, the first value stays, and one trace line
    // reports the refusal.
    EXPECT_FALSE(map.Insert("LAGER", std::make_unique<tMapItem<QString>>(std::make_unique<QString>("b"))));
    EXPECT_EQ(*map.FindObject<QString>("lager"), "a");
    EXPECT_EQ(map.Count(), 1);
    SetTraceSink(nullptr);
    ASSERT_EQ(trace.size(), 1);
    EXPECT_TRUE(trace.first().contains("ITEM=LAGER cannot insert to MAP Container"));
}

// ---- connecting ----

class Connection : public ::testing::Test
{
protected:
    DbmWorkFolder folder;
};

TEST_F(Connection, FallsBackToTheLocalFilesWhenNoServerAnswers)
{
    // A local port with nothing listening on it, so every attempt to reach a server there fails.
    const int closed = ClosedPort();
    struct Case
    {
        QString engine; // [DATABASEENGINE] keys
        QString shown;  // part of message 2007; empty: no message at all
    };
    // A named server that does not answer is reported by its entry. A search of the server list
    // that finds nothing reports that no server was found. An empty server name falls back without
    // any message.
    const QList<Case> cases = {
        {QString("ServerName=down@127.0.0.1:%1\n").arg(closed), QString("Servername:down@127.0.0.1:%1").arg(closed)},
        {QString("ServerName=NexusDB\nServerList=NexusDB@127.0.0.1:%1\nServerSeekTimeout=3000\n").arg(closed),
         "Kein Datenbankserver gefunden"},
        {"ServerName=\n", ""},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.engine.toStdString());
        // Each case starts afresh: the previous module and its requests are dropped, and the main
        // configuration is closed so the next start uses the newly configured keys.
        folder.module.reset();
        folder.ui.requests.clear();
        CloseMainConfiguration();
        folder.configure("[DATABASEENGINE]\nUseRemoteServer=1\n" + c.engine);
        TDBM1 &dbm = folder.start();
        // In each case the run goes on with the SQLite file in the work folder's DataBase folder.
        EXPECT_TRUE(dbm.LocalMode());
        EXPECT_EQ(dbm.MainDatabase()->engine(), Engine::Sqlite);
        EXPECT_EQ(dbm.LocalDatabaseFile(), folder.work.filePath("DataBase/OrvoWin.sqlite"));
        const QList<TMessageRequest> refused = folder.boxes(2007);
        if (c.shown.isEmpty()) {
            EXPECT_TRUE(refused.isEmpty());
        } else {
            ASSERT_EQ(refused.size(), 1);
            EXPECT_TRUE(refused.first().text().contains(c.shown)) << refused.first().text().toStdString();
            EXPECT_TRUE(refused.first().text().contains("lokalen Datenbankdateien"));
        }
    }
}

TEST_F(Connection, ALocalDatabaseThatCannotBeOpenedEndsTheStart)
{
    // 4096 bytes of x are not a SQLite file, so the start throws and leaves no module registered.
    folder.work.writeFile("DataBase/OrvoWin.sqlite", QByteArray(4096, 'x'));
    folder.configure("[DATABASEENGINE]\nUseRemoteServer=0\n");
    EXPECT_THROW(folder.start(), std::runtime_error);
    EXPECT_EQ(DBM(), nullptr);
}

// ---- server mode (needs the PostgreSQL server of ORVO_TEST_PG) ----

class ServerConnection : public DbEngineTest
{
protected:
    void SetUpDatabase() override
    {
        orvo::schema::CreateMissingTables(db());
        // Host, port and database of the test server, and the user in its encoded form.
        const QString ini = EngineConfiguration(true, location());
        // The text after ServerName=pg@ up to the line end is host:port. rest is everything after
        // the [DATABASE] header, and configure puts it back after the engine keys.
        server = ini.section("ServerName=pg@", 1).section('\n', 0, 0);
        rest = ini.section("\n[DATABASE]", 1);
        // The work folder is made only once the test database is ready; TearDown drops it before
        // the base class tears the database down.
        folder = std::make_unique<DbmWorkFolder>();
    }
    void TearDown() override
    {
        folder.reset();
        DbEngineTest::TearDown();
    }
    void configure(const QString &engineKeys)
    {
        folder->configure("[DATABASEENGINE]\nUseRemoteServer=1\n" + engineKeys + "[DATABASE]" + rest);
    }
    QString server; // host:port
    QString rest;
    std::unique_ptr<DbmWorkFolder> folder;
};

TEST_P(ServerConnection, SearchesTheListedServersAndOpensTheChosenOne)
{
    const QString down = QString("127.0.0.1:%1").arg(ClosedPort());
    // ORVOX sits on a closed port, and the name orvo matches the other two entries by prefix,
    // ignoring case. The space after the comma does not end up in the entries.
    configure(QString("ServerName=orvo\nServerList=ORVOX@%1, OrvoPrimary@%2,Orvo@%2\n").arg(down, server));
    TDBM1 &dbm = folder->start();
    EXPECT_FALSE(dbm.LocalMode());
    // Only the entries that answered remain in the list, in their listed order, and the first of
    // them is the one opened.
    EXPECT_EQ(dbm.ServerList(), QStringList({"OrvoPrimary@" + server, "Orvo@" + server}));
    EXPECT_EQ(dbm.ServerAddress(), "OrvoPrimary@" + server);
    EXPECT_EQ(dbm.MainDatabase()->engine(), Engine::Postgres);
    EXPECT_TRUE(folder->ui.requests.isEmpty());
    EXPECT_TRUE(dbm.Verkauf->isActive());
    // Preisgruppen stays closed in server mode too.
    EXPECT_FALSE(dbm.Preisgruppen->isActive());
    EXPECT_FALSE(dbm.GetServerVersion().isEmpty());
    EXPECT_TRUE(folder->log().contains("***** <nxServer> found: PostgreSQL OrvoPrimary@" + server));
    // The password is never written anywhere the program writes to.
    EXPECT_FALSE(folder->log().contains("OrvoWin-DB"));
}

TEST_P(ServerConnection, RequiredTlsRefusesAServerWithoutIt)
{
    // With TLS required, this server is refused and the run falls back to local mode, showing one
    // 2007 message that names SSL.
    configure(QString("ServerName=pg@%1\nRequireTLS=1\n").arg(server));
    TDBM1 &dbm = folder->start();
    EXPECT_TRUE(dbm.LocalMode());
    ASSERT_EQ(folder->boxes(2007).size(), 1);
    EXPECT_TRUE(folder->boxes(2007).first().text().contains("SSL", Qt::CaseInsensitive));
}

// Server mode exists only on PostgreSQL.
INSTANTIATE_TEST_SUITE_P(Engines, ServerConnection, ::testing::Values(Engine::Postgres), EngineName);

} // namespace
