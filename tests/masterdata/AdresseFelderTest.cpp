// The address rules on the fields of a record, and the question before an address with
// contact persons or special prices is deleted.
#include "LagerDbTest.h"

#include "masterdata/Orvo_AdressLoeschung.h"
#include "masterdata/Orvo_AdresseFelder.h"
#include "masterdata/Orvo_Felder.h"

#include <QMap>

using namespace orvo::masterdata;
using namespace orvo::test;

namespace {

// A record of named fields; a field it lacks reads as invalid and is not written.
class Satz : public IFelder
{
public:
    // Fields named in felder start as empty strings, then the given values override them. All
    // names are stored upper-case, so every lookup ignores case, and a field in neither list stays
    // absent.
    Satz(std::initializer_list<std::pair<const char *, const char *>> werte, const QStringList &felder = {})
    {
        for (const QString &f : felder)
            m_werte[f.toUpper()] = QString();
        for (const auto &[feld, wert] : werte)
            m_werte[QString::fromLatin1(feld).toUpper()] = QString::fromUtf8(wert);
    }
    QVariant Wert(const QString &feld) const override { return m_werte.value(feld.toUpper()); }
    // Setting a field the record does not have is ignored, matching the way a record lacks columns
    // it was not built with.
    void Setze(const QString &feld, const QVariant &wert) override
    {
        if (m_werte.contains(feld.toUpper()))
            m_werte[feld.toUpper()] = wert;
    }
    QString operator[](const char *feld) const { return Wert(QLatin1String(feld)).toString(); }

private:
    QMap<QString, QVariant> m_werte;
};

// The fields of an address record. A test record built with this list accepts writes to every one
// of these fields.
const QStringList kAdressFelder{"KundenNummer", "Matchcode", "Anrede", "Titel", "Vorname", "Name", "Namezusatz", "Name2",
                                "Plz", "Ort", "RechAn", "BuchhaltKonto", "Sprache", "Zahlungsart", "LandesCode", "Land"};

} // namespace

TEST(AdresseFelder, ANewAddressGetsItsNumberBlockMatchCodeAndPostalCode)
{
    Satz a({{"Anrede", "Herr"}, {"Titel", "Dr."}, {"Vorname", "Hans"}, {"Name", "Muster"}, {"Ort", "3000 Bern"}},
           kAdressFelder);
    int gezogen = 0;
    // Hands out 10126, 10127, … and counts in gezogen how many numbers were drawn.
    const auto zaehler = [&] { return QString::number(10126 + gezogen++); };
    // Inserting splits "3000 Bern" into the postal code, builds Name2 as the salutation line plus
    // title, first name and name, and the match code as the upper-case name.
    AdresseEinfuegen(a);
    EXPECT_EQ(a["Plz"], "3000");
    EXPECT_EQ(a["Name2"], "Herr\r\nDr. Hans Muster");
    EXPECT_EQ(a["Matchcode"], "MUSTER");
    // Called twice, yet only one number is drawn: the second update keeps the customer number the
    // first one set and copies it to RechAn.
    AdresseAktualisieren(a, false, zaehler);
    AdresseAktualisieren(a, false, zaehler);
    EXPECT_EQ(a["KundenNummer"], "10126");
    EXPECT_EQ(a["RechAn"], "10126");
    EXPECT_EQ(gezogen, 1);
    // Storing copies the customer number to BuchhaltKonto.
    AdresseSpeichern(a);
    EXPECT_EQ(a["BuchhaltKonto"], "10126");

    // A place without a postal code in front leaves Plz empty.
    Satz zuerich({{"Name", "Keller"}, {"Ort", "Zürich"}}, kAdressFelder);
    AdresseEinfuegen(zuerich);
    EXPECT_EQ(zuerich["Plz"], "");
}

TEST(AdresseFelder, LeavingAFieldRecomposesTheBlockOrFillsTheCountry)
{
    // Fixed-text lookup for the test: only the key "Land-CH" has a text, "Schweiz"; every other
    // key gives an empty text.
    const auto festtext = [](const QString &key) { return key.compare("Land-CH", Qt::CaseInsensitive) == 0 ? "Schweiz" : ""; };
    struct Case { const char *feld, *wert, *name2, *land; bool geaendert; };
    const Case cases[] = {
        {"Vorname", "Anna", "Herr\r\nAnna Muster", "", true},  // a Setname2 field: the block is new
        {"Ort", "Bern", "von Hand", "", false},                 // any other field keeps it
        {"LandesCode", "CH", "von Hand", "Schweiz", true},
        {"LandesCode", "XX", "von Hand", "", false},            // no such country: Land stays empty
    };
    for (const Case &c : cases) {
        // Each case starts from a fresh record whose Name2 was typed by hand, so a changed Name2
        // shows that the block was composed again.
        Satz a({{"Anrede", "Herr"}, {"Name", "Muster"}, {"Name2", "von Hand"}, {"Matchcode", "MU"}}, kAdressFelder);
        a.Setze(c.feld, c.wert);
        // The return value tells whether leaving the field changed the record.
        EXPECT_EQ(AdresseFeldVerlassen(a, c.feld, kSetname2Standard, festtext), c.geaendert) << c.feld;
        EXPECT_EQ(a["Name2"], c.name2) << c.feld;
        EXPECT_EQ(a["Land"], c.land) << c.feld;
        EXPECT_EQ(a["Matchcode"], "MU") << c.feld; // an existing match code is kept
    }
    // A country code cleared empties the country.
    Satz a({{"LandesCode", ""}, {"Land", "Schweiz"}}, kAdressFelder);
    // The field name is matched without regard to case.
    EXPECT_TRUE(AdresseFeldVerlassen(a, "landescode", kSetname2Standard, festtext));
    EXPECT_EQ(a["Land"], "");
}

