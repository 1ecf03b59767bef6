// The connection itself: its statement cache, its version and, for SQLite, our additions as a
// loadable extension of the standard tool.
#include "TestTables.h"
#include "platform/dataset/DbError.h"
#include "tests/fixtures/DbTestEngines.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <sqlite3.h>

using namespace orvo::db;
using namespace orvo::test;

class DatabaseTest : public DbEngineTest
{
};

TEST_P(DatabaseTest, AStatementInUseStaysPreparedWhenTheCacheIsFull)
{
    const QSqlQuery *kept = &db().prepared(QStringLiteral("SELECT 1"));
    for (int i = 0; i < 2 * Database::kPreparedCacheSize; ++i) {
        db().prepared(QStringLiteral("SELECT %1").arg(i + 2));
        ASSERT_EQ(&db().prepared(QStringLiteral("SELECT 1")), kept) << i;
    }
    EXPECT_EQ(db().preparedCount(), Database::kPreparedCacheSize);
}

TEST_P(DatabaseTest, AWriteTransactionHoldsOffOtherWritersAndNestsAsSavepoints)
{
    db().createTable(KundenDef());
    Table kunden(db(), QStringLiteral("Kunden-Liste"));
    kunden.open();
    AddKunde(kunden, "K1", "Muster");
    Session otherSession;
    auto other = openSecond(otherSession);
    {
        Database::Transaction t(db());
        if (!isPostgres()) { // the write lock is held from the start, before anything is written
            Database::ShortWait shortWait(*other);
            EXPECT_THROW(other->exec("UPDATE \"Kunden-Liste\" SET \"Ort\" = 'Biel'"), DbError);
        }
        // A post inside (with its own write transaction and record lock) joins this one.
        ASSERT_TRUE(kunden.edit());
        kunden.fieldByName("Name").setValue("Neu");
        ASSERT_TRUE(kunden.post());
    } // not committed: rolled back
    kunden.refresh();
    EXPECT_EQ(kunden.fieldByName("Name").asString(), "Muster");

    // Inside another transaction a failed one is undone alone; the outer one goes on.
    Database::Transaction outer(db());
    AddKunde(kunden, "K2", "Zwei");
    {
        Database::Transaction inner(db());
        AddKunde(kunden, "K3", "Drei");
        if (isPostgres()) { // a failed statement leaves the server's transaction aborted
            EXPECT_THROW(db().exec("SELECT * FROM \"Fehlt\""), DbError);
        }
    }
    {
        Database::Transaction inner(db());
        AddKunde(kunden, "K4", "Vier");
        inner.commit();
    }
    outer.commit();
    QSqlQuery q = other->exec("SELECT \"Kundennummer\" FROM \"Kunden-Liste\" ORDER BY 1");
    QStringList nummern;
    while (q.next())
        nummern << q.value(0).toString();
    EXPECT_EQ(nummern, (QStringList{"K1", "K2", "K4"}));

    // Something inside that rolls the whole back leaves nothing to commit.
    Database::Transaction ganz(db());
    AddKunde(kunden, "K5", "Fünf");
    db().rollback();
    EXPECT_THROW(ganz.commit(), DbError);
}

TEST_P(DatabaseTest, KnowsTheVersionOfItsEngine)
{
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+\\.\\d+")).match(db().serverVersion()).hasMatch())
        << db().serverVersion().toStdString();
}

ORVO_ON_BOTH_ENGINES(DatabaseTest);

namespace {

// One statement through the plain SQLite library, as the sqlite3 tool runs it; the first value
// of the first row, or "error: …".
QString Plain(sqlite3 *db, const char *sql)
{
    sqlite3_stmt *stmt = nullptr;
    if (sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr) != SQLITE_OK)
        return QStringLiteral("error: ") + QString::fromUtf8(sqlite3_errmsg(db));
    QString value;
    if (sqlite3_step(stmt) == SQLITE_ROW)
        value = QString::fromUtf8(reinterpret_cast<const char *>(sqlite3_column_text(stmt, 0)));
    sqlite3_finalize(stmt);
    return value;
}

} // namespace

TEST(SqliteExtension, TheStandardToolReadsAndChecksTheDatabaseWithIt)
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("firma.sqlite"));
    {
        Session session;
        Database db(session, Engine::Sqlite, file);
        db.open();
        db.createTable(KundenDef());
        Table kunden(db, QStringLiteral("Kunden-Liste"));
        kunden.open();
        AddKunde(kunden, "K2", "Zürcher");
        AddKunde(kunden, "K1", "Äbi");
    }
    sqlite3 *plain = nullptr;
    ASSERT_EQ(sqlite3_open_v2(file.toUtf8().constData(), &plain, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    EXPECT_TRUE(Plain(plain, "PRAGMA integrity_check").contains("no such collation sequence"));

    ASSERT_EQ(sqlite3_enable_load_extension(plain, 1), SQLITE_OK);
    char *error = nullptr;
    ASSERT_EQ(sqlite3_load_extension(plain, ORVO_SQLITE_EXTENSION, nullptr, &error), SQLITE_OK) << (error ? error : "");
    EXPECT_EQ(Plain(plain, "PRAGMA integrity_check"), "ok");
    EXPECT_EQ(Plain(plain, "SELECT count(*) FROM \"Kunden-Liste\""), "2");
    EXPECT_EQ(Plain(plain, "SELECT Name FROM \"Kunden-Liste\" ORDER BY Name COLLATE ORVO_DE LIMIT 1"), "Äbi");
    EXPECT_EQ(Plain(plain, "SELECT upper('grüße')"), "GRÜßE");
    sqlite3_close(plain);
}
