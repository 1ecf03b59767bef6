// The record editing frame on the application's tables, both engines: saving and cancelling by
// key and command, the delete of an order with its details in one transaction, a record locked by
// another process, and renumbering over keys in use.
#include "RecordFrameTestSupport.h"

#include "tests/fixtures/TestChild.h"

#include <QApplication>
#include <QCoreApplication>
#include <QProcess>
#include <QTest>
#include <cstdio>

using namespace orvo::db;
using namespace orvo::test;

namespace {

// <sqlite|pg> <location> <table> <key field> <key>: edits the record, says "locked" and keeps the
// lock until its standard input closes.
const bool kLockHolder = RegisterTestChild("frame-lock-holder", [](const QStringList &args) {
    Session session;
    session.station = QStringLiteral("9");
    Database db(session, args.value(0) == "pg" ? Engine::Postgres : Engine::Sqlite, args.value(1));
    db.open();
    Table table(db, args.value(2));
    table.open();
    if (!table.locate(args.value(3), {args.value(4)}) || !table.edit())
        return 2;
    std::puts("locked");
    std::fflush(stdout);
    char line[16];
    while (std::fgets(line, sizeof line, stdin)) {
    }
    return 0;
});

TEST_P(RecordFrame, EditTwicePostsOnceAndEscapeAsksAndRestores)
{
    OrderFrame &frame = orderFrame();
    Table *orders = dbm->Verkauf;
    ASSERT_TRUE(orders->locate("AuftragNummer", {"A2"}));
    int posts = 0;
    const auto previous = orders->events.afterPost;
    orders->events.afterPost = [&](DataSet &d) { ++posts; if (previous) previous(d); };

    ASSERT_TRUE(send("@Verkauf.EDIT"));
    EXPECT_EQ(orders->state(), DataSetState::Edit);
    EXPECT_EQ(frame.Mode(), TMaskEditBaseFrame::MODE_EDIT);
    type(frame, "RechnungName", "Geändert");
    ASSERT_TRUE(send("@Verkauf.EDIT"));
    EXPECT_EQ(posts, 1);
    EXPECT_EQ(orders->state(), DataSetState::Browse);
    EXPECT_EQ(frame.Mode(), TMaskEditBaseFrame::MODE_BROWSE);
    EXPECT_EQ(count("Verkauf", "\"RechnungName\" = 'Geändert'"), 1);

    // Esc on a changed record asks 2004; "no" puts the record and the field back.
    ASSERT_TRUE(send("@Verkauf.EDIT"));
    type(frame, "RechnungName", "Verworfen");
    folder->ui.answers.push_back(TMsgButton::No);
    QTest::keyClick(edit(frame, "RechnungName"), Qt::Key_Escape);
    EXPECT_EQ(folder->boxes(2004).size(), 1);
    EXPECT_EQ(orders->state(), DataSetState::Browse);
    EXPECT_TRUE(frame.Cancelled());
    EXPECT_EQ(orders->fieldByName("RechnungName").asString(), "Geändert");
    EXPECT_EQ(edit(frame, "RechnungName")->text(), "Geändert");
    EXPECT_EQ(posts, 1);

    // F2 on an untouched new record: cancelled when CancelEmptyInsert is on, posted when off.
    for (const bool cancelEmpty : {true, false}) {
        MutableCoreSettings().cancelEmptyInsert = cancelEmpty;
        const qint64 before = count("Verkauf");
        ASSERT_TRUE(send("@Verkauf.ADD"));
        EXPECT_EQ(orders->state(), DataSetState::Insert);
        QTest::keyClick(edit(frame, "KundenNummer"), Qt::Key_F2);
        EXPECT_EQ(orders->state(), DataSetState::Browse);
        EXPECT_EQ(count("Verkauf"), before + (cancelEmpty ? 0 : 1)) << cancelEmpty;
    }
    // In search mode ADD and EDIT are refused.
    ASSERT_TRUE(send("@Verkauf.SEARCH"));
    EXPECT_TRUE(frame.SearchMaskActive());
    send("@Verkauf.ADD");
    send("@Verkauf.EDIT");
    EXPECT_EQ(orders->state(), DataSetState::Browse);
    send("@Verkauf.CANCELFILTER");
    EXPECT_FALSE(frame.SearchMaskActive());
}

TEST_P(RecordFrame, DeletingAnOrderTakesItsDetailsInOneTransaction)
{
    for (const char *nr : {"A1", "A2"}) {
        addRow(dbm->VerkaufMaterial, {{"AuftragNummer", nr}, {"Posnummer", "010"}});
        addRow(dbm->VerkaufMaterial, {{"AuftragNummer", nr}, {"Posnummer", "020"}});
        addRow(dbm->VerkaufStatus, {{"AuftragNummer", nr}, {"Status", "AU"}});
        addRow(dbm->VerkaufDruckStatus, {{"AuftragNummer", nr}, {"Status", "RE"}});
    }
    OrderFrame &orders = orderFrame();
    orders.AddSubTable("Verkauf-Artikel", dbm->VerkaufMaterial);
    orders.AddSubTable("Verkauf-Status", dbm->VerkaufStatus);
    orders.AddSubTable("Verkauf-DruckStatus", dbm->VerkaufDruckStatus);
    // The positions have a window of their own, which deletes them by its rules.
    auto positions = std::make_unique<TOb_DB_MaskInputFrame>();
    positions->InitFrame(dbm->DS_VerkaufMaterial);
    ASSERT_EQ(positions->HandlerName(), "Verkauf-Artikel");
    const QString a1 = "UPPER(\"AuftragNummer\") = 'A1'";

    // The positions window refuses: the status rows deleted before are back, the order stays.
    positions->DeleteBlocked = true;
    ASSERT_TRUE(dbm->Verkauf->locate("AuftragNummer", {"A1"}));
    send("@Verkauf.DELETE NOCONFIRM");
    EXPECT_EQ(count("Verkauf", a1), 1);
    EXPECT_EQ(count("Verkauf-Artikel", a1), 2);
    EXPECT_EQ(count("Verkauf-Status", a1), 1);
    EXPECT_EQ(count("Verkauf-DruckStatus", a1), 1);

    // DELETE with its question: "no" keeps everything, "yes" takes the order and its details.
    positions->DeleteBlocked = false;
    folder->ui.answers.push_back(TMsgButton::No);
    send("@Verkauf.DELETE");
    ASSERT_EQ(folder->boxes(2006).size(), 1);
    EXPECT_EQ(count("Verkauf", a1), 1);
    folder->ui.answers.push_back(TMsgButton::Yes);
    ASSERT_TRUE(dbm->Verkauf->locate("AuftragNummer", {"A1"}));
    send("@Verkauf.DELETE");
    EXPECT_EQ(count("Verkauf", a1), 0);
    EXPECT_EQ(count("Verkauf-Artikel", a1), 0);
    EXPECT_EQ(count("Verkauf-Status", a1), 0);
    EXPECT_EQ(count("Verkauf-DruckStatus", a1), 0);
    // The other order keeps its rows.
    EXPECT_EQ(count("Verkauf-Artikel"), 2);
    EXPECT_EQ(count("Verkauf-Status"), 1);
    EXPECT_EQ(count("Verkauf"), 2);
}

TEST_P(RecordFrame, ARecordHeldByAnotherProcessIsEditableAfterRelease)
{
    OrderFrame &frame = orderFrame();
    QProcess holder;
    holder.start(QCoreApplication::applicationFilePath(),
                 {"--orvo-child", "frame-lock-holder", isPostgres() ? "pg" : "sqlite", location(), "Verkauf", "AuftragNummer", "A3"});
    ASSERT_TRUE(holder.waitForStarted());
    ASSERT_EQ(ReadChildLine(holder), "locked") << holder.readAllStandardError().toStdString();

    ASSERT_TRUE(dbm->Verkauf->locate("AuftragNummer", {"A3"}));
    send("@Verkauf.EDIT");
    EXPECT_EQ(dbm->Verkauf->state(), DataSetState::Browse);
    ASSERT_GE(folder->boxes(2000).size(), 1);
    EXPECT_TRUE(folder->boxes(2000).first().text().contains("A3"));
    QString answer;
    send("@Verkauf.CHECKACCESS", &answer);
    EXPECT_EQ(answer, "-,0,0");

    holder.closeWriteChannel();
    ASSERT_TRUE(holder.waitForFinished(15000));
    send("@Verkauf.EDIT");
    EXPECT_EQ(dbm->Verkauf->state(), DataSetState::Edit);
    EXPECT_EQ(frame.Mode(), TMaskEditBaseFrame::MODE_EDIT);
    send("@Verkauf.EDITPOST");
    EXPECT_EQ(dbm->Verkauf->state(), DataSetState::Browse);
}

TEST_P(RecordFrame, RenumberingStartsAtKeysInUseWithoutCollisions)
{
    OrderFrame &frame = orderFrame();
    Q_UNUSED(frame);
    // Keys 1..3 in use; the new numbers 2..4 meet two of them.
    QString answer;
    ASSERT_TRUE(send("@Verkauf.RENUMBERDATASETID Verkauf 2", &answer));
    EXPECT_EQ(answer, "TRUE");
    QSqlQuery q = dbm->MainDatabase()->exec("SELECT \"AuftragNummer\", \"DatasetID\" FROM \"Verkauf\" ORDER BY \"DatasetID\"");
    QStringList rows;
    while (q.next())
        rows << q.value(0).toString() + '=' + q.value(1).toString();
    EXPECT_EQ(rows, QStringList({"A1=2", "A2=3", "A3=4"}));
    // New records follow the last number.
    addRow(dbm->Verkauf, {{"AuftragNummer", "A4"}});
    EXPECT_EQ(count("Verkauf", "\"AuftragNummer\" = 'A4' AND \"DatasetID\" = 5"), 1);
    // Only the frame named in the command renumbers.
    EXPECT_FALSE(send("@Verkauf.RENUMBERDATASETID Adressen 1"));
}

ORVO_ON_BOTH_ENGINES(RecordFrame);

} // namespace
