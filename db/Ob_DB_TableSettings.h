#pragma once
// The per-table settings files (one INI file per table in the data settings folder) and the
// name-keyed container that keeps them open for the rest of the run.

#include <QString>
#include <QStringList>
#include <map>
#include <memory>

class tOb_IniFile;
class tIniVarFile;

namespace orvo::db {
class DataSet;
}

// An entry of a tMap; it owns its object.
class tMapObject
{
public:
    virtual ~tMapObject() = default;
};

template <typename T>
class tMapItem : public tMapObject
{
public:
    explicit tMapItem(std::unique_ptr<T> object) : object_(std::move(object)) {}
    T *object() const { return object_.get(); }

private:
    std::unique_ptr<T> object_;
};

// Entries sorted by key; keys are compared without regard to case.
class tMap
{
public:
    // False (with a trace line) when the key exists already; the item is then dropped.
    bool Insert(const QString &key, std::unique_ptr<tMapObject> item);
    tMapObject *Find(const QString &key) const;
    template <typename T>
    T *FindObject(const QString &key) const
    {
        auto *item = dynamic_cast<tMapItem<T> *>(Find(key));
        return item ? item->object() : nullptr;
    }
    bool Remove(const QString &key);
    void Clear();
    int Count() const { return int(items_.size()); }
    QStringList Keys() const;

private:
    std::map<QString, std::unique_ptr<tMapObject>> items_; // upper-cased key
};

// [DATABASE] DATASETTINGSDIR (default "DATASETTINGS\\") below [DEFAULT] DATADIR when relative,
// absolute with a trailing '/'; the folder is created when missing.
QString DataSettingsDir();

// The open table settings files. The database module owns them: while an instance exists,
// GetTableSettings opens files into it; when it goes, every file is written and closed.
class TTableSettingsFiles
{
public:
    TTableSettingsFiles();
    ~TTableSettingsFiles();
    TTableSettingsFiles(const TTableSettingsFiles &) = delete;
    TTableSettingsFiles &operator=(const TTableSettingsFiles &) = delete;
    tOb_IniFile *Get(const QString &tableName);
    tIniVarFile *GetVarFile(const QString &tableName);

private:
    tMap files_;
    tMap varFiles_; // declared after the files: they go first and write into them
    TTableSettingsFiles *previous_; // the owner before this one, again when this one goes
};

// The settings file of the data set's table: data settings folder + table name + ".INI".
// Opened on first use, created when missing, kept open while its owner lives; nullptr when
// there is no owner (no database module).
tOb_IniFile *GetTableSettings(const orvo::db::DataSet *dataSet);
tOb_IniFile *GetTableSettings(const QString &tableName);

// The table's variable file: typed variables on the very same object as GetTableSettings, so the
// variables and every other writer of the table's settings never lose each other's changes.
tIniVarFile *GetTableVarFile(const orvo::db::DataSet *dataSet);
tIniVarFile *GetTableVarFile(const QString &tableName);
