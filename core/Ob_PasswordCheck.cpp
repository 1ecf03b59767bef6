/*
 * Holds the decoded master password and the superuser flag as process-wide state, and decides
 * whether a password entry is accepted. ReadMasterPassword only decodes the ini value; the caller
 * must store it with SetMasterPassword before CheckPassword can honour it.
 */
#include "core/Ob_PasswordCheck.h"

#include "core/Ob_IniFiles.h"
#include "core/Ob_SettingCodec.h"

#include <QMutex>
#include <atomic>

namespace {

QMutex gMutex;
QString gMasterPassword;
std::atomic<bool> gSuperUser{false};

// Eleven letters and digits; a firm may change it or switch it off with an empty value.
const QString kBuiltInMaster = QStringLiteral("Zelmar2Tee9");

} // namespace

QString ReadMasterPassword(tOb_MemIniFile &ini)
{
    // A missing key defaults to the encoded built-in value, so both paths pass through
    // DecodeSetting.
    const QString stored =
        ini.ReadString(QStringLiteral("SECURITY"), QStringLiteral("MASTERPW"), EncodeSetting(kBuiltInMaster));
    return DecodeSetting(stored);
}

void SetMasterPassword(const QString &decoded)
{
    QMutexLocker lock(&gMutex);
    gMasterPassword = decoded;
}

QString MasterPassword()
{
    QMutexLocker lock(&gMutex);
    return gMasterPassword;
}

TPasswordVerdict CheckPassword(const QString &entry, const QString &expected)
{
    TPasswordVerdict verdict;
    const QString master = MasterPassword();
    // Master entries are compared in encoded form, and not at all when the master or the entry is
    // empty, so an empty stored value disables the master.
    verdict.master = !master.isEmpty() && !entry.isEmpty() && EncodeSetting(entry) == EncodeSetting(master);
    // An empty entry is never accepted, even when the expected password is empty.
    verdict.accepted = verdict.master || (!entry.isEmpty() && entry.toUpper() == expected.toUpper());
    return verdict;
}

bool SuperUserSession() { return gSuperUser.load(); }
void SetSuperUserSession(bool on) { gSuperUser = on; }
