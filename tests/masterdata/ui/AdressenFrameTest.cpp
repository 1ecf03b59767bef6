// The address window with its contact persons and special prices, driven by its commands as a
// batch run or another station would, on both engines.
#include "masterdata/ui/Orvo_ZeAdressenFrameUnit.h"

#include "core/Ob_MessageController.h"
#include "dataentry/Ob_XDGridEditFrame.h"
#include "dataentry/Ob_xDbMaskedit.h"
#include "masterdata/Orvo_Stammdaten.h"
#include "masterdata/ui/Orvo_AnsprechpartnerFrame.h"
#include "masterdata/ui/Orvo_SonderpreislisteFrame.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/Table.h"
#include "tests/db/DbmTestSupport.h"
#include "tests/fixtures/Screenshots.h"

#include <QApplication>
#include <QTabWidget>

using namespace orvo::db;
using namespace orvo::test;

namespace {

// The fixture starts the customer-number counter at 10044 and sets the fixed text for Switzerland.
// Address 10001 gets two contact persons, a special price and a sold article; address 10002 gets
// one contact person. The fixture then builds the service and the address window over the main
// database and shows the window.
class Adressen : public DbmTablesTest
{
protected:
    void SetUpDatabase() override
    {
        DbmTablesTest::SetUpDatabase();
        insert(dbm->Stammdaten, {{"Schluessel", "KundenNr"}, {"Wert", "10044"}});
        insert(dbm->Festtexte, {{"Schluessel", "Land-CH"}, {"Bezeichnung", "Schweiz"}});
        insert(dbm->Adressen, {{"Kundennummer", "10001"}, {"Name", "Teehaus Muster"}, {"Ort", "Bern"}});
        insert(dbm->Adressen, {{"Kundennummer", "10002"}, {"Name", "Café Keller"}, {"Ort", "Thun"}});
        insert(dbm->Ansprechpartner, {{"KundenNummer", "10001"}, {"Name", "Anna Muster"}, {"Funktion", "Einkauf"}});
        insert(dbm->Ansprechpartner, {{"KundenNummer", "10001"}, {"Name", "Beat Muster"}, {"Funktion", "Buchhaltung"}});
        insert(dbm->Ansprechpartner, {{"KundenNummer", "10002"}, {"Name", "Carla Keller"}});
        insert(dbm->Sonderpreisliste, {{"Kundennummer", "10001"}, {"ArtikelNummer", "T1002"}, {"Sonderpreis", 9.5}});
        insert(dbm->Verkauf, {{"AuftragNummer", "1000036"}, {"KundenNummer", "10001"}});
        insert(dbm->VerkaufMaterial, {{"AuftragNummer", "1000036"}, {"KundenNummer", "10001"}, {"Artikelnummer", "T1002"}});
        // Places the address table on its first record before the window is built over it.
        dbm->Adressen->first();
        service = std::make_unique<TOrvo_Stammdaten>(*dbm->MainDatabase());
        // The page factory returns a base pointer, which is cast to the address frame and owned by
        // the fixture.
        frame.reset(static_cast<TOrvo_ZeAdressenFrame *>(CreateAdressenPage(nullptr, "Adressen")));
        frame->resize(1200, 800);
        frame->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // Frees the window before the service it was built with, then the base fixture.
        frame.reset();
        service.reset();
        DbmTablesTest::TearDown();
    }
    // Appends a row, sets each given field by name and posts it.
    void insert(Table *table, const QVariantMap &values)
    {
        table->append();
        for (auto it = values.begin(); it != values.end(); ++it)
            table->fieldByName(it.key()).setValue(it.value());
        table->post();
    }
    // Runs a command line as another station would and returns its result text.
    QString run(const QString &line)
    {
        QString result;
        ExecCommandLineResult(line, result);
        return result;
    }
    // "field|field|..." of the rows of a table, ordered by the first field.
    QStringList rows(const QString &table, const QString &fields, const QString &where = QString())
    {
        QStringList out;
        const QStringList names = fields.split('|');
        QStringList quoted;
        for (const QString &n : names)
            quoted << '"' + n + '"';
        // Names are quoted and the rows sorted by all listed fields; the where clause is passed as
        // raw SQL.
        QSqlQuery q = dbm->MainDatabase()->exec("SELECT " + quoted.join(',') + " FROM \"" + table + "\"" +
                                                (where.isEmpty() ? QString() : " WHERE " + where) + " ORDER BY " + quoted.join(','));
        while (q.next()) {
            QStringList row;
            for (int i = 0; i < names.size(); ++i)
                row << q.value(i).toString();
            out << row.join('|');
        }
        return out;
    }
    // Counts the rows of the contact frame's own dataset, which is the list shown for the current
    // address.
    int shownContacts() { return int(frame->AnsprechpartnerFrame->MainDataSet()->recordCount()); }

