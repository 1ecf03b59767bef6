#pragma once
// Typed configuration variables. A variable holds a list of items (one per separator-delimited
// piece of its stored text) and belongs to a variable file that reads and writes it in the main
// INI file or, for station-specific variables, in the station file.
// Variables and variable files belong to the user-interface thread.

#include <QString>
#include <QStringList>
#include <memory>
#include <stdexcept>
#include <vector>

class tOb_MemIniFile;
class tIniVar;

class EIniError : public std::runtime_error
{
public:
    explicit EIniError(const QString &message) : std::runtime_error(message.toStdString()) {}
    QString Message() const { return QString::fromStdString(what()); }
};

class tIniVarFile
{
public:
    // Bound to the main configuration and, with withStationFile, to the station configuration.
    tIniVarFile(int capacity, bool withStationFile, bool saveAllowed);
    // Bound to its own file; the station file is named after it with the station suffix
    // ("X.INI" -> "X_3.INI").
    tIniVarFile(const QString &fileName, int capacity, bool withStationFile, bool saveAllowed);
    // Bound to a file object someone else owns and keeps open longer (no station file), so the
    // variables and other writers of that file share one copy of it.
    tIniVarFile(tOb_MemIniFile &file, int capacity, bool saveAllowed);
    // Saves (when allowed) and lets go of the variables still bound to it.
    virtual ~tIniVarFile();
    tIniVarFile(const tIniVarFile &) = delete;
    tIniVarFile &operator=(const tIniVarFile &) = delete;

    // Reads every variable (or those whose section is in the comma list) from the files.
    // Returns whether the file has variables.
    bool LoadIniVars(const QString &sections = QString());
    // Writes the changed variables that save on destroy or belong to one of the sections,
    // then writes the main and the station file to disk.
    void SaveIniVars(const QString &sections = QString());

    bool Loaded() const { return loaded_; }
    bool SaveAllowed() const { return saveAllowed_; }
    bool HasStationFile() const { return withStationFile_; }
    int Count() const { return int(vars_.size()); }
    tIniVar *Item(int index) const;
    tIniVar *Find(const QString &section, const QString &key) const;

    // The files the variables live in; nullptr when not open.
    tOb_MemIniFile *MainFile() const;
    tOb_MemIniFile *StationFile() const;

    // Main value (the default written back when missing); a non-empty station value wins for
    // station-specific variables.
    QString ReadText(const tIniVar &var) const;
    void WriteText(const tIniVar &var, const QString &text);
    void DeleteText(const tIniVar &var, const QString &section, const QString &key);

    // Done by every variable's constructor and destructor. Adding a variable that does not load
    // itself after LoadIniVars has run raises EIniError (the variable is kept).
    void Add(tIniVar *var);
    void Remove(tIniVar *var);

    // Variable files alive in the process.
    static int InstanceCount();

private:
    std::unique_ptr<tOb_MemIniFile> ownMain_;
    std::unique_ptr<tOb_MemIniFile> ownStation_;
    tOb_MemIniFile *boundMain_ = nullptr;
    bool useMainConfiguration_;
    bool withStationFile_;
    bool saveAllowed_;
    bool loaded_ = false;
    std::vector<tIniVar *> vars_;
};

// The process-wide variable file of the core (capacity 100, main configuration and station
// file, saving allowed); created on first use.
tIniVarFile &IniVars();
// Frees it (saving everything) and logs variable files that are still alive.
void FreeIniVars();

class tIniVar
{
public:
    virtual ~tIniVar();
    tIniVar(const tIniVar &) = delete;
    tIniVar &operator=(const tIniVar &) = delete;

    const QString &Section() const { return section_; }
    const QString &Key() const { return key_; }
    const QString &DefaultText() const { return defaultText_; }
    const QString &Separators() const { return separators_; }
    bool StationSpecific() const { return stationSpecific_; }
    bool AutoLoad() const { return autoLoad_; }
    bool SaveOnDestroy() const { return saveOnDestroy_; }
    bool Changed() const { return changed_; }
    void SetChanged(bool changed) { changed_ = changed; }
    tIniVarFile *Owner() const { return owner_; }
    int Count() const { return int(items_.size()); }

    // Trims the text, splits it at the separators (empty pieces skipped) and keeps each piece.
    // Marks the variable changed when its text differs afterwards.
    void SetCommaText(const QString &text);
    // The items joined by the first separator, trimmed.
    QString GetCommaText() const;

