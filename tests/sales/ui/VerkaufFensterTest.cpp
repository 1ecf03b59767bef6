// The sales order window and its positions on both engines, with a stock ledger that answers as
// told: bookings of a changed position, the backorder that moves the order to ET, a booking the
// ledger refuses, a deleted position; and the sales settings page.
#include "core/Ob_MessageController.h"
#include "core/Ob_Strings.h"
#include "db/Ob_DB_FieldValues.h"
#include "db/Ob_DB_Utils.h"
#include "dataentry/Ob_DBGridModel.h"
#include "dataentry/Ob_GridMemoDialog.h"
#include "dataentry/Ob_XDGridEditFrame.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/Table.h"
#include "sales/Orvo_ETVerkauf.h"
#include "sales/ui/Orvo_Setup_ZeVerkauf.h"
#include "sales/ui/Orvo_ZeAuftragPosFrameUnit.h"
#include "sales/ui/Orvo_ZeVerkaufFrameUnit.h"
#include "tests/db/DbmTestSupport.h"
#include "tests/fixtures/Screenshots.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

using namespace orvo::test;
using orvo::db::Table;

namespace {

// A window of another subsystem as the sales windows reach it, by command only: a record entered
// with ADD, SETFIELDVALUES and EDITPOST is stored in its table; GETFIELDVALUES answers its values.
class Eingabefenster : public TAbstractHandler
{
public:
    Eingabefenster(Table *tabelle, const QString &name, const QString &schluessel = {})
        : m_tabelle(tabelle), m_schluessel(schluessel)
    {
        RegisterNames(name);
    }
    bool ExecCommand(const QString &command, const QString &params, QString &result) override
    {
        const QString c = command.toUpper();
        if (c == "ADD") {
            werte.clear();
        } else if (c == "SETFIELDVALUES") {
            for (const QString &z : params.split(';'))
                werte[z.section('=', 0, 0)] = z.section('=', 1);
            result = "TRUE";
        } else if (c == "EDITPOST") {
            if (!werte.isEmpty() && !ablehnen) {
                if (!m_schluessel.isEmpty() && werte.value(m_schluessel).isEmpty())
                    werte[m_schluessel] = QStringLiteral("N%1").arg(++m_nummer); // a number of its own
                m_tabelle->append();
                for (auto it = werte.begin(); it != werte.end(); ++it)
                    m_tabelle->fieldByName(it.key()).setValue(it.value());
                m_tabelle->post();
            }
        } else if (c == "GETFIELDVALUES") {
            QStringList zeilen;
            for (const QString &f : params.split(','))
                zeilen << f + '=' + werte.value(f);
            result = zeilen.join('\n');
        } else {
            return false;
        }
        return true;
    }
    QString GetHandlerClassName() const override { return QStringLiteral("Eingabefenster"); }
    QMap<QString, QString> werte;
    bool ablehnen = false; // the window refuses to store

private:
    Table *m_tabelle;
    QString m_schluessel;
    int m_nummer = 0;
};

// The stock ledger as the positions see it: each booking line changes the stock of its article
// by its count; the answer is what the ledger is told to say. As the article window it enters
// new articles.
class Lagerbuch : public Eingabefenster
{
public:
    explicit Lagerbuch(Table *lager) : Eingabefenster(lager, QStringLiteral("Lager")) {}
    bool ExecCommand(const QString &command, const QString &params, QString &result) override
    {
        if (!command.startsWith(QLatin1String("BUCHELAGER"), Qt::CaseInsensitive))
            return Eingabefenster::ExecCommand(command, params, result);
        zeilen << command + ' ' + params;
        if (ablehnen) {
            result = QStringLiteral("FALSE");
            return true;
        }
        bestand[ItemAt(1, params, ";").trimmed()] -= ItemAt(4, params, ";").toDouble();
        result = antwort;
        return true;
    }
    QString GetHandlerClassName() const override { return QStringLiteral("Lagerbuch"); }
    QStringList zeilen;
    QMap<QString, double> bestand;
    QString antwort;
    bool ablehnen = false;
};

} // namespace

