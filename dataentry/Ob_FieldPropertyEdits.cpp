/*
 * Keeps the field property editor's changes in a map apart from the settings file until they are
 * saved. The map is keyed by the upper-cased section and key, and each entry holds the names as
 * first written plus a value or a removal mark. Value looks in the map first, then in the file,
 * then falls back to the default. Set, SetBool and Remove drop an entry as soon as it matches what
 * the file already holds, so Pending reports only real differences. Save applies the entries in
 * map order, rewrites the file at most once and empties the map.
 */
#include "dataentry/Ob_FieldPropertyEdits.h"

#include "core/Ob_IniFiles.h"
#include "core/Ob_Strings.h"

QString FieldSection(const QString &fieldName)
{
    return QStringLiteral("FIELD-") + fieldName;
}

const QList<TFieldPropertyKey> &FieldPropertyKeys()
{
    static const QList<TFieldPropertyKey> keys{
        {"Caption", ""},        {"Width", ""},          {"Height", ""},         {"ReadOnly", "0"},
        {"Visible", "1"},       {"MemoVisible", "1"},   {"ConfirmChange", "0"}, {"TabStop", "1"},
        {"MemoScrollBar", "0"}, {"COLOR", ""},          {"FontName", ""},       {"FontSize", ""},
        {"FontColor", ""},      {"FontStyle", ""},      {"Hint", ""},           {"PictureMask", ""},
        {"ReadOnlyStations", ""}, {"InvisibleStations", ""}, {"FirstField", "0"}, {"LastField", "0"},
    };
    return keys;
}

QString TSettingsEdits::Value(const QString &section, const QString &key, const QString &defaultValue) const
{
    // Upper-casing makes "Caption" and "CAPTION" reach the same pending edit, matching the
    // case-insensitive lookup of the settings file.
    const auto found = edits_.constFind({section.toUpper(), key.toUpper()});
    if (found != edits_.constEnd())
        return found->second.remove ? defaultValue : found->second.value;
    if (!settings_.ValueExists(section, key))
        return defaultValue;
    return settings_.ReadString(section, key, QString());
}

bool TSettingsEdits::BoolValue(const QString &section, const QString &key, bool defaultValue) const
{
    const QString value = Value(section, key);
    // A blank pending or stored value counts as unset, so an edit holding "" reads as the default
    // rather than as false.
    return value.trimmed().isEmpty() ? defaultValue : TextToBool(value, defaultValue);
}

void TSettingsEdits::Set(const QString &section, const QString &key, const QString &value)
{
    const Key id{section.toUpper(), key.toUpper()};
    const bool stored = settings_.ValueExists(section, key);
    // An unstored key and an empty value are treated as equal, so clearing a field that was never
    // set leaves no edit; a stored key set to "" stays pending and is written as an empty value,
    // not deleted.
    if (stored ? settings_.ReadString(section, key, QString()) == value : value.isEmpty()) {
        edits_.remove(id);
        return;
    }
    edits_.insert(id, {{section, key}, Edit{value, false}});
}

void TSettingsEdits::SetBool(const QString &section, const QString &key, bool value, bool defaultValue)
{
    const Key id{section.toUpper(), key.toUpper()};
    const bool stored = settings_.ValueExists(section, key);
    // Compares against what the file implies: Visible missing with default true, unchecking stores
    // "0"; checking again finds true == true and drops the edit.
    const bool current = stored ? TextToBool(settings_.ReadString(section, key, QString()), defaultValue) : defaultValue;
    if (current == value) {
        edits_.remove(id); // back to what the file says (or implies)
        return;
    }
    edits_.insert(id, {{section, key}, Edit{value ? QStringLiteral("1") : QStringLiteral("0"), false}});
}

void TSettingsEdits::Remove(const QString &section, const QString &key)
{
    const Key id{section.toUpper(), key.toUpper()};
    // With nothing stored there is nothing to delete, so only a pending value is dropped.
    if (!settings_.ValueExists(section, key))
        edits_.remove(id);
    else
        edits_.insert(id, {{section, key}, Edit{QString(), true}});
}

QStringList TSettingsEdits::PendingKeys() const
{
    QStringList keys;
    for (const auto &entry : edits_)
        keys << entry.first.first + '/' + entry.first.second;
    keys.sort(Qt::CaseInsensitive);
    return keys;
}

QStringList TSettingsEdits::Save()
{
    QStringList written;
    // Iterating the map yields its values, so the writes use the section and key as first given,
    // not the upper-cased lookup names.
    for (const auto &entry : edits_) {
        const auto &[section, key] = entry.first;
        if (entry.second.remove)
            settings_.DeleteKey(section, key);
        else
            settings_.WriteString(section, key, entry.second.value);
        written << section + '/' + key;
    }
    edits_.clear();
    if (!written.isEmpty())
        settings_.UpdateFile();
    written.sort(Qt::CaseInsensitive);
    return written;
}

QString TSettingsEdits::WithCaption(const QString &captions, int language, const QString &caption)
{
    QStringList entries = captions.isEmpty() ? QStringList() : captions.split(',');
    // A language below 1 is treated as 1. Example: "Name,Nom", language 3, "Nome" pads to
    // "Name","Nom","" and gives "Name,Nom,Nome"; commas in the caption become spaces because they
    // would split the list.
    const int index = std::max(1, language) - 1;
    while (entries.size() <= index)
        entries << QString();
    entries[index] = QString(caption).replace(',', ' ');
    // Trailing empty entries go but one always remains: "Name,Nom" with language 2 set to "" gives
    // "Name".
    while (entries.size() > 1 && entries.last().isEmpty())
        entries.removeLast();
    return entries.join(',');
}
