/*
 * Applies the operators to typed values, letting the left operand's kind choose the branch and
 * often which error a bad pair gives. The binary operators hand back a left operand of kind erNone
 * or erAggregate unchanged, whatever the right one is. Two integers are mostly computed as
 * integers, and a mix with a real in double; other mixtures of kinds are refused by an exception.
 * The operator predicates define the precedence levels of the grammar. Each value function expects
 * an operator of its own level, as several final branches take whichever one is left.
 */
#include "library/browsers/calculator/ExpressionOperators.h"

#include "library/browsers/calculator/CalculatorMessages.h"
#include "library/browsers/calculator/CheckedArithmetic.h"
#include "platform/base/MathErrors.h"

#include <cmath>

namespace {

namespace Msg = CalculatorMessages;

[[noreturn]] void Fail(const QString &message)
{
    throw ECalculatorError(message);
}

// Only the left side is asked: erNone plus 5 gives erNone, while 5 plus erNone fails as
// incompatible.
bool PassesUnchanged(const TExpResult &left)
{
    return left.Kind == erNone || left.Kind == erAggregate;
}

template <typename T>
int Compare(T a, T b)
{
    return a < b ? -1 : (a > b ? 1 : 0);
}

int OrderOf(const TExpResult &left, const TExpResult &right)
{
    if (left.Kind == erBoolean && right.Kind == erBoolean)
        return Compare(int(left.BoolValue), int(right.BoolValue));
    // Strings are ordered by character code and not by locale, so "B" comes before "a". The outer
    // Compare reduces the result to -1, 0 or 1.
    if (left.Kind == erString && right.Kind == erString)
        return Compare(QString::compare(left.StrValue, right.StrValue, Qt::CaseSensitive), 0);
    // This must come before the mixed case, which would take two integers as well and compare them
    // as reals.
    if (left.Kind == erInteger && right.Kind == erInteger)
        return Compare(left.IntValue, right.IntValue);
    if (IsNumberKind(left.Kind) && IsNumberKind(right.Kind))
        return CompareReals(NumberValue(left), NumberValue(right));
    if (left.Kind == erDateTime && right.Kind == erDateTime)
        return CompareReals(left.DateValue, right.DateValue);
    Fail(Msg::IncompatibleTypes());
}

// The three families whose members mix: Booleans, strings, numbers.
int FamilyOf(TExpResultKind kind)
{
    switch (kind) {
    case erBoolean: return 1;
    case erString: return 2;
    case erInteger:
    case erReal: return 3;
    // Kinds outside the three families share 0, which no Boolean, string or number on the left can
    // match. That is how 5 plus a date is refused.
    default: return 0;
    }
}

void RequireSameFamily(const TExpResult &left, const TExpResult &right)
{
    if (FamilyOf(left.Kind) != FamilyOf(right.Kind))
        Fail(Msg::IncompatibleTypes());
}

TExpResult AddBooleans(TokenOperator op, bool a, bool b)
{
    if (op == TokenOperator::Or)
        return BooleanResult(a || b);
    if (op == TokenOperator::Xor)
        return BooleanResult(a != b);
    Fail(Msg::InvalidBooleanOperation());
}

TExpResult AddIntegers(TokenOperator op, qint32 a, qint32 b)
{
    switch (op) {
    // Signed overflow is undefined in C++, so sums and differences go through the helpers instead
    // of the plain operators.
    case TokenOperator::Plus: return IntegerResult(WrapAdd(a, b));
    case TokenOperator::Minus: return IntegerResult(WrapSubtract(a, b));
    case TokenOperator::Or: return IntegerResult(a | b);
    // Xor is the one additive operator left. Both work on bits: 6 or 3 is 7, 6 xor 3 is 5.
    default: return IntegerResult(a ^ b);
    }
}

TExpResult AddReals(TokenOperator op, double a, double b)
{
    if (op == TokenOperator::Plus)
        return RealResult(CheckedReal(a + b, {a, b}));
    if (op == TokenOperator::Minus)
        return RealResult(CheckedReal(a - b, {a, b}));
    Fail(Msg::InvalidRealOperation());
}

TExpResult DivideReals(double a, double b)
{
    // Tested before dividing, since a double division by zero would give an infinity or NaN
    // instead of this message. Negative zero compares equal to 0 and is caught too.
    if (b == 0)
        Fail(Msg::DivisionByZero());
    return RealResult(CheckedReal(a / b, {a, b}));
}

TExpResult MultiplyIntegers(TokenOperator op, qint32 a, qint32 b)
{
    switch (op) {
    case TokenOperator::Multiply: return IntegerResult(WrapMultiply(a, b));
    // This division leaves the integers even when it comes out even: 7 / 2 is 3.5, and 6 / 2 is
    // the real 3.
    case TokenOperator::Divide: return DivideReals(a, b);
    case TokenOperator::And: return IntegerResult(a & b);
    // The count is reduced to 0..31, as larger ones are undefined in C++: 1 shl 33 shifts by 1 and
    // gives 2. Working unsigned makes shr fill with zeros, so -1 shr 1 is 2147483647.
    case TokenOperator::Shl: return IntegerResult(qint32(quint32(a) << (quint32(b) & 31)));
    case TokenOperator::Shr: return IntegerResult(qint32(quint32(a) >> (quint32(b) & 31)));
    default: break;
    }
    // Only Div and Mod get this far, and both need a divisor other than zero.
    if (b == 0)
        Fail(Msg::DivisionByZero());
    // The quotient 2147483648 doesn't fit 32 bits. C++ leaves the remainder undefined for this
    // pair as well, so Mod is refused along with Div.
    if (a == INT32_MIN && b == -1)
        Fail(Msg::IntegerOverflow());
    // Division truncates towards zero and the remainder takes the dividend's sign: -7 div 2 is -3,
    // -7 mod 2 is -1.
    return IntegerResult(op == TokenOperator::Div ? a / b : a % b);
}

TExpResult MultiplyBooleans(TokenOperator op, const TExpResult &left, const TExpResult &right)
{
    // The operator is tested before the right operand's kind, so True * "a" reports the operation
    // and not the types.
    if (op != TokenOperator::And)
        Fail(Msg::InvalidBooleanOperation());
    if (right.Kind != erBoolean)
        Fail(Msg::IncompatibleTypes());
    return BooleanResult(left.BoolValue && right.BoolValue);
}

// Operators that a real operand does not take.
bool IsWholeOnly(TokenOperator op)
{
    return op != TokenOperator::Multiply && op != TokenOperator::Divide;
}

} // namespace

