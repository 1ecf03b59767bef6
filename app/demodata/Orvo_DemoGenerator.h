#pragma once
// The demo firm built through the program's own rules: article prices, address name blocks and
// numbers, tier discounts, position prices, order totals, stock movements and open items all
// come from the rules the windows and handlers use.

#include "app/demodata/Orvo_DemoData.h"
#include "app/demodata/Orvo_DemoWriter.h"
#include "masterdata/Orvo_LagerEinstellungen.h"
#include "sales/Orvo_Position.h"
#include "sales/Orvo_StaffelSuche.h"
#include "sales/Orvo_VerkaufEinstellungen.h"

#include <QDate>
#include <QHash>
#include <QRandomGenerator>

namespace orvo::demo {

struct DemoArtikel
{
    QString nr{}, bezeichnung{}, einheit{}, warengruppe{}, rabattGruppe{}, datumErnte{};
    double gewicht = 1; // per count: grams for loose tea, 1 for pieces
    double preis = 0;   // list price: per gram for loose tea, per piece otherwise
    double ek = 0;      // purchase price in the same unit
    double mwst = 0;
    bool lose = false;
    bool lager = true; // stock kept and movements recorded
    double bestandGesamt = 0;
    int lieferantIndex = 0; // into Suppliers()
    QString lieferant{};
};

struct DemoKunde
{
    QString nr, name, name2, strasse, plz, ort, preisgruppe, sprache, buchhaltKonto;
    bool skonto = false;
};

class DemoGenerator
{
public:
    DemoGenerator(orvo::db::Database &db, const DemoOptions &options);
    DemoCounts run();

private:
    // Master data, articles, tiers and addresses (Orvo_DemoStamm.cpp).
    void festtexte();
    void staffeln();
    void lieferanten();
    void artikel();
    void kunden();
    void stammdaten();
    void schreibeArtikel(DemoArtikel &a, const QVariantMap &felder, const QString &mengenEinheit,
                         const QString &bestandEinheit, double einstandspreis, int zugangAnzahl, double zugangGewicht);
    QString naechsteAdresse();
    QString naechsteEan();

    // Orders with their positions, history, movements and open items (Orvo_DemoAuftraege.cpp).
    void auftraege();
    void auftrag(const QString &nr, const DemoKunde &kunde, const QDate &datum, const QString &status, qint64 index);
    QList<sales::Position> positionen(const DemoKunde &kunde, bool rueckstand);
    sales::Position position(const DemoArtikel &artikel, const DemoKunde &kunde) const;
    void bewegungen(const QString &auftrag, const QList<sales::Position> &positionen, const QDate &datum);
    void historie(const QString &auftrag, const QStringList &schritte, const QDate &datum);
    // Returns the open item's payment status.
    QString offenerPosten(const QString &auftrag, const QString &rechnung, const DemoKunde &kunde, const QDate &rechDatum,
                          double brutto, double skontoBetrag, double skontoProzent, QDate &bezahltAm);
    const DemoArtikel &artikelVon(const QString &nr) const { return m_artikel[m_artikelIndex.value(nr)]; }

    int pick(qsizetype n) { return int(m_rng.bounded(int(n))); }
    bool chance(int percent) { return int(m_rng.bounded(100)) < percent; }
    static QDate startDate() { return QDate(2022, 1, 3); }

    DemoWriter m_w;
    const DemoOptions &m_options;
    QRandomGenerator m_rng;
    sales::VerkaufEinstellungen m_verkauf;
    masterdata::LagerEinstellungen m_lager;
    sales::StaffelTabelle m_staffeln;
    sales::StaffelSuche m_suche;
    sales::SonderpreisTabelle m_sonderpreise;
    sales::PositionsKontext m_kontext;
    QList<DemoArtikel> m_artikel;
    QHash<QString, int> m_artikelIndex;
    QList<DemoKunde> m_kunden;
    QList<QString> m_lieferantNr;
    QHash<QString, QString> m_festtexte;
    QString m_naechsteAdresse = QStringLiteral("10001");
    QString m_naechsterAuftrag = QStringLiteral("1000001");
    QString m_ean3 = QStringLiteral("0001");
    DemoCounts m_counts;
};

} // namespace orvo::demo
