// Data links run by the record editing frame, both engines: a field left with a value copies the
// address found into the order, F3 shows the list and takes the row chosen, a memo line is replaced
// by the value chosen, GETDATALINK answers a link's field lists, an order inserted through an
// address's link, and the field property action refused without its right.
#include "ChoosingUserInterface.h"
#include "RecordFrameTestSupport.h"

#include "core/Ob_PasswordRequest.h"
#include "core/Ob_Rights.h"
#include "core/Ob_SecuritySettings.h"
#include "dataentry/Ob_FrameDataLinks.h"

#include <QTextBlock>

using namespace orvo::db;
using namespace orvo::test;

namespace {

class FrameDataLink : public RecordFrame
{
protected:
    void SetUpDatabase() override
    {
        RecordFrame::SetUpDatabase();
        InstallDataLinkLookup();
        addRow(dbm->Adressen, {{"Kundennummer", "K1"}, {"Name", "Meier AG"}, {"Ort", "Basel"}});
        addRow(dbm->Adressen, {{"Kundennummer", "K2"}, {"Name", "Müller"}, {"Ort", "Bern"}});
        addRow(dbm->Adressen, {{"Kundennummer", "K3"}, {"Name", "O'Neill"}, {"Ort", "Zürich"}});
        tOb_MemIniFile &s = *GetTableSettings(QStringLiteral("Verkauf"));
        s.WriteString("DATALINKS", "KUNDE", "KundenNummer");
        s.WriteString("KUNDE", "SRCTable", "Adressen");
        s.WriteString("KUNDE", "SRCFields", "Kundennummer,Name,Ort");
        s.WriteString("KUNDE", "DSTFields", "KundenNummer,RechnungName,RechnungOrt");
        s.WriteString("KUNDE", "Filter", "SELECT * FROM \"Adressen\" WHERE UPPER(\"Kundennummer\") LIKE %S");
        s.WriteString("KUNDE", "NextInputField", "RechnungOrt");
        s.WriteString("DATALINKS", "NOTIZ", "InfoIntern");
        s.WriteString("NOTIZ", "SRCTable", "Adressen");
        s.WriteString("NOTIZ", "SRCFields", "Name");
        s.WriteString("NOTIZ", "Filter", "SELECT * FROM \"Adressen\" WHERE UPPER(\"Kundennummer\") LIKE %S");
    }
    void TearDown() override
    {
        SetUserInterface(&folder->ui);
        SetDataLinkLookupHandler(nullptr);
        RecordFrame::TearDown();
    }
    QString order(const QString &field) { return dbm->Verkauf->fieldByName(field).asString(); }
};

TEST_P(FrameDataLink, LeavingAFieldOrF3RunsItsLink)
{
    OrderFrame &frame = orderFrame();
    frame.activateWindow();
    ASSERT_TRUE(send("@Verkauf.LOCATEDATASET AuftragNummer=A1"));
    ASSERT_TRUE(send("@Verkauf.EDIT"));

    // A number typed and left: the one address found fills three fields, the next field is focused.
    type(frame, "KundenNummer", "k2");
    frame.LeaveField(frame.ControlOf("KundenNummer"));
    EXPECT_EQ(order("KundenNummer"), "K2");
    EXPECT_EQ(order("RechnungName"), "Müller");
    EXPECT_EQ(order("RechnungOrt"), "Bern");
    EXPECT_EQ(edit(frame, "RechnungName")->text(), "Müller");
    ASSERT_NE(frame.CurrentControl(), nullptr);
    EXPECT_EQ(frame.CurrentControl()->dataField(), "RechnungOrt");
    EXPECT_TRUE(folder->ui.dialogs.isEmpty()) << "no list for exactly one address";

    // F3 shows the list of every match (no modal wait) and takes the row chosen.
    ChoosingUserInterface chooser;
    chooser.chooseKey = "K3";
    type(frame, "KundenNummer", "k");
    QTest::keyClick(edit(frame, "KundenNummer"), Qt::Key_F3);
    EXPECT_EQ(chooser.dialogs.size(), 1);
    EXPECT_EQ(chooser.shownRows, 3);
    EXPECT_EQ(order("KundenNummer"), "K3");
    EXPECT_EQ(order("RechnungName"), "O'Neill");

    // A memo (Ctrl+Enter as F3): the line at the caret is looked up and replaced by the value chosen.
    chooser.chooseKey = "K1";
    auto *memo = dynamic_cast<TDBMemo *>(frame.ControlOf("InfoIntern")->widget());
    memo->setFocus();
    memo->setPlainText("Erste Zeile\nk1");
    memo->moveCursor(QTextCursor::End);
    QTest::keyClick(memo, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(memo->toPlainText(), "Erste Zeile\nMeier AG");

    ASSERT_TRUE(send("@Verkauf.EDIT"));
    EXPECT_EQ(dbm->Verkauf->state(), DataSetState::Browse);
    EXPECT_EQ(count("Verkauf", "\"AuftragNummer\" = 'A1' AND \"KundenNummer\" = 'K3' AND \"RechnungOrt\" = 'Zürich'"), 1);
    EXPECT_EQ(order("InfoIntern"), "Erste Zeile\nMeier AG");
}

TEST_P(FrameDataLink, GetDataLinkAndAnOrderInsertedThroughAnAddressLink)
{
    OrderFrame &frame = orderFrame();
    QString answer;
    ASSERT_TRUE(send("@Verkauf.GETDATALINK KUNDE", &answer));
    EXPECT_EQ(answer, "Kundennummer,Name,Ort;KundenNummer,RechnungName,RechnungOrt");
    ASSERT_TRUE(send("@Verkauf.GETDATALINK FEHLT", &answer));
    EXPECT_EQ(answer, "");

    // The address window's link to its orders, run backwards: the new order gets the address.
    tOb_MemIniFile &s = *GetTableSettings(QStringLiteral("Adressen"));
    s.WriteString("DATALINKS", "AUFTRAG", "Kundennummer");
    s.WriteString("AUFTRAG", "SRCTable", "Verkauf");
    s.WriteString("AUFTRAG", "SRCFields", "KundenNummer,RechnungName,RechnungOrt");
    s.WriteString("AUFTRAG", "DSTFields", "Kundennummer,Name,Ort");
    ASSERT_TRUE(dbm->Adressen->locate("Kundennummer", {"K3"}));
    ASSERT_TRUE(send("@Verkauf.ADD XDATALINK=(Adressen,AUFTRAG)"));
    EXPECT_EQ(dbm->Verkauf->state(), DataSetState::Insert);
    EXPECT_EQ(edit(frame, "RechnungName")->text(), "O'Neill");
    type(frame, "AuftragNummer", "A9");
    ASSERT_TRUE(send("@Verkauf.EDITPOST"));
    EXPECT_EQ(count("Verkauf", "\"AuftragNummer\" = 'A9' AND \"KundenNummer\" = 'K3' AND \"RechnungName\" = 'O''Neill' "
                               "AND \"RechnungOrt\" = 'Zürich'"),
              1);
}

TEST_P(FrameDataLink, FieldPropertiesOnlyWithTheRight)
{
    OrderFrame &frame = orderFrame();
    TSecuritySettings &security = MutableCoreSettings().security;
    const TSecuritySettings saved = security;
    security.functionAccess = ParseFunctionAccess("UFA:1,1,1,0");
    security.adminPassword = "Geheim-17";
    SetAdminCheck([] { return false; });
    QString entry = "falsch";
    int prompts = 0; // a wrong entry is asked again: the second prompt is cancelled
    SetPasswordPromptAnswer([&](QString &e) {
        e = entry;
        return entry != "falsch" || ++prompts == 1;
    });
    EXPECT_EQ(frame.Action_FieldProps->text(), "Feldeigenschaften");
    EXPECT_EQ(frame.Action_FieldProps->shortcut(), QKeySequence("Ctrl+Alt+S"));
    frame.Action_FieldProps->trigger();
    EXPECT_TRUE(folder->ui.dialogs.filter("Feldeigenschaften").isEmpty()) << "refused: no editor";
    entry = "Geheim-17";
    EXPECT_TRUE(frame.EditFieldProperties());
    EXPECT_EQ(folder->ui.dialogs.filter("Feldeigenschaften").size(), 1);
    SetPasswordPromptAnswer(nullptr);
    SetAdminCheck(nullptr);
    security = saved;
}

ORVO_ON_BOTH_ENGINES(FrameDataLink);

} // namespace
