#include "core/Ob_Rights.h"

#include "core/Ob_Globals.h"

#include <QMutex>

namespace {
QMutex gMutex;
std::function<bool()> gAdminCheck;
} // namespace

void SetAdminCheck(std::function<bool()> check)
{
    QMutexLocker lock(&gMutex);
    gAdminCheck = std::move(check);
}

bool IsAdmin()
{
    std::function<bool()> check;
    {
        QMutexLocker lock(&gMutex);
        check = gAdminCheck;
    }
    return check && check();
}

bool CommandLineAllowed()
{
    return DeveloperMode() || IsAdmin();
}
