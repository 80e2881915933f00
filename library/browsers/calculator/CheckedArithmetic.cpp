/*
 * Decides which non-finite results are errors and which merely carry on from an operand, and
 * guards rounding to 32 bits and comparison. CheckedReal calls in here only when a result is not
 * finite.
 */
#include "library/browsers/calculator/CheckedArithmetic.h"

#include "library/browsers/calculator/CalculatorMessages.h"
#include "platform/base/MathErrors.h"

#include <cmath>

double CheckedNonFiniteReal(double result, std::initializer_list<double> operands)
{
    if (std::isnan(result)) {
        for (double operand : operands)
            if (std::isnan(operand))
                return result;
        // No operand was NaN, as with 0 times infinity, so the operation itself was invalid.
        throw EInvalidOp(InvalidOpMessage());
    }
    if (std::isinf(result)) {
        for (double operand : operands)
            if (!std::isfinite(operand))
                return result;
        throw EOverflow(OverflowMessage());
    }
    return result;
}

qint32 RoundedToInteger(double rounded)
{
    if (!std::isfinite(rounded))
        throw EInvalidOp(InvalidOpMessage());
    // A double holds both bounds exactly: 2147483647 passes, 2147483648 raises.
    if (rounded < -2147483648.0 || rounded > 2147483647.0)
        throw ECalculatorError(CalculatorMessages::IntegerOverflow());
    return qint32(rounded);
}

int CompareReals(double a, double b)
{
    // Without this a NaN would fail both tests below and count as equal.
    if (std::isnan(a) || std::isnan(b))
        throw EInvalidOp(InvalidOpMessage());
    return a < b ? -1 : (a > b ? 1 : 0);
}
