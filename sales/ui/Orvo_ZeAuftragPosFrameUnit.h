#pragma once
// The positions of a sales order (table Verkauf-Artikel, a detail of the orders), embedded in the
// order window on its page "Material". Every change prices the position (special price, tiered
// discount, units); storing it books the stock through the stock ledger and writes the order's
// sums and totals, all in the transaction of the post. Deleting a position gives its stock back.

#include "dataentry/Ob_DB_MaskInputFrameUnit.h"
#include "sales/Orvo_Position.h"
#include "sales/Orvo_PositionsBuchung.h"

#include <memory>

class TETVerkauf;
class TDBCheckBox;

namespace orvo::db {
class Database;
}

namespace orvo::sales {
class DbSonderpreisQuelle;
class DbStaffelQuelle;
}

class TORVO_ZeAuftragPosFrame : public TOb_DB_MaskInputFrame
{
    Q_OBJECT
public:
    // positionen: the source of Verkauf-Artikel, linked to the orders; regeln: the order rules.
    TORVO_ZeAuftragPosFrame(QWidget *parent, orvo::db::DataSource *positionen, TETVerkauf *regeln);
    ~TORVO_ZeAuftragPosFrame() override;

    // Every position of the current order takes over the order's data, is priced and stored;
    // then the order's sums and totals. One transaction; errors of single positions are traced.
    bool NeuBerechnen();
    // The settings of the positions (piece units, reference weight, rounding, colours).
    void LeseEinstellungen();
    // The colour of special-price rows in the list; invalid when they are painted normally.
    QColor SonderpreisZeilenFarbe() const { return m_sonderpreisZeilen; }
    // The handler of the order window (SELECT_TS_C, CHECKACCESS).
    void SetAuftragsFenster(const QString &handler) { m_auftragsFenster = handler; }
    // While the order is deleted its sums are not written.
    void SetOhneSummen(bool ohne) { m_ohneSummen = ohne; }

    void ActivateFame(const QString &name) override;
    void BeginInsert(orvo::db::DataSet *dataSet) override;
    void BeforePost(orvo::db::DataSet *dataSet) override;
    void AfterPost(orvo::db::DataSet *dataSet, orvo::db::DataSetState previous) override;
    bool PostOrCancel(orvo::db::DataSet *dataSet, bool ask, bool focus = true, bool cancel = false) override;
    void UpdateDataset(orvo::db::DataSet *dataSet, int mode) override;
    void AfterFieldChange(IDBControl *control, int key = 0) override;
    int DataLinkLookup(IDBControl *control, const QString &value, int key) override;
    void Dataset_DeleteCleanup(orvo::db::DataSet *dataSet) override;
    bool DeleteDataSet(orvo::db::DataSet *dataSet, bool ask) override;
    void RecalculateMaster(orvo::db::DataSet *detail, orvo::db::DataSet *master) override;
    QString GetAccessAnswer(orvo::db::DataSet *dataSet) override;

    TDBCheckBox *Check_Sonderpreis = nullptr;

private:
    // The order the positions follow, none without one.
    orvo::db::DataSet *Auftrag() const;
    orvo::sales::PositionsKontext Kontext();
    // Prices the current record (re-entry blocked process-wide).
    void Preise(orvo::db::DataSet *positionen);
    // Takes over the order's data, books the stock and prices again: the work of a post.
    void Speichere(orvo::db::DataSet *positionen, bool bestandGeaendert);
    // Sends the lines to the stock ledger; a line not booked throws (message 2023).
    void Buche(orvo::db::DataSet *positionen, const QList<orvo::sales::LagerAuftrag> &auftraege);
    // The key comparison on the stock table's article number.
    QString ArtikelGleich() const;
    orvo::sales::BuchungsAnlass Anlass(const QString &artikelNummer) const;
    bool BestandGeaendert(orvo::db::DataSet *positionen) const;
    // An article typed without a data link: its fields from the stock table.
    bool UebernehmeArtikel(orvo::db::DataSet *positionen, const QString &artikelNummer);
    void ZeigeArtikelHinweise(const QString &artikelNummer);
    bool ArtikelVorhanden(const QString &artikelNummer) const;
    // A new position stored with an article the stock table does not know: offered (10150),
    // entered in the article window by command and its quantity booked.
    void ArtikelAnbieten(orvo::db::DataSet *positionen);
    void FaerbeSonderpreis(orvo::db::DataSet *positionen);
    void MarkiereSonderpreisZeilen();

    TETVerkauf *m_regeln;
    orvo::db::Database &m_db;
    std::unique_ptr<orvo::sales::DbStaffelQuelle> m_staffelQuelle;
    std::unique_ptr<orvo::sales::StaffelSuche> m_staffel;
    std::unique_ptr<orvo::sales::DbSonderpreisQuelle> m_sonderpreise;
    orvo::sales::VerkaufEinstellungen m_einstellungen;
    QString m_lagerTabelle = QStringLiteral("Lager");
    QString m_auftragsFenster = QStringLiteral("Verkauf");
    QString m_sprache = QStringLiteral("D");
    QColor m_sonderpreisFarbe;
    QColor m_sonderpreisZeilen;
    bool m_bestandMarke = false;   // the article was taken from a lookup: book again
    bool m_neuberechnung = false;  // all positions are priced again: no sums per position
    bool m_imPost = false;
    bool m_ohneSummen = false;         // this frame posts: the sums follow in AfterPost
    QString m_unbekannt;               // a typed article no lookup found, offered after the post
};
