// Copying the demo database between the engines: every row, the counters, the check, the
// refusal of a non-empty target and the clean-up after a failure.
#include "db/Ob_DB_Migration.h"
#include "app/demodata/Orvo_DemoData.h"
#include "db/Orvo_ZeSchema.h"
#include "platform/dataset/SqlDialect.h"
#include "platform/dataset/Table.h"
#include "tests/fixtures/DbTestEngines.h"

#include <QSqlQuery>
#include <QSqlRecord>

using namespace orvo::db;
using namespace orvo::test;

namespace {

using Row = QMap<QString, QVariant>;

// Every row of a table as the program reads it, by lower-case field name, in DatasetID order
// (or by its first column when it has none).
QList<Row> ReadRows(Database &db, const QString &table)
{
    QHash<QString, FieldKind> kinds;
    for (const ColumnInfo &c : db.columns(table))
        kinds.insert(c.name.toLower(), c.kind);
    const QString order = kinds.contains("datasetid") ? QStringLiteral("\"DatasetID\"") : QStringLiteral("1");
    QSqlQuery q = db.exec(QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(db.dialect().tableRef(table), order));
    QList<Row> rows;
    while (q.next()) {
        Row row;
        const QSqlRecord record = q.record();
        for (int i = 0; i < record.count(); ++i) {
            const QString name = record.fieldName(i).toLower();
            row.insert(name, SqlDialect::fromStorage(kinds.value(name), q.value(i)));
        }
        rows << row;
    }
    return rows;
}

// Same tables with the same rows, field by field.
void ExpectSameDatabase(Database &expected, Database &actual)
{
    QStringList expectedTables = expected.tableNames(), actualTables = actual.tableNames();
    expectedTables.sort(Qt::CaseInsensitive);
    actualTables.sort(Qt::CaseInsensitive);
    ASSERT_EQ(actualTables, expectedTables);
    for (const QString &table : std::as_const(expectedTables)) {
        const QList<Row> a = ReadRows(expected, table), b = ReadRows(actual, table);
        ASSERT_EQ(b.size(), a.size()) << table.toStdString();
        for (int i = 0; i < a.size(); ++i)
            ASSERT_EQ(b[i], a[i]) << table.toStdString() << " row " << i;
    }
}

const TTableCheck &CheckOf(const TMigrationResult &result, const QString &table)
{
    return *std::find_if(result.checks.begin(), result.checks.end(), [&](const TTableCheck &c) { return c.table == table; });
}

qint64 Scalar(Database &db, const QString &sql)
{
    QSqlQuery q = db.exec(sql);
    return q.next() ? q.value(0).toLongLong() : -1;
}

} // namespace

// db() is the target; the source is the SQLite file of a small demo firm.
class MigrationTest : public DbEngineTest
{
protected:
    void SetUpDatabase() override
    {
        ASSERT_TRUE(m_sourceDir.isValid());
        source = std::make_unique<Database>(sourceSession, Engine::Sqlite, m_sourceDir.filePath("source.sqlite"));
        source->open();
        orvo::demo::DemoOptions options;
        options.orders = 40;
        orvo::demo::GenerateDemoData(*source, options);
    }

    std::unique_ptr<Database> openSqlite(const QString &name)
    {
        auto db = std::make_unique<Database>(sourceSession, Engine::Sqlite, m_sourceDir.filePath(name));
        db->open();
        return db;
    }

    Session sourceSession;
    std::unique_ptr<Database> source;

private:
    QTemporaryDir m_sourceDir;
};

TEST_P(MigrationTest, CopiesEveryRowAndCounterAndTheNextInsertGetsAFreshDatasetID)
{
    // The last order is gone, so the counter stands above the highest DatasetID; a station holds a lock.
    const qint64 counter = source->autoIncValue("Verkauf");
    source->exec("DELETE FROM \"Verkauf\" WHERE \"DatasetID\" = ?", {counter});
    source->exec("UPDATE \"Adressen\" SET \"Name\" = 'Müller-Größli', \"AngelegtAm\" = NULL WHERE \"DatasetID\" = 1");
    Table locked(*source, "Adressen");
    locked.open();
    ASSERT_TRUE(source->locks().tryLock("Adressen", 1));

    QMap<QString, TMigrationProgress> lastProgress;
    TMigrationOptions options;
    options.batchRows = 7; // several batches per table, and a short last one
    options.progress = [&](const TMigrationProgress &p) { lastProgress[p.table] = p; };
    const TMigrationResult result = MigrateDatabase(*source, db(), options);

    ASSERT_TRUE(result.ok()) << result.message.toStdString();
    EXPECT_TRUE(result.notes.isEmpty()) << result.notes.join('\n').toStdString();
    ASSERT_EQ(result.checks.size(), orvo::schema::ZeTables().size());
    for (const TTableCheck &check : result.checks) {
        EXPECT_TRUE(check.matches()) << check.table.toStdString();
        EXPECT_EQ(lastProgress.value(check.table).rows, check.source.rows) << check.table.toStdString();
        EXPECT_TRUE(lastProgress.value(check.table).finished) << check.table.toStdString();
    }
    ExpectSameDatabase(*source, db());
    const TTableCheck &orders = CheckOf(result, "Verkauf");
    EXPECT_EQ(orders.target.rows, 39);
    EXPECT_EQ(orders.target.counter, counter);
    ASSERT_EQ(orders.target.sums.size(), orders.source.sums.size());
    EXPECT_GT(orders.target.sums.first().second, 0.0);

    // The layer's lock and session rows stay behind; the index catalog is the target's own.
    if (isPostgres())
        EXPECT_FALSE(db().tableExists("orvo_sys_lock"));
    else
        EXPECT_EQ(Scalar(db(), "SELECT COUNT(*) FROM orvo_sys_lock"), 0);
    EXPECT_EQ(db().indexes("Verkauf-Artikel").size(), orvo::schema::FindZeTable("Verkauf-Artikel")->def.indexes.size());

    Table verkauf(db(), "Verkauf");
    verkauf.open();
    verkauf.append();
    verkauf.fieldByName("AuftragNummer").setAsString("NEU-1");
    ASSERT_TRUE(verkauf.post());
    EXPECT_EQ(verkauf.fieldByName("DatasetID").asInteger(), counter + 1);
}

