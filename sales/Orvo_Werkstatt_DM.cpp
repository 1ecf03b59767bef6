/*
 * Builds the sales rules handler on the database module's order data set; the handler lives
 * exactly as long as this module.
 */
#include "sales/Orvo_Werkstatt_DM.h"

#include "db/Orvo_ZeDBM.h"
#include "sales/Orvo_ETVerkauf.h"

TOb_Werkstatt_DM::TOb_Werkstatt_DM(TDBM1 &dbm, const orvo::sales::VerkaufEinstellungen &einstellungen, QObject *parent)
    : TOb_BaseDatamodul(QStringLiteral("TOb_Werkstatt_DM"), parent)
    , m_verkauf(std::make_unique<TETVerkauf>(dbm, einstellungen, dbm.DS_Verkauf))
{
}

TOb_Werkstatt_DM::~TOb_Werkstatt_DM() = default;
