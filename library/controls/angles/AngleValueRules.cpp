/*
 * Holds the arithmetic of the angle edit as free functions without shared state. SplitAngle rounds
 * an angle, wraps it with WrapAngleIntoRange, which takes its limits from GetRangeBounds, and cuts
 * it into parts; JoinAngle puts the parts together again. StepAngle does not wrap, so its result
 * can lie outside the range.
 */
#include "library/controls/angles/AngleValueRules.h"

#include "library/core/texts/NumberTexts.h"

#include <cmath>

AngleRangeBounds GetRangeBounds(TAngleRange range)
{
    switch (range) {
    case arUnlimited:
    case ar0_360:
        return {0, 360};
    case ar0_90:
        return {0, 90};
    case ar0_180:
        return {0, 180};
    case ar30_30:
        return {-30, 30};
    case ar45_45:
        return {-45, 45};
    case ar60_60:
        return {-60, 60};
    case ar90_90:
        return {-90, 90};
    case ar45_90:
        return {-45, 90};
    case ar180_180:
        return {-180, 180};
    case ar89_89:
        return {-89, 89};
    case ar1_270:
        return {1, 270};
    case ar1_179:
        break;
    }
    return {1, 179};
}

// Whole turns are taken off with fmod, so that a huge value costs no more than a small one.
long double WrapAngleIntoRange(long double angle, TAngleRange range)
{
    if (range == arUnlimited || !std::isfinite(angle))
        return angle;
    const AngleRangeBounds bounds = GetRangeBounds(range);
    const long double lo = bounds.lo;
    const long double hi = bounds.hi;
    const long double width = hi - lo;
    if (angle < lo) {
        // fmod keeps the sign of its first operand, hence the correction: -30 in 0..360 leaves
        // -30, becomes 330 and lands on 330.
        long double rest = std::fmod(angle - lo, width);
        if (rest < 0)
            rest += width;
        return lo + rest;
    }
    if (angle > hi) {
        const long double rest = std::fmod(angle - hi, width);
        // An exact multiple lands on the upper bound, so 720 in 0..360 gives 360, while 370 gives
        // 10.
        return rest == 0 ? hi : lo + rest;
    }
    return angle;
}

std::optional<AngleParts> SplitAngle(long double angle, TAngleRange range)
{
    if (std::isinf(angle) || IsEmptyExtended(angle) || IsEmptyDouble(double(angle)))
        return std::nullopt;
    long double a = std::nearbyint(angle * 3600000.0L) / 3600000.0L;
    a = WrapAngleIntoRange(a, range);
    AngleParts parts;
    // The sign is read after rounding, so a tiny negative angle that rounds to zero is not marked
    // negative.
    parts.negative = a < 0;
    const long double f = std::fabs(a);
    parts.degrees = std::floor(f + 1.0L / 36000);
    const long double m = (f - parts.degrees) * 60;
    // The tolerance counts 29.99999999 as 30 minutes; the small negative remainder then rounds to
    // -0 seconds, which is cleared below.
    parts.minutes = std::trunc(m + 1e-7L);
    parts.seconds = std::nearbyint((m - parts.minutes) * 60 * 1000) / 1000;
    if (parts.seconds == 0)
        parts.seconds = 0; // no "-0" seconds
    return parts;
}

long double JoinAngle(const AngleParts &parts)
{
    const long double angle = std::fabs(parts.degrees) + parts.minutes / 60 + parts.seconds / 3600;
    return parts.negative ? -angle : angle;
}

long double StepAngle(long double angle, long double amount, bool up, bool roundToGrid)
{
    // A zero amount must take this way, since the grid formulas divide by it.
    if (!roundToGrid || amount == 0)
        return up ? angle + amount : angle - amount;
    // With a step of 5, 12 goes up to 10 + 5 = 15 and down to 15 - 5 = 10.
    if (up)
        return FloorTolerant(angle / amount) * amount + amount;
    return CeilTolerant(angle / amount) * amount - amount;
}
