#pragma once

#include "library/core/automation/ComAutoObject.h"

#include <QJSValue>
#include <QObject>

class TScriptTwins;

// A script object as the event sink of a twin: each event calls the object's method of the
// event's name, if it has one, with the event's values.
class TScriptEventSink : public QObject, public IEventSink
{
    Q_OBJECT

public:
    TScriptEventSink(TScriptTwins &Twins, QJSValue Client);

    const QJSValue &Client() const { return client; }
    bool TakeEvent(const char *Method, const QVariantList &Arguments) override;

private:
    TScriptTwins &twins;
    QJSValue client;
};
