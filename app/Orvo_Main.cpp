#include "app/Orvo_Main.h"

#include "app/Orvo_SetupForm.h"
#include "core/Ob_Globals.h"
#include "core/Ob_MessageController.h"
#include "core/ui/Ob_SetupForm.h"
#include "db/Ob_DB_DataModul.h"
#include "db/Ob_DB_Settings.h"

TOrvo_Main::TOrvo_Main(QWidget *parent)
    : TMainForm(parent)
{
    setObjectName(QStringLiteral("Orvo_Main"));
}

void TOrvo_Main::setScrollBars()
{
    // The firm's pages are laid out for this area.
    setScrollRanges(1490, 800);
}

QString TOrvo_Main::databaseServerName() const
{
    const TDBM *dbm = DBM();
    if (!dbm)
        return QString();
    return dbm->LocalMode() ? QStringLiteral("SQLite ") + dbm->LocalDatabaseFile()
                            : QStringLiteral("PostgreSQL ") + dbm->ServerAddress();
}

void TOrvo_Main::closeDatabase()
{
    // The backup on exit runs on the first station only, so the stations closing in the evening
    // do not all back up the same database.
    const TDBMVariables *variables = DBMVariables();
    if (DBM() && variables && variables->autoBackupExit.Value() && StationNumber() == 1)
        SendCommand(QStringLiteral("DBDATAMODUL"), QStringLiteral("BACKUPDATABASE"));
}

void TOrvo_Main::openSetupDialog()
{
    OpenSetupDialog([] { return new TOrvo_SetupForm; });
}
