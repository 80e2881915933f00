/*
 * Carries one script call over to a native member through Qt's meta-object call. The constructor
 * makes room for the result, TakeArguments fills the argument slots, Invoke calls the member and
 * Answer converts what it left. Invoke may follow only a TakeArguments that returned an empty
 * text. The three arrays share their slot numbers, and argv holds the pointers that metacall
 * reads.
 */
#include "library/toolbars/macros/ScriptMemberCall.h"

#include "library/core/automation/TwinMembers.h"
#include "library/toolbars/macros/ScriptTwins.h"

#include <QJSEngine>

QList<QMetaMethod> MemberSignatures(const QMetaObject &Meta, const QByteArray &Name)
{
    QList<QMetaMethod> plain, filling;
    // Starting past QObject's own methods keeps deleteLater and the like from being found by name.
    for (int i = QObject::staticMetaObject.methodCount(); i < Meta.methodCount(); ++i) {
        const QMetaMethod method = Meta.method(i);
        if (method.name() != Name || !IsTwinInvokable(method))
            continue;
        (ScriptArgumentCount(method) == method.parameterCount() ? plain : filling).append(method);
    }
    return plain + filling;
}

int ScriptArgumentCount(const QMetaMethod &Method)
{
    int count = 0;
    for (int p = 0; p < Method.parameterCount(); ++p)
        count += OutArgumentType(Method.parameterMetaType(p)).isValid() ? 0 : 1;
    return count;
}

TScriptMemberCall::TScriptMemberCall(TScriptTwins &Twins, const QMetaMethod &Method) : twins(Twins), method(Method)
{
    // A void member leaves slot 0 without data, which Answer takes as having no result.
    if (method.returnMetaType().id() != QMetaType::Void)
        Make(0, method.returnMetaType());
    argv[0] = values[0].Data;
}

TScriptMemberCall::~TScriptMemberCall()
{
    for (const Value &value : values)
        if (value.Data)
            value.Type.destroy(value.Data);
}

void TScriptMemberCall::Make(int Slot, QMetaType Type)
{
    values[Slot] = {Type, Type.isValid() ? Type.create() : nullptr};
}

QString TScriptMemberCall::TakeArguments(const QString &Member, const QJSValue &Arguments)
{
    int scriptIndex = 0;
    for (int p = 0; p < method.parameterCount() && p < MaxArguments; ++p) {
        const QMetaType type = method.parameterMetaType(p);
        if (const QMetaType filled = OutArgumentType(type); filled.isValid()) {
            Make(p + 1, filled);
            // The member takes a pointer and metacall wants the address of each argument, so argv
            // points to a cell that holds the pointer. The script's index stays where it is.
            addresses[p + 1] = values[p + 1].Data;
            argv[p + 1] = &addresses[p + 1];
            continue;
        }
        Make(p + 1, type);
        // Without a meta type there is no storage, so the untouched cell in addresses serves as a
        // nil pointer argument.
        argv[p + 1] = type.isValid() ? values[p + 1].Data : &addresses[p + 1];
        const QJSValue value = Arguments.property(quint32(scriptIndex++));
        const TScriptConversion *conversion = FindScriptConversion(type);
        // A native address the script cannot make (a paint device, a window) is nil or nothing.
        const bool address = method.parameterTypeName(p).endsWith('*');
        const bool taken = conversion && conversion->FromScript
                               ? conversion->FromScript(twins, value, values[p + 1].Data, scope)
                               : address && (value.isNull() || value.isUndefined());
        if (!taken) {
            // scriptIndex has already moved on, so it counts from 1 and skips filled arguments:
            // for (filled, X) a wrong X is argument 1.
            const QString expected = conversion && !conversion->Expected.isEmpty() ? conversion->Expected
                                                                                  : QStringLiteral("null");
            return QStringLiteral("%1: аргумент %2 (%3) должен быть: %4")
                .arg(Member)
                .arg(scriptIndex)
                .arg(QString::fromLatin1(method.parameterNames().value(p)), expected);
        }
    }
    return {};
}

void TScriptMemberCall::Invoke(QObject &Object)
{
    QMetaObject::metacall(&Object, QMetaObject::InvokeMetaMethod, method.methodIndex(), argv.data());
}

QJSValue TScriptMemberCall::Answer()
{
    const QJSValue result = values[0].Data ? NativeToScript(twins, values[0].Type, values[0].Data) : QJSValue();
    if (ScriptArgumentCount(method) == method.parameterCount())
        return result;
    QJSValue answer = twins.Engine().newObject();
    if (values[0].Data)
        answer.setProperty(QStringLiteral("Result"), result);
    // Only filled arguments have a non-nil cell in addresses, so the script's own arguments are
    // not repeated in the answer.
    for (int p = 0; p < method.parameterCount() && p < MaxArguments; ++p)
        if (addresses[p + 1])
            answer.setProperty(QString::fromLatin1(method.parameterNames().value(p)), NativeToScript(twins, values[p + 1].Type, values[p + 1].Data));
    return answer;
}