TEST(AdresseFelder, ImportsNormaliseLanguagePaymentKindAndContactNumbers)
{
    Satz a({{"KundenNummer", "501"}, {"Name", "Muster"}, {"Zahlungsart", "Monatlich"}, {"Sprache", ""}}, kAdressFelder);
    // With true the record counts as imported: "Monatlich" becomes "SA" and an empty language
    // becomes "D", while an existing customer number is kept.
    AdresseAktualisieren(a, true, [] { return QStringLiteral("nie"); });
    EXPECT_EQ(a["Zahlungsart"], "SA");
    EXPECT_EQ(a["Sprache"], "D");
    EXPECT_EQ(a["KundenNummer"], "501");
    // The window's own updates leave both as typed.
    Satz b({{"KundenNummer", "502"}, {"Zahlungsart", "Bar"}, {"Sprache", "f"}}, kAdressFelder);
    // An empty counter is passed because the record already has its number.
    AdresseAktualisieren(b, false, {});
    EXPECT_EQ(b["Zahlungsart"], "Bar");
    EXPECT_EQ(b["Sprache"], "f");

    struct Case { const char *nummer, *neu; };
    // A contact number shorter than five digits is padded with zeros on the left ("42" becomes
    // "00042"); five digits and the empty number stay as they are.
    for (const Case &c : {Case{"42", "00042"}, Case{"10001", "10001"}, Case{"", ""}}) {
        Satz kontakt({{"KundenNummer", c.nummer}}, {"KundenNummer"});
        AnsprechpartnerImportieren(kontakt);
        EXPECT_EQ(kontakt["KundenNummer"], c.neu) << c.nummer;
    }
}

TEST(AdresseFelder, ASpecialPriceRowTakesTheNameOfItsMasterRecord)
{
    Satz zeile({}, {"Kundennummer", "ArtikelNummer", "Name"});
    // The master record's name is taken over trimmed of its outer spaces.
    SonderpreisVomStamm(zeile, Satz({{"Name", " Teehaus Muster "}}));
    EXPECT_EQ(zeile["Name"], "Teehaus Muster");
    // An article has no Name: the row keeps its own.
    Satz artikelZeile({{"Name", "von Hand"}}, {"Name"});
    SonderpreisVomStamm(artikelZeile, Satz({{"Bezeichnung_D", "Sencha"}}));
    EXPECT_EQ(artikelZeile["Name"], "von Hand");
}

// Adds one contact for 10001, one special price for "k-7" and one contact without a number, so one
// address has dependent rows in each table and one row is linked to no address.
class AdressLoeschungTest : public LagerDbTest
{
protected:
    void SetUpDatabase() override
    {
        // The base setup runs before the rows are inserted.
        LagerDbTest::SetUpDatabase();
        einfuegen("Ansprechpartner", {{"KundenNummer", "10001"}, {"Name", "Frau Muster"}});
        einfuegen("Sonderpreisliste", {{"Kundennummer", "k-7"}, {"ArtikelNummer", "T1002"}});
        einfuegen("Ansprechpartner", {{"KundenNummer", ""}, {"Name", "ohne Adresse"}});
    }
};

TEST_P(AdressLoeschungTest, Question20001OnlyForAnAddressWithDependentRows)
{
    EXPECT_EQ(TabellenMitZeilen(db(), "10001"), QStringList{"Ansprechpartner"});
    EXPECT_EQ(TabellenMitZeilen(db(), "K-7"), QStringList{"Sonderpreisliste"}); // keys without regard to case
    EXPECT_TRUE(TabellenMitZeilen(db(), "").isEmpty());                         // unlinked rows belong to nobody

    // An address without dependent rows is deleted without a question being asked.
    EXPECT_EQ(FrageAdressLoeschung(db(), "10009"), AdressLoeschung::OhneDetails);
    EXPECT_TRUE(ui->requests.isEmpty());

    struct Case { TMsgButton antwort; AdressLoeschung ergebnis; };
    // Each answer is queued before the call. No gives Abgelehnt and Yes gives MitDetails, and each
    // call shows exactly one question box, 20001.
    for (const Case &c : {Case{TMsgButton::No, AdressLoeschung::Abgelehnt}, Case{TMsgButton::Yes, AdressLoeschung::MitDetails}}) {
        ui->answers.push_back(c.antwort);
        EXPECT_EQ(FrageAdressLoeschung(db(), "k-7"), c.ergebnis);
        ASSERT_EQ(boxes(20001).size(), 1);
        EXPECT_EQ(boxes(20001).first().kind, TMsgKind::Question);
        // Cleared so that the next case counts only its own box.
        ui->requests.clear();
    }
}

// Runs the test once on each database engine.
ORVO_ON_BOTH_ENGINES(AdressLoeschungTest);
