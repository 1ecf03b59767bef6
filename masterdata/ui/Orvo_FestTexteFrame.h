#pragma once
// The fixed-texts window (page "FestTexte" of the main window): short texts by key and group,
// such as country names under "Land-" + code, status remarks and e-mail templates.

#include "dataentry/Ob_DB_MaskInputFrameUnit.h"

class TOrvo_FestTexteFrame : public TOb_DB_MaskInputFrame
{
    Q_OBJECT
public:
    // source: the data source of the table Festtexte.
    TOrvo_FestTexteFrame(QWidget *parent, orvo::db::DataSource *source);

    // An empty Info becomes the Bezeichnung whenever the row changes.
    void UpdateDataset(orvo::db::DataSet *dataSet, int mode) override;
};

// The page of the main window (code 50): none when the table is not open.
TObBaseFrame *CreateFestTextePage(QWidget *parent, const QString &caption);
