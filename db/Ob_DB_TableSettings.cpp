/*
 * Keeps one INI file and one typed-variable view per table open, in maps keyed by table name
 * without regard to case. The global getters reach the newest TTableSettingsFiles through gFiles.
 * Each constructor pushes itself there and its destructor pops it again. File names are resolved
 * under the data settings folder, which DataSettingsDir finds or creates.
 */
#include "db/Ob_DB_TableSettings.h"

#include "core/Ob_Configuration.h"
#include "core/Ob_CoreSettings.h"
#include "core/Ob_FileNames.h"
#include "core/Ob_Globals.h"
#include "core/Ob_IniFiles.h"
#include "core/Ob_Trace.h"
#include "core/Ob_iniVars.h"
#include "db/Ob_DB_Utils.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The most recently constructed owner. While it is nullptr, GetTableSettings and GetTableVarFile
// return nullptr instead of opening anything.
TTableSettingsFiles *gFiles = nullptr; // the database module's

// A relative folder is appended directly to base, so base must already end with '/'. For example,
// "Settings" with base "/data/" gives "/data/Settings/".
QString absoluteFolder(const QString &folder, const QString &base)
{
    QString path = NormalizePath(folder);
    if (QFileInfo(path).isRelative())
        path = base + path;
    if (!path.endsWith('/'))
        path += '/';
    return path;
}

} // namespace

// Keys are stored upper-cased, so "Orders" and "ORDERS" collide. On a collision the passed
// unique_ptr goes out of scope here, and its object is destroyed.
bool tMap::Insert(const QString &key, std::unique_ptr<tMapObject> item)
{
    const QString upper = key.toUpper();
    if (items_.count(upper) != 0) {
        Trace(QStringLiteral("ITEM=") + key + QStringLiteral(" cannot insert to MAP Container"), QStringLiteral("tMap"),
              TRACE_ERROR);
        return false;
    }
    items_.emplace(upper, std::move(item));
    return true;
}

tMapObject *tMap::Find(const QString &key) const
{
    const auto it = items_.find(key.toUpper());
    return it == items_.end() ? nullptr : it->second.get();
}

bool tMap::Remove(const QString &key)
{
    return items_.erase(key.toUpper()) != 0;
}

void tMap::Clear()
{
    items_.clear();
}

QStringList tMap::Keys() const
{
    QStringList keys;
    for (const auto &entry : items_)
        keys << entry.first;
    return keys;
}

// Runs on every uncached Get. mkpath is called each time and does nothing when the folder exists.
// The final check adds the '/' that FindFileNoCase may have left off.
QString DataSettingsDir()
{
    QString setting = QStringLiteral("DATASETTINGS\\");
    if (tOb_MemIniFile *main = MainConfiguration())
        setting = main->ReadString(QStringLiteral("DATABASE"), QStringLiteral("DATASETTINGSDIR"), setting);
    const QString dataDir = absoluteFolder(CoreSettings().dataDir, WorkDir());
    const QString folder = FindFileNoCase(absoluteFolder(setting, dataDir));
    QDir().mkpath(folder);
    return folder.endsWith('/') ? folder : folder + '/';
}

TTableSettingsFiles::TTableSettingsFiles() : previous_(gFiles)
{
    gFiles = this;
}

// The previous owner is restored only while this instance is still the current one. An owner
// destroyed out of order leaves gFiles as it is.
TTableSettingsFiles::~TTableSettingsFiles()
{
    if (gFiles == this)
        gFiles = previous_;
}

tOb_IniFile *TTableSettingsFiles::Get(const QString &tableName)
{
    if (tableName.isEmpty())
        return nullptr;
    // The lookup is cached by table name. The file name is found without regard to case, and the
    // file object is built from that name.
    if (auto *file = files_.FindObject<tOb_IniFile>(tableName))
        return file;
    const QString fileName = FindFileNoCase(DataSettingsDir() + tableName + QStringLiteral(".INI"));
    auto file = std::make_unique<tOb_IniFile>(fileName);
    tOb_IniFile *result = file.get();
    files_.Insert(tableName, std::make_unique<tMapItem<tOb_IniFile>>(std::move(file)));
    return result;
}

tIniVarFile *TTableSettingsFiles::GetVarFile(const QString &tableName)
{
    if (auto *vars = varFiles_.FindObject<tIniVarFile>(tableName))
        return vars;
    // Going through Get caches the INI object in files_, so the variable file wraps the same
    // object that GetTableSettings hands out.
    tOb_IniFile *file = Get(tableName);
    if (!file)
        return nullptr;
    auto vars = std::make_unique<tIniVarFile>(*file, 20, true);
    tIniVarFile *result = vars.get();
    varFiles_.Insert(tableName, std::make_unique<tMapItem<tIniVarFile>>(std::move(vars)));
    return result;
}

tIniVarFile *GetTableVarFile(const QString &tableName)
{
    return gFiles ? gFiles->GetVarFile(tableName) : nullptr;
}

tIniVarFile *GetTableVarFile(const orvo::db::DataSet *dataSet)
{
    // A null data set gives nullptr without consulting the owner.
    return dataSet ? GetTableVarFile(GetTableName(dataSet)) : nullptr;
}

tOb_IniFile *GetTableSettings(const QString &tableName)
{
    return gFiles ? gFiles->Get(tableName) : nullptr;
}

tOb_IniFile *GetTableSettings(const orvo::db::DataSet *dataSet)
{
    return dataSet ? GetTableSettings(GetTableName(dataSet)) : nullptr;
}
