// States, events, master/detail, record locks between connections, errors and counters.
#include "TestTables.h"
#include "platform/dataset/DbError.h"
#include "tests/fixtures/DbTestEngines.h"

#include <QFile>

using namespace orvo::db;
using namespace orvo::test;

// Each test gets freshly created customer and position tables, with the customer table opened on
// the "KundenNummer" index.
class EditingTest : public DbEngineTest
{
protected:
    void SetUpDatabase() override
    {
        db().createTable(KundenDef());
        db().createTable(PositionenDef());
        kunden = std::make_unique<Table>(db(), QStringLiteral("Kunden-Liste"));
        // The index is set before open(). The clone test later relies on a clone carrying it.
        kunden->setIndexName(QStringLiteral("KundenNummer"));
        kunden->open();
    }

    std::unique_ptr<Table> kunden;
};

TEST_P(EditingTest, StatesOldValuesAndClearing)
{
    // An opened table with no rows is still in Browse, and edit() then throws ErrNoCurrentRecord
    // rather than returning false.
    EXPECT_EQ(kunden->state(), DataSetState::Browse);
    EXPECT_TRUE(kunden->isEmpty());
    try {
        kunden->edit();
        FAIL() << "edit without a record";
    } catch (const DbError &e) {
        EXPECT_EQ(e.code(), ErrNoCurrentRecord);
    }
    // AddKunde inserts and posts one customer, after which the table is back in Browse and the
    // database has given it a positive DatasetID.
    AddKunde(*kunden, "K1", "Muster", "Bern", true, 12.5);
    EXPECT_EQ(kunden->state(), DataSetState::Browse);
    EXPECT_GT(kunden->fieldByName("DatasetID").asInteger(), 0);
    // Setting a field value outside Edit or Insert throws.
    EXPECT_THROW(kunden->fieldByName("Name").setValue("x"), DbError); // not editing

    ASSERT_TRUE(kunden->edit());
    kunden->fieldByName("Name").setValue("Neu");
    kunden->fieldByName("Betrag").clear();
    kunden->fieldByName("Ort").clear();
    // The date is set from text in day.month.year form; the cancel below has to undo it together
    // with the other changes.
    kunden->fieldByName("Datum").setAsString("14.04.1998");
    // oldValue keeps the value read before edit() while the field already shows the new text.
    EXPECT_EQ(kunden->fieldByName("Name").oldValue().toString(), "Muster");
    EXPECT_TRUE(kunden->fieldByName("Betrag").isNull());
    EXPECT_FALSE(kunden->fieldByName("Ort").isNull()); // a key field keeps the empty text
    EXPECT_TRUE(kunden->modified());
    // cancel() restores the fields from the stored record, so the name and the amount come back.
    ASSERT_TRUE(kunden->cancel());
    EXPECT_EQ(kunden->fieldByName("Name").asString(), "Muster");
    EXPECT_DOUBLE_EQ(kunden->fieldByName("Betrag").asFloat(), 12.5);

    // The same changes are made again but posted this time. The table is then closed and reopened
    // so the values come from the database and not from the record buffer.
    kunden->edit();
    kunden->fieldByName("Datum").setAsString("14.04.1998");
    // The text "nein" is taken as false for the boolean field.
    kunden->fieldByName("Aktiv").setAsString("nein");
    kunden->fieldByName("Ort").clear();
    kunden->post();
    kunden->close();
    kunden->open();
    EXPECT_EQ(kunden->fieldByName("Datum").asDate(), QDate(1998, 4, 14));
    EXPECT_FALSE(kunden->fieldByName("Ort").isNull());
    EXPECT_EQ(kunden->fieldByName("Ort").asString(), "");
    EXPECT_FALSE(kunden->fieldByName("Aktiv").asBoolean());

    // insert() followed by cancel() returns to the record that was current before, K1, and adds no
    // row.
    kunden->insert();
    EXPECT_EQ(kunden->state(), DataSetState::Insert);
    kunden->cancel();
    EXPECT_EQ(kunden->fieldByName("Kundennummer").asString(), "K1");
    EXPECT_EQ(kunden->recordCount(), 1);
    ASSERT_TRUE(kunden->remove());
    EXPECT_TRUE(kunden->isEmpty());
}

