/*
 * Answers the backup and restore commands by telling the user the function is not available, then
 * reports the command as handled. The constructor registers the module under its handler name,
 * which is how commands reach ExecCommand.
 */
#include "maintenance/Ob_DB_BackupDatamodulUnit.h"

#include "core/Ob_MessageBoxes.h"

TOb_DB_BackupDatamodul::TOb_DB_BackupDatamodul(QObject *parent)
    : TOb_BaseDatamodul(QStringLiteral("TOb_DB_BackupDatamodul"), parent)
{
    RegisterHandler(QStringLiteral("DBBACKUPDATAMODUL"));
}

bool TOb_DB_BackupDatamodul::ExecCommand(const QString &command, const QString &, QString &result)
{
    // Matching uses the trimmed, upper-cased command, so "backupdatabase " also counts. Any other
    // command returns false and stays unhandled, and the parameters are ignored.
    const QString cmd = command.trimmed().toUpper();
    const bool backup = cmd == QLatin1String("BACKUPDATABASE");
    if (!backup && cmd != QLatin1String("RESTOREDATABASE"))
        return false;
    ShowInfoBox(0, (backup ? QStringLiteral("Datenbank sichern") : QStringLiteral("Datenbank wiederherstellen"))
                       + QStringLiteral(";Diese Funktion ist in dieser Version noch nicht verfügbar."));
    result = QStringLiteral("not available");
    return true;
}

QString TOb_DB_BackupDatamodul::GetHelpText() const
{
    return QStringLiteral("BACKUPDATABASE <Parameter>|RESTOREDATABASE <Parameter>");
}
