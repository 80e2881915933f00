/*
 * Checks that the guarded floating-point functions raise a typed error where plain arithmetic
 * would give a NaN or an infinity. OutcomeOf turns the exception into an enum value, so one table
 * can cover good and bad arguments alike.
 */
#include "library/geometry/numeric/FloatChecks.h"

#include "platform/base/MathErrors.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

enum class Outcome { Value, ZeroDivide, InvalidOp, Overflow };

// The returned number is discarded, so Value means only that the call did not throw. An exception
// of another type passes through and fails the test.
Outcome OutcomeOf(const std::function<double()> &call)
{
    try {
        call();
        return Outcome::Value;
    } catch (const EZeroDivide &) {
        return Outcome::ZeroDivide;
    } catch (const EInvalidOp &) {
        return Outcome::InvalidOp;
    } catch (const EOverflow &) {
        return Outcome::Overflow;
    }
}

}  // namespace

TEST(FloatChecks, EachFaultRaisesItsOwnError)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    // Zero over zero is an invalid operation, not a division by zero. The quotient 1e308 / 1e-308
    // would be 1e616, beyond the double range, so it overflows. The logarithm of zero counts as a
    // division by zero, that of a negative number as invalid.
    struct Case {
        const char *name;
        std::function<double()> call;
        Outcome expected;
    } cases[] = {
        {"1/2", [] { return CheckedDivide(1, 2); }, Outcome::Value},
        {"1/0", [] { return CheckedDivide(1, 0); }, Outcome::ZeroDivide},
        {"-1/-0", [] { return CheckedDivide(-1, -0.0); }, Outcome::ZeroDivide},
        {"0/0", [] { return CheckedDivide(0, 0); }, Outcome::InvalidOp},
        {"max/tiny", [] { return CheckedDivide(1e308, 1e-308); }, Outcome::Overflow},
        {"NaN", [nan] { return CheckedResult(nan); }, Outcome::InvalidOp},
        {"-inf", [inf] { return CheckedResult(-inf); }, Outcome::Overflow},
        {"sqrt 0", [] { return CheckedSqrt(0); }, Outcome::Value},
        {"sqrt -1", [] { return CheckedSqrt(-1); }, Outcome::InvalidOp},
        {"ln 0", [] { return CheckedLn(0); }, Outcome::ZeroDivide},
        {"ln -1", [] { return CheckedLn(-1); }, Outcome::InvalidOp},
        {"asin 1", [] { return CheckedArcSin(1); }, Outcome::Value},
        {"asin 1+eps", [] { return CheckedArcSin(1.0000001); }, Outcome::InvalidOp},
        {"acos NaN", [nan] { return CheckedArcCos(nan); }, Outcome::InvalidOp},
    };
    for (const auto &c : cases)
        EXPECT_EQ(OutcomeOf(c.call), c.expected) << c.name;
}

TEST(FloatChecks, MessagesAreThePlatformTexts)
{
    try {
        CheckedDivide(1, 0);
        // Reached only if the division returned normally, which must fail the test too.
        FAIL();
    } catch (const EMathError &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Деление на ноль с плавающей точкой"));
    }
}