class VerkaufFenster : public DbmTablesTest
{
protected:
    void SetUpDatabase() override
    {
        DbmTablesTest::SetUpDatabase();
        addRow(dbm->Lager, {{"Artikelnummer", "T1"}, {"Bezeichnung_D", "Sencha, Dose"}, {"Einheit", "ST"}, {"Gewicht", 1.0},
                         {"ListenpreisMitMwst", 10.0}, {"Mwst", 2.6}, {"Warengruppe", "Tee"}});
        addRow(dbm->Verkauf, {{"AuftragNummer", "A-1"}, {"KundenNummer", "10001"}, {"RechnungName", "Muster AG"},
                           {"Preisgruppe", "A"}, {"Hauptlager", true}, {"RepStatus", "AU"}, {"MwstSatz", 2.6},
                           {"MwstSatz2", 8.1}});
        verkauf = std::make_unique<TETVerkauf>(*dbm, orvo::sales::LeseVerkaufEinstellungen(*MainConfiguration()),
                                               dbm->DS_Verkauf);
        lager = std::make_unique<Lagerbuch>(dbm->Lager);
        stammdaten = std::make_unique<RecordingHandler>(QStringLiteral("Stammdaten"));
        fenster.reset(new TORVO_ZeVerkaufFrame(nullptr, dbm->DS_Verkauf, dbm->DS_VerkaufMaterial, verkauf.get()));
        fenster->resize(1300, 820);
        fenster->show();
        QApplication::processEvents();
        ASSERT_EQ(run("@Verkauf.LOCATEDATASET AuftragNummer=A-1"), "TRUE");
    }
    void TearDown() override
    {
        fenster.reset();
        stammdaten.reset();
        lager.reset();
        verkauf.reset();
        DbmTablesTest::TearDown();
    }
    QString run(const QString &line)
    {
        QString result;
        ExecCommandLineResult(line, result);
        return result;
    }
    QString auftrag(const QString &feld)
    {
        QSqlQuery q = db().exec(QStringLiteral("SELECT \"%1\" FROM \"Verkauf\" WHERE \"AuftragNummer\" = 'A-1'").arg(feld));
        return q.next() ? q.value(0).toString() : QString();
    }
    QString position(const QString &feld)
    {
        QSqlQuery q = db().exec(QStringLiteral("SELECT \"%1\" FROM \"Verkauf-Artikel\" WHERE \"AuftragNummer\" = 'A-1'").arg(feld));
        return q.next() ? q.value(0).toString() : QString();
    }
    // The counts booked since the last look, with their kind.
    QStringList gebucht()
    {
        QStringList mengen;
        for (const QString &z : std::as_const(lager->zeilen))
            mengen << ItemAt(4, z.section(' ', 1), ";").trimmed();
        lager->zeilen.clear();
        return mengen;
    }

    std::unique_ptr<TETVerkauf> verkauf;
    std::unique_ptr<Lagerbuch> lager;
    std::unique_ptr<RecordingHandler> stammdaten;
    std::unique_ptr<TORVO_ZeVerkaufFrame> fenster;
};

