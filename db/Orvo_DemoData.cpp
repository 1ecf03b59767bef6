/*
 * Fills the firm's tables with generated demo rows inside one transaction that GenerateDemoData
 * opens and commits. Generator runs master data, articles, addresses and orders in that order,
 * because addresses and orders pick from the article and customer lists built by the earlier
 * steps. Each row goes through Writer, which builds one INSERT per table and column list, converts
 * values by the schema's field kinds and commits every 20000 rows. The random choices follow from
 * the seed, while order dates and statuses also depend on the current date.
 */
#include "db/Orvo_DemoData.h"

#include "db/Orvo_DemoNames.h"
#include "db/Orvo_ZeSchema.h"
#include "platform/dataset/Database.h"
#include "platform/dataset/DbError.h"

#include <QDate>
#include <QHash>
#include <QRandomGenerator>
#include <cmath>
#include <memory>

namespace orvo::demo {

using orvo::db::Database;

namespace {

// After each multiple of this count the transaction is committed and a new one begun; progress is
// reported only at these points.
constexpr qint64 kRowsPerCommit = 20000;
constexpr double kVat = 2.6; // reduced Swiss VAT rate for food

// Rounds to 0.05, e.g. 12.34 × 20 = 246.8, rounded 247, / 20 = 12.35.
double Round05(double amount) { return std::round(amount * 20.0) / 20.0; }

// Writes rows of one table with a prepared INSERT; commits in large batches.
class Writer
{
public:
    Writer(Database &db, const DemoOptions &options) : m_db(db), m_options(options) {}

    void insert(const QString &table, const QStringList &columns, const QVariantList &values)
    {
        const Statement &st = statement(table, columns);
        const orvo::db::SqlDialect &d = m_db.dialect();
        QVariantList binds;
        binds.reserve(columns.size());
        for (int i = 0; i < columns.size(); ++i)
            binds.append(d.toStorage(st.kinds[i], values.value(i)));
        const QString &sql = st.sql;
        m_db.run(sql, binds);
        // m_rows counts the rows of all tables together, so the progress count is a running total,
        // not the rows of the table named.
        if (++m_rows % kRowsPerCommit == 0) {
            m_db.commit();
            m_db.beginTransaction();
            if (m_options.progress)
                m_options.progress(table, m_rows);
        }
    }

private:
    struct Statement
    {
        QString sql;
        QList<orvo::db::FieldKind> kinds;
    };

    // The INSERT text and the column kinds, worked out once per table and column list.
    const Statement &statement(const QString &table, const QStringList &columns)
    {
        // The column list is part of the key, so LagerBewegung written with and without Bemerkung
        // gets two separate statements.
        const QString key = table + QLatin1Char('|') + columns.join(QLatin1Char(','));
        auto it = m_statements.find(key);
        if (it != m_statements.end())
            return *it;
        const orvo::schema::ZeTable *t = orvo::schema::FindZeTable(table);
        const orvo::db::SqlDialect &d = m_db.dialect();
        Statement st;
        QStringList quoted, marks;
        for (const QString &c : columns) {
            quoted.append(d.quoteName(c));
            marks.append(QStringLiteral("?"));
            // A table not found in the schema or a column not in its definition is treated as
            // Text.
            const orvo::db::FieldDef *f = t ? t->def.field(c) : nullptr;
            st.kinds.append(f ? f->kind : orvo::db::FieldKind::Text);
        }
        st.sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                     .arg(d.tableRef(table), quoted.join(QLatin1Char(',')), marks.join(QLatin1Char(',')));
        // The returned reference points into the hash; insert uses it before any other call to
        // statement could add to the hash.
        return *m_statements.insert(key, st);
    }

    Database &m_db;
    const DemoOptions &m_options;
    qint64 m_rows = 0;
    QHash<QString, Statement> m_statements;
};

class Generator
{
public:
    // m_w is constructed before m_rng, matching the member order below; the generator is seeded
    // with options.seed.
    Generator(Database &db, const DemoOptions &options) : m_w(db, options), m_options(options), m_rng(options.seed) {}

