/*
 * Holds the single plug-in register, made by the first GetPluginManager and freed by
 * FreePluginManager, and looks entries up by name regardless of case.
 */
#include "library/toolbars/plugins/PluginManager.h"

#include <QCoreApplication>
#include <QDir>

namespace {
std::unique_ptr<TPluginManager> &Instance()
{
    static std::unique_ptr<TPluginManager> manager;
    return manager;
}
}

TPluginManager::TPluginManager()
{
    // The folder is taken once, at construction; a register made before the application object
    // exists keeps an empty ProgramDir.
    if (QCoreApplication::instance())
        ProgramDir = QDir::toNativeSeparators(QCoreApplication::applicationDirPath()) + QDir::separator();
}

TPluginEntry *TPluginManager::FindPlugin(const QString &name) const
{
    const QString wanted = name.toUpper();
    for (const auto &plugin : Plugins)
        if (plugin->Name.toUpper() == wanted)
            return plugin.get();
    return nullptr;
}

bool TPluginManager::IsPluginEnabled(const QString &name) const
{
    if (name.isEmpty())
        return true;
    const TPluginEntry *plugin = FindPlugin(name);
    return plugin && plugin->Enabled;
}

TPluginManager &GetPluginManager()
{
    if (!Instance())
        Instance() = std::make_unique<TPluginManager>();
    return *Instance();
}

void FreePluginManager()
{
    // References and entry pointers obtained earlier die here; a later GetPluginManager starts an
    // empty register.
    Instance().reset();
}
