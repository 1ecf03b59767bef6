#pragma once
// Administrator rights. The setup layer installs the real check; until then nobody is administrator.

#include <functional>

void SetAdminCheck(std::function<bool()> check);
bool IsAdmin();
// The trace window's command line runs any command: developers and administrators only.
bool CommandLineAllowed();
