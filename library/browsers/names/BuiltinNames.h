#pragma once

#include "library/browsers/calculator/ExpResult.h"
#include "library/browsers/calculator/RealProgram.h"

#include <QString>

// The calculator's built-in constants: PI, TODAY, MAXINT, MAXREAL. False for any other name.
bool BuiltinVariableValue(const QString &name, TExpResult &result);

// The calculator's built-in functions, matched by the upper-cased name together with the
// number and kinds of the arguments. False when no function takes the call. A function that
// fails with a message of its own raises ECalculatorError (or a platform math error).
bool CallBuiltinFunction(const QString &name, const TArgumentDynArray &arguments, TExpResult &result);

// The built-in function of an upper-cased name, called as CallBuiltinFunction calls it; null
// for a name that is no built-in function.
using BuiltinFunctionCall = bool (*)(const TArgumentDynArray &arguments, TExpResult &result);
BuiltinFunctionCall FindBuiltinFunction(const QString &name);
// The built-in function of an upper-cased name as a function of reals; of kind None for a
// name that is none.
CompiledRealCall FindBuiltinRealCall(const QString &name);
