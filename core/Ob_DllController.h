#pragma once
// Plug-ins: shared libraries ("*.so") in the plug-in folder exporting, with C linkage,
//   const char *DLLGETVERSION(int index)  0 information, 1 group, 2 module, 3 version,
//                                         4 database type, 5 compiler
//   int DLLINTERFACE(...), int DLLACTIVATE(...)   (how they are called is the plug-in's business)

#include "core/Ob_CommandHandler.h"

#include <QLibrary>
#include <QList>
#include <memory>

struct tDLLObject
{
    std::unique_ptr<QLibrary> library;
    QFunctionPointer interfaceEntry = nullptr;
    QFunctionPointer activateEntry = nullptr;
    const char *(*getVersion)(int) = nullptr;
    QString path;
    QString group;
    QString module;

    QString version(int index) const;
    QString key() const { return group + '=' + module; }
};

class tDLLController : public TAbstractHandler
{
public:
    tDLLController();
    ~tDLLController() override;

    // Loads every plug-in of the folder (created when missing); invalid ones give 2085 or 2086.
    int LoadPlugins(const QString &folder);
    // "*" matches any group or module.
    void Unload(const QString &group, const QString &module);
    const QList<tDLLObject *> &Plugins() const { return plugins_; }
    QStringList ListLines() const; // what DLLLIST traces

    bool ExecCommand(const QString &command, const QString &params, QString &result) override;
    QString GetHandlerClassName() const override { return QStringLiteral("tDLLController"); }
    QString GetHelpText() const override { return QStringLiteral("DLLLIST  list the loaded plug-ins"); }

private:
    QList<tDLLObject *> plugins_;
};

// The accepted database types of plug-ins.
bool PluginDatabaseTypeAccepted(const QString &type);
