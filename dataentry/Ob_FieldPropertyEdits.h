#pragma once
// What the field property editor changes, kept apart from the settings file until it is saved:
// each edit is a value for a (section, key); saving writes only the keys whose value differs from
// what the file holds, so keys nobody touched (and their comments) stay as they are.

#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>

class tOb_MemIniFile;

// "FIELD-" + field name.
QString FieldSection(const QString &fieldName);

// The keys of a field section the editor offers, with their defaults when missing.
struct TFieldPropertyKey
{
    const char *key;
    const char *defaultValue;
};
const QList<TFieldPropertyKey> &FieldPropertyKeys();

class TSettingsEdits
{
public:
    explicit TSettingsEdits(tOb_MemIniFile &settings) : settings_(settings) {}

    // The pending value, else the stored one, else the default; nothing is written.
    QString Value(const QString &section, const QString &key, const QString &defaultValue = {}) const;
    bool BoolValue(const QString &section, const QString &key, bool defaultValue) const;
    // A value equal to the stored one drops the pending edit; a key not stored gets no entry for
    // the default value unless it is given explicitly.
    void Set(const QString &section, const QString &key, const QString &value);
    void SetBool(const QString &section, const QString &key, bool value, bool defaultValue);
    // Removes the key when saved.
    void Remove(const QString &section, const QString &key);
    bool Pending() const { return !edits_.isEmpty(); }
    // "section/key" of each pending edit, sorted.
    QStringList PendingKeys() const;
    // Writes the pending edits and the file; returns the keys written as "section/key".
    QStringList Save();
    void Discard() { edits_.clear(); }

    // One entry of a ','-separated caption list: the entry for the language replaced (missing
    // entries before it become empty ones).
    static QString WithCaption(const QString &captions, int language, const QString &caption);

private:
    struct Edit
    {
        QString value;
        bool remove = false;
    };
    using Key = QPair<QString, QString>; // upper-cased section and key
    tOb_MemIniFile &settings_;
    QMap<Key, QPair<QPair<QString, QString>, Edit>> edits_; // → the names as written, the edit
};