TEST_P(VerkaufFenster, PositionsBookTheirStockAndSumIntoTheOrder)
{
    ASSERT_TRUE(fenster->ETMaterialFrame1);
    run("@Verkauf-Artikel.ADD");
    EXPECT_EQ(run("@Verkauf-Artikel.SETFIELDVALUES ArtikelNummer=T1;Menge=4"), "TRUE");
    run("@Verkauf-Artikel.EDITPOST");
    // The article's data came from the stock table; the main stock books it ("J").
    EXPECT_EQ(position("Bezeichnung"), "Sencha, Dose");
    EXPECT_EQ(position("PosNummer"), "010");
    EXPECT_EQ(position("Buchung"), "J");
    EXPECT_EQ(gebucht(), QStringList{"4"});
    EXPECT_EQ(auftrag("Material").toDouble(), 40.0);
    EXPECT_EQ(auftrag("Brutto").toDouble(), 40.0);

    // 4 become 6: the booking of 4 is given back and 6 are booked, the stock moves by 2.
    EXPECT_EQ(run("@Verkauf-Artikel.SETFIELDVALUES Menge=6"), "TRUE");
    EXPECT_EQ(gebucht(), (QStringList{"-4", "6"}));
    EXPECT_DOUBLE_EQ(lager->bestand["T1"], -6);
    EXPECT_EQ(auftrag("Material").toDouble(), 60.0);
    // A price change books nothing.
    EXPECT_EQ(run("@Verkauf-Artikel.SETFIELDVALUES EinzelPreis=9.50"), "TRUE");
    EXPECT_EQ(gebucht(), QStringList{});
    EXPECT_EQ(auftrag("Material").toDouble(), 57.0);

    // The ledger reports a backorder of 2: the position is "B", priced for 5, the order goes to ET.
    lager->antwort = QStringLiteral("2");
    EXPECT_EQ(run("@Verkauf-Artikel.SETFIELDVALUES Menge=7"), "TRUE");
    EXPECT_EQ(position("Buchung"), "B");
    EXPECT_EQ(position("Rueckstand").toDouble(), 2.0);
    EXPECT_EQ(position("Gesamtpreis").toDouble(), 47.5);
    EXPECT_EQ(auftrag("RepStatus"), "ET");
    lager->antwort.clear();
    gebucht();

    // A booking the ledger refuses: message 2023, the position is not stored, the sums stay.
    lager->ablehnen = true;
    EXPECT_EQ(run("@Verkauf-Artikel.SETFIELDVALUES Menge=9"), "FALSE");
    EXPECT_EQ(folder->boxes(2023).size(), 1);
    EXPECT_EQ(position("Menge").toDouble(), 7.0);
    EXPECT_EQ(auftrag("Material").toDouble(), 47.5);
    fenster->ETMaterialFrame1->MainDataSet()->cancel();
    lager->ablehnen = false;
    gebucht();
    fenster->PageControl_A->setCurrentIndex(1); // "Material"
    QApplication::processEvents();
    SaveScreenshot(fenster.get(), QStringLiteral("verkauf-positionen"));

    // Deleting the position gives its booking back and empties the sums.
    run("@Verkauf-Artikel.DELETE NOCONFIRM");
    EXPECT_EQ(gebucht(), QStringList{"-7"});
    EXPECT_EQ(position("Menge"), "");
    EXPECT_EQ(auftrag("Material").toDouble(), 0.0);
}

TEST_P(VerkaufFenster, AnOrderInAnEndStatusKeepsItsPositions)
{
    SetFieldValue(dbm->Verkauf, "RepStatus", "RE");
    run("@Verkauf-Artikel.ADD");
    EXPECT_EQ(fenster->ETMaterialFrame1->MainDataSet()->state(), orvo::db::DataSetState::Browse);
    EXPECT_FALSE(folder->boxes(10011).isEmpty()); // adding refused for the closed order
    EXPECT_EQ(gebucht(), QStringList{});
    // The status cannot leave the end list from the window either.
    fenster->CB_Status->setEditText("FE");
    fenster->StatusSpeichern();
    EXPECT_EQ(folder->boxes(11016).size(), 1);
    EXPECT_EQ(auftrag("RepStatus"), "RE");
}

TEST_P(VerkaufFenster, TheSettingsPageWritesTheRulesAndTheRounding)
{
    TSetup_ZeVerkauf seite(*MainConfiguration(), verkauf.get());
    seite.SetValues();
    EXPECT_TRUE(seite.RB_Runden10->isChecked());
    for (const TSetup_ZeVerkauf::Eintrag &e : seite.Eintraege())
        if (e.key == QLatin1String("RepEndStatus"))
            e.text->setText("RE,SA");
    seite.RB_Runden05->setChecked(true);
    seite.GetValues(true);
    EXPECT_EQ(verkauf->Einstellungen().repEndStatus, "RE,SA");
    EXPECT_EQ(folder->mainSetting("ET-VERKAUF", "RepEndStatus"), "RE,SA");
    EXPECT_TRUE(TextToBool(folder->mainSetting("ET-Verkauf", "Roundto05"), false));
    EXPECT_FALSE(TextToBool(folder->mainSetting("ET-Verkauf", "Roundto10"), true));
    seite.RB_NichtRunden->setChecked(true);
    seite.GetValues(true);
    EXPECT_FALSE(TextToBool(folder->mainSetting("ET-Verkauf", "Roundto05"), true));
}