bool ComparisonHolds(TokenOperator op, int order)
{
    switch (op) {
    case TokenOperator::Equal: return order == 0;
    case TokenOperator::NotEqual: return order != 0;
    case TokenOperator::Less: return order < 0;
    case TokenOperator::Greater: return order > 0;
    case TokenOperator::LessEqual: return order <= 0;
    // Stands for GreaterEqual; the caller must pass a comparison operator.
    default: return order >= 0;
    }
}

bool IsComparisonOperator(TokenOperator op)
{
    return op == TokenOperator::Equal || op == TokenOperator::NotEqual || op == TokenOperator::Less
        || op == TokenOperator::Greater || op == TokenOperator::LessEqual || op == TokenOperator::GreaterEqual;
}

bool IsAdditiveOperator(TokenOperator op)
{
    // Or and Xor bind like plus, tighter than comparisons. 1 = 1 or 2 = 2 is read as (1 = (1 or
    // 2)) = 2, so False meets 2 and fails; comparisons joined by Or need parentheses.
    return op == TokenOperator::Plus || op == TokenOperator::Minus || op == TokenOperator::Or
        || op == TokenOperator::Xor;
}

bool IsMultiplicativeOperator(TokenOperator op)
{
    // And binds like a product: 1 or 2 and 3 is 1 or (2 and 3), which is 1 or 2 = 3.
    return op == TokenOperator::Multiply || op == TokenOperator::Divide || op == TokenOperator::And
        || op == TokenOperator::Div || op == TokenOperator::Mod || op == TokenOperator::Shl
        || op == TokenOperator::Shr;
}

TExpResult CompareValues(TokenOperator op, const TExpResult &left, const TExpResult &right)
{
    // A comparison therefore doesn't always yield a Boolean.
    if (PassesUnchanged(left))
        return left;
    return BooleanResult(ComparisonHolds(op, OrderOf(left, right)));
}

