#include "library/browsers/names/BuiltinNames.h"

#include "library/browsers/names/BuiltinFunctionTable.h"
#include "platform/base/DateTime.h"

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

bool CallBuiltinFunction(const QString &name, const TArgumentDynArray &arguments, TExpResult &result)
{
    const auto function = Functions().constFind(name);
    return function != Functions().cend() && (*function)(arguments, result);
}
