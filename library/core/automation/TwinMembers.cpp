/*
 * Reads a twin class's public methods and slots from its Qt meta-object and turns them into the
 * names and properties that clients see. IsTwinInvokable decides what counts, TwinMethodNames
 * lists the names once each, and TwinProperties pairs getters with setters from that list. The
 * same start index goes through each step, so methods below it are ignored throughout.
 */
#include "library/core/automation/TwinMembers.h"

namespace {

// The property a getter's name stands for, empty for a name that is not a getter's: "Get_X"
// and "GetX" give "X".
QByteArray GetterProperty(const QByteArray &method)
{
    if (!method.startsWith("Get"))
        return {};
    // The upper-case test keeps ordinary words out: "Getaway" leaves "away" and gives nothing, as
    // do "Get" and "Get_".
    QByteArray rest = method.mid(3);
    if (rest.startsWith('_'))
        rest = rest.mid(1);
    return !rest.isEmpty() && QChar(rest.at(0)).isUpper() ? rest : QByteArray();
}

bool HasSignature(const QMetaObject &meta, int first, const QByteArray &name, int parameters, bool returnsValue)
{
    for (int i = first; i < meta.methodCount(); ++i) {
        const QMetaMethod method = meta.method(i);
        if (IsTwinInvokable(method) && method.name() == name && method.parameterCount() == parameters &&
            (method.returnMetaType().id() != QMetaType::Void) == returnsValue)
            return true;
    }
    return false;
}

QByteArray SetterFor(const QMetaObject &meta, int first, const QByteArray &property)
{
    // The underscore form wins when both exist, whichever form the getter has, so GetX may be
    // paired with Set_X.
    for (const QByteArray &setter : {"Set_" + property, "Set" + property})
        if (HasSignature(meta, first, setter, 1, false))
            return setter;
    return {};
}

} // namespace

bool IsTwinInvokable(const QMetaMethod &Method)
{
    return Method.access() == QMetaMethod::Public &&
           (Method.methodType() == QMetaMethod::Method || Method.methodType() == QMetaMethod::Slot);
}

QList<QByteArray> TwinMethodNames(const QMetaObject &Meta, int First)
{
    QList<QByteArray> names;
    for (int i = First; i < Meta.methodCount(); ++i) {
        const QMetaMethod method = Meta.method(i);
        if (IsTwinInvokable(method) && !names.contains(method.name()))
            names.append(method.name());
    }
    return names;
}

QList<QByteArray> OwnTwinMethodNames(const QMetaObject &Meta)
{
    return TwinMethodNames(Meta, Meta.methodOffset());
}

QList<TTwinProperty> TwinProperties(const QMetaObject &Meta, int First)
{
    const QList<QByteArray> methods = TwinMethodNames(Meta, First);
    QList<TTwinProperty> properties;
    for (const QByteArray &getter : methods) {
        const QByteArray name = GetterProperty(getter);
        // The names hide overloads, so the signature is looked up again: one overload without
        // arguments that returns a value is enough.
        if (name.isEmpty() || methods.contains(name) || !HasSignature(Meta, First, getter, 0, true))
            continue;
        // Get_X and GetX both stand for X; the one declared first makes the property.
        bool known = false;
        for (const TTwinProperty &property : properties)
            known = known || property.Name == name;
        if (!known)
            properties.append({name, getter, SetterFor(Meta, First, name)});
    }
    return properties;
}