// The list of positions paints rows with a special price in the configured colour, others not;
// with the highlighting off none.
TEST_P(VerkaufFenster, SpecialPriceRowsArePaintedInTheirColour)
{
    addRow(dbm->Lager, {{"Artikelnummer", "T2"}, {"Bezeichnung_D", "Assam"}, {"Einheit", "ST"}, {"Gewicht", 1.0},
                     {"ListenpreisMitMwst", 12.0}, {"Mwst", 2.6}, {"Warengruppe", "Tee"}});
    db().exec("INSERT INTO \"Sonderpreisliste\" (\"Kundennummer\", \"ArtikelNummer\", \"Sonderpreis\", "
              "\"KundenArtikelNummer\") VALUES ('10001', 'T2', 8.5, 'K-2')");
    MainConfiguration()->WriteString("ET-Verkauf", "COLOR-Sonderpreis", "clAqua");
    fenster->ETMaterialFrame1->LeseEinstellungen();
    for (const char *artikel : {"T1", "T2"}) {
        run("@Verkauf-Artikel.ADD");
        run(QStringLiteral("@Verkauf-Artikel.SETFIELDVALUES ArtikelNummer=%1;Menge=1").arg(artikel));
        run("@Verkauf-Artikel.EDITPOST");
    }
    QApplication::processEvents();
    TDBGridModel *model = fenster->ETMaterialFrame1->GridFrame()->Model();
    ASSERT_EQ(model->rowCount(), 2);
    QMap<QString, QColor> farben;
    for (int row = 0; row < model->rowCount(); ++row)
        farben[model->fieldValue(row, "ArtikelNummer").toString()] = model->index(row, 1).data(Qt::BackgroundRole).value<QColor>();
    EXPECT_EQ(farben["T2"], QColor(Qt::cyan));
    EXPECT_NE(farben["T1"], QColor(Qt::cyan));
    EXPECT_EQ(position("Sonderpreis").isEmpty(), false);
    fenster->PageControl_A->setCurrentIndex(1); // "Material"
    QApplication::processEvents();
    SaveScreenshot(fenster.get(), QStringLiteral("verkauf-sonderpreis"));

    MainConfiguration()->WriteString("ET-Verkauf", "HighLight-SonderPreis", "0");
    fenster->ETMaterialFrame1->LeseEinstellungen();
    for (int row = 0; row < model->rowCount(); ++row)
        EXPECT_NE(model->index(row, 1).data(Qt::BackgroundRole).value<QColor>(), QColor(Qt::cyan)) << row;
}

