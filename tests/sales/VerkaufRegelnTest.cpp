// The order rules handler on the database module of both engines, with no window open: status
// changes and their history, payments on open items and orders, the paid order, the open item
// of a paid order, the manual booking of marked items and the order totals.
#include "tests/db/DbmTestSupport.h"

#include "core/Ob_CoreSettings.h"
#include "core/Ob_DateTime.h"
#include "core/Ob_Globals.h"
#include "core/Ob_ObjectRefs.h"
#include "db/Ob_DB_FieldValues.h"
#include "db/Ob_DB_Selection.h"
#include "db/Ob_DB_TableSettings.h"
#include "platform/dataset/DbError.h"
#include "platform/dataset/Table.h"
#include "sales/Orvo_ETVerkauf.h"
#include "sales/Orvo_PositionsFelder.h"

#include <QSqlQuery>

using namespace orvo::test;
using orvo::db::Bookmark;
using orvo::db::DataSet;
using orvo::db::Table;

namespace {

// The marked rows of a grid.
class Auswahl : public QObject, public IRowSelection
{
public:
    // The dataset is held without being owned; zeilen is filled by the test with bookmarks of the
    // marked rows.
    explicit Auswahl(DataSet *dataSet) : m_dataSet(dataSet) {}
    DataSet *SelectionDataSet() const override { return m_dataSet; }
    QList<Bookmark> SelectedRows() const override { return zeilen; }
    QList<Bookmark> zeilen;

private:
    DataSet *m_dataSet;
};

} // namespace

class VerkaufRegeln : public DbmTablesTest
{
protected:
    void SetUpDatabase() override
    {
        DbmTablesTest::SetUpDatabase();
        // Fixed texts under "STATUS-<code>" give the remark a status change writes when no remark
        // is given.
        addRow(dbm->Festtexte, {{"Schluessel", "STATUS-SA"}, {"Bezeichnung", "Sammelrechnung"}});
        addRow(dbm->Festtexte, {{"Schluessel", "STATUS-FE"}, {"Bezeichnung", "fertig zum Versand"}});
        // A-1 starts in end status RE with invoice R-1 of 100. Its open item allows 2 % cash
        // discount, so 98 is due up to 10.03.2024 and 100 after it.
        addRow(dbm->Verkauf, {{"AuftragNummer", "A-1"}, {"RepStatus", "RE"}, {"RechnungNr", "R-1"}, {"Brutto", 100.0}});
        addRow(dbm->OPListe, {{"RechnungNr", "R-1"}, {"AuftragNummer", "A-1"}, {"Brutto", 100.0}, {"SkontoProzent", 2.0},
                           {"SkontoBetrag", 98.0}, {"SkontoZahlziel", QDate(2024, 3, 10)}, {"ZahlStatus", "OP"}});
        // The currency shows up in the booking note that an order payment sends to an open-items
        // window.
        MutableCoreSettings().currency = QStringLiteral("CHF");
        verkauf = std::make_unique<TETVerkauf>(*dbm, orvo::sales::LeseVerkaufEinstellungen(*MainConfiguration()),
                                               dbm->DS_Verkauf);
        // Every command works on the current order, so A-1 is made current before any test runs.
        ASSERT_TRUE(verkauf->LocateAuftrag("A-1"));
    }

    void TearDown() override
    {
        // The handler and the rules object are dropped before the base class tears down the
        // database module they use.
        handler.reset();
        verkauf.reset();
        DbmTablesTest::TearDown();
    }


    // The command's boolean outcome is ignored; only its result text is returned, for example
    // "TRUE" or "FALSE".
    QString command(const QString &line)
    {
        QString result;
        ExecCommandLineResult(line, result);
        return result;
    }

