#include "library/toolbars/macros/ScriptEventSink.h"

#include "library/toolbars/macros/ScriptClientCall.h"
#include "library/toolbars/macros/ScriptConversions.h"
#include "library/toolbars/macros/ScriptTwins.h"

#include <QJSEngine>

TScriptEventSink::TScriptEventSink(TScriptTwins &Twins, QJSValue Client) : twins(Twins), client(std::move(Client)) {}

bool TScriptEventSink::TakeEvent(const char *Method, const QVariantList &Arguments)
{
    QJSValueList values;
    for (const QVariant &argument : Arguments) {
        const TScriptConversion *conversion = FindScriptConversion(argument.metaType());
        values.append(conversion && conversion->ToScript ? conversion->ToScript(twins, argument.constData())
                                                         : twins.Engine().toScriptValue(argument));
    }
    return CallClientMethod(client, QString::fromLatin1(Method), values);
}
