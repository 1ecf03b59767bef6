#pragma once
// The postal codes (tab "Postleitzahlen" of the master-data window): postal code, place and the
// street with its house number range.

#include "dataentry/Ob_DB_MaskInputFrameUnit.h"

class TORVO_PostleitFrame : public TOb_DB_MaskInputFrame
{
    Q_OBJECT
public:
    // source: the data source of the table Postleitzahlen.
    TORVO_PostleitFrame(QWidget *parent, orvo::db::DataSource *source);

    // The owning window learns that the postal codes are worked on.
    void ActivateFame(const QString &name) override;
};
