/*
 * Checks the basic point and rectangle types, their empty values, and the helpers that merge,
 * compare, flatten and buffer them. In double rectangles Top is the larger Y, in integer device
 * rectangles the smaller, so each family has its own makers and normalizers. Empty values are
 * special numbers rather than zero sizes: unions skip them, and a rectangle around a single point
 * is not empty.
 */
#include "library/core/geometry/DeviceRects.h"
#include "library/core/geometry/DoubleRects.h"
#include "library/core/geometry/GeometryTypes.h"
#include "library/core/geometry/PartArrays.h"
#include "library/core/geometry/ScratchBuffers.h"
#include "library/core/tests/geometry/GeometryTestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

// Compares unequal to everything, itself included, so results holding it are checked with isnan or
// a predicate.
constexpr double NaN = std::numeric_limits<double>::quiet_NaN();

// Near zero the limit is 1e-12. At 1e6 it scales with the values, so a gap of 1e-7 (1e-13
// relative) passes and one of 1e-5 (1e-11 relative) does not.
TEST(GeometryTypes, SameDoubleValueUsesAbsoluteAndRelativeTolerance)
{
    struct Case { double a, b; bool same; };
    const Case cases[] = {
        {0, 1e-12, true},      {0, 1.1e-12, false},   {1e6, 1e6 + 1e-7, true},
        {1e6, 1e6 + 1e-5, false}, {-5, 5, false},     {NaN, NaN, false},
        {EmptyCoordinate, EmptyCoordinate * (1 - 1e-13), true},
    };
    for (const Case &c : cases)
        EXPECT_EQ(SameDoubleValue(c.a, c.b), c.same) << c.a << " vs " << c.b;
}

TEST(GeometryTypes, EmptyValues)
{
    EXPECT_TRUE(IsEmptyPoint(EmptyPoint));
    // One coordinate at 1.7e308 is enough to make a point empty, but the sign matters: -1.7e308 is
    // an ordinary value.
    EXPECT_TRUE(IsEmptyPoint({5, 1.7e308}));
    EXPECT_TRUE(IsEmptyModelPoint({1.7e308, 5}));
    EXPECT_FALSE(IsEmptyFlatPoint({5, 1.6e308}));
    EXPECT_FALSE(IsEmptyPoint({-1.7e308, 0}));

    EXPECT_TRUE(IsFlatRectEmpty(EmptyDoubleRect));
    EXPECT_GT(EmptyDoubleRect.Left, EmptyDoubleRect.Right);
    EXPECT_FALSE(IsModelRectEmpty(DoubleRect(5, 5, 5, 5)));
    // NaN sides do not count as empty, so this predicate cannot be used to filter them out.
    EXPECT_FALSE(IsModelRectEmpty({NaN, NaN, NaN, NaN}));

    EXPECT_TRUE(RectIsEmpty(EmptyIntegerRect));
    // The value is one above the smallest 32-bit integer, so negating it does not overflow.
    EXPECT_EQ(EmptyIntegerRect.Right, -2147483647);
    EXPECT_FALSE(RectIsEmpty({5, 5, 5, 5}));
    EXPECT_TRUE(IsRectZero({0, 0, 0, 0}));
    EXPECT_FALSE(IsRectZero({0, 0, 0, 1}));

    EXPECT_TRUE(IsEmptyThreePoints(EmptyThreePoints));
    // A last value one below 2147483647 is enough to make the points non-empty.
    EXPECT_FALSE(IsEmptyThreePoints({-2147483647, -2147483647, -2147483647, 2147483647,
                                     2147483647, 2147483646}));
    EXPECT_TRUE(IsEmptyThreeModelPoints(EmptyThreeModelPoints));
    EXPECT_FALSE(IsEmptyThreeModelPoints({-1.7e308, -1.7e308, -1.7e308, 1.7e308, 1.7e308, 0}));
}

TEST(GeometryTypes, MakersTakeMinimumsFirst)
{
    // The arguments are least X, least Y, greatest X, greatest Y, while the members run Left, Top,
    // Right, Bottom, so 90 moves to second place.
    EXPECT_EQ(DoubleRect(-180, -90, 180, 90), (TDoubleRect{-180, 90, 180, -90}));
    EXPECT_EQ(IntegerRect(1, 2, 3, 4), (TRect{1, 2, 3, 4}));
    EXPECT_EQ(RectAroundPoint({1, 2}, 3), DoubleRect(-2, -1, 4, 5));
    EXPECT_EQ(PointToRect({1, 2}), DoubleRect(1, 2, 1, 2));
    // Subtracts the first point from the second: (4 - 1, 5 - 1).
    EXPECT_EQ(SubtractPoints({1, 1}, {4, 5}), DoublePoint(3, 4));
}