    std::unique_ptr<TOrvo_Stammdaten> service;
    std::unique_ptr<TOrvo_ZeAdressenFrame> frame;
};

TEST_P(Adressen, ANewAddressGetsItsCustomerNumberNameBlockAndMatchCode)
{
    ASSERT_TRUE(frame);
    EXPECT_EQ(frame->HandlerName(), "Adressen");
    // SETFIELDVALUES reports "TRUE" once all the values are set, and EDITPOST leaves the table
    // browsing again.
    run("@Adressen.ADD");
    EXPECT_EQ(run("@Adressen.SETFIELDVALUES Anrede=Herr;Titel=Dr.;Vorname=Hans;Name=Muster-Meier;Ort=3000 Bern;LandesCode=CH"),
              "TRUE");
    run("@Adressen.EDITPOST");
    EXPECT_EQ(dbm->Adressen->state(), DataSetState::Browse);
    // The list stays on the new address (its insert row was last, the address sorts before).
    QApplication::processEvents();
    // The counter gave 10044. The match code drops the hyphen, Plz comes from "3000 Bern" and Land
    // from the fixed text Land-CH. RechAn and BuchhaltKonto take the customer number.
    EXPECT_EQ(run("@Adressen.GETFIELDVALUES KundenNummer"), "KundenNummer=10044");
    EXPECT_EQ(rows("Adressen", "Kundennummer|Matchcode|Plz|Land|RechAn|BuchhaltKonto", "\"Name\" = 'Muster-Meier'"),
              QStringList{"10044|MUSTERMEIER|3000|Schweiz|10044|10044"});
    // The lines of the block are joined by CRLF; "|" replaces them so the comparison reads on one
    // line.
    EXPECT_EQ(rows("Adressen", "Name2", "\"Kundennummer\" = '10044'").value(0).replace("\r\n", "|"), "Herr|Dr. Hans Muster-Meier");
    // The counter handed out one number for all the updates of the new record.
    EXPECT_EQ(rows("Stammdaten", "Wert", "\"Schluessel\" = 'KundenNr'"), QStringList{"10045"});

    // Editing a name field composes the block anew; other fields leave it alone.
    EXPECT_EQ(run("@Adressen.SETFIELDVALUES Vorname=Hanna"), "TRUE");
    EXPECT_EQ(rows("Adressen", "Name2", "\"Kundennummer\" = '10044'").value(0).replace("\r\n", "|"), "Herr|Dr. Hanna Muster-Meier");
    EXPECT_EQ(run("@Adressen.SETFIELDVALUES Strasse=Marktgasse 1"), "TRUE");
    EXPECT_EQ(rows("Adressen", "Name2", "\"Kundennummer\" = '10044'").value(0).replace("\r\n", "|"), "Herr|Dr. Hanna Muster-Meier");
    EXPECT_EQ(rows("Stammdaten", "Wert", "\"Schluessel\" = 'KundenNr'"), QStringList{"10045"});
    EXPECT_TRUE(folder->ui.requests.isEmpty());

    // F3 in an emptied number field draws the next number.
    run("@Adressen.EDIT");
    auto *nummer = frame->findChild<TXDbMaskEdit *>("KundenNummer");
    ASSERT_TRUE(nummer);
    nummer->clear();
    // The handler reports the key as handled, fills the field with 10045 and stores 10046 as the
    // counter.
    EXPECT_TRUE(frame->OnFieldKeyDown(nummer, Qt::Key_F3, Qt::NoModifier));
    EXPECT_EQ(run("@Adressen.GETFIELDVALUES KundenNummer"), "KundenNummer=10045");
    EXPECT_EQ(nummer->text(), "10045");
    EXPECT_EQ(rows("Stammdaten", "Wert", "\"Schluessel\" = 'KundenNr'"), QStringList{"10046"});
}

TEST_P(Adressen, AContactPersonFollowsItsAddress)
{
    ASSERT_TRUE(frame && frame->AnsprechpartnerFrame);
    EXPECT_EQ(frame->AnsprechpartnerFrame->HandlerName(), "Ansprechpartner");
    ASSERT_EQ(run("@Adressen.LOCATEDATASET Kundennummer=10001"), "TRUE");
    EXPECT_EQ(shownContacts(), 2);
    // Each list counts on its own tab.
    QApplication::processEvents();
    // Each tab title carries its row count in brackets: two addresses, and one bought article for
    // 10001.
    EXPECT_EQ(frame->PageControl_B->tabText(0), "Adressen [ 2 ]");
    EXPECT_EQ(frame->PageControl_3->tabText(2), "gekaufte Artikel [ 1 ]");
    // The bought articles follow the address only while their tab is shown.
    frame->PageControl_3->setCurrentIndex(2);
    EXPECT_EQ(frame->m_XDG_Artikel->ShownDataSet()->recordCount(), 1);
    ASSERT_EQ(run("@Adressen.LOCATEDATASET Kundennummer=10002"), "TRUE");
    EXPECT_EQ(frame->m_XDG_Artikel->ShownDataSet()->recordCount(), 0);
    frame->PageControl_3->setCurrentIndex(0);
    EXPECT_EQ(frame->m_XDG_Artikel->ShownDataSet()->recordCount(), 1);
    // The contact list follows the address while another tab is current: 10002 has only Carla
    // Keller.
    ASSERT_EQ(run("@Adressen.LOCATEDATASET Kundennummer=10001"), "TRUE");
    ASSERT_EQ(run("@Adressen.LOCATEDATASET Kundennummer=10002"), "TRUE");
    EXPECT_EQ(shownContacts(), 1);
    EXPECT_EQ(run("@Ansprechpartner.GETFIELDVALUES Name"), "Name=Carla Keller");

    // A new contact person belongs to the address shown.
    run("@Ansprechpartner.ADD");
    EXPECT_EQ(run("@Ansprechpartner.SETFIELDVALUES Name=Dora Keller;Funktion=Lager"), "TRUE");
    run("@Ansprechpartner.EDITPOST");
    EXPECT_EQ(rows("Ansprechpartner", "KundenNummer|Name", "\"KundenNummer\" = '10002'"),
              (QStringList{"10002|Carla Keller", "10002|Dora Keller"}));
    EXPECT_EQ(shownContacts(), 2);

    // The contact frame names the detail tab it lives in; another frame's name selects its tab.
    frame->PageControl_3->setCurrentIndex(2);
    run("@Adressen.ACTIVEHANDLER Ansprechpartner_2");
    EXPECT_EQ(frame->PageControl_3->currentWidget(), frame->AnsprechpartnerFrame);
    run("@Adressen.SELECT_TS_D Sonderpreisliste");
    EXPECT_EQ(frame->PageControl_3->currentWidget(), frame->SonderpreislisteFrame);
    SaveScreenshot(frame.get(), QStringLiteral("adressen"));

    // Without an address, no contact person can be added.
    ASSERT_TRUE(frame->GridFrame()->SetFilter("Kundennummer = 'X'"));
    EXPECT_EQ(run("@Ansprechpartner.CHECKACCESS"), "0,0,0");
}

TEST_P(Adressen, ASpecialPriceRowBelongsToItsCustomerAndArticle)
{
    ASSERT_TRUE(frame && frame->SonderpreislisteFrame);
    // The new row takes Kundennummer and Name from address 10002, while the seeded row keeps its
    // empty Name. The window shows only the current customer's row.
    ASSERT_EQ(run("@Adressen.LOCATEDATASET Kundennummer=10002"), "TRUE");
    run("@Sonderpreisliste.ADD");
    EXPECT_EQ(run("@Sonderpreisliste.SETFIELDVALUES ArtikelNummer=T2001;Sonderpreis=12.50"), "TRUE");
    run("@Sonderpreisliste.EDITPOST");
    EXPECT_EQ(rows("Sonderpreisliste", "Kundennummer|ArtikelNummer|Name|Sonderpreis"),
              (QStringList{"10001|T1002||9.5", "10002|T2001|Café Keller|12.5"}));
    EXPECT_EQ(frame->SonderpreislisteFrame->MainDataSet()->recordCount(), 1);
}

TEST_P(Adressen, DeletingAnAddressWithDependentRowsAsks20001AndKeepsEverythingOnNo)
{
    ASSERT_TRUE(frame);
    ASSERT_EQ(run("@Adressen.LOCATEDATASET Kundennummer=10001"), "TRUE");
    // The answer No to warning 20001, which lists the dependent tables, deletes nothing, and the
    // plain question 2006 is never shown.
    folder->ui.answers = {TMsgButton::No};
    run("@Adressen.DELETE");
    ASSERT_EQ(folder->boxes(20001).size(), 1);
    EXPECT_TRUE(folder->boxes(20001).first().text().contains("Ansprechpartner Sonderpreisliste"));
    EXPECT_TRUE(folder->boxes(2006).isEmpty());
    EXPECT_EQ(rows("Adressen", "Kundennummer"), (QStringList{"10001", "10002"}));
    EXPECT_EQ(rows("Ansprechpartner", "KundenNummer").size(), 3);
    EXPECT_EQ(rows("Sonderpreisliste", "Kundennummer").size(), 1);

    // Yes to both: the address goes with its contact persons and special prices; its order stays.
    folder->ui.requests.clear();
    folder->ui.answers = {TMsgButton::Yes, TMsgButton::Yes};
    run("@Adressen.DELETE");
    EXPECT_EQ(folder->boxes(20001).size(), 1);
    EXPECT_EQ(rows("Adressen", "Kundennummer"), QStringList{"10002"});
    EXPECT_EQ(rows("Ansprechpartner", "KundenNummer"), QStringList{"10002"});
    EXPECT_TRUE(rows("Sonderpreisliste", "Kundennummer").isEmpty());
    // The sale of 10001 stays after its address is gone.
    EXPECT_EQ(rows("Verkauf", "AuftragNummer|KundenNummer"), QStringList{"1000036|10001"});

    // An address without such rows is asked about only once, as every record.
    folder->ui.requests.clear();
    // Deletes the current contact person without asking, so that address 10002 has no dependent
    // rows left.
    run("@Ansprechpartner.DELETE NOCONFIRM");
    ASSERT_EQ(run("@Adressen.LOCATEDATASET Kundennummer=10002"), "TRUE");
    folder->ui.answers = {TMsgButton::Yes};
    run("@Adressen.DELETE");
    EXPECT_TRUE(folder->boxes(20001).isEmpty());
    // Only the plain question 2006 is asked, and Yes deletes the last address.
    EXPECT_EQ(folder->boxes(2006).size(), 1);
    EXPECT_TRUE(rows("Adressen", "Kundennummer").isEmpty());
}

// Every test of the fixture runs on both database engines.
ORVO_ON_BOTH_ENGINES(Adressen);

} // namespace
