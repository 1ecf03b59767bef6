// The record editing frame's rules over several records or with a person asked, both engines:
// confirmed field changes with their log line, record copy, bulk update and duplicate over the
// grid's rows, key changes carried into the details (and taken back with the post), a failed post
// on leaving the frame, SETINDEX, the commands of modules the frame lacks, and the grid's delete of
// several orders, each with its details in one transaction.
#include "RecordFrameTestSupport.h"

#include "core/Ob_PasswordRequest.h"
#include "core/Ob_SettingCodec.h"

#include <stdexcept>

using namespace orvo::db;
using namespace orvo::test;

namespace {

class RecordFrameRules : public RecordFrame
{
protected:
    tOb_MemIniFile &orderSettings() { return *GetTableSettings(QStringLiteral("Verkauf")); }
    QString order(const QString &field) { return dbm->Verkauf->fieldByName(field).asString(); }
    void addPositions()
    {
        for (const char *nr : {"A1", "A2"}) {
            addRow(dbm->VerkaufMaterial, {{"AuftragNummer", nr}, {"Posnummer", "010"}});
            addRow(dbm->VerkaufMaterial, {{"AuftragNummer", nr}, {"Posnummer", "020"}});
            addRow(dbm->VerkaufStatus, {{"AuftragNummer", nr}, {"Status", "AU"}});
        }
    }
};

TEST_P(RecordFrameRules, ConfirmedChangesAskAndLogTheirLine)
{
    orderSettings().WriteString("FIELD-RechnungName", "ConfirmChange", "1");
    struct Case { const char *password; const char *entry; TMsgButton answer; bool kept; };
    const Case cases[] = {
        {"", "", TMsgButton::Yes, true},
        {"", "", TMsgButton::No, false},
        {"Bestätigen", "Bestätigen", TMsgButton::Yes, true},
        {"Bestätigen", "falsch", TMsgButton::Yes, false},
    };
    int n = 0;
    for (const Case &c : cases) {
        const QString password = QString::fromUtf8(c.password);
        orderSettings().WriteString("SECURITY", "ConfirmPW", password.isEmpty() ? QString() : EncodeSetting(password));
        frames.clear();
        OrderFrame &frame = orderFrame();
        const QString typed = QStringLiteral("Neu %1").arg(++n);
        const QString before = order("RechnungName");
        int prompts = 0; // a wrong entry is asked again: the second prompt is cancelled
        SetPasswordPromptAnswer([&](QString &entry) {
            entry = QString::fromUtf8(c.entry);
            return ++prompts == 1;
        });
        folder->ui.answers.push_back(c.answer);
        const qsizetype asked = folder->boxes(2026).size();
        ASSERT_TRUE(send("@Verkauf.EDIT"));
        type(frame, "RechnungName", typed);
        frame.LeaveField(frame.ControlOf("RechnungName"));
        SetPasswordPromptAnswer(nullptr);
        EXPECT_EQ(folder->boxes(2026).size(), asked + (password.isEmpty() ? 1 : 0)) << c.password;
        folder->ui.answers.clear();
        EXPECT_EQ(order("RechnungName"), c.kept ? typed : before) << c.password << " " << c.entry;
        EXPECT_EQ(edit(frame, "RechnungName")->text(), c.kept ? typed : before);
        const QString line = "Fieldname=<RechnungName> oldValue=<" + before + "> newValue=<" + typed + ">";
        EXPECT_EQ(folder->log().contains(line), c.kept) << line.toStdString();
        ASSERT_TRUE(send("@Verkauf.EDIT"));
    }
}

TEST_P(RecordFrameRules, CopyBulkUpdateAndDuplicate)
{
    OrderFrame &frame = orderFrame();
    orderSettings().WriteString("SETTINGS", "CopyFieldNames", "RechnungName,RechnungOrt");
    ASSERT_TRUE(send("@Verkauf.LOCATEDATASET AuftragNummer=A2"));
    dbm->Verkauf->edit();
    dbm->Verkauf->fieldByName("RechnungOrt").setValue("Thun");
    dbm->Verkauf->post();

    // COPYDATASET: "no" to 11013 copies nothing; "yes" leaves a new record with the copied fields.
    folder->ui.answers = {TMsgButton::No};
    ASSERT_TRUE(send("@Verkauf.COPYDATASET TRUE"));
    EXPECT_EQ(dbm->Verkauf->state(), DataSetState::Browse);
    folder->ui.answers = {TMsgButton::Yes};
    ASSERT_TRUE(send("@Verkauf.COPYDATASET TRUE"));
    EXPECT_EQ(folder->boxes(11013).size(), 2);
    ASSERT_EQ(dbm->Verkauf->state(), DataSetState::Insert);
    EXPECT_EQ(order("RechnungName"), "Name A2");
    EXPECT_EQ(order("RechnungOrt"), "Thun");
    EXPECT_EQ(order("AuftragNummer"), "") << "only the listed fields";
    type(frame, "AuftragNummer", "A4");
    ASSERT_TRUE(send("@Verkauf.EDITPOST"));
    EXPECT_EQ(count("Verkauf", "\"RechnungOrt\" = 'Thun'"), 2);
    // No new record possible: error 11012.
    frame.InsertBlocked = true;
    send("@Verkauf.COPYDATASET FALSE");
    EXPECT_EQ(folder->boxes(11012).size(), 1);
    frame.InsertBlocked = false;

    // BULKUPDATEDATASET runs the record rule on every record; one failing record makes it FALSE.
    frame.rule = [](DataSet *d, int mode) {
        if (mode != TMaskEditBaseFrame::UPDATE_BULK)
            return;
        if (d->fieldByName("AuftragNummer").asString() == "A2")
            throw std::runtime_error("Regel verletzt");
        d->fieldByName("Zahlart").setValue("Bar");
    };
    QString answer;
    EXPECT_FALSE(send("@Verkauf.BULKUPDATEDATASET Verkauf", &answer));
    EXPECT_EQ(answer, "FALSE");
    EXPECT_EQ(count("Verkauf", "\"Zahlart\" = 'Bar'"), 3) << "the other records are updated";
    EXPECT_EQ(count("Verkauf", "\"AuftragNummer\" = 'A2' AND \"Zahlart\" = 'Bar'"), 0);
    frame.rule = nullptr;
    EXPECT_TRUE(send("@Verkauf.BULKUPDATEDATASET Verkauf", &answer));
    EXPECT_EQ(answer, "TRUE");

    // DUPLICATEFIELD: the current record's value into every selected row.
    ASSERT_TRUE(send("@Verkauf.LOCATEDATASET AuftragNummer=A2"));
    ASSERT_TRUE(send("@Verkauf.GRIDSELECT ALL"));
    ASSERT_TRUE(send("@Verkauf.DUPLICATEFIELD RechnungOrt"));
    EXPECT_EQ(count("Verkauf", "\"RechnungOrt\" = 'Thun'"), 4);
    EXPECT_FALSE(frame.Silent()) << "BULKUPDATE FALSE after the run";
}

TEST_P(RecordFrameRules, AKeyChangeGoesIntoTheDetailsWithItsPost)
{
    addPositions();
    OrderFrame &frame = orderFrame();
    frame.AddSubTable("Verkauf-Artikel", dbm->VerkaufMaterial);
    ASSERT_TRUE(send("@Verkauf.LOCATEDATASET AuftragNummer=A1"));
    ASSERT_TRUE(send("@Verkauf.EDIT"));
    type(frame, "AuftragNummer", "a7");
    ASSERT_TRUE(send("@Verkauf.EDIT"));
    EXPECT_EQ(count("Verkauf-Artikel", "\"AuftragNummer\" = 'A7'"), 2);
    EXPECT_EQ(count("Verkauf-Artikel", "\"AuftragNummer\" = 'A1'"), 0);

    // The details cannot take the new key (a row of it exists): the order keeps its old key too.
    dbm->MainDatabase()->exec("CREATE UNIQUE INDEX \"test_pos\" ON \"Verkauf-Artikel\" (\"AuftragNummer\", \"Posnummer\")");
    addRow(dbm->VerkaufMaterial, {{"AuftragNummer", "A8"}, {"Posnummer", "010"}});
    ASSERT_TRUE(send("@Verkauf.LOCATEDATASET AuftragNummer=A7"));
    ASSERT_TRUE(send("@Verkauf.EDIT"));
    type(frame, "AuftragNummer", "A8");
    send("@Verkauf.EDIT");
    EXPECT_EQ(count("Verkauf", "UPPER(\"AuftragNummer\") = 'A8'"), 0);
    EXPECT_EQ(count("Verkauf", "UPPER(\"AuftragNummer\") = 'A7'"), 1);
    EXPECT_EQ(count("Verkauf-Artikel", "\"AuftragNummer\" = 'A7'"), 2);
    EXPECT_FALSE(folder->ui.requests.isEmpty()) << "the error is shown";
}

TEST_P(RecordFrameRules, LeavingTheFrameWithAPostThatFailsKeepsTheRecordInEdit)
{
    OrderFrame &frame = orderFrame();
    ASSERT_TRUE(send("@Verkauf.LOCATEDATASET AuftragNummer=A1"));
    ASSERT_TRUE(send("@Verkauf.EDIT"));
    type(frame, "AuftragNummer", "A2"); // the key of another order
    const qsizetype shown = folder->ui.requests.size();
    frame.FrameExit();
    EXPECT_EQ(folder->ui.requests.size(), shown + 1) << "the error is shown";
    EXPECT_EQ(dbm->Verkauf->state(), DataSetState::Edit);
    EXPECT_EQ(edit(frame, "AuftragNummer")->text(), "A2") << "what was typed stays";
    type(frame, "AuftragNummer", "A5");
    frame.FrameExit();
    EXPECT_EQ(dbm->Verkauf->state(), DataSetState::Browse);
    EXPECT_EQ(count("Verkauf", "\"AuftragNummer\" IN ('A1', 'A5')"), 1);
}

TEST_P(RecordFrameRules, SetIndexAndCommandsOfModulesTheFrameLacks)
{
    OrderFrame &frame = orderFrame();
    QString answer;
    EXPECT_TRUE(send("@Verkauf.SETINDEX KundenNummer", &answer));
    EXPECT_EQ(answer, "TRUE");
    EXPECT_EQ(dbm->Verkauf->indexName(), "KundenNummer");
    EXPECT_FALSE(send("@Verkauf.SETINDEX Gibtsnicht"));
    EXPECT_EQ(dbm->Verkauf->indexName(), "KundenNummer");

    for (const char *command : {"PRINT", "PRINTMENUEDIT", "PRINTLABELEDIT", "REPORTEDIT x", "FR3EDIT x", "DOPREVIEW x",
                                "SHOWEXTERNALINFO", "CLOSEEXTERNALINFO"}) {
        EXPECT_FALSE(send(QStringLiteral("@Verkauf.") + command, &answer)) << command;
        EXPECT_EQ(answer, kNotAvailable) << command;
    }

    // SHOWHIDDENFIELDS shows what the field properties hide, and hides it again.
    QWidget *name = edit(frame, "RechnungName");
    name->hide();
    EXPECT_TRUE(send("@Verkauf.SHOWHIDDENFIELDS TRUE"));
    EXPECT_FALSE(name->isHidden());
    EXPECT_TRUE(send("@Verkauf.SHOWHIDDENFIELDS FALSE"));
    EXPECT_TRUE(name->isHidden());
}

TEST_P(RecordFrameRules, TheGridDeletesEachOrderWithItsDetailsInOneTransaction)
{
    addPositions();
    OrderFrame &orders = orderFrame();
    orders.AddSubTable("Verkauf-Artikel", dbm->VerkaufMaterial);
    orders.AddSubTable("Verkauf-Status", dbm->VerkaufStatus);
    auto positions = std::make_unique<TOb_DB_MaskInputFrame>();
    positions->InitFrame(dbm->DS_VerkaufMaterial);
    positions->DeleteBlocked = true;

    // From the last row: A3 goes, A2's positions refuse, so A2 keeps its status rows and the run stops.
    ASSERT_TRUE(send("@Verkauf.GRIDSELECT ALL"));
    folder->ui.answers = {TMsgButton::Yes};
    EXPECT_TRUE(send("@Verkauf.DELETE"));
    EXPECT_EQ(count("Verkauf"), 2);
    EXPECT_EQ(count("Verkauf", "\"AuftragNummer\" = 'A3'"), 0);
    EXPECT_EQ(count("Verkauf-Artikel"), 4);
    EXPECT_EQ(count("Verkauf-Status"), 2);
    EXPECT_FALSE(folder->boxes(2044).isEmpty()) << "the positions window refused";

    positions->DeleteBlocked = false;
    ASSERT_TRUE(send("@Verkauf.GRIDSELECT ALL"));
    folder->ui.answers = {TMsgButton::Yes};
    EXPECT_TRUE(send("@Verkauf.DELETE"));
    EXPECT_EQ(count("Verkauf"), 0);
    EXPECT_EQ(count("Verkauf-Artikel"), 0);
    EXPECT_EQ(count("Verkauf-Status"), 0);
}

ORVO_ON_BOTH_ENGINES(RecordFrameRules);

} // namespace