    // The order of steps matters: addresses picks articles for special prices, and orders picks
    // both customers and articles.
    DemoCounts run()
    {
        masterData();
        articles();
        addresses();
        orders();
        return m_counts;
    }

private:
    // A number from 0 up to n − 1.
    int pick(qsizetype n) { return int(m_rng.bounded(int(n))); }
    // True for rolls 0 to percent − 1, e.g. chance(30) holds for 30 of the 100 possible rolls.
    bool chance(int percent) { return int(m_rng.bounded(100)) < percent; }
    QDate startDate() const { return QDate(2022, 1, 3); }

    void masterData()
    {
        for (const Place &p : SwissPlaces())
            m_w.insert("Postleitzahlen", {"Postleitzahl", "Ort"}, {p.plz, QString::fromUtf8(p.ort)});
        const QDate created(2021, 12, 1);
        m_w.insert("Preisgruppen", {"Preisgruppe", "Bezeichnung", "Maximalrabatt", "AngelegtAm"}, {"P1", "Privatkunden", 5.0, created});
        m_w.insert("Preisgruppen", {"Preisgruppe", "Bezeichnung", "Maximalrabatt", "AngelegtAm"}, {"P2", "Wiederverkäufer", 25.0, created});
        m_w.insert("Preisgruppen", {"Preisgruppe", "Bezeichnung", "Maximalrabatt", "AngelegtAm"}, {"P3", "Gastronomie", 15.0, created});
        // Weight tiers in kg with growing discounts; the second scale counts packs.
        const struct { const char *name, *text; bool packs; } scales[] = {
            {"S1", "Gewichtsstaffel Standard", false}, {"S2", "Gewichtsstaffel Gastro", false}, {"S3", "Mengenstaffel Packungen", true}};
        for (const auto &s : scales) {
            QStringList cols{"Preisstaffel", "Beschreibung", "AngelegtAm"};
            QVariantList vals{s.name, QString::fromUtf8(s.text), created};
            // Tiers run 0–0.999, 1–4.999, 5–9.999 and 10–9999, with discounts of 0, 5, 10 and 15
            // %; the pack scale uses "Stk" and sets Mengenstaffel.
            const double from[] = {0, 1, 5, 10};
            const double discount[] = {0, 5, 10, 15};
            for (int n = 1; n <= 4; ++n) {
                const QString i = QString::number(n);
                cols << "Gewicht" + i + "Von" << "Gewicht" + i + "Bis" << "Einheit" + i << "Rabatt" + i << "Aktiv" + i << "Mengenstaffel" + i;
                vals << from[n - 1] << (n < 4 ? from[n] - 0.001 : 9999.0) << (s.packs ? "Stk" : "kg") << discount[n - 1] << true << s.packs;
            }
            m_w.insert("Preisstaffel", cols, vals);
        }
        // All five entries are stored as text in the group "Nummern", the firm name and VAT rate
        // included.
        const struct { const char *key, *value, *text; } counters[] = {
            {"KundenNr", "10000", "nächste Kundennummer"}, {"AuftragNr", "1000000", "nächste Auftragsnummer"},
            {"RechnungNr", "500000", "nächste Rechnungsnummer"}, {"Firma", "Zelmar-Tee AG", "Firmenname"},
            {"MwstSatz", "2.6", "MWST reduziert"}};
        for (const auto &c : counters)
            m_w.insert("Stammdaten", {"Schluessel", "Wert", "Beschreibung", "Gruppe"},
                       {c.key, c.value, QString::fromUtf8(c.text), "Nummern"});
        const struct { const char *key, *group, *text; } texts[] = {
            {"DANKE", "Rechnung", "Herzlichen Dank für Ihren Einkauf bei Zelmar-Tee."},
            {"ZAHLUNG30", "Rechnung", "Zahlbar innert 30 Tagen netto."},
            {"SKONTO", "Rechnung", "Bei Zahlung innert 10 Tagen 2 % Skonto."},
            {"LIEFERUNG", "Lieferschein", "Bitte prüfen Sie die Ware bei Erhalt."},
            {"OFFERTE", "Offerte", "Diese Offerte ist 30 Tage gültig."}};
        for (const auto &t : texts)
            m_w.insert("Festtexte", {"Schluessel", "Textgruppe", "Bezeichnung"}, {t.key, t.group, QString::fromUtf8(t.text)});
    }

