#pragma once
// The report module ("FASTREPORT").

#include "core/Ob_BaseDatamodul.h"

class TFR3_DM : public TOb_BaseDatamodul
{
    Q_OBJECT
public:
    explicit TFR3_DM(QObject *parent = nullptr);
};