TEST_P(EditingTest, BeforeHandlersStopAndHandlersAreCopiedAndChained)
{
    QStringList calls;
    // A before handler that returns false stops the post. The state stays Insert and the after
    // handler is not called.
    kunden->events.beforePost = [&](DataSet &ds) {
        calls << "beforePost";
        return !ds.fieldByName("Name").asString().isEmpty(); // no nameless customers
    };
    kunden->events.afterPost = [&](DataSet &) { calls << "afterPost"; };
    kunden->events.afterScroll = [&](DataSet &) { calls << "scroll"; };

    kunden->insert();
    kunden->fieldByName("Kundennummer").setValue("K1");
    EXPECT_FALSE(kunden->post());
    EXPECT_EQ(kunden->state(), DataSetState::Insert);
    EXPECT_EQ(calls, (QStringList{"beforePost"}));
    kunden->fieldByName("Name").setValue("Muster");
    EXPECT_TRUE(kunden->post());
    // There is no "scroll" entry: neither insert nor post triggered afterScroll here.
    EXPECT_EQ(calls, (QStringList{"beforePost", "beforePost", "afterPost"}));
    EXPECT_EQ(kunden->recordCount(), 1);

    // The grid chains its own handler in front and later puts the old one back.
    const DataSetEvents::Before saved = kunden->events.beforeDelete;
    // The chained grid handler runs and returns false, so remove() stops there, as the single
    // "grid" entry shows.
    kunden->events.beforeDelete = DataSetEvents::Chain([&](DataSet &) { calls << "grid"; return false; }, saved);
    calls.clear();
    EXPECT_FALSE(kunden->remove());
    EXPECT_EQ(calls, (QStringList{"grid"}));
    kunden->events.beforeDelete = saved;

    // The clone takes the index name and the handlers with it. Opening it fires the copied
    // afterScroll, and its post is refused by the copied beforePost because the name is empty.
    std::unique_ptr<Table> clone(kunden->clone(false));
    EXPECT_EQ(clone->indexName(), "KundenNummer");
    calls.clear();
    clone->open();
    EXPECT_EQ(calls, (QStringList{"scroll"}));
    clone->edit();
    clone->fieldByName("Name").clear();
    EXPECT_FALSE(clone->post());
    clone->cancel();
}

TEST_P(EditingTest, DataSourcesHearStateAndDataChangesUnlessSilenced)
{
    AddKunde(*kunden, "K1", "Erster");
    AddKunde(*kunden, "K2", "Zweiter");
    DataSource source(kunden.get());
    int states = 0, records = 0, fieldChanges = 0, updates = 0;
    QObject::connect(&source, &DataSource::stateChanged, [&] { ++states; });
    // A non-null field pointer means a single field changed; null means the whole record changed,
    // for example on a scroll.
    QObject::connect(&source, &DataSource::dataChanged, [&](const Field *f) { f ? ++fieldChanges : ++records; });
    QObject::connect(&source, &DataSource::updateData, [&] { ++updates; });

    kunden->first();
    kunden->next();
    // first() and next() each report one record change.
    EXPECT_EQ(records, 2);
    kunden->edit();
    kunden->fieldByName("Name").setValue("Zwei");
    kunden->post();
    // edit() and post() each change the state. setValue reports one field change, and post sends
    // one updateData.
    EXPECT_EQ(states, 2); // edit, browse
    EXPECT_EQ(fieldChanges, 1);
    EXPECT_EQ(updates, 1);

    states = records = 0;
    // While disabled, the source hears no record change at all.
    source.setEnabled(false);
    kunden->first();
    EXPECT_EQ(records, 0);
    source.setEnabled(true);
    // disableControls holds back the notices of next() and prior(). enableControls then sends
    // exactly one record change and one state notice.
    kunden->disableControls();
    kunden->next();
    kunden->prior();
    EXPECT_EQ(records, 0);
    kunden->enableControls();
    EXPECT_EQ(records, 1);
    EXPECT_EQ(states, 1);
}