    struct Article
    {
        QString nr;
        QString name;
        double packKg;
        double price;
    };

    void articles()
    {
        const double packs[] = {0.05, 0.1, 0.25, 1.0};
        int nr = 1000;
        for (const Tea &tea : Teas()) {
            for (double pack : packs) {
                const QString packText = pack < 1 ? QStringLiteral("%1 g").arg(int(pack * 1000)) : QStringLiteral("1 kg");
                // Four articles per tea, numbered T1001 upward. The pack price is pricePer100g ×
                // kg × 10, with 15 % off the 1 kg pack: at 8.00 per 100 g, 250 g costs 20.00 and 1
                // kg costs 80.00 × 0.85 = 68.00.
                Article a{QStringLiteral("T%1").arg(++nr), QString::fromUtf8(tea.name) + ", " + packText, pack,
                          Round05(tea.pricePer100g * pack * 10 * (pack >= 1 ? 0.85 : 1.0))};
                m_articles.append(a);
                // Opening stock of 5 to 204 packs, booked below as the first movement of each
                // article.
                const double stock = 5 + pick(200);
                m_w.insert("Lager",
                           {"Artikelnummer", "Bezeichnung_D", "Warengruppe", "Kategorie", "Herkunft", "Einheit", "Lagerpack",
                            "Gewicht", "VersandGewicht", "Bestandeinheit", "Bestandmenge", "ListenpreisMitMwst", "EndpreisShop",
                            "EinkaufspreisOhne", "Mwst", "Preisstaffel", "Bestandsfuehrung", "ShopArtikel", "Bio", "Status",
                            "Lieferant", "Lieferant1", "Liefaktiv1", "Waehrung1", "Einkaufspreisohne1", "AngelegtDatum"},
                           {a.nr, a.name, QString::fromUtf8(tea.kategorie), QString::fromUtf8(tea.kategorie),
                            QString::fromUtf8(tea.herkunft), "Stk", packText, pack, pack + 0.02, "Stk", stock, a.price, a.price,
                            Round05(a.price * 0.45), kVat, pack >= 1 ? "S2" : "S1", true, chance(85), chance(30), "aktiv",
                            "Teekontor Hamburg", "Teekontor Hamburg", true, "EUR", Round05(a.price * 0.4), startDate()});
                // The order number of the opening movement is the start date plus "/Z", here
                // "20220103/Z".
                m_w.insert("LagerBewegung", {"ArtikelNummer", "AuftragNummer", "Menge", "Bearbeiter", "Bemerkung", "Datum", "Einheit"},
                           {a.nr, QStringLiteral("%1/Z").arg(startDate().toString("yyyyMMdd")), stock, "demo/1", "Anfangsbestand",
                            startDate().startOfDay(), "Stk"});
                m_w.insert("LagerLieferschein", {"ArtikelNummer", "Bezeichnung", "Bestellmenge", "Bestelldatum", "Status",
                                                 "Li_Name", "EKPreisOhne", "Bearbeiter"},
                           {a.nr, a.name, double(20 + pick(80)), startDate().addDays(pick(600)), "bestellt", "Teekontor Hamburg",
                            Round05(a.price * 0.4), "demo/1"});
                ++m_counts.movements;
                ++m_counts.articles;
            }
        }
    }

