#pragma once

#include <QJSValue>
#include <QObject>
#include <QPointer>

#include <memory>

class TScriptTwins;

// What a script object of a twin is to the engine: the engine's wrapper of this handle, which
// keeps the twin (when the script shares it) and forwards the calls of the script object's
// methods and properties. The engine owns the handle and frees it when the script object is
// collected.
class TScriptTwinHandle : public QObject
{
    Q_OBJECT

public:
    TScriptTwinHandle(TScriptTwins &Twins, std::shared_ptr<QObject> Kept, QObject *Object);

    // Nullptr once an object that its owner kept is gone.
    QObject *Object() const { return object; }
    const std::shared_ptr<QObject> &Kept() const { return kept; }

    Q_INVOKABLE QJSValue __invoke(const QString &Member, const QJSValue &Arguments);
    Q_INVOKABLE QJSValue __read(const QString &Property);

private:
    // Object, or a script error when it is gone.
    QObject *Target();

    TScriptTwins &twins;
    std::shared_ptr<QObject> kept;
    QPointer<QObject> object;
};
