#pragma once

#include <QJSValue>
#include <QMetaType>
#include <QString>

#include <functional>
#include <memory>
#include <vector>

class TScriptTwins;

// What one call of a member keeps alive while it runs: the objects made from plain script
// values for its arguments.
struct TScriptCallScope
{
    std::vector<std::shared_ptr<void>> Kept;
};

// How values of one native type cross between scripts and twins' members.
struct TScriptConversion
{
    // Writes the script value into Argument, the storage of a value of the type; false for a
    // value of another kind. Empty: the type is never taken from a script.
    std::function<bool(TScriptTwins &Twins, const QJSValue &Value, void *Argument, TScriptCallScope &Scope)>
        FromScript;
    // The script value of a native value of the type. Empty: the type is never given to a
    // script.
    std::function<QJSValue(TScriptTwins &Twins, const void *Value)> ToScript;
    // What an argument of the type must be, for the message about a wrong one.
    QString Expected;
};

// Registers the conversion of a type; a later registration replaces an earlier one. The
// numbers, texts, Booleans, objects, twins, point values, safe arrays, mode callbacks and
// values of any kind (QVariant: null, number, text, Boolean, Date, ArrayBuffer, array) are
// registered from the start. A shared pointer of a twin class that the meta-type system
// converts to and from a shared QObject (SharedTwinTypes.h) crosses as that twin without a
// registration of its own.
void RegisterScriptConversion(QMetaType Type, TScriptConversion Conversion);
// Nullptr for a type without a conversion.
const TScriptConversion *FindScriptConversion(QMetaType Type);
// The script value of a native value: by the type's conversion, else as the engine makes it.
QJSValue NativeToScript(TScriptTwins &Twins, QMetaType Type, const void *Value);

// A script value taken as an integer: a Boolean as WordBool (true -1, false 0), anything else
// as the engine converts it.
int IntegerOfScriptValue(const QJSValue &Value);

// An argument that the member fills and the script gets back with the result (int *,
// double *, QString *): the type it points to, or an invalid type for any other.
QMetaType OutArgumentType(QMetaType Type);