    // What another station reads: committed values only.
    QVariant wert(const QString &sql, const QVariantList &params = {})
    {
        QSqlQuery q = db().exec(sql, params);
        // When no row matches, an invalid variant is returned, which gives an empty string in
        // auftrag and posten.
        return q.next() ? q.value(0) : QVariant();
    }
    QString auftrag(const QString &nr, const QString &feld)
    {
        // The field name is put into the statement as a quoted identifier, while the order number
        // is a bound parameter.
        return wert(QStringLiteral("SELECT \"%1\" FROM \"Verkauf\" WHERE \"AuftragNummer\" = ?").arg(feld), {nr}).toString();
    }
    QString posten(const QString &rechnung, const QString &feld)
    {
        return wert(QStringLiteral("SELECT \"%1\" FROM \"OPListe\" WHERE \"RechnungNr\" = ?").arg(feld), {rechnung}).toString();
    }
    // "code|remark|editor" of the order's history rows in their order.
    QStringList historie(const QString &nr, const QString &tabelle = QStringLiteral("Verkauf-Status"))
    {
        // Rows are sorted by DatasetID, so the list follows the order in which history rows were
        // stored.
        QSqlQuery q = db().exec(QStringLiteral("SELECT \"Status\", \"Bemerkung\", \"Bearbeiter\" FROM \"%1\" WHERE "
                                               "\"AuftragNummer\" = ? ORDER BY \"DatasetID\"")
                                    .arg(tabelle),
                                {nr});
        QStringList zeilen;
        while (q.next())
            zeilen << q.value(0).toString() + '|' + q.value(1).toString() + '|' + q.value(2).toString();
        return zeilen;
    }
    // Dates go into command lines in the program's own date text, made from the day number.
    QString datum(const QDate &d) const { return DateToText(DayNumberFromQDate(d)); }
    // The reference of the open-items dataset is passed in the command line, so the command books
    // the item that was located before.
    QString opRef() { return ObjectRef(dbm->OPListe); }
    // History rows name the user with the suffix "_3" as editor.
    static QString bearbeiter() { return UserName() + "_3"; }

    std::unique_ptr<TETVerkauf> verkauf;
    std::unique_ptr<RecordingHandler> handler;
};

TEST_P(VerkaufRegeln, StatusChangesWithTheirHistory)
{
    struct Fall
    {
        const char *vorher, *text, *nachher;
        QStringList historie;
        bool abgelehnt;
    };
    const QString heute = QDate::currentDate().toString(Qt::ISODate);
    // Rows are the status before, the command text, the expected status, the expected history rows
    // and whether warning 11016 is shown. A free remark after " - " is stored in upper case, while
    // a fixed text keeps its case.
    const QList<Fall> faelle = {
        // An end status is left only for another end status.
        {"RE", "FE", "RE", {}, true},
        {"RE", "SA", "SA", {"SA|Sammelrechnung|" + bearbeiter()}, false},
        // An event is history only.
        {"AU", "+MAIL - gesendet", "AU", {"MAIL|GESENDET|" + bearbeiter()}, false},
        // The remark comes from the fixed text of the code, or with the status.
        {"AU", "[fe]", "FE", {"FE|fertig zum Versand|" + bearbeiter()}, false},
        {"AU", "FE - Kiste gepackt", "FE", {"FE|KISTE GEPACKT|" + bearbeiter()}, false},
    };
    // Each case sets the start status, empties the history table and clears the recorded messages,
    // so the counts below belong to that case only.
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.text);
        ASSERT_TRUE(SetFieldValue(dbm->Verkauf, "RepStatus", f.vorher));
        db().exec("DELETE FROM \"Verkauf-Status\"");
        folder->ui.requests.clear();

        EXPECT_EQ(command(QStringLiteral("@ET-VERKAUF.AUFTRAGSTATUS ") + f.text), "");
        EXPECT_EQ(auftrag("A-1", "RepStatus"), f.nachher);
        EXPECT_EQ(historie("A-1"), f.historie);
        const QList<TMessageRequest> warnung = folder->boxes(11016);
        ASSERT_EQ(warnung.size(), f.abgelehnt ? 1 : 0);
        if (f.abgelehnt) {
            // The refused change is named in the warning as "RE -> FE".
            EXPECT_TRUE(warnung.first().text().contains("RE -> FE")) << warnung.first().text().toStdString();
        }
        // Statusdatum is only checked when the status changed; the refused case leaves it as it
        // was.
        if (QString(f.nachher) != f.vorher) {
            EXPECT_EQ(auftrag("A-1", "Statusdatum").left(10), heute);
        }
    }
}

