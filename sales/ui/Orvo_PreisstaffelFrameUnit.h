#pragma once
// The tier editing page ("Preisstaffel", a tab of the master-data window): a record editing
// frame on the tier table with the key, its description and dates and the seven slots, each with
// bounds, unit, value and the flags "Aktiv" and "Mengenstaffel". It registers under the table's
// name after the tier price service, which keeps answering Staffelpreis; the page answers the
// frame commands. The record rules are the tier rules of sales (Orvo_PreisstaffelPflege).

#include "dataentry/Ob_DB_MaskInputFrameUnit.h"

class QGroupBox;

class TOrvo_PreisstaffelFrame : public TOb_DB_MaskInputFrame
{
    Q_OBJECT
public:
    static constexpr int kSlots = 7;

    // source: the data source of the table Preisstaffel.
    TOrvo_PreisstaffelFrame(QWidget *parent, orvo::db::DataSource *source);

    void BeginInsert(orvo::db::DataSet *dataSet) override;
    bool ValidateRecord(orvo::db::DataSet *dataSet) override;
    void BeforePost(orvo::db::DataSet *dataSet) override;
    // Inside the master-data window, the window learns that the tiers are worked on.
    void ActivateFame(const QString &name) override;

private:
    QGroupBox *keyGroup(QWidget *tab);
    QGroupBox *slotGroup(QWidget *tab);
    static TXDbMaskEdit *dataEdit(QWidget *parent, const QString &field);
};

// The tab of the master-data window: none when the tier table is not open.
TObBaseFrame *CreatePreisstaffelTab(QWidget *parent);
