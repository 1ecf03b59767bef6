/*
 * Decides what the settings editor may see and writes its edits back through tOb_MemIniFile. The
 * secret test guards every path: EditableSections drops secret sections after ReadSettingsFilter,
 * ReadEditableRows returns nothing for them and skips secret keys, and WriteChangedRows skips the
 * same keys, so even a row list not built by ReadEditableRows cannot write a secret. Edited values
 * go through EditedValue and are compared with ReadString before anything is written.
 */
#include "core/Ob_IniSectionEdit.h"

#include "core/Ob_IniFiles.h"
#include "core/Ob_Strings.h"

#include <algorithm>

namespace {

const QStringList kSecretSections{QStringLiteral("SECURITY"), QStringLiteral("SECURITTY"), QStringLiteral("CODEKEYS")};
// The encoded credentials of the database connection.
const QStringList kCredentialKeys{QStringLiteral("DBU"), QStringLiteral("DBP"), QStringLiteral("TPW"),
                                  QStringLiteral("BlowFish")};

bool containsText(const QStringList &list, const QString &text)
{
    return std::any_of(list.begin(), list.end(), [&](const QString &item) { return SameText(item, text); });
}

} // namespace

bool IsSecretSection(const QString &section)
{
    return containsText(kSecretSections, section.trimmed());
}

// The key is trimmed and upper-cased first, so " dbPassword" and "UserPw" both count; any name
// ending in PW counts, whatever comes before it.
bool IsSecretSetting(const QString &section, const QString &key)
{
    if (IsSecretSection(section))
        return true;
    const QString name = key.trimmed().toUpper();
    return containsText(kCredentialKeys, name) || name.contains(QLatin1String("PASSWORD"))
           || name.contains(QLatin1String("PASSWORT")) || name.endsWith(QLatin1String("PW"));
}

QStringList EditableSections(const tOb_MemIniFile &file, const QString &includePatterns,
                             const QString &excludePatterns)
{
    QStringList sections = ReadSettingsFilter(file, includePatterns, excludePatterns);
    sections.erase(std::remove_if(sections.begin(), sections.end(), IsSecretSection), sections.end());
    std::sort(sections.begin(), sections.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    return sections;
}

QList<TIniRow> ReadEditableRows(tOb_MemIniFile &file, const QString &section)
{
    QList<TIniRow> rows;
    QStringList seen;
    if (IsSecretSection(section))
        return rows;
    for (const QString &key : file.ReadSection(section)) {
        // seen keeps each key once, compared without regard to case, even when ReadSection lists
        // it again.
        if (key.isEmpty() || containsText(seen, key) || IsSecretSetting(section, key))
            continue;
        seen << key;
        rows.append({key, file.ReadString(section, key, QString())});
    }
    return rows;
}

QString EditedValue(const QString &typed)
{
    const int comment = int(typed.indexOf(';'));
    return (comment < 0 ? typed : typed.left(comment)).trimmed();
}

QStringList WriteChangedRows(tOb_MemIniFile &file, const QString &section, const QList<TIniRow> &rows)
{
    QStringList written;
    for (const TIniRow &row : rows) {
        if (row.key.trimmed().isEmpty() || IsSecretSetting(section, row.key))
            continue;
        const QString value = EditedValue(row.value);
        // Without the ValueExists test, a missing key edited to an empty value would equal
        // ReadString's empty default and never be created; with it, a missing key is always
        // written.
        if (file.ValueExists(section, row.key) && file.ReadString(section, row.key, QString()) == value)
            continue;
        file.WriteString(section, row.key, value);
        written << row.key;
    }
    return written;
}