    struct Customer
    {
        QString nr, name, strasse, plz, ort, preisgruppe;
    };

    void addresses()
    {
        // One customer per eight orders, at least 40 and at most 200000: 1000 orders give 125, 100
        // orders give 40.
        const qint64 count = qBound(qint64(40), m_options.orders / 8, qint64(200000));
        for (qint64 i = 0; i < count; ++i) {
            const Place &place = SwissPlaces()[pick(SwissPlaces().size())];
            const QString vorname = FirstNames()[pick(FirstNames().size())];
            const QString nachname = LastNames()[pick(LastNames().size())];
            const bool firm = chance(20);
            // Customer numbers run from 10001. Firms are named by a firm word plus the last name
            // and get P2 or P3 at even odds; private customers get P1.
            Customer c{QString::number(10001 + i), firm ? Firms()[pick(Firms().size())] + " " + nachname : nachname,
                       QStringLiteral("%1 %2").arg(Streets()[pick(Streets().size())]).arg(1 + pick(120)), place.plz,
                       QString::fromUtf8(place.ort), firm ? (chance(50) ? "P2" : "P3") : "P1"};
            m_customers.append(c);
            // The first two postal code digits choose the language: "1200" gives 12 and F, "6900"
            // gives 69 and I, "8000" gives 80 and D.
            const int region = c.plz.left(2).toInt(); // 1x and 2x French, 65 to 69 Italian speaking
            const QString sprache = region < 30 ? "F" : (region >= 65 && region < 70 ? "I" : "D");
            // Apostrophes are taken out of the address built from the lower-case first and last
            // names.
            const QString mail = QStringLiteral("%1.%2@example.ch").arg(vorname.toLower(), nachname.toLower()).remove(QLatin1Char('\''));
            // The match code is the name in upper case, cut to 12 characters; firms get no first
            // name and the Skonto flag.
            m_w.insert("Adressen",
                       {"Kundennummer", "Matchcode", "Anrede", "Vorname", "Name", "Strasse", "Plz", "Ort", "Land", "LandesCode",
                        "Telefon", "E_Mail", "Sprache", "Preisgruppe", "Zahlziel", "Waehrung", "AngelegtAm", "Inaktiv", "Skonto"},
                       {c.nr, c.name.toUpper().left(12), firm ? "Firma" : (chance(50) ? "Frau" : "Herr"), firm ? QString() : vorname,
                        c.name, c.strasse, c.plz, c.ort, "Schweiz", "CH",
                        QStringLiteral("+41 %1 %2 %3 %4").arg(20 + pick(70)).arg(100 + pick(900)).arg(10 + pick(90)).arg(10 + pick(90)),
                        mail, sprache, c.preisgruppe, 30, "CHF", startDate().addDays(-pick(2000)), chance(3), firm});
            ++m_counts.addresses;
            if (firm) {
                m_w.insert("Ansprechpartner", {"KundenNummer", "Name", "Funktion", "Telefon", "E_Mail", "Angelegtam"},
                           {c.nr, vorname + " " + nachname, chance(50) ? "Einkauf" : "Geschäftsführung", "+41 44 555 00 00",
                            mail, startDate()});
                if (chance(40)) {
                    const Article &a = m_articles[pick(m_articles.size())];
                    m_w.insert("Sonderpreisliste", {"Kundennummer", "Name", "ArtikelNummer", "Bezeichnung", "Sonderpreis"},
                               {c.nr, c.name, a.nr, a.name, Round05(a.price * 0.8)});
                }
            }
        }
    }

