/*
 * Supplies the calculator's numeric functions in two forms. The first works on an argument array:
 * it tests the arguments with IsOneNumber, returns false with the result untouched when they do
 * not fit, and otherwise fills the result and returns true. The second is a plain function from
 * double to double, entered with flags in a table of real calls. Integers keep their kind where
 * the function allows it, while most real results pass through CheckedReal together with their
 * argument.
 */
#include "library/browsers/calculator/CheckedArithmetic.h"
#include "library/browsers/names/BuiltinFunctionTable.h"
#include "platform/base/MathErrors.h"

#include <cmath>

namespace {

// An integer stays an integer. The negation goes through WrapNegate because -2147483648 has no
// positive counterpart in 32 bits, and a plain minus would be undefined there.
bool Abs(const TArgumentDynArray &arguments, TExpResult &result)
{
    if (!IsOneNumber(arguments))
        return false;
    const TExpResult &x = arguments[0];
    if (x.Kind == erInteger)
        result = IntegerResult(x.IntValue < 0 ? WrapNegate(x.IntValue) : x.IntValue);
    else
        result = RealResult(std::fabs(x.RealValue));
    return true;
}

bool Sqr(const TArgumentDynArray &arguments, TExpResult &result)
{
    if (!IsOneNumber(arguments))
        return false;
    const TExpResult &x = arguments[0];
    // The product of two integers stays an integer even when it does not fit: 50000 squared is
    // 2500000000, above 2147483647, so WrapMultiply is used in place of a plain signed
    // multiplication.
    if (x.Kind == erInteger)
        result = IntegerResult(WrapMultiply(x.IntValue, x.IntValue));
    else
        result = RealResult(CheckedReal(x.RealValue * x.RealValue, {x.RealValue}));
    return true;
}

bool Sign(const TArgumentDynArray &arguments, TExpResult &result)
{
    if (!IsOneNumber(arguments))
        return false;
    // The result is an integer for a real argument too. The sign is what CompareReals says against
    // 0, so it follows the same comparison as MIN and MAX do for numbers.
    result = IntegerResult(CompareReals(NumberValue(arguments[0]), 0));
    return true;
}

// A whole number from a number rounded by Round; an integer stays as it is.
template <double (*Round)(double)>
bool ToInteger(const TArgumentDynArray &arguments, TExpResult &result)
{
    if (!IsOneNumber(arguments))
        return false;
    const TExpResult &x = arguments[0];
    // Round is applied to reals alone, before the conversion, so RoundedToInteger receives a
    // number that is already whole. For -2.5, TRUNC, CEIL and ROUND give -2 and FLOOR gives -3.
    result = IntegerResult(x.Kind == erInteger ? x.IntValue : RoundedToInteger(Round(x.RealValue)));
    return true;
}

// Wrappers of one exact signature, fit to be template arguments; the std names are overloaded.
double Truncated(double x) { return std::trunc(x); }
double Ceiling(double x) { return std::ceil(x); }
double Floored(double x) { return std::floor(x); }
// nearbyint follows the current floating-point rounding mode. In the default mode halves go to the
// even neighbour: 2.5 gives 2 and 3.5 gives 4.
double NearestEven(double x) { return std::nearbyint(x); }

bool Fix(const TArgumentDynArray &arguments, TExpResult &result)
{
    if (!IsOneNumber(arguments))
        return false;
    const TExpResult &x = arguments[0];
    // The fraction keeps the sign of the number, so -2.75 gives -0.75. An integer has no fraction
    // and gives the real 0.0, which makes the result a real in both cases.
    result = RealResult(x.Kind == erInteger ? 0.0 : CheckedReal(x.RealValue - std::trunc(x.RealValue), {x.RealValue}));
    return true;
}

// log(0) and its kin: a pole rather than an overflow.
void CheckPole(double x, bool logarithm)
{
    // The comparison holds for -0.0 as well. Negative arguments pass and are left to the function
    // itself.
    if (logarithm && x == 0)
        throw EZeroDivide(ZeroDivideMessage());
}

// The result is a real even for an integer argument: SQRT(4) is the real 2.0. A new logarithm must
// set the second template argument, or its zero argument is not reported as a division by zero.
template <double (*Function)(double), bool Logarithm = false>
bool RealFunction(const TArgumentDynArray &arguments, TExpResult &result)
{
    if (!IsOneNumber(arguments))
        return false;
    const double x = NumberValue(arguments[0]);
    // Must come before the call: log(0) is minus infinity, and CheckedReal would see that instead
    // of the pole.
    CheckPole(x, Logarithm);
    result = RealResult(CheckedReal(Function(x), {x}));
    return true;
}

double Sqrt(double x) { return std::sqrt(x); }
double ArcTan(double x) { return std::atan(x); }
double ArcSin(double x) { return std::asin(x); }
double ArcCos(double x) { return std::acos(x); }
double Cos(double x) { return std::cos(x); }
double Sin(double x) { return std::sin(x); }
double Tan(double x) { return std::tan(x); }
double Ln(double x) { return std::log(x); }
double Log2(double x) { return std::log2(x); }
double Log10(double x) { return std::log10(x); }
// These two serve the table of real calls, where Abs and Sqr do not fit because they take an
// argument array and branch on its kind.
double Magnitude(double x) { return std::fabs(x); }
double Square(double x) { return x * x; }

} // namespace

