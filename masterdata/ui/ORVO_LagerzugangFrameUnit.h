#pragma once
// The stock receipt window: the user enters the lines of a supplier's delivery note and books
// them; each line is one LAGERZUGANG to the article handler (the stock ledger), which books the
// stock and the journal. Nothing is stored before "Lagerzugang".

#include "core/ui/Ob_BaseFrame.h"
#include "masterdata/Orvo_Zugangsliste.h"

#include <QPointer>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;
class TXDGridEditFrame;

namespace orvo::db {
class Database;
}

// What a caller hands the window (the article window's action "Zugang", a command).
struct TZugangsAufruf
{
    QString artikelHandler = QStringLiteral("Lager");
    QString artikelNummer, bemerkung, slot, bestellNr, einheit;
    int anzahl = 0;
    double gewicht = 0;
};

class TOrvo_LagerzugangFrame : public TObBaseFrame
{
    Q_OBJECT
public:
    TOrvo_LagerzugangFrame(orvo::db::Database &database, QWidget *parent = nullptr);
    ~TOrvo_LagerzugangFrame() override;

    // Fills the line fields; the first call also takes the handler, the grids and the remark
    // and decides which fields are shown.
    void Fill(const TZugangsAufruf &aufruf, TXDGridEditFrame *artikelGrid = nullptr, TXDGridEditFrame *detailGrid = nullptr);

    // The buttons.
    void Btn_AddClick();
    void Btn_EditClick();
    void BT_deleteClick();
    void Btn_RetrieveClick();
    void Btn_zugangClick();
    // False when the user keeps the lines.
    bool BitBtn5Click();
    bool MayClose();

    QStringList Zeilen() const;
    bool AllesGebucht() const;

    bool ExecCommand(const QString &command, const QString &params, QString &result) override;
    QString GetHelpText() const override;

    QLineEdit *ED_LiefNr, *ED_LiefDatum, *ED_BestellNr;
    QLineEdit *ED_ArtikelNr, *ED_Menge, *ED_EKPreis, *ED_Gewicht, *ED_Einheit, *ED_ErsatzTyp, *ED_Bemerkung;
    QPushButton *Btn_zugang, *BitBtn4, *BitBtn5, *Btn_Retrieve, *Btn_Add, *Btn_Edit, *BT_delete;
    QTreeWidget *ListView1;

signals:
    void closeRequested();

protected:
    // This edition labels the slot index "Lieferant-Index".
    virtual QString slotCaption() const { return QStringLiteral("Ersatztyp"); }
    // Builds the widgets; called by the most derived constructor.
    void buildFrame();

private:
    orvo::masterdata::ZugangsZeile fromFields() const;
    void toFields(const orvo::masterdata::ZugangsZeile &zeile);
    void addLine(const orvo::masterdata::ZugangsZeile &zeile);
    void showLine(QTreeWidgetItem *item, const orvo::masterdata::ZugangsZeile &zeile);
    orvo::masterdata::ZugangsZeile lineOf(const QTreeWidgetItem *item) const;
    void lineClicked(QTreeWidgetItem *item);
    void lineTicked(QTreeWidgetItem *item, int column);
    void refreshPrice();
    double articlePrice(const QString &artikelNummer) const;
    void updateButtons();
    void buildColumns();
    void saveColumns();
    QString fieldCaption(QLineEdit *edit) const;
    QLineEdit *addField(QWidget *box, class QGridLayout *grid, int row, int column, const QString &name, const QString &caption);

    orvo::db::Database &db_;
    QString artikelHandler_ = QStringLiteral("Lager");
    QPointer<TXDGridEditFrame> artikelGrid_, detailGrid_;
    bool filled_ = false;
    bool showPrice_ = false;
    QString shownHeader_;
    bool headerChanged_ = false;
};

class TOrvo_LagerzugangFrameZe : public TOrvo_LagerzugangFrame
{
    Q_OBJECT
public:
    explicit TOrvo_LagerzugangFrameZe(orvo::db::Database &database, QWidget *parent = nullptr);

protected:
    QString slotCaption() const override { return QStringLiteral("Lieferant-Index"); }
};