TEST_P(EditingTest, DetailFollowsMasterAndInsertFillsTheLink)
{
    db().beginTransaction();
    AddKunde(*kunden, "k-001", "Erster");
    AddKunde(*kunden, "K-002", "Zweiter");
    db().commit();
    Table positionen(db(), QStringLiteral("Positionen"));
    positionen.open();
    // The position keys differ in case from the customer keys, and K-003 has no customer.
    for (const char *row : {"K-001:Sencha", "k-001:Assam", "K-002:Darjeeling", "K-003:Oolong"}) {
        positionen.append();
        positionen.fieldByName("KundenNummer").setValue(QString::fromUtf8(row).section(':', 0, 0));
        positionen.fieldByName("Artikel").setValue(QString::fromUtf8(row).section(':', 1));
        positionen.post();
    }
    DataSource masterSource(kunden.get());
    // The detail index is on the link field; the master fields and master source then limit the
    // positions to those matching the current customer's Kundennummer.
    positionen.setIndexName(QStringLiteral("KundenNummer"));
    positionen.setMasterFields(QStringLiteral("Kundennummer"));
    positionen.setMasterSource(&masterSource);

    kunden->first();
    EXPECT_EQ(Column(positionen, "Artikel"), (QStringList{"Sencha", "Assam"})); // text keys ignore case
    kunden->next();
    EXPECT_EQ(Column(positionen, "Artikel"), (QStringList{"Darjeeling"}));
    EXPECT_EQ(positionen.recordCount(), 1);

    positionen.insert();
    // insert() fills the link field from the current master record.
    EXPECT_EQ(positionen.fieldByName("KundenNummer").asString(), "K-002");
    positionen.fieldByName("Artikel").setValue("Earl Grey");
    positionen.post();
    EXPECT_EQ(positionen.recordCount(), 2);
    positionen.insert();
    // A new record with nothing typed counts as unmodified, so moving away drops it.
    EXPECT_FALSE(positionen.modified());
    positionen.first(); // nothing typed: the new record is dropped, not saved
    EXPECT_EQ(positionen.state(), DataSetState::Browse);
    EXPECT_EQ(positionen.recordCount(), 2);

    // This filter excludes every customer, leaving the master without a current record.
    kunden->setFilter(QStringLiteral("Name = 'niemand'"));
    kunden->setFiltered(true);
    EXPECT_TRUE(positionen.isEmpty()); // no master record, no details
    kunden->setFiltered(false);
    // In KundenNummer order, K-002 is the last customer, and it now has two positions.
    kunden->last();
    EXPECT_EQ(Column(positionen, "Artikel"), (QStringList{"Darjeeling", "Earl Grey"}));
}

TEST_P(EditingTest, LocksBetweenStationsAndStaleCopies)
{
    AddKunde(*kunden, "K1", "Muster", "Bern", true, 1);
    Session otherSession;
    otherSession.station = QStringLiteral("2");
    // A second connection with its own station stands for another workstation.
    auto other = openSecond(otherSession);
    Table theirs(*other, QStringLiteral("Kunden-Liste"));
    theirs.open();

    // edit() takes a record lock that both connections see through lockStatus.
    ASSERT_TRUE(kunden->edit());
    EXPECT_EQ(kunden->lockStatus(), LockStatus::LockedBySelf);
    EXPECT_EQ(theirs.lockStatus(), LockStatus::LockedByOther);
    try {
        theirs.edit();
        FAIL() << "second station could edit a locked record";
    } catch (const DbError &e) {
        EXPECT_TRUE(e.isLockConflict());
    }
    EXPECT_EQ(theirs.state(), DataSetState::Browse);
    // remove() is refused the same way while the other station holds the lock.
    EXPECT_THROW(theirs.remove(), DbError);

    // Only changed fields are written: their later change of another field survives.
    kunden->fieldByName("Name").setValue("Meier");
    // The record lock does not block plain SQL, so this update of Ort goes through while our edit
    // is open.
    other->exec(QStringLiteral("UPDATE \"Kunden-Liste\" SET \"Ort\" = 'Basel'"));
    // post() writes only Name, so Ort keeps "Basel"; posting also releases the lock.
    ASSERT_TRUE(kunden->post());
    EXPECT_EQ(theirs.lockStatus(), LockStatus::NotLocked);

    // Their copy is stale (name still "Muster"): editing re-reads before anything is written.
    EXPECT_EQ(theirs.fieldByName("Name").asString(), "Muster");
    // Before locking, edit() re-reads the row, so the stale copy now shows both changes.
    ASSERT_TRUE(theirs.edit());
    EXPECT_EQ(theirs.fieldByName("Name").asString(), "Meier");
    EXPECT_EQ(theirs.fieldByName("Ort").asString(), "Basel");
    theirs.fieldByName("Betrag").setValue(99);
    theirs.post();
    // refresh() re-reads our copy so it shows the amount they posted.
    kunden->refresh();
    EXPECT_EQ(kunden->fieldByName("Name").asString(), "Meier");
    EXPECT_DOUBLE_EQ(kunden->fieldByName("Betrag").asFloat(), 99);

    // A table object that goes away gives its lock back.
    {
        // This table is destroyed while it is editing; its lock is gone after the block ends.
        Table scoped(*other, QStringLiteral("Kunden-Liste"));
        scoped.open();
        ASSERT_TRUE(scoped.edit());
        EXPECT_EQ(kunden->lockStatus(), LockStatus::LockedByOther);
    }
    EXPECT_EQ(kunden->lockStatus(), LockStatus::NotLocked);

    // A closed connection gives its locks back.
    ASSERT_TRUE(theirs.edit());
    EXPECT_EQ(kunden->lockStatus(), LockStatus::LockedByOther);
    // Closing the connection frees the lock that theirs still held, so our edit succeeds.
    other->close();
    EXPECT_EQ(kunden->lockStatus(), LockStatus::NotLocked);
    EXPECT_TRUE(kunden->edit());
    kunden->cancel();
}

