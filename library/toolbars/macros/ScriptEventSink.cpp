/*
 * Converts the variants of a twin's event to script values, each by its own meta type and in the
 * event's order, and passes them to the client's method; TakeEvent answers with the outcome of
 * that call.
 */
#include "library/toolbars/macros/ScriptEventSink.h"

#include "library/toolbars/macros/ScriptClientCall.h"
#include "library/toolbars/macros/ScriptConversions.h"
#include "library/toolbars/macros/ScriptTwins.h"

#include <QJSEngine>

TScriptEventSink::TScriptEventSink(TScriptTwins &Twins, QJSValue Client) : twins(Twins), client(std::move(Client)) {}

bool TScriptEventSink::TakeEvent(const char *Method, const QVariantList &Arguments)
{
    QJSValueList values;
    for (const QVariant &argument : Arguments)
        values.append(NativeToScript(twins, argument.metaType(), argument.constData()));
    return CallClientMethod(client, QString::fromLatin1(Method), values);
}
