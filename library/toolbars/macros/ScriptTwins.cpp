#include "library/toolbars/macros/ScriptTwins.h"

#include "library/core/automation/ComAutoObject.h"
#include "library/core/automation/TwinMembers.h"
#include "library/toolbars/macros/ScriptConversions.h"
#include "library/toolbars/macros/ScriptEventSink.h"
#include "library/toolbars/macros/ScriptTwinHandle.h"

#include <QJSEngine>
#include <QMetaMethod>
#include <QMetaProperty>

#include <array>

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

// A native value of a meta type, freed on leaving the call.
class NativeValue
{
public:
    NativeValue() = default;
    explicit NativeValue(QMetaType type) : type(type), data(type.isValid() ? type.create() : nullptr) {}
    NativeValue(const NativeValue &) = delete;
    NativeValue &operator=(NativeValue &&other) noexcept
    {
        std::swap(type, other.type);
        std::swap(data, other.data);
        return *this;
    }
    ~NativeValue()
    {
        if (data)
            type.destroy(data);
    }
    QMetaType Type() const { return type; }
    void *Data() const { return data; }

private:
    QMetaType type;
    void *data = nullptr;
};

int ScriptArgumentCount(const QMetaMethod &method)
{
    int count = 0;
    for (int p = 0; p < method.parameterCount(); ++p)
        count += OutArgumentType(method.parameterMetaType(p)).isValid() ? 0 : 1;
    return count;
}

// The signatures of a member, those that take nothing back first (a default argument's
// shorter signature before the full one).
QList<QMetaMethod> Signatures(const QMetaObject &meta, const QByteArray &name)
{
    QList<QMetaMethod> plain, withOut;
    for (int i = QObject::staticMetaObject.methodCount(); i < meta.methodCount(); ++i) {
        const QMetaMethod method = meta.method(i);
        if (method.name() != name || method.access() != QMetaMethod::Public ||
            (method.methodType() != QMetaMethod::Method && method.methodType() != QMetaMethod::Slot))
            continue;
        (ScriptArgumentCount(method) == method.parameterCount() ? plain : withOut).append(method);
    }
    return plain + withOut;
}

QJSValue ToScriptValue(TScriptTwins &twins, QMetaType type, const void *data)
{
    if (const TScriptConversion *conversion = FindScriptConversion(type); conversion && conversion->ToScript)
        return conversion->ToScript(twins, data);
    return twins.Engine().toScriptValue(QVariant(type, data));
}

} // namespace

TScriptTwins::TScriptTwins(QJSEngine &Engine) : engine(Engine), makePrototype(engine.evaluate(PrototypeMaker)) {}

TScriptTwins::~TScriptTwins() = default;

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
    if (TScriptTwinHandle *known = handles.value(Object)) {
        const QJSValue wrapper = engine.newQObject(known);
        if (wrapper.isQObject())
            return wrapper;
    }
    auto *handle = new TScriptTwinHandle(*this, Kept, Object);
    QJSEngine::setObjectOwnership(handle, QJSEngine::JavaScriptOwnership);
    handles.insert(Object, handle);
    QObject::connect(handle, &QObject::destroyed, &forgetting, [this, Object] {
        if (!handles.value(Object))
            handles.remove(Object);
    });
    const QJSValue wrapper = engine.newQObject(handle);
    QJSValue setPrototype = engine.globalObject().property(QStringLiteral("Object")).property(QStringLiteral("setPrototypeOf"));
    setPrototype.call({wrapper, Prototype(*Object->metaObject())});
    return wrapper;
}

