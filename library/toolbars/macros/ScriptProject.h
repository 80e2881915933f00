#pragma once

#include "library/toolbars/macros/MacroProject.h"

#include <QJSEngine>
#include <QJSValue>
#include <QList>

#include <memory>

class TScriptTwins;

// A macro project of JavaScript module files: each file is a module named after the file
// (without folder and extension), its exported functions are the module's procedures. The
// scripts see the library's objects through their twins (ScriptTwins.h).
class TScriptProject : public TMacroProject
{
public:
    TScriptProject();
    // Frees the engine and with it what only the scripts kept.
    ~TScriptProject() override;

    // Loads a module file (".mjs"); a script that does not load raises EOleSysError.
    void AddModuleFile(const QString &fileName);
    // Makes an object reachable from the scripts under a global name; the object stays its
    // owner's.
    void AddGlobalObject(const QString &name, QObject *object);
    // The same for a twin that the project keeps alive from now on.
    void AddGlobalObject(const QString &name, const std::shared_ptr<QObject> &object);

    QStringList ModuleNames() const override;
    QStringList ProcedureNames(const QString &module) const override;
    void Run(const QString &module, const QString &procedure) override;

    QJSEngine &Engine() { return *engine; }
    TScriptTwins &Twins() { return *twins; }

private:
    struct Module
    {
        QString Name;
        QJSValue Exports;
    };
    const Module *FindModule(const QString &name) const;

    std::unique_ptr<QJSEngine> engine;
    std::unique_ptr<TScriptTwins> twins;
    QList<Module> modules;
};
