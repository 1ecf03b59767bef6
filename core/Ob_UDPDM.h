#pragma once
// The workstation messaging module.

#include "core/Ob_BaseDatamodul.h"

class TOb_UDP_DataModul : public TOb_BaseDatamodul
{
    Q_OBJECT
public:
    explicit TOb_UDP_DataModul(QObject *parent = nullptr);
};
