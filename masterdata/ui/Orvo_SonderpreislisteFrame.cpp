#include "masterdata/ui/Orvo_SonderpreislisteFrame.h"

#include "dataentry/Ob_XDGridEditFrame.h"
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

void TOrvo_SonderpreislisteFrame_1::DetailReady()
{
    connect(DetailSource(), &orvo::db::DataSource::stateChanged, this, &TOrvo_SonderpreislisteFrame_1::nameVomStamm);
    if (Grid()->GridDataSource() != DetailSource())
        connect(Grid()->GridDataSource(), &orvo::db::DataSource::stateChanged, this,
                &TOrvo_SonderpreislisteFrame_1::nameVomStamm);
}

void TOrvo_SonderpreislisteFrame_1::nameVomStamm()
{
    auto *source = qobject_cast<orvo::db::DataSource *>(sender());
    orvo::db::DataSet *zeile = source ? source->dataSet() : nullptr;
    auto *table = qobject_cast<orvo::db::Table *>(DetailSource()->dataSet());
    orvo::db::DataSource *master = table ? table->masterSource() : nullptr;
    if (!zeile || zeile->state() != orvo::db::DataSetState::Insert || !master || !master->dataSet()
        || master->dataSet()->isEmpty())
        return;
    orvo::masterdata::DataSetFelder felder(*zeile);
    orvo::masterdata::SonderpreisVomStamm(felder, orvo::masterdata::DataSetFelder(*master->dataSet()));
}
