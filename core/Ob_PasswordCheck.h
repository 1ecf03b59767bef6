#pragma once
// The rules of the password prompt, without its window.

#include <QString>

class tOb_MemIniFile;

// [SECURITY] MASTERPW: the master password, stored encoded; empty disables it.
QString ReadMasterPassword(tOb_MemIniFile &ini);
void SetMasterPassword(const QString &decoded); // what the start read (tests set it directly)
QString MasterPassword();

struct TPasswordVerdict
{
    bool accepted = false;
    bool master = false; // the entry was the master password
};
// Accepted when the entry equals the expected password without regard to case, or when its
// encoded form equals the encoded master password.
TPasswordVerdict CheckPassword(const QString &entry, const QString &expected);

// Superuser session: on when [SECURITY] PSU enables it or the master password was entered.
bool SuperUserSession();
void SetSuperUserSession(bool on);
