#pragma once

#include "library/toolbars/macros/MacroProject.h"

#include <QJSEngine>
#include <QJSValue>
#include <QList>

// A macro project of JavaScript module files: each file is a module named after the file
// (without folder and extension), its exported functions are the module's procedures.
class TScriptProject : public TMacroProject
{
public:
    TScriptProject();

    // Loads a module file (".mjs"); a script that does not load raises EOleSysError.
    void AddModuleFile(const QString &fileName);
    // Makes an object reachable from the scripts under a global name; the object stays its
    // owner's.
    void AddGlobalObject(const QString &name, QObject *object);

    QStringList ModuleNames() const override;
    QStringList ProcedureNames(const QString &module) const override;
    void Run(const QString &module, const QString &procedure) override;

    QJSEngine &Engine() { return engine; }

private:
    struct Module
    {
        QString Name;
        QJSValue Exports;
    };
    const Module *FindModule(const QString &name) const;

    QJSEngine engine;
    QList<Module> modules;
};