    void orders()
    {
        const QDate today = QDate::currentDate();
        // Days from the start date to today, at least 1, so dates are spread over that span.
        const qint64 span = qMax<qint64>(1, startDate().daysTo(today));
        for (qint64 i = 0; i < m_options.orders; ++i) {
            const QString auftrag = QString::number(1000001 + i);
            const Customer &c = m_customers[pick(m_customers.size())];
            // Order i falls on start + span × i / orders, so 1000 orders over 1000 days give one
            // per day, and the last order is before today.
            const QDate date = startDate().addDays(span * i / qMax<qint64>(1, m_options.orders));
            const int roll = pick(100);
            // Open orders are recent; almost everything older has been invoiced.
            const bool recent = date.daysTo(today) < 30;
            // A recent order is AU for rolls 0–39, ET for 40–59, FE for 60–74 and RE otherwise; an
            // older one is SA for rolls 0–1 and RE otherwise.
            const QString status = recent ? (roll < 40 ? "AU" : roll < 60 ? "ET" : roll < 75 ? "FE" : "RE") : (roll < 2 ? "SA" : "RE");

            double material = 0, weight = 0;
            const int positions = 1 + pick(6);
            for (int p = 1; p <= positions; ++p) {
                const Article &a = m_articles[pick(m_articles.size())];
                // 1 kg packs are ordered 1 to 3 times, smaller packs 1 to 10 times.
                const double menge = 1 + pick(a.packKg >= 1 ? 3 : 10);
                const double total = Round05(menge * a.price);
                material += total;
                weight += menge * a.packKg;
                m_w.insert("Verkauf-Artikel",
                           {"AuftragNummer", "Posnummer", "Artikelnummer", "Bezeichnung", "Menge", "Einheit", "EinzelPreis",
                            "Gesamtpreis", "Gewicht", "Steuersatz", "KundenNummer", "Kundenname", "Preisgruppe", "AngelegtAm"},
                           {auftrag, p, a.nr, a.name, menge, "Stk", a.price, total, menge * a.packKg, kVat, c.nr, c.name,
                            c.preisgruppe, date});
                ++m_counts.positions;
                // Every status but AU takes the goods out of stock with a negative movement.
                if (status != "AU") {
                    m_w.insert("LagerBewegung", {"ArtikelNummer", "AuftragNummer", "Menge", "Bearbeiter", "Datum", "Einheit"},
                               {a.nr, auftrag, -menge, "demo/1", date.startOfDay(), "Stk"});
                    ++m_counts.movements;
                }
            }
            // Orders under 100 of material pay 8.50 shipping.
            const double versand = material < 100 ? 8.50 : 0.0;
            const double brutto = Round05(material + versand);
            // VAT contained in the gross, rounded to cents: 102.60 × 2.6 / 102.6 = 2.60, so net is
            // 100.00.
            const double mwst = std::round(brutto * kVat / (100 + kVat) * 100) / 100;
            const bool invoiced = status == "RE";
            const QString rechnung = invoiced ? QString::number(500001 + i) : QString();
            // Only invoices older than 45 days can be paid, 92 % of them; of the rest 5 % are
            // partly paid, with half the gross, rounded to 0.05, still open.
            const bool paid = invoiced && date.daysTo(today) > 45 && chance(92);
            const bool partly = invoiced && !paid && chance(5);
            const QString zahlStatus = !invoiced ? QString() : paid ? "BE" : partly ? "OPT" : "OP";
            const double rest = paid ? 0.0 : partly ? Round05(brutto / 2) : brutto;

            m_w.insert("Verkauf",
                       {"AuftragNummer", "Belegart", "RepStatus", "Statusdatum", "DatumEingang", "KundenNummer", "AuftragKundenNr",
                        "LieferKundenNr", "RechnungName", "RechnungStrasse", "RechnungPlz", "RechnungOrt", "LieferName",
                        "LieferStrasse", "LieferPlz", "LieferOrt", "Preisgruppe", "Material", "Versand", "Brutto", "Netto",
                        "MwstSatz", "MwstBetrag", "Zahlziel", "Zahlstatus", "RechnungNr", "RechDatum", "BezahltAm", "Bearbeiter",
                        "RechnungSprache", "ShopAuftrag"},
                       {auftrag, invoiced ? "Rechnung" : status == "AU" ? "Auftrag" : "Lieferschein", status, date, date, c.nr,
                        c.nr, c.nr, c.name, c.strasse, c.plz, c.ort, c.name, c.strasse, c.plz, c.ort, c.preisgruppe, material,
                        versand, brutto, brutto - mwst, kVat, mwst, 30, zahlStatus, rechnung,
                        invoiced ? QVariant(date.addDays(2)) : QVariant(), paid ? QVariant(date.addDays(20 + pick(25))) : QVariant(),
                        "demo", "D", chance(30)});
            ++m_counts.orders;

            // The status history for each final status; an invoiced order goes AU, FE, RE, and
            // each step is stamped an hour later from 08:00.
            const QStringList steps = status == "AU" ? QStringList{"AU"}
                                    : status == "ET" ? QStringList{"AU", "ET"}
                                    : status == "FE" ? QStringList{"AU", "ET", "FE"}
                                    : status == "SA" ? QStringList{"AU", "SA"}
                                                     : QStringList{"AU", "FE", "RE"};
            for (int s = 0; s < steps.size(); ++s) {
                m_w.insert("Verkauf-Status", {"AuftragNummer", "Status", "Bearbeiter", "Datum"},
                           {auftrag, steps[s], "demo_1", date.startOfDay().addSecs(3600 * (8 + s))});
                ++m_counts.statusRows;
            }
            if (invoiced) {
                m_w.insert("Verkauf-DruckStatus", {"AuftragNummer", "Status", "Bearbeiter", "Bemerkung", "Datum"},
                           {auftrag, "RE", "demo_1", "Rechnung gedruckt", date.addDays(2).startOfDay()});
                // One open item per invoice; Zahlbetrag is the paid amount as text with two
                // decimals, empty when nothing was paid.
                m_w.insert("OPListe",
                           {"RechnungNr", "AuftragNummer", "RechnungDatum", "BelegArt", "RechnungKundenNr", "RechnungName",
                            "RechnungStrasse", "RechnungOrt", "Brutto", "Netto", "MwstSatz", "Mwstbetrag", "Restbetrag", "ZahlStatus",
                            "Zahlziel", "BezahltDatum", "Zahlbetrag", "Sprache"},
                           {rechnung, auftrag, date.addDays(2), "Rechnung", c.nr, c.name, c.strasse, c.plz + " " + c.ort, brutto,
                            brutto - mwst, kVat, mwst, rest, zahlStatus, 30, paid ? QVariant(date.addDays(30)) : QVariant(),
                            paid ? QString::number(brutto, 'f', 2) : partly ? QString::number(brutto - rest, 'f', 2) : QString(), "D"});
                ++m_counts.openItems;
                // About one invoice in ten gets an e-mail history row.
                if (chance(10))
                    m_w.insert("EMailHistory", {"AuftragNummer", "Kundennummer", "Gesendet", "Absender", "Empfaenger", "Betreff", "Bearbeiter"},
                               {auftrag, c.nr, date.addDays(2).startOfDay(), "buchhaltung@zelmar-tee.ch", "kunde@example.ch",
                                "Rechnung " + rechnung, "demo"});
            }
        }
    }

    Writer m_w;
    const DemoOptions &m_options;
    QRandomGenerator m_rng;
    QList<Article> m_articles;
    QList<Customer> m_customers;
    DemoCounts m_counts;
};

} // namespace

DemoCounts GenerateDemoData(Database &database, const DemoOptions &options)
{
    // Missing tables are created before the transaction begins.
    orvo::schema::CreateMissingTables(database);
    database.beginTransaction();
    try {
        Generator generator(database, options);
        const DemoCounts counts = generator.run();
        database.commit();
        return counts;
    } catch (...) {
        // Rows already committed in batches by Writer stay; only those since the last batch commit
        // are rolled back, and the exception is passed on.
        database.rollback();
        throw;
    }
}

} // namespace orvo::demo
