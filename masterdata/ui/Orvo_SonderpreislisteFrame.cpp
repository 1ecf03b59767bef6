/*
 * A detail frame over the special-price table whose grid name is given by the caller. When a row
 * is inserted it copies values from the master record through SonderpreisVomStamm, but only when
 * the table has a master source with a non-empty data set.
 */
#include "masterdata/ui/Orvo_SonderpreislisteFrame.h"

#include "masterdata/Orvo_AdresseFelder.h"
#include "masterdata/Orvo_Felder.h"
#include "platform/dataset/DataSource.h"
#include "platform/dataset/Table.h"

namespace {
TInstanceCounter g_instances;
}

TOrvo_SonderpreislisteFrame_1::TOrvo_SonderpreislisteFrame_1(QWidget *parent, const QString &gridName)
    : TOrvo_DetailFrame(parent, QStringLiteral("Orvo_SonderpreislisteFrame_1"), gridName, &g_instances)
{
}

void TOrvo_SonderpreislisteFrame_1::BeginInsert(orvo::db::DataSet *dataSet)
{
    // The base begin-insert runs first, so the copied master values are written over whatever it
    // set.
    TOrvo_DetailFrame::BeginInsert(dataSet);
    auto *table = FrameDataSource() ? qobject_cast<orvo::db::Table *>(FrameDataSource()->dataSet()) : nullptr;
    orvo::db::DataSource *master = table ? table->masterSource() : nullptr;
    // No master source, no master data set or an empty master means nothing is copied.
    if (!dataSet || !master || !master->dataSet() || master->dataSet()->isEmpty())
        return;
    orvo::masterdata::DataSetFelder zeile(*dataSet);
    orvo::masterdata::SonderpreisVomStamm(zeile, orvo::masterdata::DataSetFelder(*master->dataSet()));
}
