/*
 * Pins down the sign, end-point and degenerate-input rules of the planar geometry helpers: sides
 * of a line, distances, projections, crossings, angles and snapping. Inputs are mostly lines along
 * the x axis and 3-4-5 triangles, so the expected values can be checked by hand. Results that pass
 * through trigonometry are compared with a tolerance, while sentinels and untouched values are
 * compared directly. Sign conventions differ between some of these functions, and callers depend
 * on each as it is.
 */
#include "library/core/geometry/AngleGeometry.h"
#include "library/core/geometry/SegmentGeometry.h"
#include "library/core/tests/geometry/GeometryTestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

constexpr double Pi = std::numbers::pi;

TEST(SegmentGeometry, SidesOfADirectedLine)
{
    struct Case { TDoublePoint p; bool left, right; };
    const Case cases[] = {
        {{5, 5}, true, false},
        {{5, -5}, false, true},
        {{20, 0}, true, true}, // on the line counts for both sides
    };
    // The line runs along +x, so left means positive y.
    for (const Case &c : cases) {
        EXPECT_EQ(PointOnLeft({0, 0}, {10, 0}, c.p), c.left) << c.p;
        EXPECT_EQ(PointOnRight({0, 0}, {10, 0}, c.p), c.right) << c.p;
    }
}

TEST(SegmentGeometry, CornerWedgeDependsOnTheTurn)
{
    // A left turn: only the inside of the corner counts; a right turn: either side.
    EXPECT_TRUE(PointInCornerWedge({5, 5}, {0, 0}, {10, 0}, {10, 10}));
    // (15, 5) is left of the first leg but right of the second, which runs up at x = 10. A left
    // turn needs both, so the point is outside. In the next check the second leg runs down, the
    // point is left of both legs, and it counts.
    EXPECT_FALSE(PointInCornerWedge({15, 5}, {0, 0}, {10, 0}, {10, 10}));
    EXPECT_TRUE(PointInCornerWedge({15, 5}, {0, 0}, {10, 0}, {10, -10}));
    EXPECT_FALSE(PointInCornerWedge({5, -5}, {0, 0}, {10, 0}, {10, -10}));
}

