/*
 * Repeats the password prompt until an entry is accepted or the user cancels, answering from the
 * test hook when one is set and through the user-interface service otherwise.
 */
#include "core/Ob_PasswordRequest.h"

#include "core/Ob_CoreSettings.h"
#include "core/Ob_Globals.h"
#include "core/Ob_MessageBoxes.h"
#include "core/Ob_PasswordCheck.h"
#include "core/Ob_UserInterface.h"

namespace {
TPasswordAnswer gAnswer;
} // namespace

void SetPasswordPromptAnswer(TPasswordAnswer answer)
{
    gAnswer = std::move(answer);
}

bool AskPassword(QObject *owner, const QString &expected, int helpContext, const QString &message,
                 const QString &caption)
{
    for (;;) {
        QString entry;
        const bool ok = gAnswer ? gAnswer(entry)
                                : UserInterface()->askPassword({caption, message, owner, helpContext}, entry);
        const TPasswordVerdict verdict = CheckPassword(entry, expected);
        // The superuser flag is set on every round, including a cancelled one, from the PSU
        // setting or a master entry.
        SetSuperUserSession(CoreSettings().security.superUser || verdict.master);
        if (!ok)
            return false;
        if (verdict.accepted)
            return true;
        // Shows message 10010 with the user name as data, then the loop asks again.
        ShowErrorBox(10010, UserName(), owner, true);
    }
}
