#pragma once
// The workshop utilities module; it will own the order rules handler.

#include "core/Ob_BaseDatamodul.h"

class TOb_Werkstatt_DM : public TOb_BaseDatamodul
{
    Q_OBJECT
public:
    explicit TOb_Werkstatt_DM(QObject *parent = nullptr);
};