TEST(SegmentGeometry, SignedSegmentDistance)
{
    // The sign tells the side: negative on the left of A to B, positive on the right. Past an end
    // the distance goes to that end point, as (-3, 4) to (0, 0) gives 5, still with the sign of
    // its side.
    struct Case { TDoublePoint p, a, b; bool unsignedDistance; double distance; };
    const Case cases[] = {
        {{5, 5}, {0, 0}, {10, 0}, false, -5},
        {{5, -5}, {0, 0}, {10, 0}, false, 5},
        {{-3, 4}, {0, 0}, {10, 0}, false, -5},  // beyond A, to A
        {{13, -4}, {0, 0}, {10, 0}, false, 5},  // beyond B, to B
        {{5, 5}, {0, 0}, {10, 0}, true, 5},
        {{3, 4}, {0, 0}, {0, 0}, false, 5},     // no length: never negative
        {{3, 4}, {1e308, 0}, {-1e308, 0}, true, 5}, // overflow: to the midpoint
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(PointSegmentDistance(c.p, c.a, c.b, c.unsignedDistance), c.distance)
            << c.p << " to " << c.a << "-" << c.b;
}

TEST(SegmentGeometry, LineDistancesHaveOppositeSignConventions)
{
    // x = 30 lies far past B, yet the distance stays 5, because the line has no ends here. A
    // segment distance would measure to B instead.
    EXPECT_DOUBLE_EQ(PointLineDistance({30, 5}, {0, 0}, {10, 0}, false), -5);
    EXPECT_DOUBLE_EQ(PointLineDistance({30, -5}, {0, 0}, {10, 0}, false), 5);
    EXPECT_DOUBLE_EQ(PointLineDistance({30, 5}, {0, 0}, {10, 0}, true), 5);
    EXPECT_DOUBLE_EQ(PointLineDistance({3, 4}, {0, 0}, {0, 0}, false), 5);
    // The Int variant has the sign the other way round, positive on the left, so the two cannot be
    // swapped without negating the result.
    EXPECT_DOUBLE_EQ(PointLineDistanceInt({30, 5}, {0, 0}, {10, 0}, false), 5);
    EXPECT_DOUBLE_EQ(PointLineDistanceInt({30, -5}, {0, 0}, {10, 0}, false), -5);
    EXPECT_DOUBLE_EQ(PointLineDistance3D({5, 3, 4}, {0, 0, 0}, {10, 0, 0}), 5);
    EXPECT_DOUBLE_EQ(PointLineDistance3D({1, 2, 2}, {0, 0, 0}, {0, 0, 0}), 3);
}

TEST(SegmentGeometry, PointDistances)
{
    EXPECT_DOUBLE_EQ(PointDistance({0, 0}, {3, 4}), 5);
    // Squaring 2e300 overflows a double, so a plain root of squares would give infinity here.
    EXPECT_DOUBLE_EQ(ModelPointDistance({1e300, 0}, {-1e300, 0}), 2e300);
    EXPECT_DOUBLE_EQ(Distance3D({0, 0}, {2, 3}, 0, 6), 7);
    // A NaN coordinate gives 0 rather than spreading into the caller's sums.
    EXPECT_EQ(PlanarDistance3D({0, 0, 0}, {std::numeric_limits<double>::quiet_NaN(), 0, 0}), 0);

    const TDoublePoint points[] = {{5, 0}, {0, 5}, {-5, 0}};
    // Starts at a value that is neither expected result, so both calls must write it.
    int index = 7;
    EXPECT_DOUBLE_EQ(PointPointsDistance({0, 0}, points, index), 5);
    EXPECT_EQ(index, 0); // the first of equally near points
    EXPECT_EQ(PointPointsDistance({0, 0}, {}, index), EmptyCoordinate);
    EXPECT_EQ(index, -1);
}

TEST(SegmentGeometry, RectDistanceMeasuresToTheSides)
{
    const TDoubleRect r = DoubleRect(0, 0, 10, 10);
    // Inside the rectangle the last argument comes back unchanged as the result. The next check
    // shows that the corner (10, 10) still counts as inside for the model variant.
    EXPECT_EQ(PointFlatRectDistance({5, 5}, r, -1), -1);
    EXPECT_EQ(PointModelRectDistance({10, 10}, r, -1), -1);
    EXPECT_DOUBLE_EQ(PointFlatRectDistance({13, 14}, r, 0), 5);
    EXPECT_DOUBLE_EQ(PointFlatRectDistance({5, -2}, r, 0), 2);
}

TEST(SegmentGeometry, ProjectionOntoASegment)
{
    TFlatPoint foot;
    TDoublePoint local;
    // The foot is clamped to the start (0, 0), but the local coordinates stay unclamped: -5 along
    // the segment and -1 across it, since the point is on the left.
    EXPECT_TRUE(ProjectPointOnSegmentClamped({-5, 1}, {0, 0}, {10, 0}, foot, &local, 10));
    EXPECT_EQ(foot, DoublePoint(0, 0));
    EXPECT_DOUBLE_EQ(local.X, -5);
    EXPECT_DOUBLE_EQ(local.Y, -1);

    // The clamped foot is about 5.1 away from the point, the root of 25 + 1, so a limit of 5
    // refuses it and the foot is set to the empty point.
    EXPECT_FALSE(ProjectPointOnSegmentClamped({-5, 1}, {0, 0}, {10, 0}, foot, nullptr, 5));
    EXPECT_TRUE(IsEmptyPoint(foot));

    // Without clamping the foot may lie off the segment, at (-5, 0) and only 1 from the point, so
    // the same limit of 5 accepts it.
    EXPECT_TRUE(ProjectPointOnSegment({-5, 1}, {0, 0}, {10, 0}, nullptr, 5, foot, false));
    EXPECT_NEAR(foot.X, -5, 1e-12);
    EXPECT_NEAR(foot.Y, 0, 1e-12);

    EXPECT_TRUE(ProjectPointOnSegmentClamped({20, -3}, {0, 0}, {10, 0}, foot, &local, 20));
    EXPECT_EQ(foot, DoublePoint(10, 0));
    EXPECT_NEAR(local.Y, 3, 1e-12); // offset to the right is positive
}

TEST(SegmentGeometry, ProperCrossings)
{
    // A proper crossing needs each segment to pass through the interior of the other; sharing a
    // point or a stretch is not enough.
    struct Case { TDoublePoint a, b, c, d; bool cross; };
    const Case cases[] = {
        {{0, 0}, {10, 0}, {5, -5}, {5, 5}, true},
        {{0, 0}, {10, 0}, {5, 0}, {5, 5}, false},   // touching
        {{0, 0}, {10, 0}, {10, -5}, {10, 5}, false}, // at an end point
        {{0, 0}, {10, 0}, {5, 0}, {15, 0}, false},  // collinear overlap
        {{0, 0}, {10, 0}, {11, -5}, {11, 5}, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SegmentsCrossProperly(c.a, c.b, c.c, c.d), c.cross) << c.c << "-" << c.d;
}

TEST(SegmentGeometry, SegmentDirection)
{
    struct Case { TDoublePoint b; bool normalise; double angle; };
    const Case cases[] = {
        {{1, 0}, false, 0},        {{0, 1}, false, Pi / 2}, {{0, -1}, false, -Pi / 2},
        {{0, -1}, true, 3 * Pi / 2}, {{-1, 0}, true, Pi},   {{1, 1}, true, Pi / 4},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(SegmentDirection({0, 0}, c.b, c.normalise), c.angle) << c.b;
    EXPECT_DOUBLE_EQ(SegmentDirection({1, 1}, {1, 0}, true), 3 * Pi / 2);
}

TEST(AngleGeometry, VectorAngles)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case { TDoublePoint v; bool positive; double angle; };
    // A vector as short as 1e-13 counts as zero and gives 0, not -Pi / 4. NaN gives the empty
    // coordinate, which callers can test for.
    const Case cases[] = {
        {{0, -1}, true, 3 * Pi / 2}, {{0, -1}, false, -Pi / 2}, {{0, 0}, true, 0},
        {{1e-13, -1e-13}, false, 0}, {{nan, 1}, false, EmptyCoordinate}, {{-1, 0}, true, Pi},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(VectorAngle(c.v, c.positive), c.angle) << c.v;
    EXPECT_DOUBLE_EQ(DirectionAngle({1, 1}, {1, 0}, true), 3 * Pi / 2);
}

TEST(AngleGeometry, PseudoAngleIsMonotonic)
{
    // A quarter turn counts as 1 and the length of the vector plays no part, as (2, 0) shows. The
    // value runs up to 2 for the opposite direction and is negative clockwise, which is enough to
    // sort by direction without trigonometry.
    struct Case { TDoublePoint v; double value; };
    const Case cases[] = {
        {{2, 0}, 0}, {{0, 1}, 1}, {{-1, 0}, 2}, {{0, -1}, -1}, {{1, 1}, 0.5}, {{-1, -1}, -1.5},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(PseudoAngle({1, 0}, c.v), c.value) << c.v;
}

TEST(AngleGeometry, PolarPointsAndRotation)
{
    const TDoublePoint rounded = PolarPoint({0, 0}, 1, Pi / 2);
    EXPECT_EQ(rounded, DoublePoint(0, 1));
    // The exact variant takes the angle before the radius, the reverse of PolarPoint. It keeps the
    // tiny cosine that a double gives for Pi / 2.
    const TDoublePoint exact = PolarPointExact({0, 0}, Pi / 2, 1);
    EXPECT_NE(exact.X, 0);
    EXPECT_NEAR(exact.X, 0, 1e-15);

    TDoublePoint p{2, 1};
    // Seen from the centre (1, 1) the point is at (1, 0); a quarter turn makes that (0, 1), which
    // is (1, 2) again in absolute terms.
    RotatePoint(p, {1, 1}, Pi / 2);
    EXPECT_NEAR(p.X, 1, 1e-15);
    EXPECT_NEAR(p.Y, 2, 1e-15);
}

TEST(AngleGeometry, SnapToAngleSteps)
{
    TDoublePoint p{10, 9};
    // The step is in degrees, unlike the radians used elsewhere here. (10, 9) lies at about 42
    // degrees, so it turns to 45 and keeps its length. A step of 0 switches snapping off.
    SnapToAngleStep({0, 0}, p, 45);
    EXPECT_NEAR(p.X, p.Y, 1e-6);
    EXPECT_NEAR(VectorLength(p), std::hypot(10, 9), 1e-5);

    TDoublePoint unchanged{10, 9};
    SnapToAngleStep({0, 0}, unchanged, 0);
    EXPECT_EQ(unchanged, DoublePoint(10, 9));

    // Coming in along +x to (10, 0): a point just behind is snapped back only with allowBack.
    TDoublePoint back{5, 0.1};
    SnapToRelativeAngleStep({0, 0}, {10, 0}, back, true, 90);
    EXPECT_NEAR(back.X, 10 - std::hypot(5, 0.1), 1e-6);
    EXPECT_NEAR(back.Y, 0, 1e-6);
    TDoublePoint noBack{5, 0.1};
    // Straight back is barred, so the nearest direction left is 90 degrees to the side where the
    // point lies, here +y.
    SnapToRelativeAngleStep({0, 0}, {10, 0}, noBack, false, 90);
    EXPECT_NEAR(noBack.X, 10, 1e-6);
    EXPECT_GT(noBack.Y, 0);
}

TEST(AngleGeometry, ClampToRange)
{
    struct Case { double v, a, b, result; bool inside; };
    // The bounds may come in either order. NaN counts as outside and becomes 0 for the bounds 10
    // and 0, so no NaN is left in the variable.
    const Case cases[] = {
        {5, 0, 10, 5, true},   {-1, 0, 10, 0, false}, {11, 10, 0, 10, false},
        {std::numeric_limits<double>::quiet_NaN(), 10, 0, 0, false},
    };
    for (const Case &c : cases) {
        double v = c.v;
        EXPECT_EQ(ClampToRange(v, c.a, c.b), c.inside) << c.v;
        EXPECT_EQ(v, c.result) << c.v;
    }
}