TEST_P(EditingTest, EngineErrorNumbers)
{
    // Opening a table that does not exist fails with code ErrTableMissing.
    Table missing(db(), QStringLiteral("Gibt-es-nicht"));
    try {
        missing.open();
        FAIL() << "missing table opened";
    } catch (const DbError &e) {
        EXPECT_EQ(e.code(), ErrTableMissing);
    }
    AddKunde(*kunden, "K1", "Muster");
    try {
        // The key ignores case, so posting fails. The table stays in Insert with the rejected
        // values and has to be cancelled.
        AddKunde(*kunden, "k1", "Doppelt"); // the key ignores case
        FAIL() << "duplicate key accepted";
    } catch (const DbError &e) {
        EXPECT_EQ(e.code(), ErrKeyViolation);
    }
    EXPECT_EQ(kunden->state(), DataSetState::Insert);
    kunden->cancel();

    Session otherSession;
    auto other = openSecond(otherSession);
    // Another connection deletes every row, leaving our current record only in memory.
    other->exec(QStringLiteral("DELETE FROM \"Kunden-Liste\""));
    try {
        kunden->edit(); // the row vanished behind our back
        FAIL() << "edited a deleted record";
    } catch (const DbError &e) {
        EXPECT_EQ(e.code(), ErrNoCurrentRecord);
    }
    // The failed edit leaves no lock behind.
    EXPECT_EQ(kunden->lockStatus(), LockStatus::NotLocked);

    if (!isPostgres()) {
        const QString damaged = QFileInfo(location()).absolutePath() + QStringLiteral("/damaged.sqlite");
        QFile f(damaged);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // A file of 8192 'x' bytes is not a valid database. The error may only surface on the
        // first read, which is why tableNames() is inside the try block.
        f.write(QByteArray(8192, 'x'));
        f.close();
        Session s;
        Database bad(s, Engine::Sqlite, damaged);
        try {
            bad.open();
            bad.tableNames();
            FAIL() << "damaged file accepted";
        } catch (const DbError &e) {
            EXPECT_EQ(e.code(), ErrDamagedFile);
        }
    }
}

TEST_P(EditingTest, AutoIncrementValueCanBeReadAndSet)
{
    AddKunde(*kunden, "K1", "Muster");
    // In the freshly created table, the first customer gives an auto-increment value of 1.
    EXPECT_EQ(kunden->autoIncValue(), 1);
    kunden->setAutoIncValue(500);
    EXPECT_EQ(kunden->autoIncValue(), 500);
    // After setAutoIncValue(500), the next record gets 501.
    AddKunde(*kunden, "K2", "Zweiter");
    EXPECT_EQ(kunden->fieldByName("DatasetID").asInteger(), 501);
    Table positionen(db(), QStringLiteral("Positionen"));
    // A table with no rows reports 0 without being opened.
    EXPECT_EQ(positionen.autoIncValue(), 0);
}

ORVO_ON_BOTH_ENGINES(EditingTest);
