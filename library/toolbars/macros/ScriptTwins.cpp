/*
 * Shows QObjects to a QJSEngine as script objects and carries the scripts' calls back. Wrap puts a
 * handle around the object, has the engine wrap the handle and gives the wrapper a prototype built
 * once per meta-object. Invoke picks a signature, converts the arguments, makes the call and turns
 * failures into script errors; ReadProperty serves the meta-object's own properties. The handles
 * map leads from an object to its live handle, and a handle's destruction clears its entry.
 */
#include "library/toolbars/macros/ScriptTwins.h"

#include "library/core/automation/ComAutoObject.h"
#include "library/core/automation/TwinMembers.h"
#include "library/toolbars/macros/ScriptConversions.h"
#include "library/toolbars/macros/ScriptEventSink.h"
#include "library/toolbars/macros/ScriptMemberCall.h"
#include "library/toolbars/macros/ScriptTwinHandle.h"

#include <QCoreApplication>
#include <QJSEngine>
#include <QMetaMethod>
#include <QMetaProperty>

#include <algorithm>

namespace {

// Builds the prototype of the script objects of one class: a method per member name, an
// accessor per getter and setter pair and per property of the meta-object, all forwarding
// to the handle the script object wraps.
const char *const PrototypeMaker = R"((function (methods, properties, nativeProperties) {
    const prototype = {};
    for (const name of methods)
        prototype[name] = function (...args) { return this.__invoke(name, args); };
    for (const [name, getter, setter] of properties)
        Object.defineProperty(prototype, name, {
            get() { return this.__invoke(getter, []); },
            set: setter ? function (value) { this.__invoke(setter, [value]); } : undefined,
            enumerable: true
        });
    for (const name of nativeProperties)
        Object.defineProperty(prototype, name, { get() { return this.__read(name); }, enumerable: true });
    return prototype;
}))";

} // namespace

// The script text is one parenthesised function expression, so evaluating it yields the function
// that Prototype calls later.
TScriptTwins::TScriptTwins(QJSEngine &Engine) : engine(Engine), makePrototype(engine.evaluate(PrototypeMaker)) {}

TScriptTwins::~TScriptTwins()
{
    // The handles whose script objects the collector took are due for deletion: they let go
    // of their twins now, not whenever the event loop next runs.
    const QList<QPointer<TScriptTwinHandle>> pending = handles.values();
    // Deleting a handle runs the lambda set up in Wrap, which removes entries from handles, so the
    // loop walks a copy. A copied QPointer is null if its handle has gone by then.
    for (const QPointer<TScriptTwinHandle> &handle : pending)
        if (handle)
            QCoreApplication::sendPostedEvents(handle, QEvent::DeferredDelete);
}

QJSValue TScriptTwins::ToScript(const std::shared_ptr<QObject> &Twin)
{
    return Wrap(Twin, Twin.get());
}

QJSValue TScriptTwins::ToScript(QObject *Object)
{
    return Wrap(nullptr, Object);
}

QObject *TScriptTwins::ObjectOf(const QJSValue &Value)
{
    QObject *object = Value.toQObject();
    if (auto *handle = qobject_cast<TScriptTwinHandle *>(object))
        return handle->Object();
    return object;
}

std::shared_ptr<QObject> TScriptTwins::SharedObjectOf(const QJSValue &Value)
{
    auto *handle = qobject_cast<TScriptTwinHandle *>(Value.toQObject());
    return handle ? handle->Kept() : nullptr;
}

QObject *TScriptTwins::EventSinkFor(const QJSValue &Client)
{
    // Strict equality of objects is identity, so two clients with equal contents get separate
    // sinks. The cast holds because this method alone fills eventSinks, and the pointers handed
    // out survive growth of the vector.
    for (const auto &sink : eventSinks)
        if (static_cast<TScriptEventSink *>(sink.get())->Client().strictlyEquals(Client))
            return sink.get();
    eventSinks.push_back(std::make_unique<TScriptEventSink>(*this, Client));
    return eventSinks.back().get();
}

QJSValue TScriptTwins::Wrap(const std::shared_ptr<QObject> &Kept, QObject *Object)
{
    if (!Object)
        return QJSValue(QJSValue::NullValue);
    // The engine keeps one wrapper per live handle: the same script object while it is held.
    if (TScriptTwinHandle *known = handles.value(Object); known && known->Object() == Object) {
        // If the engine no longer gives an object wrapper for the known handle, control falls
        // through and a new handle takes over the map entry.
        const QJSValue wrapper = engine.newQObject(known);
        if (wrapper.isQObject())
            return wrapper;
    }
    auto *handle = new TScriptTwinHandle(*this, Kept, Object);
    QJSEngine::setObjectOwnership(handle, QJSEngine::JavaScriptOwnership);
    handles.insert(Object, handle);
    QObject::connect(handle, &QObject::destroyed, &forgetting, [this, Object] {
        // The QPointer is already null when destroyed is emitted, so a null entry is this handle's
        // own, while a live one belongs to a newer handle for the same address and must stay. The
        // context object forgetting is destroyed before handles, which ends the connection in
        // time.
        if (!handles.value(Object))
            handles.remove(Object);
    });
    const QJSValue wrapper = engine.newQObject(handle);
    QJSValue setPrototype = engine.globalObject().property(QStringLiteral("Object")).property(QStringLiteral("setPrototypeOf"));
    // The prototype comes from the object's real class, not from QObject, and its functions reach
    // the handle because they run with the wrapper as this.
    setPrototype.call({wrapper, Prototype(*Object->metaObject())});
    return wrapper;
}

