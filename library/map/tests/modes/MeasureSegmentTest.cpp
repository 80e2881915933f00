#include "library/map/modes/MeasureSegment.h"

#include <gtest/gtest.h>

#include <numbers>
#include <vector>

namespace {
constexpr double Pi = std::numbers::pi;
}

TEST(MeasureSegment, AzimuthCountsFromPlusY)
{
    const std::vector<TFlatPoint> one{{1, 1}};
    struct Case { TFlatPoint Cursor; double Azimuth; };
    const Case cases[] = {{{1, 5}, 0}, {{4, 1}, 3 * Pi / 2}, {{1, -2}, Pi}, {{-3, 1}, Pi / 2}};
    for (const Case &c : cases) {
        const TMeasureSegment segment = ComputeMeasureSegment(one, c.Cursor);
        EXPECT_NEAR(segment.Azimuth, c.Azimuth, 1e-12) << c.Cursor.X << "," << c.Cursor.Y;
        // With one fixed point the angle is the azimuth.
        EXPECT_DOUBLE_EQ(segment.Angle, segment.Azimuth);
    }
    const TMeasureSegment segment = ComputeMeasureSegment(one, {4, 5});
    EXPECT_DOUBLE_EQ(segment.LastLength, 5);
    EXPECT_DOUBLE_EQ(segment.DeltaX, 3);
    EXPECT_DOUBLE_EQ(segment.DeltaY, 4);
}

TEST(MeasureSegment, CursorOnTheLastPointGivesZeros)
{
    const std::vector<TFlatPoint> two{{0, 0}, {2, 0}};
    const TMeasureSegment segment = ComputeMeasureSegment(two, {2, 0});
    EXPECT_EQ(segment.LastLength, 0);
    EXPECT_EQ(segment.Azimuth, 0);
}

TEST(MeasureSegment, AngleIsTheTurnFromThePreviousSegment)
{
    // Heading +X, then straight on, a left turn and a right turn.
    const std::vector<TFlatPoint> two{{0, 0}, {2, 0}};
    EXPECT_NEAR(ComputeMeasureSegment(two, {5, 0}).Angle, 0, 1e-12);
    EXPECT_NEAR(ComputeMeasureSegment(two, {2, 3}).Angle, Pi / 2, 1e-12);
    EXPECT_NEAR(ComputeMeasureSegment(two, {2, -3}).Angle, -Pi / 2, 1e-12);
    // Going back is a half turn, at the top of the range.
    EXPECT_NEAR(ComputeMeasureSegment(two, {0, 0}).Angle, Pi, 1e-12);
    // A repeated point has no direction: the previous direction counts as 0.
    const std::vector<TFlatPoint> repeated{{2, 0}, {2, 0}};
    EXPECT_NEAR(ComputeMeasureSegment(repeated, {2, 3}).Angle, Pi / 2, 1e-12);
}

TEST(MeasureSegment, NoFixedPointReportsNothing)
{
    const TMeasureSegment segment = ComputeMeasureSegment({}, {3, 4});
    EXPECT_EQ(segment.LastLength, 0);
    EXPECT_EQ(segment.Azimuth, 0);
}