// A delivery name the address file does not know is offered as a new address (10150); answered
// yes, the address window enters it by command and its number comes into the order; no leaves
// the address file as it was.
TEST_P(VerkaufFenster, AMissingAddressIsOfferedAndEnteredInTheAddressWindow)
{
    tOb_MemIniFile &links = *GetTableSettings(dbm->Verkauf);
    links.WriteString("DATALINKS", "DATALINK2", "LieferName");
    links.WriteString("DATALINK2", "SRCTable", "Adressen");
    links.WriteString("DATALINK2", "SRCFields", "KundenNummer,Name,Ort");
    links.WriteString("DATALINK2", "DSTFields", "LieferKundenNr,LieferName,LieferOrt");
    links.WriteString("DATALINK2", "Filter", "Name = '<FIELDVALUE>'");
    Eingabefenster adressen(dbm->Adressen, "Adressen", "KundenNummer");
    auto adressZahl = [&] {
        QSqlQuery q = db().exec("SELECT COUNT(*) FROM \"Adressen\"");
        return q.next() ? q.value(0).toInt() : -1;
    };
    const int vorher = adressZahl();
    struct Fall
    {
        TMsgButton antwort;
        const char *name;
        bool angelegt;
    };
    for (const Fall &f : {Fall{TMsgButton::No, "Teehaus Nein", false}, Fall{TMsgButton::Yes, "Teehaus Ja", true}}) {
        folder->ui.requests.clear();
        folder->ui.answers = {f.antwort};
        // The address window draws a new number for the address it enters.
        adressen.werte.clear();
        run("@Verkauf.EDIT");
        dbm->Verkauf->fieldByName("LieferOrt").setValue("Basel;|Ort");
        run(QStringLiteral("@Verkauf.SETFIELDVALUES LieferName=%1").arg(f.name));
        EXPECT_EQ(folder->boxes(10150).size(), 1) << f.name;
        EXPECT_TRUE(folder->boxes(10150).value(0).text().contains(f.name)) << f.name;
        EXPECT_EQ(adressZahl(), vorher + (f.angelegt ? 1 : 0)) << f.name;
        if (f.angelegt) {
            // The order's fields, one with characters that would split the assignments.
            EXPECT_EQ(adressen.werte.value("Name"), f.name);
            EXPECT_EQ(adressen.werte.value("Ort"), "Basel,,Ort");
            QSqlQuery q = db().exec("SELECT \"KundenNummer\" FROM \"Adressen\" WHERE \"Name\" = 'Teehaus Ja'");
            ASSERT_TRUE(q.next());
            // The address window's number comes into the order.
            EXPECT_EQ(dbm->Verkauf->fieldByName("LieferKundenNr").asString(), q.value(0).toString());
        }
        run("@Verkauf.EDITPOST");
    }
    // A window that does not store the address: nothing is taken into the order.
    adressen.ablehnen = true;
    folder->ui.answers = {TMsgButton::Yes};
    run("@Verkauf.EDIT");
    run("@Verkauf.SETFIELDVALUES LieferName=Teehaus Nie");
    EXPECT_EQ(adressZahl(), vorher + 1);
    run("@Verkauf.EDITPOST");
}

// An article typed into a new position that the stock table does not know is offered as a new
// article after the post (10150); answered yes, the article window enters it by command and the
// position's quantity is booked; answered no, nothing more is booked.
TEST_P(VerkaufFenster, AMissingArticleIsOfferedAndEnteredInTheArticleWindow)
{
    struct Fall
    {
        TMsgButton antwort;
        const char *artikel;
        bool angelegt;
    };
    for (const Fall &f : {Fall{TMsgButton::No, "N-1", false}, Fall{TMsgButton::Yes, "N-2", true}}) {
        folder->ui.requests.clear();
        folder->ui.answers = {f.antwort};
        run("@Verkauf-Artikel.ADD");
        run(QStringLiteral("@Verkauf-Artikel.SETFIELDVALUES ArtikelNummer=%1;Bezeichnung=Neuer Tee;Menge=3;Einheit=ST;"
                           "EinzelPreis=5")
                .arg(f.artikel));
        EXPECT_EQ(folder->boxes(10150).size(), 0) << "asked only after the post";
        gebucht();
        run("@Verkauf-Artikel.EDITPOST");
        EXPECT_EQ(folder->boxes(10150).size(), 1) << f.artikel;
        QSqlQuery q = db().exec(QStringLiteral("SELECT \"Bezeichnung_D\" FROM \"Lager\" WHERE \"Artikelnummer\" = '%1'").arg(f.artikel));
        EXPECT_EQ(q.next(), f.angelegt) << f.artikel;
        if (f.angelegt) {
            EXPECT_EQ(q.value(0).toString(), "Neuer Tee");
            // The post's booking found no article; the one after the entry books the 3.
            EXPECT_EQ(gebucht(), (QStringList{"3", "3"}));
            EXPECT_EQ(lager->werte.value("ListenpreisMitMwst").toDouble(), 5.0);
        } else {
            EXPECT_EQ(gebucht(), QStringList{"3"});
        }
    }
}