QJSValue TScriptTwins::Prototype(const QMetaObject &Meta)
{
    if (const auto found = prototypes.constFind(&Meta); found != prototypes.constEnd())
        return found.value();
    // Methods below this index are QObject's own, such as deleteLater, and stay out of the
    // prototype; the property loop below skips objectName likewise.
    const int first = QObject::staticMetaObject.methodCount();
    QStringList methods;
    for (const QByteArray &name : TwinMethodNames(Meta, first))
        methods.append(QString::fromLatin1(name));
    const QList<TTwinProperty> pairs = TwinProperties(Meta, first);
    QJSValue properties = engine.newArray(quint32(pairs.size()));
    // A pair crosses as an array of three strings that the script side destructures: Get_X and
    // Set_X give X, Get_X, Set_X. An empty setter name counts as false there and makes a property
    // without a setter.
    for (int i = 0; i < pairs.size(); ++i)
        properties.setProperty(quint32(i), engine.toScriptValue(QStringList{QString::fromLatin1(pairs[i].Name),
                                                                            QString::fromLatin1(pairs[i].Getter),
                                                                            QString::fromLatin1(pairs[i].Setter)}));
    QStringList nativeProperties;
    for (int i = QObject::staticMetaObject.propertyCount(); i < Meta.propertyCount(); ++i)
        nativeProperties.append(QString::fromLatin1(Meta.property(i).name()));
    const QJSValue prototype =
        makePrototype.call({engine.toScriptValue(methods), properties,
                            engine.toScriptValue(nativeProperties)});
    prototypes.insert(&Meta, prototype);
    return prototype;
}

QJSValue TScriptTwins::Invoke(QObject &Object, const QString &Member, const QJSValue &Arguments)
{
    const QList<QMetaMethod> signatures = MemberSignatures(*Object.metaObject(), Member.toLatin1());
    const int given = Arguments.property(QStringLiteral("length")).toInt();
    // The first signature with exactly the given number of arguments wins; types play no part in
    // the choice. If the sole signature takes three and the script gives two, the error reads 2
    // instead of 3.
    const auto chosen = std::find_if(signatures.begin(), signatures.end(),
                                     [&](const QMetaMethod &signature) { return ScriptArgumentCount(signature) == given; });
    if (chosen == signatures.end()) {
        // throwError does not unwind C++: the error surfaces once control is back in the script,
        // so the function must still return by itself.
        engine.throwError(QJSValue::TypeError,
                          signatures.isEmpty() ? QStringLiteral("%1: нет такого метода").arg(Member)
                                               : QStringLiteral("%1: неверное число аргументов (%2 вместо %3)")
                                                     .arg(Member)
                                                     .arg(given)
                                                     .arg(ScriptArgumentCount(signatures.front())));
        return {};
    }
    try {
        TScriptMemberCall call(*this, *chosen);
        if (const QString wrong = call.TakeArguments(Member, Arguments); !wrong.isEmpty()) {
            engine.throwError(QJSValue::TypeError, wrong);
            return {};
        }
        auto *twin = qobject_cast<TComAutoObject *>(&Object);
        // Without this, a failure left from an earlier call would be reported as this one's.
        if (twin)
            twin->ClearFailure();
        call.Invoke(Object);
        if (twin && twin->Failed()) {
            engine.throwError(twin->ErrorMessage());
            return {};
        }
        return call.Answer();
    } catch (const std::exception &error) {
        // A C++ exception must not pass through the engine's script frames, so it ends here as a
        // script error.
        engine.throwError(QString::fromUtf8(error.what()));
    } catch (...) {
        engine.throwError(QStringLiteral("Неизвестная ошибка"));
    }
    return {};
}

QJSValue TScriptTwins::ReadProperty(QObject &Object, const QString &Name)
{
    const QMetaObject *meta = Object.metaObject();
    const int index = meta->indexOfProperty(Name.toLatin1().constData());
    if (index < 0)
        return {};
    const QVariant value = meta->property(index).read(&Object);
    return NativeToScript(*this, value.metaType(), value.constData());
}
