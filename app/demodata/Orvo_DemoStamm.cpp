// Master data of the demo firm: fixed texts, tiers, suppliers, articles with their first
// receipt, customers with special prices, and the master-data list with its counters.
#include "app/demodata/Orvo_DemoGenerator.h"

#include "app/demodata/Orvo_DemoNames.h"
#include "core/Ob_Rounding.h"
#include "masterdata/Orvo_Adresse.h"
#include "masterdata/Orvo_ArtikelDaten.h"
#include "masterdata/Orvo_ArtikelPreise.h"
#include "masterdata/Orvo_Lagerbuchung.h"
#include "masterdata/Orvo_Zaehler.h"
#include "sales/Orvo_Preisrechnung.h"

namespace orvo::demo {

using namespace orvo::masterdata;
using orvo::sales::StaffelStufe;
using orvo::sales::StaffelZeile;

namespace {

// The prefix, the fixed part and the running counter m_ean3 are joined and passed to
// EanMitPruefziffer. stammdaten stores all three as EAN1, EAN2 and EAN3 so the program can
// continue the sequence.
const QString kEan1 = QStringLiteral("7612345"); // the firm's GS1 prefix
const QString kEan2 = QStringLiteral("0");
// VAT in percent: kMwst1 for both tea articles, kMwst2 for accessories and shipping. Both are also
// written to Stammdaten as Mwst1 and Mwst2.
const double kMwst1 = 2.6; // food
const double kMwst2 = 8.1;

// Copies the given steps in order from index 0. stufen must not hold more than
// StaffelZeile::kStufen entries. staffeln later writes only steps whose von is not 0.
StaffelZeile Zeile(const QString &key, std::initializer_list<StaffelStufe> stufen)
{
    StaffelZeile z;
    z.schluessel = key;
    int n = 0;
    for (const StaffelStufe &s : stufen)
        z.stufen[n++] = s;
    return z;
}

// Gewicht and Menge differ only in the mengenstaffel flag (false and true). von and bis bound the
// quantity, and einheit is "" or "ST" here. The last value lands in rabatt, which the per-article
// unit-price rows use to hold a price.
StaffelStufe Gewicht(double von, double bis, const char *einheit, double wert)
{
    return {false, von, bis, QString::fromLatin1(einheit), wert};
}

StaffelStufe Menge(double von, double bis, const char *einheit, double wert)
{
    return {true, von, bis, QString::fromLatin1(einheit), wert};
}

} // namespace

// Returns the current number and advances m_naechsteAdresse through ErhoeheZaehler, so the first
// address drawn gets 10001. The advanced value is saved later as KundenNr.
QString DemoGenerator::naechsteAdresse()
{
    const QString nr = m_naechsteAdresse;
    m_naechsteAdresse = ErhoeheZaehler(nr);
    return nr;
}

// The code is built from the current m_ean3 before the counter moves on. Each call is one tin or
// accessory code, assigned in article order.
QString DemoGenerator::naechsteEan()
{
    const QString code = EanMitPruefziffer(kEan1 + kEan2 + m_ean3);
    m_ean3 = ErhoeheZaehler(m_ean3);
    return code;
}

// Keeps key-to-text pairs in m_festtexte so lieferanten and kunden can look up country names such
// as Land-CH. It also writes one Festtexte row for each entry.
void DemoGenerator::festtexte()
{
    const struct { const char *key, *group, *text; } texts[] = {
        {"DANKE", "Rechnung", "Herzlichen Dank für Ihren Einkauf bei Zelmar-Tee."},
        {"ZAHLUNG30", "Rechnung", "Zahlbar innert 30 Tagen netto."},
        {"SKONTO", "Rechnung", "Bei Zahlung innert 10 Tagen 2 % Skonto."},
        {"LIEFERUNG", "Lieferschein", "Bitte prüfen Sie die Ware bei Erhalt."},
        {"OFFERTE", "Offerte", "Diese Offerte ist 30 Tage gültig."},
        {"Land-CH", "Land", "Schweiz"},
        {"Land-DE", "Land", "Deutschland"},
        {"Land-AT", "Land", "Österreich"},
        {"STATUS-AU", "Status", "Auftrag erfasst"},
        {"STATUS-ET", "Status", "wartet auf Ware"},
        {"STATUS-FE", "Status", "fertig zum Versand"},
        {"STATUS-RE", "Status", "Rechnung gestellt"},
        {"STATUS-SA", "Status", "Sammelrechnung"},
        {"DRUCKSTATUS-RE", "Druckstatus", "Rechnung gedruckt"},
    };
    for (const auto &t : texts) {
        const QString text = QString::fromUtf8(t.text);
        m_festtexte.insert(QString::fromLatin1(t.key), text);
        // An empty Info takes the text, as every update of a fixed text does.
        m_w.insert("Festtexte", {"Schluessel", "Textgruppe", "Bezeichnung", "Info"}, {t.key, t.group, text, text});
    }
}

void DemoGenerator::staffeln()
{
    const QDate angelegt(2021, 12, 1);
    // maximal is the group's Maximalrabatt. kunden assigns A to private persons and B or C to
    // firms.
    const struct { const char *gruppe, *text; double maximal; } gruppen[] = {
        {"A", "Privatkunden", 5}, {"B", "Wiederverkäufer", 25}, {"C", "Gastronomie", 15}};
    for (const auto &g : gruppen)
        m_w.insert("Preisgruppen", {"Preisgruppe", "Bezeichnung", "Maximalrabatt", "AngelegtAm"},
                   {g.gruppe, QString::fromUtf8(g.text), g.maximal, angelegt});

    // Every key form of the tier search: "Menge-" + customer group, customer group + "-" +
    // article, article group, customer group + article group, customer group.
    const QList<QPair<const char *, StaffelZeile>> zeilen{
        {"Gastronomie: Mengenrabatt auf Stückgut",
         Zeile("Menge-C", {Menge(10, 49, "ST", 5), Menge(50, 0, "ST", 10)})},
        {"Tee lose: Gewichtsstaffel, Mengenrabatt ab 5 Beuteln",
         Zeile("01", {Gewicht(500, 999, "", 5), Gewicht(1000, 4999, "", 8), Gewicht(5000, 0, "", 12), Menge(5, 0, "", 6)})},
        {"Teedosen", Zeile("05", {Gewicht(12, 47, "ST", 5), Gewicht(48, 0, "ST", 8)})},
        {"Zubehör", Zeile("02", {Gewicht(6, 0, "ST", 5)})},
        {"Wiederverkäufer Tee lose", Zeile("B01", {Gewicht(250, 0, "", 15)})},
        {"Wiederverkäufer Teedosen", Zeile("B05", {Gewicht(1, 0, "ST", 10)})},
        {"Wiederverkäufer", Zeile("B", {Gewicht(1, 0, "", 10), Gewicht(1, 0, "ST", 10)})},
        {"Gastronomie", Zeile("C", {Gewicht(1, 0, "", 8), Gewicht(1, 0, "ST", 8)})},
    };
    // Copies the fixed rows so the unit-price rows can be appended. Each loop stops at its first
    // match, so at most one row of each kind is added. Example: the first tin, T1002, gets a
    // reseller price of RundePreis(0.75 × its list price) from 24 pieces. The first loose tea,
    // T1001 at 0.148 a gram, gets 0.1184 a gram from 1000 g.
    QList<QPair<const char *, StaffelZeile>> alle = zeilen;
    // Unit prices for one customer group and one article: the first tin from 24 pieces for
    // resellers, the first loose tea by the kilogram for gastronomy.
    for (const DemoArtikel &a : std::as_const(m_artikel)) {
        if (a.rabattGruppe == QLatin1String("05")) {
            alle.append({"Wiederverkäufer-Preis",
                         Zeile("B-" + a.nr, {Gewicht(24, 0, "ST", sales::RundePreis(a.preis * 0.75, m_verkauf.rundung))})});
            break;
        }
    }
    for (const DemoArtikel &a : std::as_const(m_artikel)) {
        if (a.lose) {
            alle.append({"Gastronomie-Preis", Zeile("C-" + a.nr, {Gewicht(1000, 0, "", RundeStellen(4, a.preis * 0.8))})});
            break;
        }
    }
    // Step columns are numbered from 1 (Mengenstaffel1, Gewicht1Von and so on), so a row with two
    // steps fills columns 1 and 2 and leaves the rest unset. Each row is also set in m_staffeln to
    // keep the in-memory tiers equal to the table.
    for (const auto &[text, z] : alle) {
        QVariantMap row{{"Preisstaffel", z.schluessel}, {"Beschreibung", QString::fromUtf8(text)}, {"AngelegtAm", angelegt}};
        for (int n = 0; n < StaffelZeile::kStufen; ++n) {
            const StaffelStufe &s = z.stufen[n];
            if (s.von == 0)
                continue;
            const QString i = QString::number(n + 1);
            row.insert("Mengenstaffel" + i, s.mengenstaffel);
            row.insert("Gewicht" + i + "Von", s.von);
            row.insert("Gewicht" + i + "Bis", s.bis);
            row.insert("Einheit" + i, s.einheit);
            row.insert("Rabatt" + i, s.rabatt);
            row.insert("Aktiv" + i, true);
        }
        m_w.insert("Preisstaffel", row);
        m_staffeln.Setze(z);
        ++m_counts.tierRows;
    }
}

// Suppliers are created in Suppliers() order, so m_lieferantNr[i] holds the number of
// Suppliers()[i]. schreibeArtikel relies on this match through lieferantIndex.
void DemoGenerator::lieferanten()
{
    for (const Supplier &s : Suppliers()) {
        Adresse a;
        a.name = QString::fromUtf8(s.name);
        a.plz = QString::fromLatin1(s.plz);
        a.ort = QString::fromUtf8(s.ort);
        a.zahlungsart = QStringLiteral("RE");
        AktualisiereAdresse(a, [this] { return naechsteAdresse(); });
        VorDemSpeichern(a);
        m_lieferantNr.append(a.kundenNummer);
        // The country name comes from the Land-XX fixed text, while the raw code goes into
        // LandesCode. Currency is CHF only for Swiss suppliers.
        const QString land = QStringLiteral("Land-") + QString::fromLatin1(s.landesCode);
        m_w.insert("Adressen", {"Kundennummer", "Matchcode", "Name", "Name2", "Strasse", "Plz", "Ort", "LandesCode", "Land",
                                "RechAn", "BuchhaltKonto", "Zahlungsart", "Sprache", "Zahlziel", "Waehrung", "AngelegtAm"},
                   {a.kundenNummer, a.matchcode, a.name, a.name2, QString::fromUtf8(s.strasse), a.plz, a.ort,
                    s.landesCode, m_festtexte.value(land), a.rechAn, a.buchhaltKonto, a.zahlungsart, "D", 30,
                    QString::fromLatin1(s.landesCode) == QLatin1String("CH") ? "CHF" : "EUR", startDate().addDays(-400)});
        ++m_counts.addresses;
    }
}

// Prices one article with a single supplier slot and books its first receipt. It writes the Lager
// row and, for stocked articles, an order row, then registers the article in memory. lieferanten
// must have run first, since lieferantIndex indexes both Suppliers() and m_lieferantNr.
void DemoGenerator::schreibeArtikel(DemoArtikel &a, const QVariantMap &felder, const QString &mengenEinheit,
                                    const QString &bestandEinheit, double einstandspreis, int zugangAnzahl,
                                    double zugangGewicht)
{
    const Supplier &lieferant = Suppliers()[a.lieferantIndex];
    const QString lieferantNr = m_lieferantNr[a.lieferantIndex];
    a.lieferant = QString::fromUtf8(lieferant.name);

    ArtikelPreise preise;
    preise.listenpreisMitMwst = a.preis;
    preise.mwst = a.mwst;
    preise.bestandEinheit = bestandEinheit;
    LieferantSlot &slot = preise.lieferanten[0];
    slot.lieferant = a.lieferant;
    slot.lieferKundennummer = lieferantNr;
    slot.mengenEinheit = mengenEinheit;
    slot.einstandspreisOhne = einstandspreis;
    slot.zuschlagProzent = lieferant.landesCode == QLatin1String("CH") ? 0 : 6; // customs from abroad
    slot.zuschlag2Prozent = 2.5;                                                  // freight
    slot.zuschlag = a.lose ? 0.80 : 0.10;                                         // packing
    slot.liefaktiv = true;

    // The first stock comes as a receipt into the supplier's slot.
    ArtikelBestand bestand;
    bestand.artikelNummer = a.nr;
    bestand.mengenEinheit = mengenEinheit;
    bestand.lieferant = a.lieferant;
    bestand.lieferKundennummer = lieferantNr;
    bestand.datumErnte = a.datumErnte;
    bestand.bestandsfuehrung = bestand.lagerstatistik = a.lager;
    // Slot numbers are 1-based (aktiverSlot, zugang.slot), while slotLieferant and lieferanten are
    // indexed from 0, so slot 1 is element 0.
    bestand.aktiverSlot = 1;
    bestand.slotLieferant[0] = a.lieferant;
    bestand.slotLieferKundennummer[0] = lieferantNr;
    Zugang zugang;
    zugang.artikelNummer = a.nr;
    zugang.anzahl = zugangAnzahl;
    zugang.gewicht = zugangGewicht;
    zugang.einheit = bestandEinheit;
    zugang.slot = 1;
    const ZugangsErgebnis receipt = BucheZugang(bestand, zugang, lieferantNr, m_lager, "demo/1", startDate());
    // The receipt's new stock is placed in the slot before BerechnePreise runs, so the computed
    // total stock and purchase prices take the first delivery into account.
    slot.bestandMenge = receipt.neuerBestand;
    BerechnePreise(preise, m_lager, true);
    a.bestandGesamt = preise.bestandMengeGesamt;
    // The purchase price in the unit the positions are priced in (grams for loose tea).
    a.ek = RundeStellen(4, preise.aktuell.einkaufspreisOhne / (a.lose ? 1000 : 1));
    // A movement row is written only when the receipt produced a movement and VerbucheBewegung,
    // called with no previous movement, answers Einfuegen. Only then does the movements count
    // rise.
    if (receipt.bewegung && VerbucheBewegung(std::nullopt, *receipt.bewegung).art == BewegungsAktion::Einfuegen) {
        const Bewegung &b = *receipt.bewegung;
        m_w.insert("LagerBewegung", {"ArtikelNummer", "AuftragNummer", "Menge", "Bearbeiter", "Bemerkung", "Einheit",
                                     "BestandsFuehrung", "Lieferant", "DatumErnte", "BestandMengeGesamt", "Datum"},
                   {b.artikelNummer, b.referenz, b.Menge(), b.bearbeiter, "Anfangsbestand", b.einheit, b.bestandsfuehrung,
                    b.lieferant, b.datumErnte, a.bestandGesamt, startDate().startOfDay()});
        ++m_counts.movements;
    }

    // The order date lies 30 days before the start. Shelf life is 24 months for loose tea and 36
    // otherwise; it sets Haltbarkeit and Verfalldatum, which is empty when no date comes back.
    const QDate bestellt = startDate().addDays(-30);
    QVariantMap row = felder;
    // The caller's fields go in first, and inserting a whole map replaces duplicate keys, so these
    // computed values win over felder. BestandEinheit falls back to the given unit when the
    // receipt names none. AutoArtikelNr draws from m_rng, so it shifts every later random pick.
    row.insert(QVariantMap{{"Artikelnummer", a.nr}, {"Bezeichnung_D", a.bezeichnung}, {"Einheit", a.einheit}, {"Gewicht", a.gewicht},
                {"Warengruppe", a.warengruppe}, {"Preisstaffel", a.rabattGruppe}, {"Staffelpreis", !a.rabattGruppe.isEmpty()},
                {"ListenpreisMitMwst", a.preis}, {"ListenPreisOhneMwst", preise.listenPreisOhneMwst}, {"Mwst", a.mwst},
                {"EinkaufspreisMitMwst", preise.einkaufspreisMitMwst}, {"Warenwert", preise.warenwert},
                {"Bestandsfuehrung", a.lager}, {"Lagerstatistik", a.lager},
                {"BestandMengeGesamt", preise.bestandMengeGesamt}, {"BestandEinheit", receipt.bestandEinheit.isEmpty()
                                                                                         ? bestandEinheit
                                                                                         : receipt.bestandEinheit},
                {"BestellEinheit", preise.bestellEinheit}, {"Bestellgewicht", preise.bestellgewicht}, {"Bestellmenge", 1},
                {"Bestelldatum", bestellt}, {"Haltbarkeit", a.lose ? 24 : 36},
                {"Verfalldatum", Verfalldatum(bestellt, a.lose ? 24 : 36).value_or(QString())}, {"Lieferzeit", 21},
                {"Liefertermin", Liefertermin(bestellt, 21, QDate())}, {"LetzterZugang", startDate()}, {"Status", "00"},
                {"AutoArtikelNr", AutoArtikelNummer(m_rng.generateDouble(), [this](int n) { return pick(n); })},
                {"AngelegtDatum", startDate().addDays(-60)}, {"ErnteDatum", a.datumErnte}});
    // The current supplier's fields (their BestandMenge is the article's stock) and slot 1.
    for (const QString &suffix : {QString(), QStringLiteral("1")}) {
        // The empty suffix writes the computed current supplier as the unsuffixed columns; suffix
        // 1 writes the raw slot 0.
        const LieferantSlot &s = suffix.isEmpty() ? preise.aktuell : preise.lieferanten[0];
        row.insert(QVariantMap{{"Lieferant" + suffix, s.lieferant}, {"LieferKundennummer" + suffix, s.lieferKundennummer},
                    {"MengenEinheit" + suffix, s.mengenEinheit}, {"Einstandspreisohne" + suffix, s.einstandspreisOhne},
                    {"ZuschlagProzent" + suffix, s.zuschlagProzent}, {"Zuschlag2Prozent" + suffix, s.zuschlag2Prozent},
                    {"Zuschlag" + suffix, s.zuschlag}, {"Einkaufspreisohne" + suffix, s.einkaufspreisOhne},
                    {"BestandMenge" + suffix, s.bestandMenge}, {"DatumErnte" + suffix, a.datumErnte},
                    {"Ankunft" + suffix, startDate()}, {"Waehrung" + suffix, lieferant.landesCode == QLatin1String("CH") ? "CHF" : "EUR"}});
    }
    row.insert("Liefaktiv1", true);
    row.insert("ZuschlagA1", 0.0);
    m_w.insert("Lager", row);
    // Only stocked articles get an order row with status R, a quantity of 5 to 24 and a date up to
    // 599 days after the start. The shipping article gets none.
    if (a.lager)
        m_w.insert("LagerLieferschein",
               {"ArtikelNummer", "Bezeichnung", "Bestellmenge", "Bestellgewicht", "Bestelleinheit", "Bestelldatum", "Status",
                "KundenNummer", "Li_Name", "Li_Index", "EKPreisOhne", "Bestellref", "Bearbeiter", "DatumErnte"},
               {a.nr, a.bezeichnung, double(5 + pick(20)), preise.bestellgewicht, preise.bestellEinheit,
                startDate().addDays(pick(600)), "R", lieferantNr, a.lieferant, "1", preise.aktuell.einkaufspreisOhne,
                QStringLiteral("B-%1").arg(a.nr), "demo/1", a.datumErnte});
    // The index is taken before the append, so it equals the article's position, which artikelVon
    // relies on. The stored copy already carries lieferant, ek and bestandGesamt.
    m_artikelIndex.insert(a.nr, int(m_artikel.size()));
    m_artikel.append(a);
    ++m_counts.articles;
}

// Numbers run upward from T1001: tea i (from 0) becomes T(1001+2i) loose and T(1002+2i) in a tin.
// Accessories follow, and the shipping article comes last, which kunden relies on.
void DemoGenerator::artikel()
{
    int nr = 1000;
    auto next = [&nr] { return QStringLiteral("T%1").arg(++nr); };
    const sales::PreisRundung &rundung = m_verkauf.rundung;
    for (const Tea &tea : Teas()) {
        const QString name = QString::fromUtf8(tea.name);
        // The Bio and shop flags are drawn once per tea and shared, together with the harvest, by
        // its loose and tin articles.
        const QVariantMap tee{{"Kategorie", QString::fromUtf8(tea.kategorie)}, {"Herkunft", QString::fromUtf8(tea.herkunft)},
                              {"Bio", chance(30)}, {"ShopArtikel", chance(85)}};
        const QString ernte = Harvests()[pick(Harvests().size())];
        const int lieferant = QString::fromUtf8(tea.herkunft) == QLatin1String("Schweiz") ? 1 : 0;

        // Loose tea: priced per gram, sold in grams, bought in 1 kg bags, stock in kg.
        DemoArtikel lose{.nr = next(), .bezeichnung = name + ", lose", .einheit = "g", .warengruppe = "Tee",
                         .rabattGruppe = "01", .datumErnte = ernte, .gewicht = 100,
                         .preis = RundeStellen(4, tea.pricePer100g / 100), .mwst = kMwst1, .lose = true,
                         .lieferantIndex = lieferant};
        QVariantMap loseFelder = tee;
        loseFelder.insert("VerpackungShop", "ca. 100g");
        // Shop end price for about 100 g, worked out from the per-gram price; 0 when ShopEndpreis
        // gives no value.
        loseFelder.insert("EndpreisShop", ShopEndpreis("ca. 100g", lose.preis, "kg", EinheitenListe(m_lager.stueckgut))
                                              .value_or(0));
        // Cost per 1 kg bag is 38 % of ten times the 100 g price: 14.80 gives 56.24. The first
        // receipt is 5 to 40 bags.
        schreibeArtikel(lose, loseFelder, "1 kg", "kg", RundeStellen(2, tea.pricePer100g * 10 * 0.38), 5 + pick(36), 1.0);

        // The same tea in a tin of 100 g: a piece article with its EAN code.
        DemoArtikel dose{.nr = next(), .bezeichnung = name + ", Dose 100 g", .einheit = "ST", .warengruppe = "Tee",
                         .rabattGruppe = "05", .datumErnte = ernte, .gewicht = 1,
                         .preis = sales::RundePreis(tea.pricePer100g * 1.25 + 3, rundung), .mwst = kMwst1,
                         .lieferantIndex = lieferant};
        // The tin's list price is RundePreis(price per 100 g × 1.25 + 3): 14.80 gives 21.50 before
        // rounding. Cost per tin is half the 100 g price plus 1.20 (8.60), and 24 to 143 pieces
        // are received.
        QVariantMap doseFelder = tee;
        doseFelder.insert("EANCode", naechsteEan());
        doseFelder.insert("VerpackungShop", "Dose 100 g");
        doseFelder.insert("EndpreisShop", dose.preis);
        schreibeArtikel(dose, doseFelder, "12 ST", "ST", RundeStellen(2, tea.pricePer100g * 0.5 + 1.2), 24 + pick(120), 0);
    }
    // Accessories come from supplier index 2 and cost 42 % of retail: 39.00 gives 16.38. The first
    // receipt is 6 to 65 pieces.
    for (const Accessory &z : Accessories()) {
        DemoArtikel a{.nr = next(), .bezeichnung = QString::fromUtf8(z.name), .einheit = "ST", .warengruppe = "Zubehör",
                      .rabattGruppe = "02", .gewicht = 1, .preis = z.price, .mwst = kMwst2, .lieferantIndex = 2};
        schreibeArtikel(a, {{"EANCode", naechsteEan()}, {"Kategorie", "Zubehör"}, {"ShopArtikel", true}}, "6 ST", "ST",
                        RundeStellen(2, z.price * 0.42), 6 + pick(60), 0);
    }
    // Shipping costs: a position like any other, without stock.
    DemoArtikel versand{.nr = "VERSAND", .bezeichnung = "Versandkosten Schweiz", .einheit = "ST", .warengruppe = "Versand",
                        .gewicht = 1, .preis = 8.50, .mwst = kMwst2, .lager = false, .lieferantIndex = 2};
    // Shipping has lager false, no tier group, zero cost and zero quantities, so it gets no order
    // row. It must stay the last article, because kunden excludes it by picking below size - 1.
    schreibeArtikel(versand, {{"Kategorie", "Versand"}, {"KeinVersand", true}}, "ST", "ST", 0, 0, 0);
}

void DemoGenerator::kunden()
{
    // One customer per eight orders, clamped to 40..200000: 1000 orders give 125, and 100 orders
    // give 40.
    const qint64 count = qBound(qint64(40), m_options.orders / 8, qint64(200000));
    for (qint64 i = 0; i < count; ++i) {
        const Place &place = SwissPlaces()[pick(SwissPlaces().size())];
        const QString vorname = FirstNames()[pick(FirstNames().size())];
        const QString nachname = LastNames()[pick(LastNames().size())];
        const bool firma = chance(20);
        Adresse a;
        a.anrede = firma ? QString() : (chance(50) ? QStringLiteral("Frau") : QStringLiteral("Herr"));
        a.vorname = firma ? QString() : vorname;
        a.name = firma ? Firms()[pick(Firms().size())] + " " + nachname : nachname;
        a.namezusatz = firma ? QStringLiteral("z. Hd. ") + vorname + " " + nachname : QString();
        a.plz = QString::fromLatin1(place.plz);
        a.ort = QString::fromUtf8(place.ort);
        const int region = a.plz.left(2).toInt(); // 1x and 2x French, 65 to 69 Italian speaking
        // Example: 2500 gives 25, French; 6900 gives 69, Italian; 6430 gives 64, German.
        a.sprache = region < 30 ? "F" : (region >= 65 && region < 70 ? "I" : "D");
        // Only firms can get SA, in 20 % of cases; everyone else pays by RE.
        a.zahlungsart = firma && chance(20) ? QStringLiteral("SA") : QStringLiteral("RE");
        AktualisiereAdresse(a, [this] { return naechsteAdresse(); });
        VorDemSpeichern(a);

        // Price group A goes to private persons, B or C at even odds to firms. The firm flag is
        // stored as skonto and as the Skonto column, so only firms get a cash discount.
        DemoKunde k{a.kundenNummer, a.name, a.name2,
                    QStringLiteral("%1 %2").arg(Streets()[pick(Streets().size())]).arg(1 + pick(120)), a.plz, a.ort,
                    firma ? (chance(50) ? "B" : "C") : "A", a.sprache, a.buchhaltKonto, firma};
        m_kunden.append(k);
        // The mail name is the lowercased first and last name with apostrophes removed, so O'Neill
        // becomes oneill.
        const QString mail = QStringLiteral("%1.%2@example.ch").arg(vorname.toLower(), nachname.toLower()).remove(QLatin1Char('\''));
        m_w.insert("Adressen",
                   {"Kundennummer", "Matchcode", "Anrede", "Vorname", "Name", "Namezusatz", "Name2", "Strasse", "Plz", "Ort",
                    "Land", "LandesCode", "Telefon", "E_Mail", "Sprache", "Preisgruppe", "Zahlungsart", "Zahlziel",
                    "SkontoZahlziel", "Skonto", "Waehrung", "AngelegtAm", "Inaktiv", "RechAn", "BuchhaltKonto"},
                   {k.nr, a.matchcode, a.anrede, a.vorname, a.name, a.namezusatz, a.name2, k.strasse, k.plz, k.ort,
                    m_festtexte.value("Land-CH"), "CH",
                    QStringLiteral("+41 %1 %2 %3 %4").arg(20 + pick(70)).arg(100 + pick(900)).arg(10 + pick(90)).arg(10 + pick(90)),
                    mail, a.sprache, k.preisgruppe, a.zahlungsart, 30, 10, firma, "CHF", startDate().addDays(-pick(2000)),
                    chance(3), a.rechAn, a.buchhaltKonto});
        ++m_counts.addresses;
        // Private persons stop here. Firms also get a contact person and may get a special price.
        if (!firma)
            continue;
        m_w.insert("Ansprechpartner", {"KundenNummer", "Name", "Funktion", "Telefon", "E_Mail", "Angelegtam"},
                   {k.nr, vorname + " " + nachname, chance(50) ? "Einkauf" : "Geschäftsführung", "+41 44 555 00 00", mail,
                    startDate()});
        // 40 % of firms get one special price at 85 % of list, kept to four places per gram for
        // loose tea and rounded with RundePreis otherwise. It is also set in m_sonderpreise, which
        // the constructor hands to m_kontext for pricing positions.
        if (chance(40)) {
            const DemoArtikel &art = m_artikel[pick(m_artikel.size() - 1)]; // not the shipping costs
            const double preis = art.lose ? RundeStellen(4, art.preis * 0.85) : sales::RundePreis(art.preis * 0.85, m_verkauf.rundung);
            const QString kundenArtikel = QStringLiteral("K-%1").arg(100 + pick(900));
            m_sonderpreise.Setze(art.nr, k.nr, {preis, kundenArtikel});
            m_w.insert("Sonderpreisliste", {"Kundennummer", "Name", "ArtikelNummer", "Bezeichnung", "Sonderpreis",
                                            "KundenArtikelNummer"},
                       {k.nr, k.name, art.nr, art.bezeichnung, preis, kundenArtikel});
        }
    }
}

void DemoGenerator::stammdaten()
{
    // The counters continue after the numbers the demo data uses.
    const struct { const char *key; QString value; const char *text; } werte[] = {
        {"KundenNr", m_naechsteAdresse, "nächste Adressnummer"},
        {"VerkaufAuftragNr", m_naechsterAuftrag, "nächste Auftragsnummer"},
        {"EAN1", kEan1, "EAN: Firmenpräfix"},
        {"EAN2", kEan2, "EAN: fester Teil"},
        {"EAN3", m_ean3, "EAN: Zähler"},
        {"Mwst1", QString::number(kMwst1), "MWST Lebensmittel"},
        {"Mwst2", QString::number(kMwst2), "MWST Normalsatz"},
        {"Skonto", "2", "Skonto in Prozent"},
        {"ZAHLZIEL", "30", "Zahlungsfrist in Tagen"},
        {"ZAHLZIELSKONTO", "10", "Skontofrist in Tagen"},
        {"Firma", "Zelmar-Tee AG", "Firmenname"},
    };
    // Every value is stored under the group Nummern, including the VAT rates, the cash discount
    // and the firm name.
    for (const auto &w : werte)
        m_w.insert("Stammdaten", {"Schluessel", "Wert", "Beschreibung", "Gruppe"},
                   {w.key, w.value, QString::fromUtf8(w.text), "Nummern"});
    // The postal codes of the places the demo addresses live in.
    for (const Place &place : SwissPlaces())
        m_w.insert("Postleitzahlen", {"Postleitzahl", "Ort"}, {QString::fromLatin1(place.plz), QString::fromUtf8(place.ort)});
}

} // namespace orvo::demo
