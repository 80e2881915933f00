/*
 * Calls a script object's method by name and turns a script error into a native exception.
 */
#include "library/toolbars/macros/ScriptClientCall.h"

#include "library/toolbars/macros/ScriptErrorText.h"
#include "platform/com/ComErrors.h"

#include <QJSEngine>

bool CallClientMethod(const QJSValue &Client, const QString &Method, const QJSValueList &Arguments)
{
    QJSValue method = Client.property(Method);
    if (!method.isCallable())
        return false;
    const QJSValue result = method.callWithInstance(Client, Arguments);
    // callWithInstance hands back a thrown error as its result.
    if (result.isError())
        throw EOleSysError(ScriptErrorText(result));
    return true;
}
