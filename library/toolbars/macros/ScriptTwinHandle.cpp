/*
 * Forwards member calls and property reads of a script object to TScriptTwins, after checking that
 * the native object still exists.
 */
#include "library/toolbars/macros/ScriptTwinHandle.h"

#include "library/toolbars/macros/ScriptTwins.h"

#include <QJSEngine>

TScriptTwinHandle::TScriptTwinHandle(TScriptTwins &Twins, std::shared_ptr<QObject> Kept, QObject *Object)
    : twins(Twins), kept(std::move(Kept)), object(Object)
{
}

QJSValue TScriptTwinHandle::__invoke(const QString &Member, const QJSValue &Arguments)
{
    QObject *target = Target();
    return target ? twins.Invoke(*target, Member, Arguments) : QJSValue();
}

QJSValue TScriptTwinHandle::__read(const QString &Property)
{
    QObject *target = Target();
    return target ? twins.ReadProperty(*target, Property) : QJSValue();
}

QObject *TScriptTwinHandle::Target()
{
    // throwError only leaves the error pending in the engine and C++ goes on, so callers must
    // still test for nullptr.
    if (!object)
        twins.Engine().throwError(QStringLiteral("COM-объект недоступен"));
    return object;
}
