#pragma once
// The workshop utilities module: created at start after the database module, it owns the
// sales order rules handler for the program's whole run (windows reach it through ETVerkauf()).

#include "core/Ob_BaseDatamodul.h"
#include "sales/Orvo_VerkaufEinstellungen.h"

#include <memory>

class TDBM1;
class TETVerkauf;

class TOb_Werkstatt_DM : public TOb_BaseDatamodul
{
    Q_OBJECT
public:
    // The rules work on the order data set of the database module until a window binds its own.
    TOb_Werkstatt_DM(TDBM1 &dbm, const orvo::sales::VerkaufEinstellungen &einstellungen, QObject *parent = nullptr);
    ~TOb_Werkstatt_DM() override;

private:
    std::unique_ptr<TETVerkauf> m_verkauf;
};
