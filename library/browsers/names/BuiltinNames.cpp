#include "library/browsers/names/BuiltinNames.h"

#include "library/browsers/names/BuiltinFunctionTable.h"
#include "platform/base/DateTime.h"

#include <array>
#include <numbers>

namespace {

const BuiltinFunctionTable &Functions()
{
    static const BuiltinFunctionTable table = [] {
        BuiltinFunctionTable functions;
        AddNumberFunctions(functions);
        AddStringFunctions(functions);
        AddValueFunctions(functions);
        return functions;
    }();
    return table;
}

const BuiltinRealCallTable &RealCalls()
{
    static const BuiltinRealCallTable table = [] {
        BuiltinRealCallTable calls;
        AddNumberRealCalls(calls);
        AddValueRealCalls(calls);
        return calls;
    }();
    return table;
}

} // namespace

bool BuiltinVariableValue(const QString &name, TExpResult &result)
{
    if (name == QLatin1String("PI"))
        result = RealResult(std::numbers::pi);
    else if (name == QLatin1String("TODAY"))
        result = DateTimeResult(Now());
    else if (name == QLatin1String("MAXINT"))
        result = IntegerResult(2147483647);
    else if (name == QLatin1String("MAXREAL"))
        result = RealResult(1.7e308);
    else
        return false;
    return true;
}

// The function of a name, remembered for the names met last: a name read once into an
// expression's tokens is the same shared text at every evaluation, and the copy kept here
// keeps that text alive, so the same data pointer always means the same name.
BuiltinFunction FunctionOf(const QString &name)
{
    struct Remembered
    {
        QString name;
        BuiltinFunction function = nullptr;
    };
    thread_local std::array<Remembered, 32> remembered;
    Remembered &slot = remembered[(quintptr(name.constData()) >> 4) % remembered.size()];
    if (slot.name.constData() != name.constData() || slot.name.size() != name.size()) {
        slot.name = name;
        slot.function = Functions().value(name, nullptr);
    }
    return slot.function;
}

BuiltinFunctionCall FindBuiltinFunction(const QString &name)
{
    return Functions().value(name, nullptr);
}

CompiledRealCall FindBuiltinRealCall(const QString &name)
{
    return RealCalls().value(name);
}

bool CallBuiltinFunction(const QString &name, const TArgumentDynArray &arguments, TExpResult &result)
{
    const BuiltinFunction function = FunctionOf(name);
    return function && function(arguments, result);
}
