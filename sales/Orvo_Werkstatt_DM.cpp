#include "sales/Orvo_Werkstatt_DM.h"

TOb_Werkstatt_DM::TOb_Werkstatt_DM(QObject *parent)
    : TOb_BaseDatamodul(QStringLiteral("TOb_Werkstatt_DM"), parent)
{
}
