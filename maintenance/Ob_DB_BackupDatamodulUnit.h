#pragma once
// The backup module ("DBBACKUPDATAMODUL"). Backup and restore come with a later version: until
// then their commands say so instead of pretending.

#include "core/Ob_BaseDatamodul.h"

class TOb_DB_BackupDatamodul : public TOb_BaseDatamodul
{
    Q_OBJECT
public:
    explicit TOb_DB_BackupDatamodul(QObject *parent = nullptr);

    bool ExecCommand(const QString &command, const QString &params, QString &result) override;
    QString GetHelpText() const override;
};
