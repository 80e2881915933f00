/*
 * Each function rejects the operands it can name as faults before computing; quotient, root and
 * logarithm then pass through CheckedResult, while the arc functions return directly because their
 * results are bounded.
 */
#include "library/geometry/numeric/FloatChecks.h"

#include "platform/base/MathErrors.h"

#include <cmath>

double CheckedResult(double value)
{
    if (std::isnan(value))
        throw EInvalidOp(InvalidOpMessage());
    if (std::isinf(value))
        throw EOverflow(OverflowMessage());
    return value;
}

double CheckedDivide(double a, double b)
{
    if (b == 0.0) {
        // A NaN over zero is an invalid operation too, not a zero divide.
        if (a == 0.0 || std::isnan(a))
            throw EInvalidOp(InvalidOpMessage());
        throw EZeroDivide(ZeroDivideMessage());
    }
    return CheckedResult(a / b);
}

double CheckedSqrt(double value)
{
    // Negating the comparison also catches NaN, which fails every ordered test.
    if (!(value >= 0.0))
        throw EInvalidOp(InvalidOpMessage());
    return CheckedResult(std::sqrt(value));
}

double CheckedLn(double value)
{
    if (value == 0.0)
        throw EZeroDivide(ZeroDivideMessage());
    if (!(value > 0.0))
        throw EInvalidOp(InvalidOpMessage());
    return CheckedResult(std::log(value));
}

double CheckedArcSin(double value)
{
    if (!(value >= -1.0 && value <= 1.0))
        throw EInvalidOp(InvalidOpMessage());
    return std::asin(value);
}

double CheckedArcCos(double value)
{
    if (!(value >= -1.0 && value <= 1.0))
        throw EInvalidOp(InvalidOpMessage());
    return std::acos(value);
}
