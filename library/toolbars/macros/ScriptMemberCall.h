#pragma once

#include "library/toolbars/macros/ScriptConversions.h"

#include <QJSValue>
#include <QList>
#include <QMetaMethod>
#include <QString>

#include <array>

class TScriptTwins;

// The signatures of a member of the class by name, those that fill no argument first (a
// default argument's shorter signature before the full one).
QList<QMetaMethod> MemberSignatures(const QMetaObject &Meta, const QByteArray &Name);
// How many arguments a script passes to the signature: all but those the member fills.
int ScriptArgumentCount(const QMetaMethod &Method);

// One call of a member with a script's arguments: the native storage of the arguments and the
// result, filled from the script's values, the call, and the answer as a script value.
class TScriptMemberCall
{
public:
    TScriptMemberCall(TScriptTwins &Twins, const QMetaMethod &Method);
    ~TScriptMemberCall();
    TScriptMemberCall(const TScriptMemberCall &) = delete;
    TScriptMemberCall &operator=(const TScriptMemberCall &) = delete;

    // Converts the script's arguments; the text of the TypeError for the first one of a
    // wrong kind, empty when all were taken.
    QString TakeArguments(const QString &Member, const QJSValue &Arguments);
    void Invoke(QObject &Object);
    // The result, or for a member that fills arguments an object of them by name with the
    // result as Result.
    QJSValue Answer();

private:
    static constexpr int MaxArguments = 10;
    // A native value of a meta type, freed with the call.
    struct Value
    {
        QMetaType Type;
        void *Data = nullptr;
    };
    void Make(int Slot, QMetaType Type);

    TScriptTwins &twins;
    QMetaMethod method;
    TScriptCallScope scope;
    // Slot 0 is the result, slot p + 1 argument p.
    std::array<Value, MaxArguments + 1> values{};
    // The addresses passed for arguments the member fills, and nil for addresses of types
    // without a meta type.
    std::array<void *, MaxArguments + 1> addresses{};
    std::array<void *, MaxArguments + 1> argv{};
};
