// Record locks held by another process, the access check of a table and the numbers handed out
// to several processes at once.
#include "DbmTestSupport.h"

#include "core/Ob_FileLogger.h"
#include "core/Ob_MessageBoxes.h"
#include "core/Ob_PasswordRequest.h"
#include "db/Ob_DB_Access.h"
#include "db/Ob_DB_Editing.h"
#include "db/Ob_DB_FieldValues.h"
#include "db/Ob_DB_Locks.h"
#include "platform/dataset/Field.h"
#include "platform/dataset/Query.h"
#include "platform/dataset/Table.h"
#include "tests/fixtures/TestChild.h"

#include <QCoreApplication>
#include <QProcess>
#include <QSet>
#include <QThread>
#include <cstdio>

using namespace orvo::db;
using namespace orvo::test;

namespace {

// Arguments of the children: <sqlite|pg> <location> ...
std::unique_ptr<Database> OpenChildDatabase(Session &session, const QStringList &args)
{
    // Station 9 differs from the parent's station 3, so the child acts as another station.
    session.station = QStringLiteral("9");
    // "pg" selects PostgreSQL; any other first argument selects SQLite.
    auto db = std::make_unique<Database>(session, args.value(0) == "pg" ? Engine::Postgres : Engine::Sqlite, args.value(1));
    db->open();
    return db;
}

// ... <table> <key field> <key>: edits the record, says "locked" and keeps the lock until its
// standard input closes.
const bool kLockHolder = RegisterTestChild("lock-holder", [](const QStringList &args) {
    Session session;
    auto db = OpenChildDatabase(session, args);
    Table table(*db, args.value(2));
    table.open();
    // Exit code 2 means the record was not found or could not be edited.
    if (!table.locate(args.value(3), {args.value(4)}) || !table.edit())
        return 2;
    // Flushed at once so the parent reads the line while the child keeps running.
    std::puts("locked");
    std::fflush(stdout);
    char line[16];
    // Reads until the parent closes the child's input; the open edit holds the lock until then.
    while (std::fgets(line, sizeof line, stdin)) {
    }
    return 0;
});

// ... <count> <auto|field>: says "ready", waits for a line on its standard input (so both
// processes start together), then hands out numbers and writes each on a line of its own: the
// auto-increment value of "Festtexte", or the counter "Bestandmenge" of the article ZAEHLER.
const bool kCounter = RegisterTestChild("counter", [](const QStringList &args) {
    Session session;
    auto db = OpenChildDatabase(session, args);
    const bool field = args.value(3) == "field";
    Table table(*db, field ? QStringLiteral("Lager") : QStringLiteral("Festtexte"));
    table.open();
    std::puts("ready");
    std::fflush(stdout);
    char go[16];
    // Exit code 4 means the input closed before the start signal.
    if (!std::fgets(go, sizeof go, stdin))
        return 4;
    for (int i = 0; i < args.value(2).toInt(); ++i) {
        qint64 number = 0;
        if (field) {
            // The article is located again each round; exit code 2 means it is missing.
            if (!table.locate("Artikelnummer", {"ZAEHLER"}))
                return 2;
            // Retries every 2 ms while the other child holds the record.
            while (!DatasetEdit(&table))
                QThread::msleep(2); // the other process holds the record
            // The value written by incNumDBField is posted right after, so each number is handed
            // out once.
            number = qint64(incNumDBField(&table, "Bestandmenge"));
            if (!DatasetPost(&table))
                return 3;
        } else {
            // true reserves the next "Festtexte" value for this process.
            number = GetAutoIncvalue(&table, true);
        }
        std::printf("%lld\n", number);
        std::fflush(stdout);
    }
    return 0;
});

class LocksAndAccess : public DbmTablesTest
{
protected:
    Table *addAddress(const QString &nummer)
    {
        Table *adr = dbm->Adressen;
        adr->append();
        adr->fieldByName("Kundennummer").setValue(nummer);
        adr->fieldByName("Name").setValue("Muster");
        adr->post();
        return adr;
    }

