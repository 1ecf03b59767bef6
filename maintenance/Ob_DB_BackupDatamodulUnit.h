#pragma once
// The backup module ("DBBACKUPDATAMODUL").

#include "core/Ob_BaseDatamodul.h"

class TOb_DB_BackupDatamodul : public TOb_BaseDatamodul
{
    Q_OBJECT
public:
    explicit TOb_DB_BackupDatamodul(QObject *parent = nullptr);
};
