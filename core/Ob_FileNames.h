#pragma once
// File names as the program writes them ("OrvoWinZe.INI", "ORVODATA\\x") on a case-sensitive
// file system: '\\' is a folder separator and names are looked up without regard to case.

#include <QString>

// '\\' becomes '/'.
QString NormalizePath(const QString &path);
// The existing file or folder whose name matches path without regard to case (each component);
// when none exists, the normalized path itself.
QString FindFileNoCase(const QString &path);
