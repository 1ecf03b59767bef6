// Orders of the demo firm: positions priced by special price and tiers, sums and totals,
// status history, stock movements through the booking commands, and open items.
#include "app/demodata/Orvo_DemoGenerator.h"

#include "core/Ob_Strings.h"
#include "masterdata/Orvo_Lagerbuchung.h"
#include "masterdata/Orvo_Zaehler.h"
#include "sales/Orvo_AuftragStatus.h"
#include "sales/Orvo_Auftragssummen.h"
#include "sales/Orvo_PositionsBuchung.h"
#include "sales/Orvo_Preisrechnung.h"
#include "sales/Orvo_Zahlung.h"

namespace orvo::demo {

using namespace orvo::sales;

namespace {

// VAT rates in percent: kMwst1 for the first rate, kMwst2 for the second.
const double kMwst1 = 2.6;
const double kMwst2 = 8.1;
// The base cash discount passed to the order totals alongside the customer's own discount.
const double kStammSkonto = 2;

} // namespace

void DemoGenerator::auftraege()
{
    const QDate today = QDate::currentDate();
    // The span is at least one day, so a start date of today still gives a valid spacing.
    const qint64 span = qMax<qint64>(1, startDate().daysTo(today));
    for (qint64 i = 0; i < m_options.orders; ++i) {
        const QString nr = m_naechsterAuftrag;
        // Each order takes the current counter value and advances the counter once.
        m_naechsterAuftrag = masterdata::ErhoeheZaehler(nr);
        const DemoKunde &kunde = m_kunden[pick(m_kunden.size())];
        // Orders are spread evenly from the start date toward today. With a span of 300 days and
        // 100 orders, order 50 falls on day 150. Multiplying before the integer division keeps
        // small spans usable: a span of 10 and i = 55 gives day 5.
        const QDate datum = startDate().addDays(span * i / qMax<qint64>(1, m_options.orders));
        const int roll = pick(100);
        // Open orders are recent; almost everything older has been invoiced.
        const bool recent = datum.daysTo(today) < 30;
        // With roll from 0 to 99, a recent order is AU for 0–39, ET for 40–59, FE for 60–74 and RE
        // otherwise. An older order is SA for 0–1 and RE otherwise.
        const QString status = recent ? (roll < 40 ? "AU" : roll < 60 ? "ET" : roll < 75 ? "FE" : "RE")
                                      : (roll < 2 ? "SA" : "RE");
        auftrag(nr, kunde, datum, status, i);
    }
}

// A new position as the article's data link fills it.
Position DemoGenerator::position(const DemoArtikel &a, const DemoKunde &kunde) const
{
    Position p;
    p.artikelNummer = a.nr;
    p.einheit = a.einheit;
    p.warengruppe = a.warengruppe;
    p.preisgruppe = kunde.preisgruppe;
    p.rabattGruppe = a.rabattGruppe;
    // A tier price applies only when the article has a discount group.
    p.staffelPreis = !a.rabattGruppe.isEmpty();
    p.einzelpreis = a.preis;
    p.matEK = a.ek;
    p.steuersatz = a.mwst;
    p.kundenNummer = kunde.nr;
    p.kundenName = kunde.name;
    p.gewicht = 1;
    p.menge = 1;
    return p;
}

QList<Position> DemoGenerator::positionen(const DemoKunde &kunde, bool rueckstand)
{
    static const double gramm[] = {50, 100, 250, 500, 1000};
    const bool grosskunde = kunde.preisgruppe != QLatin1String("A");
    QList<Position> liste;
    // pick(n) serves as an index below n elsewhere, so this gives one to six positions.
    const int anzahl = 1 + pick(6);
    for (int n = 0; n < anzahl; ++n) {
        // pick(size - 1) never reaches the last index, so ordinary positions never take the
        // shipping-cost article.
        const DemoArtikel &a = m_artikel[pick(m_artikel.size() - 1)]; // the shipping costs come last
        Position p = position(a, kunde);
        p.buchung = QStringLiteral("J");
        // Loose goods are sold in one of five gram sizes; other articles count as weight 1.
        p.gewicht = a.lose ? gramm[pick(5)] : 1;
        // Quantities for loose goods are 1–3, or 1–8 outside price group A. Packaged goods take
        // 1–6, or 1–60 outside price group A.
        p.menge = 1 + pick(a.lose ? (grosskunde ? 8 : 3) : (grosskunde ? 60 : 6));
        if (rueckstand && n == 0) {
            // Half the quantity, rounded down but at least 1, goes into backorder: quantity 5
            // gives 2, quantity 1 gives 1. Only the first position of such an order gets it, with
            // booking code B.
            p.rueckstand = qMax(1.0, std::floor(p.menge / 2));
            p.buchung = QStringLiteral("B");
        }
        // Each position is priced with the shared calculation context before the sums are taken.
        BerechnePosition(p, m_kontext);
        liste.append(p);
    }
    // Small orders pay the shipping.
    const PositionsSummen waren = SummiereAuftrag(liste, kMwst1, m_verkauf.versandWG);
    // The material of both VAT rates together below 100 adds the VERSAND position, with booking
    // code N.
    if (waren.material + waren.material2 < 100) {
        Position p = position(artikelVon(QStringLiteral("VERSAND")), kunde);
        p.buchung = QStringLiteral("N");
        BerechnePosition(p, m_kontext);
        liste.append(p);
    }
    return liste;
}

void DemoGenerator::auftrag(const QString &nr, const DemoKunde &kunde, const QDate &datum, const QString &gewaehlt,
                            qint64 index)
{
    // Backorder positions are made only for an order chosen as ET.
    const QList<Position> pos = positionen(kunde, gewaehlt == QLatin1String("ET"));
    const PositionsSummen summen = SummiereAuftrag(pos, kMwst1, m_verkauf.versandWG);
    // A backorder moves a new order to "ET" by the order rules.
    const QString status = StatusNachRueckstand(summen, QStringLiteral("AU"), m_verkauf).value_or(gewaehlt);
    AuftragsBetraege betraege;
    betraege.material = summen.material;
    betraege.material2 = summen.material2;
    betraege.versand = summen.versand;
    betraege.mwstSatz = kMwst1;
    betraege.mwstSatz2 = kMwst2;
    betraege.skonto = kunde.skonto;
    betraege.preisgruppe = kunde.preisgruppe;
    // The totals combine the position sums, both VAT rates, the customer's discount and the base
    // discount under the sales settings.
    const AuftragsTotale t = BerechneAuftragsTotale(betraege, kStammSkonto, m_verkauf);

    // Only RE and SA orders get an invoice number, an invoice date and an open item.
    const bool rechnung = status == QLatin1String("RE") || status == QLatin1String("SA");
    // Invoice numbers follow the order index from 500001, so they never repeat within one run.
    const QString rechnungNr = rechnung ? QString::number(500001 + index) : QString();
    // The invoice is dated two days after the order.
    const QDate rechDatum = datum.addDays(2);
    QDate bezahltAm;
    QString zahlStatus;
    if (rechnung) {
        const QString opStatus = offenerPosten(nr, rechnungNr, kunde, rechDatum, t.brutto, t.skontoBetrag, t.skontoProzent,
                                               bezahltAm);
        // Only a fully paid item (BE) gives the order the configured payment status; offenerPosten
        // fills bezahltAm in that case only.
        if (opStatus == QLatin1String("BE"))
            zahlStatus = m_verkauf.zahlStatus;
    }

    m_w.insert("Verkauf",
               QVariantMap{{"AuftragNummer", nr}, {"Belegart", "VK"}, {"RepStatus", status}, {"Statusdatum", datum},
                           {"DatumEingang", datum}, {"KundenNummer", kunde.nr}, {"AuftragKundenNr", kunde.nr},
                           {"LieferKundenNr", kunde.nr}, {"RechnungName", kunde.name}, {"RechnungName2", kunde.name2},
                           {"RechnungStrasse", kunde.strasse}, {"RechnungPlz", kunde.plz}, {"RechnungOrt", kunde.ort},
                           {"LieferName", kunde.name}, {"LieferName2", kunde.name2}, {"LieferStrasse", kunde.strasse},
                           {"LieferPlz", kunde.plz}, {"LieferOrt", kunde.ort}, {"Preisgruppe", t.preisgruppe},
                           {"Material", summen.material}, {"Material2", summen.material2}, {"Versand", summen.versand},
                           {"Rohertrag", summen.rohErtrag}, {"Brutto", t.brutto}, {"Netto", t.netto},
                           {"MwstSatz", kMwst1}, {"MwstSatz2", kMwst2}, {"MwstBetrag", t.mwstBetrag},
                           {"MwstBetrag2", t.mwstBetrag2}, {"Skonto", kunde.skonto}, {"SkontoProzent", t.skontoProzent},
                           {"SkontoBetrag", t.skontoBetrag}, {"Zahlziel", 30}, {"SkontoZahlziel", 10},
                           {"Zahlstatus", zahlStatus}, {"RechnungNr", rechnungNr},
                           {"RechDatum", rechnung ? QVariant(rechDatum) : QVariant()},
                           {"BezahltAm", bezahltAm.isValid() ? QVariant(bezahltAm) : QVariant()}, {"Bearbeiter", "demo"},
                           {"RechnungSprache", kunde.sprache}, {"ShopAuftrag", chance(30)}});
    ++m_counts.orders;

    for (int n = 0; n < pos.size(); ++n) {
        const Position &p = pos[n];
        m_w.insert("Verkauf-Artikel",
                   QVariantMap{{"AuftragNummer", nr}, {"Posnummer", PosNummer(n)}, {"Artikelnummer", p.artikelNummer},
                               {"ArtikelNummer2", p.artikelNummer2}, {"Bezeichnung", artikelVon(p.artikelNummer).bezeichnung},
                               {"Menge", p.menge}, {"Rueckstand", p.rueckstand}, {"Einheit", p.einheit},
                               {"Gewicht", p.gewicht}, {"EinzelPreis", p.einzelpreis}, {"Rabatt", p.rabatt},
                               {"Gesamtpreis", p.gesamtpreis}, {"MatEK", p.matEK}, {"MatEK_Erloes", p.matEKErloes},
                               {"Steuersatz", p.steuersatz}, {"Warengruppe", p.warengruppe},
                               {"Rabattgruppe", p.rabattGruppe}, {"Preisgruppe", p.preisgruppe},
                               {"Staffelpreis", p.staffelPreis}, {"Sonderpreis", p.sonderpreis},
                               {"KundenNummer", p.kundenNummer}, {"Kundenname", p.kundenName}, {"Buchung", p.buchung},
                               {"Bearbeiter", PositionsBearbeiter(QStringLiteral("demo"), 1)}, {"AngelegtAm", datum}});
        ++m_counts.positions;
    }

    // The status history ends at the final status: RE passes through FE, and every other status
    // comes straight from AU.
    const QStringList schritte = status == "AU" ? QStringList{"AU"}
                               : status == "ET" ? QStringList{"AU", "ET"}
                               : status == "FE" ? QStringList{"AU", "FE"}
                               : status == "SA" ? QStringList{"AU", "SA"}
                                                : QStringList{"AU", "FE", "RE"};
    historie(nr, schritte, datum);
    // An order still at AU moves no stock.
    if (status != QLatin1String("AU"))
        bewegungen(nr, pos, datum);
    if (rechnung) {
        // Invoiced orders get an RE print entry on the invoice date, with its remark from the
        // fixed texts. Some also get an e-mail history row.
        m_w.insert("Verkauf-DruckStatus", {"AuftragNummer", "Status", "Bearbeiter", "Bemerkung", "Datum"},
                   {nr, "RE", "demo_1", m_festtexte.value("DRUCKSTATUS-RE"), rechDatum.startOfDay()});
        if (chance(10))
            m_w.insert("EMailHistory", {"AuftragNummer", "Kundennummer", "Gesendet", "Datum", "Absender", "Empfaenger",
                                        "Betreff", "Bearbeiter"},
                       {nr, kunde.nr, true, rechDatum.startOfDay(), "buchhaltung@zelmar-tee.ch", "kunde@example.ch",
                        "Rechnung " + rechnungNr, "demo(1)"});
    }
}

void DemoGenerator::historie(const QString &auftrag, const QStringList &schritte, const QDate &datum)
{
    for (int s = 0; s < schritte.size(); ++s) {
        // The remark a status change takes from the fixed texts.
        const StatusText text = ZerlegeStatusText(schritte[s]);
        // The steps are stamped one hour apart from 08:00 on the order date, so the history reads
        // in order.
        m_w.insert("Verkauf-Status", {"AuftragNummer", "Status", "Bearbeiter", "Bemerkung", "Datum"},
                   {auftrag, text.code, "demo_1", m_festtexte.value(StatusFesttextSchluessel(text.code)),
                    datum.startOfDay().addSecs(3600 * (8 + s))});
        ++m_counts.statusRows;
    }
}

void DemoGenerator::bewegungen(const QString &auftrag, const QList<Position> &positionen, const QDate &datum)
{
    // Each position sends its booking line to the stock ledger; bookings of one article and
    // order add up in one movement row.
    QStringList reihenfolge;
    QHash<QString, QPair<masterdata::Bewegung, double>> zeilen;
    for (const Position &p : positionen) {
        const DemoArtikel &a = artikelVon(p.artikelNummer);
        // Articles without stock keeping produce no movement.
        if (!a.lager)
            continue;
        PositionsBuchung w;
        w.artikelNummer = p.artikelNummer;
        w.auftragNummer = auftrag;
        w.einheit = p.einheit;
        w.buchung = p.buchung;
        w.kundenNummer = p.kundenNummer;
        w.kundenName = p.kundenName;
        w.menge = p.menge;
        w.gewicht = p.gewicht;
        // A booking that is not a stock booking only records a movement and leaves the stock
        // unchanged.
        const bool nurBewegung = !IstBestandsbuchung(p.buchung);
        const std::optional<QString> zeile =
            LagerbuchungsZeile(+1, w, nurBewegung, BuchungsAnlass{"demo", a.datumErnte, false}, m_kontext);
        if (!zeile)
            continue;
        // The line is read back without its first word, the same way the stock ledger reads it.
        const masterdata::AuftragsBuchung buchung = masterdata::LeseAuftragsBuchung(RestAfterFirstWord(*zeile));
        masterdata::ArtikelBestand bestand;
        bestand.artikelNummer = a.nr;
        bestand.lieferant = a.lieferant;
        bestand.datumErnte = a.datumErnte;
        bestand.bestandsfuehrung = bestand.lagerstatistik = true;
        bestand.bestandMengeGesamt = a.bestandGesamt;
        const QString bearbeiter = masterdata::BewegungsBearbeiter(buchung.benutzer, 1);
        // Stock is taken out against m_lager only for a stock booking; otherwise only the movement
        // is made.
        const std::optional<masterdata::Bewegung> b =
            nurBewegung ? masterdata::NurBewegung(bestand, buchung, bearbeiter)
                        : masterdata::BucheAusgang(bestand, buchung, m_lager, bearbeiter).bewegung;
        if (!b)
            continue;
        const auto it = zeilen.constFind(a.nr);
        // From the row already held for the article (if any) and the new movement,
        // VerbucheBewegung decides whether to insert, change, delete or keep the row.
        const masterdata::BewegungsAktion aktion =
            masterdata::VerbucheBewegung(it == zeilen.constEnd() ? std::nullopt : std::optional(it->second), *b);
        switch (aktion.art) {
        case masterdata::BewegungsAktion::Einfuegen:
            reihenfolge.append(a.nr);
            // reihenfolge keeps the order of first insertion, because QHash iterates in no fixed
            // order.
            zeilen.insert(a.nr, {*b, aktion.menge});
            break;
        case masterdata::BewegungsAktion::Aendern:
            zeilen[a.nr].second = aktion.menge;
            break;
        case masterdata::BewegungsAktion::Loeschen:
            zeilen.remove(a.nr);
            // A deleted row leaves the order list too, so a later booking of the same article
            // inserts it again at the end.
            reihenfolge.removeAll(a.nr);
            break;
        case masterdata::BewegungsAktion::Nichts:
            break;
        }
    }
    for (const QString &nr : std::as_const(reihenfolge)) {
        const auto &[b, menge] = zeilen.value(nr);
        m_w.insert("LagerBewegung", {"ArtikelNummer", "AuftragNummer", "Menge", "Bearbeiter", "Bemerkung", "Einheit",
                                     "BestandsFuehrung", "Lieferant", "DatumErnte", "BestandMengeGesamt", "Datum"},
                   {b.artikelNummer, b.referenz, menge, b.bearbeiter, b.bemerkung, b.einheit, b.bestandsfuehrung, b.lieferant,
                    b.datumErnte, b.bestandMengeGesamt, datum.startOfDay().addSecs(3600 * 10)});
        ++m_counts.movements;
    }
}

QString DemoGenerator::offenerPosten(const QString &auftrag, const QString &rechnung, const DemoKunde &kunde,
                                     const QDate &rechDatum, double brutto, double skontoBetrag, double skontoProzent,
                                     QDate &bezahltAm)
{
    OpPosten p;
    p.brutto = brutto;
    p.skontoProzent = skontoProzent;
    // Without cash discount the discount amount is the gross and its term the payment term.
    const bool mitSkonto = skontoProzent >= 0.01;
    p.skontoBetrag = mitSkonto ? skontoBetrag : brutto;
    // The discount term is 10 days after the invoice. Without a discount, it is the 30-day payment
    // term.
    p.skontoZahlziel = rechDatum.addDays(mitSkonto ? 10 : 30).startOfDay();
    p.zahlStatus = QStringLiteral("OP");
    const QDate today = QDate::currentDate();
    // Only invoices older than 45 days receive payments.
    const bool alt = rechDatum.daysTo(today) > 45;
    const int roll = pick(100);
    // For old invoices, rolls 0–91 are paid in full 3 to 42 days after the invoice. Rolls 92–96
    // are paid half on day 20, and 97–99 stay unpaid.
    if (alt && roll < 92) {
        bezahltAm = rechDatum.addDays(3 + pick(40));
        const double betrag = FaelligerBetrag(p.brutto, p.skontoBetrag, p.skontoZahlziel.date(), bezahltAm);
        BucheOpZahlung(p, std::nullopt, bezahltAm, {},
                       BuchungsNotiz(bezahltAm, betrag, "CHF", "demo", QStringLiteral("Buchung über OPListe")));
    } else if (roll < 97 && alt) {
        const QDate teil = rechDatum.addDays(20);
        // Half the gross, rounded by the sales rounding rule: a gross of 85.30 gives 42.65 before
        // rounding.
        const double betrag = RundePreis(brutto / 2, m_verkauf.rundung);
        BucheOpZahlung(p, betrag, teil, {}, BuchungsNotiz(teil, betrag, "CHF", "demo", QStringLiteral("Buchung über OPListe")));
    }
    // The status rules run at the payment date, or at the invoice date when nothing was paid.
    WendeOpStatusRegelnAn(p, {}, (bezahltAm.isValid() ? bezahltAm : rechDatum).startOfDay());
    // A payment that did not settle the item in full leaves no paid date on the order.
    if (p.zahlStatus != QLatin1String("BE"))
        bezahltAm = QDate();
    m_w.insert("OPListe",
               QVariantMap{{"RechnungNr", rechnung}, {"AuftragNummer", auftrag}, {"RechnungDatum", rechDatum},
                           {"BelegArt", "VK"}, {"RechnungKundenNr", kunde.nr}, {"RechnungName", kunde.name},
                           {"RechnungName2", kunde.name2}, {"RechnungStrasse", kunde.strasse},
                           {"RechnungOrt", kunde.plz + " " + kunde.ort}, {"Preisgruppe", kunde.preisgruppe},
                           {"Brutto", p.brutto}, {"SkontoProzent", p.skontoProzent}, {"SkontoBetrag", p.skontoBetrag},
                           {"Zahlziel", 30}, {"SkontoZahlziel", p.skontoZahlziel}, {"Zahlbetrag", p.zahlbetrag},
                           {"Restbetrag", p.restbetrag}, {"ZahlStatus", p.zahlStatus},
                           {"BezahltDatum", p.bezahltDatum.isValid() ? QVariant(p.bezahltDatum.date()) : QVariant()},
                           {"Bemerkung", p.bemerkung}, {"Konto", kunde.buchhaltKonto}, {"Sprache", kunde.sprache}});
    ++m_counts.openItems;
    // The caller uses this status to decide whether the order gets the configured payment status.
    return p.zahlStatus;
}

} // namespace orvo::demo
