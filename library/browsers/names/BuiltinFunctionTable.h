#pragma once

#include "library/browsers/calculator/ExpResult.h"
#include "library/browsers/calculator/RealProgram.h"

#include <QHash>
#include <QString>

// One built-in function: false when it does not take these arguments.
using BuiltinFunction = bool (*)(const TArgumentDynArray &arguments, TExpResult &result);
using BuiltinFunctionTable = QHash<QString, BuiltinFunction>;

// Each family of functions adds its names to the table.
void AddNumberFunctions(BuiltinFunctionTable &table);
void AddStringFunctions(BuiltinFunctionTable &table);
void AddValueFunctions(BuiltinFunctionTable &table);

// The functions that compute on reals alone, as functions of reals.
using BuiltinRealCallTable = QHash<QString, CompiledRealCall>;
void AddNumberRealCalls(BuiltinRealCallTable &table);
void AddValueRealCalls(BuiltinRealCallTable &table);

inline bool HasKinds(const TArgumentDynArray &arguments, std::initializer_list<TExpResultKind> kinds)
{
    if (arguments.size() != kinds.size())
        return false;
    std::size_t i = 0;
    for (TExpResultKind kind : kinds)
        if (arguments[i++].Kind != kind)
            return false;
    return true;
}

inline bool IsOneNumber(const TArgumentDynArray &arguments)
{
    return arguments.size() == 1 && IsNumberKind(arguments[0].Kind);
}