    // Starts this same test program as a child, followed by the child's name, the engine, the
    // location and the extra arguments.
    void startChild(QProcess &p, const QString &name, const QStringList &more)
    {
        p.start(QCoreApplication::applicationFilePath(),
                QStringList{"--orvo-child", name, isPostgres() ? "pg" : "sqlite", location()} + more);
        ASSERT_TRUE(p.waitForStarted());
    }
};

TEST_P(LocksAndAccess, ARecordLockedByAnotherProcessRefusesWritesWithMessage2000)
{
    Table *adr = addAddress("K1");
    QProcess holder;
    startChild(holder, "lock-holder", {"Adressen", "Kundennummer", "K1"});
    // On failure the child's error output is shown.
    ASSERT_EQ(ReadChildLine(holder), "locked") << holder.readAllStandardError().toStdString();

    EXPECT_TRUE(RecordLocked(adr));
    EXPECT_FALSE(SetFieldValue(adr, "Name", "Anders"));
    ASSERT_EQ(folder->boxes(2000).size(), 1);
    EXPECT_TRUE(folder->boxes(2000).first().text().contains("Adressen"));
    // The box names the table and the key "K1".
    EXPECT_TRUE(folder->boxes(2000).first().text().contains("K1")); // the key of the current index
    EXPECT_FALSE(SetFieldValues(adr, "Name=Anders"));
    EXPECT_FALSE(DatasetEdit(adr));
    EXPECT_FALSE(DatasetDelete(adr));
    // Only editing is refused; adding does not touch the locked record.
    EXPECT_FALSE(CheckAccess(adr, nullptr, ACCESS_EDIT));
    EXPECT_TRUE(CheckAccess(adr, nullptr, ACCESS_ADD));
    EXPECT_EQ(adr->state(), DataSetState::Browse);
    // The refusals come with message 2000, never with 2008.
    EXPECT_EQ(folder->boxes(2008).size(), 0);

    // A query row stands for the table's record named by [SQLUPDATE] DATASETID.
    Query query(*dbm->MainDatabase());
    query.setSqlText("SELECT * FROM \"Adressen\"");
    query.open();
    bool same = false;
    // With no key field set in [SQLUPDATE] DATASETID, a query row has no table record.
    EXPECT_EQ(GetLockTarget(&query, same), nullptr); // no key field set
    // With the key field named, the query row is matched to the table's record and "same" is set.
    GetTableSettings(adr)->WriteString("SQLUPDATE", "DATASETID", "DatasetID");
    EXPECT_EQ(GetLockTarget(&query, same), adr);
    EXPECT_TRUE(same);
    folder->ui.requests.clear();
    // With false the lock is found but only written to the trace, so no box appears.
    EXPECT_TRUE(RecordIsLocked(&query, false)); // traced, not shown
    EXPECT_TRUE(folder->ui.requests.isEmpty());
    // A field that has no index cannot give a lock target.
    GetTableSettings(adr)->WriteString("SQLUPDATE", "DATASETID", "Bemerkung"); // no index
    EXPECT_EQ(GetLockTarget(&query, same), nullptr);

    // Closing the input ends the child's read loop, so it exits and the lock is released; the wait
    // is capped at 15 seconds.
    holder.closeWriteChannel();
    ASSERT_TRUE(holder.waitForFinished(15000));
    EXPECT_FALSE(RecordLocked(adr));
    EXPECT_TRUE(SetFieldValue(adr, "Name", "Anders"));
    EXPECT_EQ(adr->fieldByName("Name").asString(), "Anders");
}

// Station 3: the handler's flags, the blocked stations and users, the action password and the
// answer to its prompt.
TEST_P(LocksAndAccess, CheckAccessAsATable)
{
    Table *adr = addAddress("K1");
    // Records the messages sent to the "Adressen" handler and gives "answer" as its reply.
    RecordingHandler handler("Adressen");
    tOb_MemIniFile *settings = GetTableSettings(adr);
    // Logs every category, so the blocked edit appears in the program log below.
    SetLogLevels("ALL");

    enum Prompt { None, Right, Wrong, Cancel };
    // As the cases show, the handler's flags are read in the order add, edit, delete, where "-" or
    // "1" allows and "0" refuses; the stations are whole items, so "2,13" does not block station
    // 3, "0" blocks everybody and the user name blocks too.
    struct Case { int action; const char *flags; QString stations; const char *password; Prompt prompt; bool allowed; int warning; int prompts; };
    // With a password set, a refusal asks for it instead of warning; "chef-7" is accepted for
    // "Chef-7", and a wrong entry shows 10010 and asks again.
    const Case cases[] = {
        {ACCESS_ADD, "", "", "", None, true, 0, 0},
        {ACCESS_EDIT, "-,1,1", "2,13", "", None, true, 0, 0},      // whole items only
        {ACCESS_ADD, "0,1,1", "", "", None, false, 10011, 0},      // the handler refuses
        {ACCESS_EDIT, "1,1,1", "1, 3", "", None, false, 10011, 0}, // this station
        {ACCESS_DELETE, "", "0", "", None, false, 10011, 0},       // everybody
        {ACCESS_EDIT, "", UserName().toLower(), "", None, false, 10011, 0},
        {ACCESS_DELETE, "", "0", "Chef-7", Right, true, 0, 1},
        {ACCESS_DELETE, "", "0", "Chef-7", Cancel, false, 0, 1},
        {ACCESS_ADD, "0,1,1", "", "Chef-7", Right, true, 0, 1},
        {ACCESS_EDIT, "1,0,1", "", "Chef-7", Wrong, false, 0, 2}, // asked again, then cancelled
    };
    for (const Case &c : cases) {
        handler.answer = c.flags;
        // Only the list of the action being checked is filled, so earlier cases cannot block this
        // one.
        settings->WriteString("SECURITY", "AddStations", EncodeSetting(c.action == ACCESS_ADD ? c.stations : ""));
        settings->WriteString("SECURITY", "EditStations", EncodeSetting(c.action == ACCESS_EDIT ? c.stations : ""));
        settings->WriteString("SECURITY", "DeleteStations", EncodeSetting(c.action == ACCESS_DELETE ? c.stations : ""));
        settings->WriteString("SECURITY", "ActionPW", *c.password ? EncodeSetting(c.password) : QString());
        int prompts = 0;
        // Counts the prompts; returning false cancels, so "Wrong" answers once and then cancels.
        SetPasswordPromptAnswer([&](QString &entry) {
            ++prompts;
            entry = c.prompt == Right ? "chef-7" : "falsch";
            return c.prompt == Right || (c.prompt == Wrong && prompts == 1);
        });
        folder->ui.requests.clear();
        EXPECT_EQ(CheckAccess(adr, nullptr, c.action), c.allowed) << c.action << " " << c.flags << " " << c.stations.toStdString();
        EXPECT_EQ(prompts, c.prompts) << c.action << " " << c.flags;
        EXPECT_EQ(folder->boxes(10011).size(), c.warning ? 1 : 0) << c.action << " " << c.flags;
        EXPECT_EQ(folder->boxes(10010).size(), c.prompt == Wrong ? 1 : 0);
    }
    SetPasswordPromptAnswer(nullptr);
    // The handler's first message is "CHECKACCESS ".
    EXPECT_EQ(handler.received.first(), "CHECKACCESS ");

    // The warning names the action; the accepted password is logged, never the password itself.
    handler.answer = "0,0,0";
    settings->WriteString("SECURITY", "ActionPW", "");
    folder->ui.requests.clear();
    CheckAccess(adr, nullptr, ACCESS_DELETE);
    // The warning for deleting names the action as "Löschen".
    EXPECT_TRUE(folder->boxes(10011).first().text().contains("Löschen"));
    EXPECT_TRUE(folder->log().contains("Edit blocked Table:<Adressen> Key:<K1>")) << folder->log().toStdString();
    // The log gives table and key but never the password, in any case.
    EXPECT_FALSE(folder->log().contains("Chef-7", Qt::CaseInsensitive));

    // A handler's "0" refuses an action even when it has no name.
    SetMessageText(10012, "");
    folder->ui.requests.clear();
    EXPECT_FALSE(CheckAccess(adr, nullptr, ACCESS_EDIT));
    EXPECT_EQ(folder->boxes(10011).size(), 1);
}

TEST_P(LocksAndAccess, CountersReservedByTwoProcessesAreNeverHandedOutTwice)
{
    Table *texte = dbm->Festtexte;
    texte->append();
    texte->fieldByName("Schluessel").setValue("A");
    texte->post();
    // The counter's value before the children run, read without reserving a number.
    const qint64 first = GetAutoIncvalue(texte, false);
    Table *lager = dbm->Lager;
    lager->append();
    lager->fieldByName("Artikelnummer").setValue("ZAEHLER");
    lager->post();

    constexpr int kEach = 60;
    // Runs both counter kinds in turn, with two children each time.
    for (const char *mode : {"auto", "field"}) {
        QProcess a, b;
        startChild(a, "counter", {QString::number(kEach), mode});
        startChild(b, "counter", {QString::number(kEach), mode});
        ASSERT_EQ(ReadChildLine(a), "ready");
        ASSERT_EQ(ReadChildLine(b), "ready");
        // Both children are released only after both are ready, so their requests overlap.
        a.write("go\n");
        b.write("go\n");
        ASSERT_TRUE(a.waitForBytesWritten(5000) && b.waitForBytesWritten(5000));
        ASSERT_TRUE(a.waitForFinished(60000));
        ASSERT_TRUE(b.waitForFinished(60000));
        EXPECT_EQ(a.exitCode(), 0) << a.readAllStandardError().toStdString();
        EXPECT_EQ(b.exitCode(), 0) << b.readAllStandardError().toStdString();
        QSet<qint64> numbers;
        for (QProcess *p : {&a, &b})
            for (const QByteArray &line : p->readAllStandardOutput().split('\n'))
                if (!line.trimmed().isEmpty())
                    numbers.insert(line.trimmed().toLongLong());
        // 120 lines must hold 120 different numbers.
        ASSERT_EQ(numbers.size(), 2 * kEach) << mode; // no number twice
        // The automatic counter continues from "first"; the ZAEHLER article starts at 0, so 1 to
        // 120 are expected.
        const qint64 base = QString(mode) == "auto" ? first : 0;
        for (qint64 n = base + 1; n <= base + 2 * kEach; ++n)
            EXPECT_TRUE(numbers.contains(n)) << mode << " " << n;
    }
    // The counter must have grown by exactly the 120 numbers handed out.
    EXPECT_EQ(GetAutoIncvalue(texte, false), first + 2 * kEach);
    // Rereads the row to see the children's writes.
    lager->refresh();
    EXPECT_EQ(GetFieldInteger(lager, "Bestandmenge"), 2 * kEach);
}

TEST_P(LocksAndAccess, ACounterAtZeroIsReadAgainThenAsked)
{
    Table *texte = dbm->Festtexte;
    // On an empty table the counter is zero: "Yes" reads it again and "No" gives up, so two 2018
    // boxes appear and the result is 0.
    folder->ui.answers = {TMsgButton::Yes, TMsgButton::No};
    EXPECT_EQ(GetAutoIncvalue(texte, true), 0);
    ASSERT_EQ(folder->boxes(2018).size(), 2);
    EXPECT_TRUE(folder->boxes(2018).first().text().contains("Festtexte"));

    // The edit wrappers and incNumDBField in memory while inserting.
    texte->append();
    texte->fieldByName("Schluessel").setValue("B");
    EXPECT_TRUE(DatasetPost(texte));
    EXPECT_EQ(GetAutoIncvalue(texte, true), 2);
    Table *lager = dbm->Lager;
    lager->append();
    lager->fieldByName("Artikelnummer").setValue("T1");
    // While the record is being inserted, incNumDBField changes only the unposted value; with
    // these bounds and steps the calls are expected to give 4, 10 and -5.
    EXPECT_DOUBLE_EQ(incNumDBField(lager, "Bestandmenge", false, 10, 0, 4), 4);
    EXPECT_DOUBLE_EQ(incNumDBField(lager, "Bestandmenge", false, 10, 0, 8), 10);
    EXPECT_DOUBLE_EQ(incNumDBField(lager, "Bestandmenge", true, 10, -5, -9), -5);
    EXPECT_TRUE(DatasetPost(lager));
    // When browsing, nothing is changed and 0 is returned.
    EXPECT_DOUBLE_EQ(incNumDBField(lager, "Bestandmenge"), 0); // browsing: nothing
    EXPECT_TRUE(DatasetDelete(lager));
    EXPECT_TRUE(lager->isEmpty());
    // None of the edit wrappers above shows a 2008 box.
    EXPECT_TRUE(folder->boxes(2008).isEmpty());
}

} // namespace

// Creates the parameterized cases for SQLite and PostgreSQL.
ORVO_ON_BOTH_ENGINES(LocksAndAccess);
