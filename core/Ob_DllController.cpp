/*
 * Loads plug-in shared libraries from a folder and keeps each accepted one as a heap-owned
 * tDLLObject in plugins_. A library is kept only when it resolves DLLINTERFACE and DLLGETVERSION
 * and its database type (version index 4) is accepted. The version texts at indexes 1 and 2 give
 * the group and module that Unload matches on and ListLines prints. As a command handler it
 * answers DLLLIST by tracing ListLines; the destructor unloads every plug-in.
 */
#include "core/Ob_DllController.h"

#include "core/Ob_MessageBoxes.h"
#include "core/Ob_Trace.h"

#include <QDir>
#include <QFileInfo>

namespace {
const QString kSender = QStringLiteral("DLLController");
const QString kDatabaseType = QStringLiteral("Nexus-4.75");
} // namespace

QString tDLLObject::version(int index) const
{
    // Gives empty text when the entry was not resolved or returns a null pointer; other text is
    // read as UTF-8.
    if (!getVersion)
        return QString();
    const char *text = getVersion(index);
    return text ? QString::fromUtf8(text) : QString();
}

bool PluginDatabaseTypeAccepted(const QString &type)
{
    // Besides the one fixed type, plug-ins reporting "<NODATABASE>" are accepted.
    return type == kDatabaseType || type == QLatin1String("<NODATABASE>");
}

tDLLController::tDLLController()
{
    RegisterNames(QStringLiteral("DLLController"));
}

tDLLController::~tDLLController()
{
    // "*" for both group and module removes every plug-in, unloading its library before deleting
    // it.
    Unload(QStringLiteral("*"), QStringLiteral("*"));
}

int tDLLController::LoadPlugins(const QString &folder)
{
    QDir dir(folder);
    if (!dir.exists())
        QDir().mkpath(dir.absolutePath());
    int loaded = 0;
    // Sorted by name, so plug-ins load in alphabetical order; both suffix cases are matched.
    const QStringList files = dir.entryList({QStringLiteral("*.so"), QStringLiteral("*.SO")}, QDir::Files, QDir::Name);
    for (const QString &name : files) {
        auto plugin = std::make_unique<tDLLObject>();
        plugin->path = dir.absoluteFilePath(name);
        plugin->library = std::make_unique<QLibrary>(plugin->path);
        if (!plugin->library->load())
            continue; // not a valid library: skipped silently
        plugin->interfaceEntry = plugin->library->resolve("DLLINTERFACE");
        plugin->activateEntry = plugin->library->resolve("DLLACTIVATE");
        plugin->getVersion = reinterpret_cast<const char *(*)(int)>(plugin->library->resolve("DLLGETVERSION"));
        // DLLACTIVATE is optional and stays null when missing; only the two required entries cause
        // warning 2085.
        if (!plugin->interfaceEntry || !plugin->getVersion) {
            ShowWarningBox(2085, plugin->path);
            plugin->library->unload();
            continue;
        }
        const QString databaseType = plugin->version(4);
        plugin->group = plugin->version(1);
        plugin->module = plugin->version(2);
        if (!PluginDatabaseTypeAccepted(databaseType)) {
            // The warning text joins group, path, plug-in version, found type and expected type
            // with ';'.
            ShowWarningBox(2086, plugin->group + ';' + plugin->path + ';' + plugin->version(3) + ';' + databaseType
                                     + ';' + kDatabaseType);
            plugin->library->unload();
            continue;
        }
        // Ownership moves from the unique_ptr to the raw-pointer list; Unload is what deletes
        // these objects.
        plugins_.append(plugin.release());
        ++loaded;
    }
    return loaded;
}

void tDLLController::Unload(const QString &group, const QString &module)
{
    // Walking backwards keeps takeAt from shifting entries not yet visited.
    for (int i = int(plugins_.size()) - 1; i >= 0; --i) {
        tDLLObject *p = plugins_.at(i);
        const bool groupMatches = group == QLatin1String("*") || p->group.compare(group, Qt::CaseInsensitive) == 0;
        const bool moduleMatches = module == QLatin1String("*") || p->module.compare(module, Qt::CaseInsensitive) == 0;
        if (groupMatches && moduleMatches) {
            p->library->unload();
            delete plugins_.takeAt(i);
        }
    }
}

QStringList tDLLController::ListLines() const
{
    QStringList lines;
    lines << QStringLiteral("DLL-List: %1 DLLs GroupName : ModulName : PathName").arg(plugins_.size());
    for (const tDLLObject *p : plugins_) {
        // E.g. "(V1.2) Base" is padded to 23 columns, and the group is right-aligned in 12.
        const QString module = (QStringLiteral("(V") + p->version(3) + QStringLiteral(") ") + p->module).leftJustified(23);
        lines << QStringLiteral("%1: %2: %3").arg(p->group, 12).arg(module, p->path);
    }
    return lines;
}

bool tDLLController::ExecCommand(const QString &command, const QString &, QString &)
{
    // Any other command returns false and leaves the result untouched.
    if (command != QLatin1String("DLLLIST"))
        return false;
    for (const QString &line : ListLines())
        Trace(line, kSender, TRACE_INFO);
    return true;
}