TEST_P(VerkaufRegeln, StatusAndHistoryRowAreWrittenTogetherOrNotAtAll)
{
    // Storing the history row throws, so the whole change must roll back: the order stays RE in
    // the database and in the shown dataset, no history row is left, and message 2008 is shown.
    dbm->VerkaufStatus->events.beforePost = [](DataSet &) -> bool {
        throw orvo::db::DbError(orvo::db::ErrUnknown, "Datenträger voll");
    };
    command("@ET-VERKAUF.AUFTRAGSTATUS SA");
    EXPECT_EQ(auftrag("A-1", "RepStatus"), "RE");
    EXPECT_EQ(GetFieldText(dbm->Verkauf, "RepStatus"), "RE"); // the shown order too
    EXPECT_TRUE(historie("A-1").isEmpty());
    EXPECT_FALSE(folder->boxes(2008).isEmpty());

    // The print status goes into its own table.
    dbm->VerkaufStatus->events.beforePost = nullptr;
    // The code before "~" is upper-cased to RE, and the remark after it is kept as written. The
    // row lands in "Verkauf-DruckStatus" only.
    command("@ET-VERKAUF.AUFTRAGDRUCKSTATUS re~Rechnung gedruckt");
    EXPECT_EQ(historie("A-1", "Verkauf-DruckStatus"), QStringList{"RE|Rechnung gedruckt|" + bearbeiter()});
    EXPECT_TRUE(historie("A-1").isEmpty());
}

TEST_P(VerkaufRegeln, CashDiscountUpToItsLastDay)
{
    // 100 with 98 until 10.03.: on the day 98 is paid, a day later 100.
    addRow(dbm->Verkauf, {{"AuftragNummer", "A-2"}, {"RepStatus", "RE"}, {"RechnungNr", "R-2"}});
    addRow(dbm->OPListe, {{"RechnungNr", "R-2"}, {"AuftragNummer", "A-2"}, {"Brutto", 100.0}, {"SkontoProzent", 2.0},
                       {"SkontoBetrag", 98.0}, {"SkontoZahlziel", QDate(2024, 3, 10)}, {"ZahlStatus", "OP"}});
    // R-1 is paid on 10.03., the last discount day, so 98 is booked; R-2 on 11.03. books the full
    // 100. The blank amount means the amount due on that date is booked.
    for (const auto &[rechnung, tag, betrag] : {std::tuple{"R-1", 10, "98"}, std::tuple{"R-2", 11, "100"}}) {
        ASSERT_TRUE(dbm->OPListe->locate("RechnungNr", {rechnung}));
        // The parameters are the status "-", a blank amount, the date and the open-item reference,
        // separated by semicolons.
        EXPECT_EQ(command(QStringLiteral("@ET-VERKAUF.ZAHLSTATUS -; ;%1;%2").arg(datum(QDate(2024, 3, tag)), opRef())), "TRUE");
        EXPECT_EQ(posten(rechnung, "Zahlbetrag"), betrag) << rechnung;
        EXPECT_EQ(posten(rechnung, "ZahlStatus"), "BE") << rechnung;
        EXPECT_DOUBLE_EQ(posten(rechnung, "Restbetrag").toDouble(), 0) << rechnung;
        EXPECT_TRUE(posten(rechnung, "Bemerkung").endsWith("Buchung über OPListe")) << rechnung;
    }
}

TEST_P(VerkaufRegeln, PartPaymentsPayTheOrderOnceWhenTheItemIsSettled)
{
    // No order window is open: the rules mark the order themselves. 50 and 50 on 100 after the
    // discount day: the first leaves the order open, the second pays it.
    ASSERT_TRUE(dbm->OPListe->locate("RechnungNr", {"R-1"}));
    // Each payment is 50 on 02.04.2024, after the discount day, with payment type PF, so the full
    // 100 is due.
    const QString zahlung = QStringLiteral("@ET-VERKAUF.ZAHLSTATUS -;50;%1;%2;PF").arg(datum(QDate(2024, 4, 2)), opRef());
    EXPECT_EQ(command(zahlung), "TRUE");
    // The first 50 leaves the item partly paid (OPT) and the order untouched.
    EXPECT_EQ(posten("R-1", "ZahlStatus"), "OPT");
    EXPECT_EQ(auftrag("A-1", "Zahlstatus"), "");
    EXPECT_EQ(command(zahlung), "TRUE");
    // Part payments pile up in Zahlbetrag as one line each, joined by CRLF. The second line
    // settles the item and only then marks the order paid with date and type.
    EXPECT_EQ(posten("R-1", "Zahlbetrag"), "50\r\n50");
    EXPECT_EQ(posten("R-1", "ZahlStatus"), "BE");
    EXPECT_EQ(auftrag("A-1", "Zahlstatus"), "BE");
    EXPECT_EQ(auftrag("A-1", "BezahltAm").left(10), "2024-04-02");
    EXPECT_EQ(auftrag("A-1", "BezahlArt"), "PF");
    EXPECT_EQ(GetFieldText(dbm->Verkauf, "Zahlstatus"), "BE"); // shown as well

    // An order window gets BEZAHLT with date and type once, and books it itself.
    addRow(dbm->Verkauf, {{"AuftragNummer", "A-3"}, {"RechnungNr", "R-3"}});
    addRow(dbm->OPListe, {{"RechnungNr", "R-3"}, {"AuftragNummer", "A-3"}, {"Brutto", 80.0}, {"ZahlStatus", "OP"}});
    // The handler records what is sent to an open order window instead of the rules writing the
    // order.
    handler = std::make_unique<RecordingHandler>("Verkauf");
    // The item of 80 is settled by 30 and 50. The extra 5 sends nothing more, so the window gets
    // BEZAHLT exactly once and the order row itself stays unpaid.
    for (const char *betrag : {"30", "50", "5"})
        command(QStringLiteral("@ET-VERKAUF.ZAHLSTATUS -;%1;%2;%3;PF").arg(betrag, datum(QDate(2024, 4, 3)), opRef()));
    EXPECT_EQ(handler->received, QStringList{"BEZAHLT A-3|" + datum(QDate(2024, 4, 3)) + "|PF"});
    EXPECT_EQ(auftrag("A-3", "Zahlstatus"), "");
}

