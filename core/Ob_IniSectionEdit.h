#pragma once
// What the configuration editor may show of a settings file and how it writes a section back:
// no secret is ever shown, and only the values a person changed are written, so inline
// comments and the keys the editor does not show stay as they are.

#include <QList>
#include <QString>
#include <QStringList>

class tOb_MemIniFile;

// Sections that hold only secrets ([SECURITY], [CODEKEYS]) and keys that hold one (the database
// credentials, every password).
bool IsSecretSection(const QString &section);
bool IsSecretSetting(const QString &section, const QString &key);
// The sections the editor lists: the include/exclude patterns of ReadSettingsFilter, never a
// secret one, sorted without regard to case.
QStringList EditableSections(const tOb_MemIniFile &file, const QString &includePatterns,
                             const QString &excludePatterns);

struct TIniRow
{
    QString key;
    QString value; // without the inline comment
};

// The section's keys in file order (each once) with their values; secret keys left out.
QList<TIniRow> ReadEditableRows(tOb_MemIniFile &file, const QString &section);
// A value as typed: cut at its first ';' and trimmed.
QString EditedValue(const QString &typed);
// Writes every row whose edited value differs from the stored one (secret keys never); returns
// the keys written.
QStringList WriteChangedRows(tOb_MemIniFile &file, const QString &section, const QList<TIniRow> &rows);
