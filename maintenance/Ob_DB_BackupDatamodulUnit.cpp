#include "maintenance/Ob_DB_BackupDatamodulUnit.h"

TOb_DB_BackupDatamodul::TOb_DB_BackupDatamodul(QObject *parent)
    : TOb_BaseDatamodul(QStringLiteral("TOb_DB_BackupDatamodul"), parent)
{
    RegisterHandler(QStringLiteral("DBBACKUPDATAMODUL"));
}