QJSValue TScriptTwins::Prototype(const QMetaObject &Meta)
{
    if (const auto found = prototypes.constFind(&Meta); found != prototypes.constEnd())
        return found.value();
    const int first = QObject::staticMetaObject.methodCount();
    QStringList methods;
    for (const QByteArray &name : TwinMethodNames(Meta, first))
        methods.append(QString::fromLatin1(name));
    const QList<TTwinProperty> pairs = TwinProperties(Meta, first);
    QJSValue properties = engine.newArray(quint32(pairs.size()));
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
    const QList<QMetaMethod> signatures = Signatures(*Object.metaObject(), Member.toLatin1());
    const int given = Arguments.property(QStringLiteral("length")).toInt();
    const QMetaMethod *chosen = nullptr;
    for (const QMetaMethod &signature : signatures)
        if (!chosen && ScriptArgumentCount(signature) == given)
            chosen = &signature;
    if (!chosen) {
        engine.throwError(QJSValue::TypeError,
                          signatures.isEmpty()
                              ? QStringLiteral("%1: нет такого метода").arg(Member)
                              : QStringLiteral("%1: неверное число аргументов (%2 вместо %3)")
                                    .arg(Member)
                                    .arg(given)
                                    .arg(ScriptArgumentCount(signatures.front())));
        return {};
    }
    const QMetaMethod &method = *chosen;
    try {
        // Storage of the arguments (for those the member fills, of what they point to) and of
        // the result; argv[0] is the result.
        TScriptCallScope scope;
        std::array<NativeValue, 11> values;
        std::array<void *, 11> pointers{};
        std::array<void *, 11> argv{};
        values[0] = NativeValue(method.returnMetaType().id() == QMetaType::Void ? QMetaType() : method.returnMetaType());
        argv[0] = values[0].Data();
        int scriptIndex = 0;
        for (int p = 0; p < method.parameterCount() && p < 10; ++p) {
            const QMetaType type = method.parameterMetaType(p);
            if (const QMetaType out = OutArgumentType(type); out.isValid()) {
                values[p + 1] = NativeValue(out);
                pointers[p + 1] = values[p + 1].Data();
                argv[p + 1] = &pointers[p + 1];
                continue;
            }
            values[p + 1] = NativeValue(type);
            // An address of a type without a meta type is passed as nil from pointers[].
            argv[p + 1] = type.isValid() ? values[p + 1].Data() : &pointers[p + 1];
            const QJSValue value = Arguments.property(quint32(scriptIndex++));
            const TScriptConversion *conversion = FindScriptConversion(type);
            // A native address the script cannot make (a paint device, a window) is nil or nothing.
            const bool pointer = method.parameterTypeName(p).endsWith('*');
            const bool taken = conversion && conversion->FromScript
                                   ? conversion->FromScript(*this, value, values[p + 1].Data(), scope)
                                   : pointer && (value.isNull() || value.isUndefined());
            if (!taken) {
                const QString expected = conversion ? conversion->Expected : QStringLiteral("null");
                engine.throwError(QJSValue::TypeError, QStringLiteral("%1: аргумент %2 (%3) должен быть: %4")
                                                           .arg(Member)
                                                           .arg(scriptIndex)
                                                           .arg(QString::fromLatin1(method.parameterNames().value(p)))
                                                           .arg(expected.isEmpty() ? QStringLiteral("null") : expected));
                return {};
            }
        }
        auto *twin = qobject_cast<TComAutoObject *>(&Object);
        if (twin)
            twin->ClearFailure();
        QMetaObject::metacall(&Object, QMetaObject::InvokeMetaMethod, method.methodIndex(), argv.data());
        if (twin && twin->Failed()) {
            engine.throwError(twin->ErrorMessage());
            return {};
        }
        const QJSValue result = values[0].Data() ? ToScriptValue(*this, values[0].Type(), values[0].Data()) : QJSValue();
        if (ScriptArgumentCount(method) == method.parameterCount())
            return result;
        // What the member filled comes back by the names of its arguments, with the result.
        QJSValue answer = engine.newObject();
        if (values[0].Data())
            answer.setProperty(QStringLiteral("Result"), result);
        for (int p = 0; p < method.parameterCount() && p < 10; ++p)
            if (pointers[p + 1])
                answer.setProperty(QString::fromLatin1(method.parameterNames().value(p)),
                                   ToScriptValue(*this, values[p + 1].Type(), values[p + 1].Data()));
        return answer;
    } catch (const std::exception &error) {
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
    return ToScriptValue(*this, value.metaType(), value.constData());
}
