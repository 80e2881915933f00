/*
 * Loads script modules into one engine and runs their exported functions by module and procedure
 * name. The engine, the twins made on it and the export objects of the modules depend on each
 * other in that order, so they are built in it and released in reverse. Script errors, whether
 * returned as a value or left pending in the engine, leave here as EOleSysError.
 */
#include "library/toolbars/macros/ScriptProject.h"

#include "library/toolbars/macros/ScriptErrorText.h"
#include "library/toolbars/macros/ScriptTwins.h"
#include "platform/com/ComErrors.h"

#include <QFileInfo>
#include <QJSValueIterator>

namespace {
[[noreturn]] void RaiseScriptError(const QJSValue &error)
{
    throw EOleSysError(ScriptErrorText(error));
}
}

TScriptProject::TScriptProject() : engine(std::make_unique<QJSEngine>()), twins(std::make_unique<TScriptTwins>(*engine))
{
    engine->installExtensions(QJSEngine::ConsoleExtension);
}

TScriptProject::~TScriptProject()
{
    // The exports are values of the engine and the twins refer to it, so both must go before it
    // does.
    modules.clear();
    twins.reset();
    engine.reset();
}

void TScriptProject::AddModuleFile(const QString &fileName)
{
    const QJSValue exports = engine->importModule(QFileInfo(fileName).absoluteFilePath());
    if (exports.isError())
        RaiseScriptError(exports);
    // catchError also clears the pending error, so it does not show up in a later call.
    if (engine->hasError())
        RaiseScriptError(engine->catchError());
    // Reached only by a module that loaded, so a failed one is not listed. The name loses just the
    // last suffix: "a.b.mjs" becomes "a.b".
    modules.append({QFileInfo(fileName).completeBaseName(), exports});
}

void TScriptProject::AddGlobalObject(const QString &name, QObject *object)
{
    engine->globalObject().setProperty(name, twins->ToScript(object));
}

void TScriptProject::AddGlobalObject(const QString &name, const std::shared_ptr<QObject> &object)
{
    engine->globalObject().setProperty(name, twins->ToScript(object));
}

QStringList TScriptProject::ModuleNames() const
{
    QStringList names;
    for (const Module &module : modules)
        names.append(module.Name);
    return names;
}

QStringList TScriptProject::ProcedureNames(const QString &module) const
{
    QStringList names;
    if (const Module *found = FindModule(module)) {
        QJSValueIterator member(found->Exports);
        while (member.hasNext()) {
            member.next();
            // Exported constants are skipped, and an unknown module gives an empty list.
            if (member.value().isCallable())
                names.append(member.name());
        }
    }
    return names;
}

void TScriptProject::Run(const QString &module, const QString &procedure)
{
    const Module *found = FindModule(module);
    // An unknown module gives undefined, so it ends in the same "not found" error as an unknown
    // procedure.
    const QJSValue function = found ? found->Exports.property(procedure) : QJSValue();
    if (!function.isCallable())
        throw EOleSysError(QStringLiteral("Макрос %1.%2 не найден").arg(module, procedure));
    const QJSValue result = function.call();
    if (result.isError())
        RaiseScriptError(result);
    if (engine->hasError())
        RaiseScriptError(engine->catchError());
}

const TScriptProject::Module *TScriptProject::FindModule(const QString &name) const
{
    // The match is case-sensitive and the first of two equal names wins. The pointer goes into the
    // list, so it must not be kept across AddModuleFile.
    for (const Module &module : modules)
        if (module.Name == name)
            return &module;
    return nullptr;
}