    // Reads the text from the files.
    void Load();
    // Writes the text when changed and it saves on destroy or its section is in the list.
    void Save(const QString &requestedSections = QString());
    // Saves pending changes, then binds to the new section and key and loads.
    void Reassign(const QString &section, const QString &key);
    // Removes the key from the file; the own key also clears the value.
    void DeleteKey(const QString &section = QString(), const QString &key = QString());

    // Called by a variable file that is freed before its variables.
    void Detach() { owner_ = nullptr; }

protected:
    enum class TItemKind { Text, Number };
    struct TItemRules
    {
        TItemKind kind;
        int decimals;              // numbers: digits after the point; -1 keeps every digit
        QString defaultSeparators; // used when the constructor is given none
    };

    // Throws std::out_of_range when key is empty.
    tIniVar(const TItemRules &rules, tIniVarFile *owner, bool stationSpecific, bool autoLoad, bool saveOnDestroy,
            const QString &separators, const QString &defaultText, const QString &key, const QString &section);

    QString itemText(int index) const;
    // Replaces item index (growing the list when asked); marks changed when the item differs.
    bool setItemText(int index, const QString &text, bool grow);
    QString normalisedItem(const QString &piece) const;
    int decimals() const { return rules_.decimals; }

private:
    void applyText(const QString &text);

    TItemRules rules_;
    tIniVarFile *owner_;
    QString section_;
    QString key_;
    QString defaultText_;
    QString separators_;
    bool stationSpecific_;
    bool autoLoad_;
    bool saveOnDestroy_;
    bool changed_ = false;
    QStringList items_; // item texts as they are written
};

// Items are numbers; written with the decimals count (at most 9), read back in either notation.
class tNumber : public tIniVar
{
public:
    tNumber(tIniVarFile *owner, bool stationSpecific, bool autoLoad, bool saveOnDestroy, const QString &separators,
            const QString &defaultText, const QString &key, const QString &section, int decimals);

    // Outside the list: 0, 0.0, false, empty.
    int AsInteger(int index) const;
    double AsFloat(int index) const;
    bool AsBool(int index) const;
    QString AsText(int index) const;
    // Outside the list the value is dropped unless grow is set. A value marks the variable
    // changed only when it differs after rounding to the decimals count.
    bool SetFloat(int index, double value, bool grow = false);
    bool SetInteger(int index, int value, bool grow = false);
    bool SetBool(int index, bool value, bool grow = false);

protected:
    tNumber(const TItemRules &rules, tIniVarFile *owner, bool stationSpecific, bool autoLoad, bool saveOnDestroy,
            const QString &separators, const QString &defaultText, const QString &key, const QString &section);
};

class tInteger : public tNumber
{
public:
    tInteger(tIniVarFile *owner, bool stationSpecific, bool autoLoad, bool saveOnDestroy, const QString &separators,
             const QString &defaultText, const QString &key, const QString &section);
    int Value() const { return AsInteger(0); }
    void SetValue(int value) { SetInteger(0, value, true); }
};

class tBoolean : public tNumber
{
public:
    tBoolean(tIniVarFile *owner, bool stationSpecific, bool autoLoad, bool saveOnDestroy, const QString &separators,
             const QString &defaultText, const QString &key, const QString &section);
    bool Value() const { return AsBool(0); }
    void SetValue(bool value) { SetBool(0, value, true); }
};

class tdouble : public tNumber
{
public:
    tdouble(tIniVarFile *owner, bool stationSpecific, bool autoLoad, bool saveOnDestroy, const QString &separators,
            const QString &defaultText, const QString &key, const QString &section);
    double Value() const { return AsFloat(0); }
    void SetValue(double value) { SetFloat(0, value, true); }
};

// Items are texts; an empty item is written as a blank so that the positions survive.
class tASCII : public tIniVar
{
public:
    tASCII(tIniVarFile *owner, bool stationSpecific, bool autoLoad, bool saveOnDestroy, const QString &separators,
           const QString &defaultText, const QString &key, const QString &section);
    QString AsText(int index) const { return itemText(index); }
    bool SetText(int index, const QString &text, bool grow = false) { return setItemText(index, text, grow); }
    QString Value() const { return AsText(0); }
};
