/*
 * Checks the arithmetic behind the angle edit without any widget: splitting an angle into sign,
 * degrees, minutes and seconds for a range, joining the parts again, and stepping. Angles are long
 * double, and the results are compared as double, with a small tolerance where fractions arise.
 */
#include "library/controls/angles/AngleValueRules.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

TEST(AngleValueRules, SplitAnAngleIntoItsShownParts)
{
    struct Case { long double angle; TAngleRange range; bool negative; int degrees; int minutes; double seconds; };
    // 100 folds to -80 in ar90_90 but to 10 in ar0_90. Both ends of ar90_90 are kept: 270 becomes
    // 90, while -90 stays. The huge angles are 10 degrees beyond 1e12 full turns and -80 beyond
    // 1e12 half turns, and must fold without losing the remainder.
    const Case cases[] = {
        {45.5042L, arUnlimited, false, 45, 30, 15.12},
        {359.99999999L, arUnlimited, false, 360, 0, 0},
        {-0.5L, arUnlimited, true, 0, 30, 0},
        {100, ar90_90, true, 80, 0, 0},
        {100, ar0_90, false, 10, 0, 0},
        {-30, ar0_360, false, 330, 0, 0},
        {-10 - 10 / 3600.0L, arUnlimited, true, 10, 0, 10},
        {3.6e14L + 10, ar0_360, false, 10, 0, 0},
        {-1.8e14L - 80, ar90_90, true, 80, 0, 0},
        {270, ar90_90, false, 90, 0, 0},
        {-90, ar90_90, true, 90, 0, 0},
    };
    for (const Case &c : cases) {
        const std::optional<AngleParts> parts = SplitAngle(c.angle, c.range);
        ASSERT_TRUE(parts) << double(c.angle);
        EXPECT_EQ(parts->negative, c.negative) << double(c.angle);
        EXPECT_EQ(double(parts->degrees), c.degrees) << double(c.angle);
        EXPECT_EQ(double(parts->minutes), c.minutes) << double(c.angle);
        EXPECT_NEAR(double(parts->seconds), c.seconds, 1e-9) << double(c.angle);
    }
}

TEST(AngleValueRules, EmptyAndInfiniteAnglesAreNone)
{
    EXPECT_FALSE(SplitAngle(std::numeric_limits<long double>::infinity(), arUnlimited));
    EXPECT_FALSE(SplitAngle(-std::numeric_limits<long double>::infinity(), ar0_90));
    EXPECT_FALSE(SplitAngle(std::nanl(""), arUnlimited));
    // This one is finite, yet too large to be split, and is refused like infinity.
    EXPECT_FALSE(SplitAngle(1.7e308L, arUnlimited));
}

TEST(AngleValueRules, JoinReadsMinusZeroDegreesAsNegative)
{
    // Zero degrees cannot show a sign, so the separate flag makes 30 minutes into -0.5.
    EXPECT_DOUBLE_EQ(double(JoinAngle({true, 0, 30, 0})), -0.5);
    // Minutes clamped to 60 on 10 degrees carry into 11 degrees when split again.
    const std::optional<AngleParts> carried = SplitAngle(JoinAngle({false, 10, 60, 0}), arUnlimited);
    EXPECT_EQ(double(carried->degrees), 11);
    EXPECT_EQ(double(carried->minutes), 0);
}

TEST(AngleValueRules, StepsSnapToTheirGridWhenAsked)
{
    struct Case { long double angle; long double amount; bool up; bool grid; long double expected; };
    // With the grid, 10.5 goes to the neighbouring whole number, 11 or 10, but 10 is already on it
    // and moves a full step to 9. A negative amount reverses the direction, so up takes -10
    // degrees 10 seconds to 11 seconds.
    const Case cases[] = {
        {10.5L, 1, true, false, 11.5L},
        {10.5L, 1, true, true, 11},
        {10.5L, 1, false, true, 10},
        {10, 1, false, true, 9},
        {-10 - 10 / 3600.0L, -1 / 3600.0L, true, false, -10 - 11 / 3600.0L},
    };
    for (const Case &c : cases)
        EXPECT_NEAR(double(StepAngle(c.angle, c.amount, c.up, c.grid)), double(c.expected), 1e-12);
}
