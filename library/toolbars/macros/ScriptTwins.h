#pragma once

#include <QHash>
#include <QJSValue>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <vector>

class QJSEngine;
class TScriptTwinHandle;

// How the scripts of one engine see the library's automation twins. Every twin (any QObject,
// in fact) becomes a script object whose methods are the twin's invokable members and whose
// properties are its getter and setter pairs (Get_X and Set_X make X), both read from the
// twin's meta-object. A script holding the object keeps the twin alive, and the same twin
// gives the same script object for as long as the script holds it; once the script lets go,
// the engine's garbage collector frees what only the script kept. Arguments and results
// cross as the registered conversions say (ScriptConversions.h); a wrong argument is a
// TypeError naming the member, and a call that the twin reports as failed is a script Error
// with the twin's message.
class TScriptTwins
{
public:
    explicit TScriptTwins(QJSEngine &Engine);
    ~TScriptTwins();
    TScriptTwins(const TScriptTwins &) = delete;
    TScriptTwins &operator=(const TScriptTwins &) = delete;

    QJSEngine &Engine() const { return engine; }

    // The script object of a twin; null for nullptr. The script shares the twin's ownership.
    QJSValue ToScript(const std::shared_ptr<QObject> &Twin);
    // The script object of an object its owner keeps (a global the host hands the scripts);
    // calls through it once the object is gone raise a script error.
    QJSValue ToScript(QObject *Object);
    // The object behind a script object made here, or any other object the engine wraps;
    // nullptr for anything else.
    static QObject *ObjectOf(const QJSValue &Value);
    // The twin behind a script object made here, shared; empty for anything else and for an
    // object whose owner keeps it.
    static std::shared_ptr<QObject> SharedObjectOf(const QJSValue &Value);

    // A client object that the script passes where an event sink is taken: one per script
    // object, kept while the engine lives.
    QObject *EventSinkFor(const QJSValue &Client);

    // Calls the member of Object by name with the script's arguments (an array); used by the
    // script objects' methods.
    QJSValue Invoke(QObject &Object, const QString &Member, const QJSValue &Arguments);
    QJSValue ReadProperty(QObject &Object, const QString &Name);

private:
    QJSValue Wrap(const std::shared_ptr<QObject> &Kept, QObject *Object);
    QJSValue Prototype(const QMetaObject &Meta);

    QJSEngine &engine;
    QJSValue makePrototype;
    QHash<const QMetaObject *, QJSValue> prototypes;
    QHash<QObject *, QPointer<TScriptTwinHandle>> handles;
    // Receives the handles' destruction while this lives, to forget them.
    QObject forgetting;
    std::vector<std::unique_ptr<QObject>> eventSinks;
};
