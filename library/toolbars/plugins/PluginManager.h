#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

// One plug-in of the application as the register knows it.
struct TPluginEntry
{
    QString Name;
    bool Enabled = true;
};

// The process-wide register of the application's plug-ins. The host application fills it;
// the toolbars only ask whether a plug-in is enabled.
class TPluginManager
{
public:
    TPluginManager();

    int GetCount() const { return int(Plugins.size()); }
    TPluginEntry &GetPlugin(int index) const { return *Plugins.at(std::size_t(index)); }
    // The first entry whose name equals name in upper case, or nullptr.
    TPluginEntry *FindPlugin(const QString &name) const;
    // True for an empty name (no plug-in) and for a registered, enabled plug-in.
    bool IsPluginEnabled(const QString &name) const;

    std::vector<std::unique_ptr<TPluginEntry>> Plugins;
    // Sorted, compared without regard to case, without duplicates.
    QStringList Names;
    // The program's folder with its trailing separator.
    QString ProgramDir;
    // Kept for the plug-in loader.
    QString LoaderText;
    bool LoaderOption1 = true;
    bool LoaderOption2 = true;
};

// The register, made on first use.
TPluginManager &GetPluginManager();
// The unit's finalization: frees the register.
void FreePluginManager();