ORVO_ON_BOTH_ENGINES(VerkaufFenster);

TEST_P(VerkaufFenster, SecondNameLinesAndTheCustomerRemarkOpenInPopUpEditors)
{
    addRow(dbm->Adressen, {{"KundenNummer", "20002"}, {"Name", "Lieferkunde"}, {"Bemerkung", "liefert nur vormittags"}});
    struct Gesehen
    {
        bool readOnly;
        QString text;
    };
    QList<Gesehen> gesehen;
    QString eingabe;
    folder->ui.dialogAnswer = [&](const TDialogRequest &) {
        auto *dialog = fenster->findChild<TGridMemoDialog *>();
        if (!dialog)
            return false;
        gesehen.append({dialog->isReadOnly(), dialog->text()});
        dialog->editor()->setPlainText(eingabe);
        SaveScreenshot(dialog, QStringLiteral("verkauf-memo"));
        return true;
    };
    auto feld = [&](const QString &name) { return fenster->findChild<QWidget *>("DB_" + name); };
    auto knopf = [&](const QString &text) {
        for (QPushButton *b : fenster->findChildren<QPushButton *>())
            if (b->text() == text)
                return b;
        return static_cast<QPushButton *>(nullptr);
    };
    const struct
    {
        const char *name;
        std::function<void()> oeffnen;
    } wege[] = {
        {"RechnungName", [&] { QTest::mouseDClick(feld("RechnungName"), Qt::LeftButton); }},
        {"LieferName", [&] { QTest::keyClick(feld("LieferName"), Qt::Key_Return, Qt::ControlModifier); }},
        {"AuftragName", [&] { knopf("Auftraggeber Name2 bearbeiten")->click(); }},
        {"RechnungName", [&] { knopf("Rechnungempf. Name2 bearbeiten")->click(); }},
    };
    for (const auto &weg : wege) {
        const QString name = weg.name;
        eingabe = "z.H. " + name;
        gesehen.clear();
        weg.oeffnen();
        ASSERT_EQ(gesehen.size(), 1) << weg.name;
        EXPECT_FALSE(gesehen[0].readOnly) << weg.name;
        run("@Verkauf.EDITPOST");
        EXPECT_EQ(auftrag(name + "2"), eingabe) << weg.name;
    }

    // The label edits the delivery customer's remark in the address file.
    run("@Verkauf.EDIT");
    SetFieldValue(dbm->Verkauf, "LieferKundenNr", "20002");
    SetFieldValue(dbm->Verkauf, "InfoKunde", "TRUE");
    run("@Verkauf.EDITPOST");
    eingabe = "liefert nur nachmittags";
    gesehen.clear();
    ASSERT_TRUE(fenster->Label_InfoKunde->isVisible());
    SaveScreenshot(fenster.get(), QStringLiteral("verkauf-adressen"));
    QTest::mouseClick(fenster->Label_InfoKunde, Qt::LeftButton);
    ASSERT_EQ(gesehen.size(), 1);
    EXPECT_EQ(gesehen[0].text, "liefert nur vormittags");
    QSqlQuery q = db().exec("SELECT \"Bemerkung\" FROM \"Adressen\" WHERE \"KundenNummer\" = '20002'");
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toString(), eingabe);

    // An order in an end status shows its second name line read-only and keeps it.
    run("@Verkauf.EDIT");
    SetFieldValue(dbm->Verkauf, "RepStatus", "RE");
    run("@Verkauf.EDITPOST");
    eingabe = "geändert";
    gesehen.clear();
    QTest::mouseDClick(feld("RechnungName"), Qt::LeftButton);
    ASSERT_EQ(gesehen.size(), 1);
    EXPECT_TRUE(gesehen[0].readOnly);
    EXPECT_EQ(auftrag("RechnungName2"), "z.H. RechnungName");
    EXPECT_FALSE(IsEditing(dbm->Verkauf));
}