TExpResult AddValues(TokenOperator op, const TExpResult &left, const TExpResult &right)
{
    if (PassesUnchanged(left))
        return left;
    // A date on the left takes no additive operator, not even with another date.
    if (left.Kind == erDateTime)
        Fail(Msg::InvalidDateOperation());
    RequireSameFamily(left, right);
    switch (left.Kind) {
    case erBoolean: return AddBooleans(op, left.BoolValue, right.BoolValue);
    case erString:
        if (op != TokenOperator::Plus)
            Fail(Msg::InvalidStringOperation());
        return StringResult(left.StrValue + right.StrValue);
    default:
        // Integers stay integers only as a pair: 2 + 1 is the integer 3, 2 + 0.5 the real 2.5.
        if (left.Kind == erInteger && right.Kind == erInteger)
            return AddIntegers(op, left.IntValue, right.IntValue);
        return AddReals(op, NumberValue(left), NumberValue(right));
    }
}

TExpResult MultiplyValues(TokenOperator op, const TExpResult &left, const TExpResult &right)
{
    switch (left.Kind) {
    case erNone:
    case erAggregate: return left;
    case erBoolean: return MultiplyBooleans(op, left, right);
    case erDateTime: Fail(Msg::InvalidDateOperation());
    case erInteger:
        if (right.Kind == erInteger)
            return MultiplyIntegers(op, left.IntValue, right.IntValue);
        // With an integer on the left the types are checked before the operator, with a real the
        // other way round: 2 div "a" reports the types, 2.0 div "a" the operation.
        if (right.Kind != erReal)
            Fail(Msg::IncompatibleTypes());
        break;
    case erReal:
        if (IsWholeOnly(op))
            Fail(Msg::InvalidRealOperation());
        if (!IsNumberKind(right.Kind))
            Fail(Msg::IncompatibleTypes());
        break;
    default: Fail(Msg::IncompatibleTypes());
    }
    // Catches an integer paired with a real, as in 5 div 2.0; a real on the left was already
    // tested above.
    if (IsWholeOnly(op))
        Fail(Msg::InvalidRealOperation());
    const double a = NumberValue(left);
    const double b = NumberValue(right);
    if (op == TokenOperator::Divide)
        return DivideReals(a, b);
    return RealResult(CheckedReal(a * b, {a, b}));
}

TExpResult RaiseValue(const TExpResult &base, const TExpResult &exponent)
{
    if (PassesUnchanged(base))
        return base;
    if (!IsNumberKind(base.Kind) || !IsNumberKind(exponent.Kind))
        Fail(Msg::PowerNeedsNumbers());
    const double a = NumberValue(base);
    const double b = NumberValue(exponent);
    // Zero to a negative power is a division by zero, for which std::pow would return an infinity.
    if (a == 0 && b < 0)
        throw EZeroDivide(ZeroDivideMessage());
    const double power = CheckedReal(std::pow(a, b), {a, b});
    // Two integers give an integer while the power lies within 2147483647 either way: 2 to the
    // power 10 is the integer 1024, but to the power 31 it is the real 2147483648.
    if (base.Kind == erInteger && exponent.Kind == erInteger && power >= -2147483647.0 && power <= 2147483647.0)
        return IntegerResult(qint32(std::nearbyint(power)));
    return RealResult(power);
}

TExpResult SignValue(TokenOperator sign, const TExpResult &value)
{
    // A plus sign needs a number too, although it changes nothing. Unlike the binary operators, a
    // sign refuses erNone and erAggregate.
    if (!IsNumberKind(value.Kind))
        Fail(Msg::SignNeedsNumber());
    if (sign == TokenOperator::Plus)
        return value;
    return value.Kind == erInteger ? IntegerResult(WrapNegate(value.IntValue)) : RealResult(-value.RealValue);
}

TExpResult NotValue(const TExpResult &value)
{
    // On an integer this is the bitwise complement: NOT 5 is -6.
    if (value.Kind == erInteger)
        return IntegerResult(~value.IntValue);
    if (value.Kind == erBoolean)
        return BooleanResult(!value.BoolValue);
    Fail(Msg::NotApplicable());
}