TEST_P(VerkaufRegeln, PayingAnOrderSettlesItsOpenItem)
{
    // An open-items window settles the item itself.
    handler = std::make_unique<RecordingHandler>("OPListe");
    // The fields are status BE, a blank amount, the date, a blank reference and payment type B.
    EXPECT_EQ(command("@ET-VERKAUF.ZAHLSTATUS BE; ;" + datum(QDate(2024, 3, 8)) + "; ;B"), "TRUE");
    ASSERT_EQ(handler->received.size(), 1);
    // The note is everything from the fourth "|"-separated field on; the first three carry the
    // invoice, the date and the type "B " with a trailing blank.
    const QString notiz = handler->received.first().section('|', 3);
    EXPECT_EQ(handler->received.first().section('|', 0, 2), "OPBEZAHLT R-1|" + datum(QDate(2024, 3, 8)) + "|B ");
    EXPECT_TRUE(notiz.contains("    100.00 CHF  ")) << notiz.toStdString();
    EXPECT_TRUE(notiz.endsWith(" Buchung über Auftrag")) << notiz.toStdString();
    EXPECT_EQ(auftrag("A-1", "Zahlstatus"), "BE");
    EXPECT_EQ(auftrag("A-1", "BezahlArt"), "B");
    // The item stays OP because the open-items window books it itself.
    EXPECT_EQ(posten("R-1", "ZahlStatus"), "OP");

    // Without one the rules settle it: the discount amount is due on the date.
    handler.reset();
    // Zahlstatus is cleared so that A-1 can be paid a second time.
    SetFieldValue(dbm->Verkauf, "Zahlstatus", "");
    // 08.03. is before the discount date, so 98 of the 100 is booked on R-1.
    EXPECT_EQ(command("@ET-VERKAUF.ZAHLSTATUS BE; ;" + datum(QDate(2024, 3, 8))), "TRUE");
    EXPECT_EQ(posten("R-1", "Zahlbetrag"), "98");
    EXPECT_EQ(posten("R-1", "ZahlStatus"), "BE");
    EXPECT_EQ(auftrag("A-1", "Zahlstatus"), "BE");

    // An order without invoice number is warned of; its own payment fields are still written.
    addRow(dbm->Verkauf, {{"AuftragNummer", "A-4"}});
    folder->ui.requests.clear();
    EXPECT_EQ(command("@ET-VERKAUF.ZAHLSTATUS BE; ;" + datum(QDate(2024, 3, 9))), "TRUE");
    ASSERT_EQ(folder->boxes(11017).size(), 1);
    EXPECT_TRUE(folder->boxes(11017).first().text().contains("A-4"));
    EXPECT_EQ(auftrag("A-4", "Zahlstatus"), "BE");
    EXPECT_EQ(auftrag("A-4", "BezahltAm").left(10), "2024-03-09");

    // Without a date nothing is booked; "<none>" books nothing either.
    EXPECT_EQ(command("@ET-VERKAUF.ZAHLSTATUS BE"), "FALSE");
    EXPECT_EQ(command("@ET-VERKAUF.ZAHLSTATUS <none>"), "FALSE");
}