TEST(DoubleRects, UnionSkipsEmptyOperands)
{
    const TDoubleRect square = DoubleRect(0, 0, 10, 10);
    EXPECT_EQ(UnionDoubleRect(EmptyDoubleRect, square), square);
    EXPECT_EQ(UnionModelRect(square, EmptyDoubleRect), square);
    EXPECT_EQ(UnionDoubleRect(square, DoubleRect(-5, 2, 3, 20)), DoubleRect(-5, 0, 10, 20));
    // An empty rectangle joined with a point becomes that point's zero-size rectangle.
    EXPECT_EQ(UnionRectWithPoint(EmptyDoubleRect, {3, 4}), PointToRect({3, 4}));
    // An empty point must be skipped too, or its huge coordinates would stretch the square.
    EXPECT_EQ(UnionRectWithPoint(square, EmptyPoint), square);
    EXPECT_EQ(UnionRectWithPoint(square, {20, -1}), DoubleRect(0, -1, 20, 10));
}

TEST(DoubleRects, NormalizeSwapsReversedSides)
{
    // Left 10 exceeds Right 0 and Top 0 is below Bottom 5, so both pairs are swapped. The return
    // value tells whether anything changed, which is why the second call gives false.
    TDoubleRect r{10, 0, 0, 5};
    EXPECT_TRUE(NormalizeDoubleRect(r));
    EXPECT_EQ(r, (TDoubleRect{0, 5, 10, 0}));
    EXPECT_FALSE(NormalizeDoubleRect(r));

    TRect device{10, 5, 0, 0};
    EXPECT_TRUE(NormalizeRect(device));
    EXPECT_EQ(device, (TRect{0, 0, 10, 5}));
}

TEST(DoubleRects, InflateAreaAndEnlargement)
{
    const TDoubleRect r = DoubleRect(0, 0, 10, 4);
    EXPECT_EQ(InflateDoubleRect(r, 1), DoubleRect(-1, -1, 11, 5));
    EXPECT_EQ(InflateDoubleRectXY(r, 1, 2), DoubleRect(-1, -2, 11, 6));
    // The factor is applied to the full width and height on each side: 10 * 0.5 = 5 left and
    // right, 4 * 0.5 = 2 above and below.
    EXPECT_EQ(InflateDoubleRectRel(r, 0.5), DoubleRect(-5, -2, 15, 6));
    EXPECT_EQ(DoubleRectArea(r), 40);
    EXPECT_EQ(DoubleRectArea(EmptyDoubleRect), 0);
    // Enlargement is the area of the union minus that of the first rectangle: 80 - 40. An empty
    // first operand has area 0, and adding an empty second one costs nothing.
    EXPECT_EQ(DoubleRectEnlargement(r, DoubleRect(0, 0, 20, 4)), 40);
    EXPECT_EQ(DoubleRectEnlargement(EmptyDoubleRect, r), 40);
    EXPECT_EQ(DoubleRectEnlargement(r, EmptyDoubleRect), 0);
    EXPECT_EQ(DoubleRectCenter(r), DoublePoint(5, 2));
    EXPECT_EQ(RectCorners(r)[1], DoublePoint(10, 4));
}