void AddNumberFunctions(BuiltinFunctionTable &table)
{
    table.insert(QStringLiteral("ABS"), Abs);
    table.insert(QStringLiteral("SQR"), Sqr);
    table.insert(QStringLiteral("SIGN"), Sign);
    table.insert(QStringLiteral("TRUNC"), ToInteger<Truncated>);
    table.insert(QStringLiteral("CEIL"), ToInteger<Ceiling>);
    table.insert(QStringLiteral("FLOOR"), ToInteger<Floored>);
    table.insert(QStringLiteral("ROUND"), ToInteger<NearestEven>);
    table.insert(QStringLiteral("FIX"), Fix);
    table.insert(QStringLiteral("SQRT"), RealFunction<Sqrt>);
    table.insert(QStringLiteral("ARCTAN"), RealFunction<ArcTan>);
    table.insert(QStringLiteral("ARCSIN"), RealFunction<ArcSin>);
    table.insert(QStringLiteral("ARCCOS"), RealFunction<ArcCos>);
    table.insert(QStringLiteral("COS"), RealFunction<Cos>);
    table.insert(QStringLiteral("SIN"), RealFunction<Sin>);
    table.insert(QStringLiteral("TAN"), RealFunction<Tan>);
    table.insert(QStringLiteral("LN"), RealFunction<Ln, true>);
    table.insert(QStringLiteral("LOG2"), RealFunction<Log2, true>);
    table.insert(QStringLiteral("LOG10"), RealFunction<Log10, true>);
}

// Each of these but ARCTAN gives a value that is no finite real for an argument that is none.
void AddNumberRealCalls(BuiltinRealCallTable &table)
{
    // The last flag is true for functions whose result shows that the argument was not finite, as
    // the comment above says.
    const auto unary = [](double (*function)(double), bool pole = false) {
        return CompiledRealCall{RealCallKind::Unary, function, pole, true};
    };
    table.insert(QStringLiteral("ABS"), unary(Magnitude));
    table.insert(QStringLiteral("SQR"), unary(Square));
    table.insert(QStringLiteral("SQRT"), unary(Sqrt));
    // The arctangent of infinity is about 1.5708, a finite number, so the result does not reveal a
    // bad argument and the last flag is false.
    table.insert(QStringLiteral("ARCTAN"), CompiledRealCall{RealCallKind::Unary, ArcTan, false, false});
    table.insert(QStringLiteral("ARCSIN"), unary(ArcSin));
    table.insert(QStringLiteral("ARCCOS"), unary(ArcCos));
    table.insert(QStringLiteral("COS"), unary(Cos));
    table.insert(QStringLiteral("SIN"), unary(Sin));
    table.insert(QStringLiteral("TAN"), unary(Tan));
    table.insert(QStringLiteral("LN"), unary(Ln, true));
    table.insert(QStringLiteral("LOG2"), unary(Log2, true));
    table.insert(QStringLiteral("LOG10"), unary(Log10, true));
}