TEST_P(VerkaufRegeln, APaymentWhoseOrderCannotBeWrittenBooksNothing)
{
    // Another station edits the order: the payment that would mark it paid is not booked either.
    orvo::db::Session andere;
    // A distinct station name makes the second session a different editor of the same order.
    andere.station = QStringLiteral("2");
    auto station = openSecond(andere);
    Table ihre(*station, QStringLiteral("Verkauf"));
    ihre.open();
    ASSERT_TRUE(ihre.locate("AuftragNummer", {"A-1"}));
    // The edit stays open until cancel at the end, so A-1 is held by the other station during the
    // payment.
    ASSERT_TRUE(ihre.edit());

    ASSERT_TRUE(dbm->OPListe->locate("RechnungNr", {"R-1"}));
    // The order cannot be marked paid, so the payment is not booked either: the command answers
    // FALSE, shows message 2000, and the item stays OP with an empty Zahlbetrag in the database
    // and in the shown dataset.
    EXPECT_EQ(command("@ET-VERKAUF.ZAHLSTATUS -; ;" + datum(QDate(2024, 3, 8)) + ";" + opRef()), "FALSE");
    EXPECT_EQ(folder->boxes(2000).size(), 1);
    EXPECT_EQ(posten("R-1", "ZahlStatus"), "OP");
    EXPECT_EQ(posten("R-1", "Zahlbetrag"), "");
    EXPECT_EQ(GetFieldText(dbm->OPListe, "ZahlStatus"), "OP"); // the shown item too
    // The other station's edit is dropped only after all checks.
    ihre.cancel();
}

TEST_P(VerkaufRegeln, ManualBookingOfMarkedItemsMarksTheirOrdersPaid)
{
    // R-1 is open; R-5 was paid before and is the second invoice of A-5.
    addRow(dbm->Verkauf, {{"AuftragNummer", "A-5"}, {"RechnungNr", "R-4"}, {"RechnungNr2", "R-5"}});
    addRow(dbm->OPListe, {{"RechnungNr", "R-5"}, {"AuftragNummer", "A-5"}, {"Brutto", 40.0}, {"Zahlbetrag", "40"},
                       {"ZahlStatus", "BE"}});
    // With no rows marked, the manual booking answers FALSE and shows message 2047.
    Auswahl auswahl(dbm->OPListe);
    EXPECT_EQ(command("@ET-VERKAUF.ZAHLSTATUS_BE " + ObjectRef(&auswahl) + ";" + datum(QDate(2024, 3, 9))), "FALSE");
    EXPECT_EQ(folder->boxes(2047).size(), 1);

    // R-1 and R-5 are marked by their bookmarks in the open-items dataset.
    for (const char *rechnung : {"R-1", "R-5"}) {
        ASSERT_TRUE(dbm->OPListe->locate("RechnungNr", {rechnung}));
        auswahl.zeilen << dbm->OPListe->bookmark();
    }
    // R-1 is booked with 98, since 09.03. is within its discount, and with payment type BA. R-5
    // was paid before, so its remark stays empty.
    EXPECT_EQ(command("@ET-VERKAUF.ZAHLSTATUS_BE " + ObjectRef(&auswahl) + ";" + datum(QDate(2024, 3, 9)) + ";BA"), "TRUE");
    EXPECT_EQ(posten("R-1", "Zahlbetrag"), "98");
    EXPECT_EQ(posten("R-1", "ZahlStatus"), "BE");
    EXPECT_EQ(posten("R-1", "Zahlart"), "BA");
    EXPECT_TRUE(posten("R-1", "Bemerkung").endsWith("manuelle Buchung"));
    EXPECT_EQ(posten("R-5", "Bemerkung"), ""); // paid before: not booked again
    // A-1 is marked paid through Zahlstatus. A-5 is marked through ZAHLSTATUS2, because R-5 is its
    // second invoice.
    EXPECT_EQ(auftrag("A-1", "Zahlstatus"), "BE");
    EXPECT_EQ(auftrag("A-5", "Zahlstatus"), "");
    EXPECT_EQ(auftrag("A-5", "ZAHLSTATUS2"), "BE");
    // Message 2048 is shown once, and its text names "Verkauf".
    ASSERT_EQ(folder->boxes(2048).size(), 1);
    EXPECT_TRUE(folder->boxes(2048).first().text().contains("Verkauf")) << folder->boxes(2048).first().text().toStdString();
}

