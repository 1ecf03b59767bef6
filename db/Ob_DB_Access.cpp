/*
 * Decides whether the current user may add, edit or delete the current record of a data set. The
 * checks run in a fixed order. Edit and delete are refused first when the record is locked. Then
 * the table's handler answers CHECKACCESS, and the matching station list from [SECURITY] is read.
 * When neither refuses, the action is allowed. Otherwise the decoded ActionPW decides: with no
 * password the action is refused, and with one the password prompt decides.
 */
#include "db/Ob_DB_Access.h"

#include "core/Ob_FileLogger.h"
#include "core/Ob_IniFiles.h"
#include "core/Ob_MessageBoxes.h"
#include "core/Ob_MessageController.h"
#include "core/Ob_MessageTexts.h"
#include "core/Ob_PasswordRequest.h"
#include "core/Ob_Rights.h"
#include "core/Ob_SettingCodec.h"
#include "core/Ob_Strings.h"
#include "db/Ob_DB_Locks.h"
#include "db/Ob_DB_TableSettings.h"
#include "db/Ob_DB_Utils.h"

namespace {

const QString kSecurity = QStringLiteral("SECURITY");

// Any action other than ACCESS_ADD or ACCESS_EDIT falls through to the delete list.
QString stationsKey(int action)
{
    switch (action) {
    case ACCESS_ADD: return QStringLiteral("AddStations");
    case ACCESS_EDIT: return QStringLiteral("EditStations");
    default: return QStringLiteral("DeleteStations");
    }
}

// Maps the bit values 1, 2 and 4 onto positions 0, 1 and 2 of the handler's comma list.
int flagIndex(int action)
{
    return action == ACCESS_ADD ? 0 : action == ACCESS_EDIT ? 1 : 2;
}

// A missing settings object and an empty or absent key both give an empty string, and
// DecodeSetting is never called on an empty value.
QString decoded(tOb_MemIniFile *settings, const QString &key)
{
    const QString stored = settings ? settings->ReadString(kSecurity, key, QString()) : QString();
    return stored.isEmpty() ? QString() : DecodeSetting(stored);
}

} // namespace

bool CheckAccess(orvo::db::DataSet *dataSet, tOb_MemIniFile *tableSettings, int action)
{
    if (!dataSet)
        return false;
    if ((action == ACCESS_EDIT || action == ACCESS_DELETE) && RecordIsLocked(dataSet, true))
        return false;
    const QString table = GetTableName(dataSet);
    QString answer;
    SendCommandResult(table, QStringLiteral("CHECKACCESS"), QString(), answer);
    // With the answer "1,0,1", ACCESS_EDIT picks "0" and the handler refuses. A shorter or empty
    // answer gives an empty flag, and that counts as no refusal.
    const QString flag = answer.split(',').value(flagIndex(action)).trimmed();

    // GetTableSettings is only reached when the caller passed no settings.
    if (!tableSettings)
        tableSettings = GetTableSettings(dataSet);
    const bool blocked = IsStationListed(decoded(tableSettings, stationsKey(action)));
    if (flag != QLatin1String("0") && !blocked)
        return true;

    // A handler's "0" refuses even an action without a name.
    const QString actionName = ItemAt(action + 1, MessageText(10012), QStringLiteral(",")).trimmed();
    const QString password = decoded(tableSettings, QStringLiteral("ActionPW"));
    if (password.isEmpty()) {
        ShowWarningBox(10011, actionName);
        return false;
    }
    const QString prompt = MessageText(10013, actionName);
    // The prompt "Caption|Question" gives the caption "Caption" and the text "Question". A prompt
    // without '|' gets the caption "DEFAULT" and is shown whole.
    const QString caption = prompt.contains('|') ? prompt.section('|', 0, 0) : QStringLiteral("DEFAULT");
    if (!AskPassword(nullptr, password, 0, prompt.section('|', -1), caption))
        return false;
    if (LogCategoryActive(LOG_EDIT))
        WriteLog(0, QStringLiteral("Edit blocked Table:<") + table + QStringLiteral("> Key:<") + RecordKeyText(dataSet)
                        + QStringLiteral(">"),
                 LOG_EDIT);
    return true;
}
