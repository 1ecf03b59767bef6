#pragma once
// The article window (page "Lager"): the article master with prices, five supplier slots, stock,
// purchasing data, tea texts in three languages and shop data. The record rules come from
// masterdata/ (Orvo_ArtikelRegeln, Orvo_LieferantRegeln); the window runs them on the record it
// edits and shows what they report. Stock bookings addressed to the article table are answered
// by the stock ledger registered under the same name before the window; the window gets the
// frame commands and the ones below (HELP lists them).

#include "dataentry/Ob_DB_MaskInputFrameUnit.h"
#include "masterdata/Orvo_LagerEinstellungen.h"
#include "masterdata/Orvo_LieferantRegeln.h"

#include <QVariant>
#include <array>
#include <memory>

class QGroupBox;
class QPushButton;
class TOrvo_LagerStatistikFrame;
class TOrvo_ZeLagerZubereitungsFrame;

namespace orvo::db {
class Table;
}

class TOrvo_ZeLagerFrame : public TOb_DB_MaskInputFrame
{
    Q_OBJECT
public:
    // source: the data source of the stock table (the database module's).
    TOrvo_ZeLagerFrame(QWidget *parent, orvo::db::DataSource *source);
    ~TOrvo_ZeLagerFrame() override;

    // The first article window created, while it exists: the article views work on it.
    static TOrvo_ZeLagerFrame *Haupt();

    bool ExecCommand(const QString &command, const QString &params, QString &result) override;
    QString GetHelpText() const override;

    // ---- hooks of the record frame ----
    void UpdateDataset(orvo::db::DataSet *dataSet, int mode) override;
    void AfterFieldChange(IDBControl *control, int key = 0) override;
    // The field-exit rules of the article for a field that was left (also of an article view).
    void FeldVerlassen(const QString &feld);
    void BeginEdit(orvo::db::DataSet *dataSet) override;
    void BeginInsert(orvo::db::DataSet *dataSet) override;
    void BeforeSave(orvo::db::DataSet *dataSet) override;
    void AfterBrowse(orvo::db::DataSet *dataSet) override;
    bool DeleteDataSet(orvo::db::DataSet *dataSet, bool ask) override;
    void FrameExit() override;

    // ---- actions ----
    void Action_ZugangExecute();
    void Action_ShowVKPreiseExecute();
    // 201 to 204; false when it was cancelled, refused or could not run.
    bool Einkauf(orvo::masterdata::EinkaufsAktion aktion);
    void Action_EANGenExecute();
    // The scanned code (asked for when empty) is taken with exactly 13 characters.
    void Action_EANScanExecute(const QString &code = QString());
    // Clears a supplier slot after question 20004 (only while editing).
    bool Action_DeleteLieferantExecute(int slot);
    void StatistikClick();
    void MischteesZeigenClick();

    // The panel of a supplier slot (1 to 5) and its clear button.
    QGroupBox *SlotPanel(int slot) const { return panels_[slot - 1]; }
    QTabWidget *PageControl_3 = nullptr;
    TOrvo_LagerStatistikFrame *Statistik() const { return statistik_; }
    TOrvo_ZeLagerZubereitungsFrame *Zubereitung() const { return zubereitung_; }
    const orvo::masterdata::LagerEinstellungen &Einstellungen() const { return einstellungen_; }

    QAction *Action_Zugang, *Action_BestellungDruck, *Action_Bestellen, *Action_KontraktAbruf, *Action_Kontrakt,
        *Action_LagerAbruf, *Action_ShowVKPreise, *Action_ShowMischteeFrame, *Action_WebShop, *Action_UpdateAbrufListe,
        *Action_EANGen, *Action_EANScan;

private:
    void buildLagerTab();
    void buildLieferantenTab();
    void buildBeschreibungTab();
    void buildStatistikTab();
    void buildDetails();
    void buildActions();
    // Another article became current (or the record was read again).
    void artikelAnzeigen();
    void einkaufFreigeben(bool ein);
    // The record being edited, or none (then a message says why).
    bool imEdit() const;
    void setzeEanCode(const QString &code);
    QString artikelNummer() const;
    qint64 zeilenDesArtikels(const QString &tabelle) const;
    // Whether the list of a later part answers (its window registered); otherwise says so.
    bool listeVorhanden(const QString &handler, const QString &aktion) const;

    orvo::masterdata::LagerEinstellungen einstellungen_;
    QVariant listenpreisBeiBeginn_;
    std::array<QGroupBox *, 5> panels_{};
    std::unique_ptr<orvo::db::Table> bewegung_, bewegungIntern_, bestellungen_, abrufe_, sonderpreise_;
    TXDGridEditFrame *bestellGrid_ = nullptr, *abrufGrid_ = nullptr, *sonderpreisGrid_ = nullptr;
    TOrvo_LagerStatistikFrame *statistik_ = nullptr;
    TOrvo_ZeLagerZubereitungsFrame *zubereitung_ = nullptr;
    QString gezeigterArtikel_;
    QString geaendertesFeld_;
};

// The page of the main window (code 40): none when the stock table is not open.
TObBaseFrame *CreateLagerPage(QWidget *parent, const QString &caption);