TEST_P(VerkaufRegeln, TotalsOfAnOrderAsComputedByHand)
{
    // Goods at 2.6 %: 107.70 + 50.00 = 157.70; at 8.1 %: 21.60; shipping 8.50; not charged 9.90.
    // Gross 157.70 + 21.60 + 8.50 = 187.80. VAT 157.70 / 102.6 × 2.6 = 3.996 -> 4.00 and
    // (8.50 + 21.60) / 108.1 × 8.1 = 2.255 -> 2.26; net 187.80 - 4.00 - 2.26 = 181.54.
    // Cash discount on without a rate: the master data's 2 %; payable (157.70 + 21.60) × 0.98 =
    // 175.714 -> 175.70, plus shipping 8.50 = 184.20. A backorder moves the order to ET.
    addRow(dbm->Verkauf, {{"AuftragNummer", "A-6"}, {"RepStatus", "AU"}, {"MwstSatz", 2.6}, {"MwstSatz2", 8.1},
                       {"Skonto", true}});
    // The 9.90 position is not charged, so it counts toward no amount but its margin of -2.00
    // does: 30 + 12 + 5.5 - 2 = 45.50 Rohertrag. The shipping row has no margin.
    const QList<QVariantMap> positionen = {
        {{"Gesamtpreis", 107.70}, {"Steuersatz", 2.6}, {"MatEK_Erloes", 30.0}, {"Buchung", "J"}},
        {{"Gesamtpreis", 50.00}, {"Steuersatz", 2.6}, {"MatEK_Erloes", 12.0}, {"Buchung", "B"}},
        {{"Gesamtpreis", 21.60}, {"Steuersatz", 8.1}, {"MatEK_Erloes", 5.5}},
        {{"Gesamtpreis", 8.50}, {"Steuersatz", 8.1}, {"Warengruppe", "Versand"}},
        {{"Gesamtpreis", 9.90}, {"Steuersatz", 2.6}, {"Berechnen", "N"}, {"MatEK_Erloes", -2.0}},
    };
    for (QVariantMap p : positionen) {
        p.insert("AuftragNummer", "A-6");
        addRow(dbm->VerkaufMaterial, p);
    }
    // The master-data window answers the request for the cash discount rate with "2". This is the
    // 2 % used because the order has no rate of its own.
    handler = std::make_unique<RecordingHandler>("Stammdaten");
    handler->answer = "2";
    // "a-6" finds A-6, so the order number is matched without regard to case.
    ASSERT_EQ(command("@ET-VERKAUF.LOCATEAUFTRAG a-6"), "TRUE");

    EXPECT_EQ(command("@ET-VERKAUF.BERECHNESUMMEN"),
              "Brutto=187.80;MwstBetrag=4.00;MwstBetrag2=2.26;Skontobetrag=184.20;Netto=181.54");
    // The rate is asked for once, and it is also stored in SkontoProzent.
    EXPECT_EQ(handler->received, QStringList{"GETSTAMMDATA Skonto"});
    const QList<std::pair<QString, double>> gespeichert = {
        {"Material", 157.70}, {"Material2", 21.60}, {"Versand", 8.50}, {"Rohertrag", 45.50}, {"Brutto", 187.80},
        {"MwstBetrag", 4.00}, {"MwstBetrag2", 2.26}, {"SkontoBetrag", 184.20}, {"Netto", 181.54}, {"SkontoProzent", 2}};
    for (const auto &[feld, betrag] : gespeichert)
        EXPECT_NEAR(auftrag("A-6", feld).toDouble(), betrag, 1e-9) << feld.toStdString();
    EXPECT_EQ(auftrag("A-6", "Preisgruppe"), "VK2");
    EXPECT_EQ(auftrag("A-6", "RepStatus"), "ET");
    EXPECT_EQ(historie("A-6").size(), 1);
    // An unknown order number answers FALSE.
    EXPECT_EQ(command("@ET-VERKAUF.LOCATEAUFTRAG A-99"), "FALSE");
}