TEST(DoubleRects, RectInRectModes)
{
    const TDoubleRect big = DoubleRect(0, 0, 10, 10);
    // As the rows show, mode 0 accepts a rectangle inside or equal, 1 wants it strictly inside, 2
    // wants an overlap of positive area and 3 is content with a shared edge.
    struct Case { TDoubleRect a; int mode; bool result; };
    const Case cases[] = {
        {big, 0, true},
        {big, 1, false},
        {DoubleRect(1, 1, 9, 9), 1, true},
        {DoubleRect(10, 0, 20, 10), 2, false}, // touching has no positive area
        {DoubleRect(10, 0, 20, 10), 3, true},
        {DoubleRect(9, 0, 20, 10), 2, true},
        {DoubleRect(11, 0, 20, 10), 7, false},
        {DoubleRect(5, 5, 20, 20), 0, false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(DoubleRectInRect(c.a, big, c.mode), c.result) << c.a << " mode " << c.mode;
}

TEST(DoubleRects, PointInRectIncludesEdges)
{
    EXPECT_TRUE(PointInModelRect({10, 0}, DoubleRect(0, 0, 10, 10)));
    EXPECT_FALSE(PointInFlatRect({10.5, 0}, DoubleRect(0, 0, 10, 10)));
    EXPECT_TRUE(PointInRect({10, 10}, {0, 0, 10, 10}));
    EXPECT_FALSE(PointInRect({5, 11}, {0, 0, 10, 10}));
}

TEST(DeviceRects, UnionAndIntersection)
{
    // An empty operand leaves the other unchanged in the intersection as well as in the union, so
    // there it means no restriction. Rectangles that only touch intersect to EmptyIntegerRect.
    struct Case { TRect a, b, unionRect, intersection; };
    const Case cases[] = {
        {{0, 0, 10, 10}, {10, 0, 20, 10}, {0, 0, 20, 10}, EmptyIntegerRect},
        {{0, 0, 10, 10}, EmptyIntegerRect, {0, 0, 10, 10}, {0, 0, 10, 10}},
        {EmptyIntegerRect, {1, 2, 3, 4}, {1, 2, 3, 4}, {1, 2, 3, 4}},
        {{0, 0, 10, 10}, {5, -5, 15, 5}, {0, -5, 15, 10}, {5, 0, 10, 5}},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(RectUnion(c.a, c.b), c.unionRect) << c.a << " + " << c.b;
        EXPECT_EQ(RectIntersection(c.a, c.b), c.intersection) << c.a << " * " << c.b;
    }
    TRect r{0, 0, 10, 10};
    ShiftRect(r, 2, -3);
    EXPECT_EQ(r, (TRect{2, -3, 12, 7}));
}

TEST(DoubleRects, BoundsOfPointsAndParts)
{
    EXPECT_EQ(PointArrayBounds({}), EmptyDoubleRect);
    const TModelPointDynArray points{{1, 5}, {-2, 3}, {4, -1}};
    EXPECT_EQ(PointArrayBounds(points), DoubleRect(-2, -1, 4, 5));
    // A NaN must show in the bounds even after a valid point; a plain minimum could drop it
    // silently.
    EXPECT_TRUE(std::isnan(PointArrayBounds(TModelPointDynArray{{1, 1}, {NaN, 2}}).Left));

    EXPECT_EQ(PointMatrixBounds({}), EmptyDoubleRect);
    // Empty parts add nothing, and the last part moves only the right side, from 4 to 10.
    EXPECT_EQ(PointMatrixBounds({{}, points, {}, {{10, 0}}}), DoubleRect(-2, -1, 10, 5));
}

TEST(PartArrays, FlattenReplacesOutputs)
{
    // The starting contents show that outputs are replaced, not appended to. The empty part stays
    // in lengths as 0.
    TModelPointDynArray points{{9, 9}};
    TIntegerDynArray lengths{7};
    FlattenModelPointMatrix({{{1, 1}, {2, 2}}, {}, {{3, 3}}}, points, lengths);
    EXPECT_EQ(lengths, (TIntegerDynArray{2, 0, 1}));
    ASSERT_EQ(points.size(), 3u);
    EXPECT_EQ(points[2], DoublePoint(3, 3));

    TDoubleDynArray values{5};
    FlattenDoubleMatrix({{1, 2}, {3}}, values, lengths);
    EXPECT_EQ(values, (TDoubleDynArray{1, 2, 3}));
    EXPECT_EQ(lengths, (TIntegerDynArray{2, 1}));

    TModelPointDynArray allocated;
    // The call sizes the array passed by address and returns a pointer into its storage, so the
    // array remains the owner.
    TModelPoint *buffer = ModelPointArrayAlloc(4, &allocated);
    EXPECT_EQ(buffer, allocated.data());
    EXPECT_EQ(allocated.size(), 4u);
}

TEST(ScratchBuffers, GrowInSteps)
{
    EXPECT_GE(GetPointBuffer(1).size(), 128u);
    // The buffer outlives the call, so an earlier, larger request may have left it bigger than one
    // step of 128.
    EXPECT_EQ(GetPointBuffer(1).size() % 128, 0u);
    // 129 needs a second step, 2 * 128. The exact match relies on no earlier request above 256.
    EXPECT_EQ(GetDoublePointBuffer(129).size(), 256u);
    EXPECT_EQ(GetDoublePointBuffer(5).size(), 256u); // never shrinks
}