TEST_P(MigrationTest, TheWayBackGivesTheSameDatabase)
{
    ASSERT_TRUE(MigrateDatabase(*source, db()).ok());
    const std::unique_ptr<Database> back = openSqlite("back.sqlite");
    const TMigrationResult result = MigrateDatabase(db(), *back);
    ASSERT_TRUE(result.ok()) << result.message.toStdString();
    ExpectSameDatabase(*source, *back);
    for (const QString &table : source->tableNames())
        EXPECT_EQ(back->autoIncValue(table), source->autoIncValue(table)) << table.toStdString();
}

TEST_P(MigrationTest, RefusesATargetThatHoldsATableAndWritesNothing)
{
    db().createTable(orvo::schema::FindZeTable("Festtexte")->def);
    db().exec("INSERT INTO \"Festtexte\" (\"Schluessel\") VALUES ('EIGEN')");

    const TMigrationResult result = MigrateDatabase(*source, db());

    EXPECT_EQ(result.outcome, TMigrationResult::Outcome::Refused);
    EXPECT_TRUE(result.message.contains("nicht leer")) << result.message.toStdString();
    EXPECT_TRUE(result.checks.isEmpty());
    EXPECT_EQ(db().tableNames(), QStringList{"Festtexte"});
    EXPECT_EQ(Scalar(db(), "SELECT COUNT(*) FROM \"Festtexte\""), 1);
}

TEST_P(MigrationTest, AValueTheTargetCannotHoldStopsTheCopyAndLeavesTheTargetEmpty)
{
    // SQLite keeps text in a number column; no engine field can take it as a number.
    source->exec("UPDATE \"Verkauf-Artikel\" SET \"Menge\" = 'viel' WHERE \"DatasetID\" = 5");

    const TMigrationResult failed = MigrateDatabase(*source, db());

    EXPECT_EQ(failed.outcome, TMigrationResult::Outcome::Failed);
    for (const char *part : {"Verkauf-Artikel", "DatasetID 5", "Menge", "\"viel\"", "wieder leer"})
        EXPECT_TRUE(failed.message.contains(part)) << part << " in " << failed.message.toStdString();
    EXPECT_TRUE(db().tableNames().isEmpty());

    source->exec("UPDATE \"Verkauf-Artikel\" SET \"Menge\" = 3 WHERE \"DatasetID\" = 5");
    EXPECT_TRUE(MigrateDatabase(*source, db()).ok());
}

TEST_P(MigrationTest, KeepsWhatTheSourceHoldsBeyondTheDeclaration)
{
    // A field added by a site's own script, a text longer than declared (SQLite does not check
    // lengths), a table the program does not declare and an old one without a DatasetID.
    source->exec("ALTER TABLE \"Adressen\" ADD COLUMN \"Kundenkarte\" VARCHAR(12)");
    source->exec("UPDATE \"Adressen\" SET \"Kundenkarte\" = 'K-0815' WHERE \"DatasetID\" = 2");
    const QString longText(orvo::schema::FindZeTable("Adressen")->def.field("Sprache")->size + 9, QChar(u'ü'));
    source->exec("UPDATE \"Adressen\" SET \"Sprache\" = ? WHERE \"DatasetID\" = 3", {longText});
    TableDef notes;
    notes.name = "Notizen";
    notes.fields = {{kDatasetId, FieldKind::AutoInc, 0, true}, {"Titel", FieldKind::Text, 30, true}, {"Betrag", FieldKind::Float}};
    notes.indexes = {{"Titel", {"Titel"}, false}};
    source->createTable(notes);
    source->exec("INSERT INTO \"Notizen\" (\"Titel\", \"Betrag\") VALUES ('Zins', 12.5), ('Miete', 1800)");
    source->exec("CREATE TABLE \"Altlast\" (\"Nr\" INTEGER, \"Text\" VARCHAR(10))");
    source->exec("INSERT INTO \"Altlast\" VALUES (1, 'eins'), (2, NULL), (3, 'drei')");

    const TMigrationResult result = MigrateDatabase(*source, db());

    ASSERT_TRUE(result.ok()) << result.message.toStdString();
    EXPECT_EQ(result.notes.size(), 4) << result.notes.join('\n').toStdString();
    ExpectSameDatabase(*source, db());
    EXPECT_EQ(db().indexes("Notizen").size(), 1);
    const TTableCheck &check = CheckOf(result, "Notizen");
    ASSERT_EQ(check.target.sums.size(), 1);
    EXPECT_DOUBLE_EQ(check.target.sums.first().second, 1812.5);
    EXPECT_EQ(CheckOf(result, "Altlast").target.rows, 3);
}

ORVO_ON_BOTH_ENGINES(MigrationTest);