TEST_P(VerkaufRegeln, GroupedSumsOfAnOrderEqualTheSumOverEveryPosition)
{
    // A mixed order: two VAT rates, special prices, shipping under both shipping groups, one
    // position not charged ("n"), texts with blanks, a missing amount and a deleted position;
    // odd amounts, so a lost or doubled row shows in the cents. Another order's rows stay out.
    addRow(dbm->Verkauf, {{"AuftragNummer", "A-7"}, {"MwstSatz", 2.6}, {"MwstSatz2", 8.1}});
    const QList<QVariantMap> positionen = {
        {{"Gesamtpreis", 12.35}, {"Steuersatz", 2.6}, {"MatEK_Erloes", 3.33}, {"Buchung", "J"}},
        {{"Gesamtpreis", 7.05}, {"Steuersatz", 2.6}, {"MatEK_Erloes", 1.01}, {"Sonderpreis", true}, {"Buchung", "J "}},
        {{"Gesamtpreis", 0.35}, {"Steuersatz", 2.6}, {"MatEK_Erloes", 0.1}, {"Sonderpreis", true}},
        {{"Gesamtpreis", 19.9}, {"Steuersatz", 8.1}, {"MatEK_Erloes", 4.44}, {"Warengruppe", "Tee"}},
        {{"Gesamtpreis", 3.15}, {"Steuersatz", 8.1}, {"MatEK_Erloes", -0.7}, {"Sonderpreis", true}, {"Buchung", "B"}},
        {{"Gesamtpreis", 8.5}, {"Steuersatz", 8.1}, {"Warengruppe", "Versand "}},
        {{"Gesamtpreis", 2.0}, {"Steuersatz", 2.6}, {"Warengruppe", "VER"}},
        {{"Gesamtpreis", 9.9}, {"Steuersatz", 2.6}, {"MatEK_Erloes", -2.05}, {"Berechnen", "n"}},
        {{"Steuersatz", 2.6}, {"MatEK_Erloes", 0.5}},
        {{"Gesamtpreis", 100.0}, {"Steuersatz", 2.6}, {"MatEK_Erloes", 50.0}, {"Bezeichnung", "geloescht"}},
    };
    for (QVariantMap p : positionen) {
        p.insert("AuftragNummer", "A-7");
        addRow(dbm->VerkaufMaterial, p);
    }
    // An order A-70 with a large amount guards against rows of another order leaking into the sums
    // of A-7.
    addRow(dbm->VerkaufMaterial, {{"AuftragNummer", "A-70"}, {"Gesamtpreis", 1000.0}, {"Steuersatz", 2.6}, {"Buchung", "B"}});
    std::unique_ptr<Table> alle(dbm->CloneTable("Verkauf-Artikel", true, nullptr, false));
    ASSERT_TRUE(alle);
    // The "geloescht" position is removed through the clone, so the stored rows number one less
    // than the list above.
    for (alle->first(); !alle->eof(); alle->next())
        if (GetFieldText(alle.get(), "Bezeichnung") == "geloescht") {
            alle->remove();
            break;
        }
    QList<orvo::sales::Position> gespeichert;
    // Only A-7 rows are read back, as the per-position sum needs its own input.
    for (alle->first(); !alle->eof(); alle->next())
        if (GetFieldText(alle.get(), "AuftragNummer") == "A-7")
            gespeichert << orvo::sales::LiesPosition(alle.get());
    ASSERT_EQ(gespeichert.size(), positionen.size() - 1);

    const auto &einstellungen = orvo::sales::LeseVerkaufEinstellungen(*MainConfiguration());
    // Each rate is tried as the main rate. The grouped sum from the database must give the same
    // assignment text as summing each stored position, and both report a backorder.
    for (const double satz : {2.6, 8.1}) {
        const orvo::sales::PositionsSummen jede = SummiereAuftrag(gespeichert, satz, einstellungen.versandWG);
        const orvo::sales::PositionsSummen gruppiert = verkauf->SummiereGespeichertePositionen("A-7", satz);
        EXPECT_EQ(SummenZuweisung(gruppiert), SummenZuweisung(jede)) << satz;
        EXPECT_TRUE(gruppiert.rueckstand);
    }
    // At 2.6 %: goods 12.35 + 7.05 + 0.35 = 19.75, other rate 19.90 + 3.15 = 23.05, shipping
    // 10.50, margin 3.33 + 1.01 + 0.10 + 4.44 - 0.70 - 2.05 + 0.50 = 6.63.
    EXPECT_EQ(SummenZuweisung(verkauf->SummiereGespeichertePositionen("A-7", 2.6)),
              "Material=19.75;Material2=23.05;RohErtrag=6.63;Versand=10.5");
}

TEST_P(VerkaufRegeln, ReportsChangeNoOrderWhileDesignedAndGetTheSettings)
{
    // The report designer answers FALSE, and while it does, a status command leaves A-1 at RE.
    handler = std::make_unique<RecordingHandler>("FASTREPORT");
    handler->answer = "FALSE";
    command("@ET-VERKAUF.AUFTRAGSTATUS SA");
    EXPECT_EQ(auftrag("A-1", "RepStatus"), "RE");

    QString result;
    // The report variables are sent only when the table list contains "Verkauf". The sent text
    // carries the settings' defaults for end status, finished status, collective payer and
    // deposit.
    EXPECT_FALSE(SendCommandResult("ET-VERKAUF", "SETREPORTVAR", "OPListe,Lager", result));
    EXPECT_TRUE(SendCommandResult("ET-VERKAUF", "SETREPORTVAR", "OPListe,Verkauf", result));
    EXPECT_EQ(handler->received.last(), "SETREPORTVARIABLES Kategorie= Einstellung Verkauf|RepEndStatus=RE,SA,FS|"
                                        "RepFertigStatus=FE,FS|Sammelzahler=SA|KVAAnzahlung=0");
}

TEST_P(VerkaufRegeln, DeliveryAddressFromTheAddressFileOrTheInvoiceAddress)
{
    // The address link copies customer number, name, street and town from the address file into
    // the delivery fields.
    GetTableSettings(dbm->Verkauf)->WriteString("DATALINK2", "SRCFields", "KundenNummer,Name,Strasse,Ort");
    GetTableSettings(dbm->Verkauf)->WriteString("DATALINK2", "DSTFields", "LieferKundenNr,LieferName,LieferStrasse,LieferOrt");
    addRow(dbm->Adressen, {{"KundenNummer", "K-1"}, {"Name", "Tee AG"}, {"LiefKundenNummer", "K-2"}});
    addRow(dbm->Adressen, {{"KundenNummer", "K-2"}, {"Name", "Lager Tee AG"}, {"Strasse", "Hafen 1"}, {"Ort", "Basel"}});
    struct Fall
    {
        const char *kunde, *lieferName, *lieferOrt;
    };
    // K-9 is the miscellaneous customer: even though its address names delivery customer K-2, the
    // invoice address is used, as for K-3, which is not in the address file. K-1 gets the address
    // of its delivery customer K-2.
    verkauf->Einstellungen().diverseKundenNummer = "K-9";
    addRow(dbm->Adressen, {{"KundenNummer", "K-9"}, {"Name", "Diverse"}, {"LiefKundenNummer", "K-2"}});
    for (const Fall &f : {Fall{"K-1", "Lager Tee AG", "Basel"}, Fall{"K-3", "Rechnung & Co", "Bern"},
                          Fall{"K-9", "Rechnung & Co", "Bern"}}) {
        SCOPED_TRACE(f.kunde);
        addRow(dbm->Verkauf, {{"AuftragNummer", QString("L-") + f.kunde}, {"KundenNummer", f.kunde},
                           {"RechnungName", "Rechnung & Co"}, {"RechnungOrt", "Bern"}});
        // A field that is not a trigger leaves the delivery address alone and answers false.
        EXPECT_FALSE(verkauf->setzeLieferAdresseET(dbm->Verkauf, "Preisgruppe", false)); // no trigger field
        EXPECT_TRUE(verkauf->setzeLieferAdresseET(dbm->Verkauf, "KundenNummer", true));
        EXPECT_EQ(auftrag(QString("L-") + f.kunde, "LieferName"), f.lieferName);
        EXPECT_EQ(auftrag(QString("L-") + f.kunde, "LieferOrt"), f.lieferOrt);
    }
    // Empty second name lines take the first line before an order is stored.
    SetFieldValue(dbm->Verkauf, "LieferName2", "c/o Hafen");
    // Each listed first-line field fills its "2" field when that field is empty. LieferName2
    // already has text and is kept, and an empty AuftragName leaves AuftragName2 empty.
    verkauf->FuelleName2(dbm->Verkauf, "Rechnungname,Liefername,AuftragName");
    EXPECT_EQ(auftrag("L-K-9", "RechnungName2"), "Rechnung & Co");
    EXPECT_EQ(auftrag("L-K-9", "LieferName2"), "c/o Hafen");
    EXPECT_EQ(auftrag("L-K-9", "AuftragName2"), ""); // no first line
}

// The whole fixture runs once per database engine.
ORVO_ON_BOTH_ENGINES(VerkaufRegeln);
