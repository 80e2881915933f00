/*
 * Checks how polynomial segments become polylines: how many points come out, how near they stay to
 * the curve, and what happens when room runs out. Segments collects matching x and y polynomials,
 * Flatten passes them to the array version, and ErrorOf turns a thrown Exception into its message.
 * Each segment contributes its own two end points, so inner joints are doubled. Refinement may
 * pass a point limit by one, and end points are kept even where they alone exceed it.
 */
#include "library/core/geometry/CurveFlattening.h"
#include "library/core/geometry/SegmentGeometry.h"
#include "library/core/tests/geometry/CurveTestShapes.h"
#include "library/core/tests/geometry/GeometryTestHelpers.h"

#include "platform/base/Exception.h"
#include "platform/testing/QtPrinters.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Segment i is x[i] together with y[i]. The Add methods push to both vectors to keep them equally
// long; a test that pushes directly has to do the same, unless the mismatch is what it checks.
struct Segments
{
    std::vector<TCubicPolynomial> x, y;

    void AddBezier(const TModelPoint &p0, const TModelPoint &p1, const TModelPoint &p2,
                   const TModelPoint &p3)
    {
        TCubicPolynomial px, py;
        BezierPolynomials(FourPoints(p0, p1, p2, p3), px, py);
        x.push_back(px);
        y.push_back(py);
    }

    void AddLine(const TModelPoint &a, const TModelPoint &b)
    {
        TCubicPolynomial px, py;
        LinePolynomials(a, b, px, py);
        x.push_back(px);
        y.push_back(py);
    }
};

// A symmetric arch whose y is 90t(1 - t), so it rises 22.5 above its chord; a tolerance of 100
// therefore keeps only the ends.
Segments Arch()
{
    Segments s;
    s.AddBezier({0, 0}, {0, 30}, {30, 30}, {30, 0});
    return s;
}

// A maxPoints of 0 leaves only the built-in cap, and a tolerance of 0 selects one derived from the
// bounds of the curve.
TModelPointDynArray Flatten(const Segments &s, int maxPoints, double tolerance)
{
    TModelPointDynArray points;
    FlattenPolynomialsToArray(s.x, s.y, maxPoints, tolerance, points);
    return points;
}

// Returns an empty string when nothing is thrown. Exceptions of other types pass through to the
// test.
QString ErrorOf(const std::function<void()> &action)
{
    try {
        action();
    } catch (const Exception &error) {
        return error.Message();
    }
    return {};
}

} // namespace

TEST(CurveFlattening, PointCountsAndLimits)
{
    Segments line;
    line.AddLine({0, 0}, {10, 5});
    Segments sShape;
    sShape.AddBezier({0, 0}, {1, 1}, {2, -1}, {3, 0});
    Segments twoInflections;
    twoInflections.x.push_back({0, 1, -1, 0});
    twoInflections.y.push_back({0, 0, 0.1875, -1.0 / 3});
    // The second arch hangs below the axis and starts where the first ends, at (30, 0).
    Segments two = Arch();
    two.AddBezier({30, 0}, {30, -30}, {60, -30}, {60, 0});

    // The rows have minimum equal to maximum, so the counts are exact. Tolerances of 1e-9 and
    // 1e-300 are too fine to reach, which leaves the limit or the cap to stop the refinement.
    struct Case { const char *name; Segments segments; int maxPoints; double tolerance;
                  std::size_t minimum, maximum; };
    const Case cases[] = {
        {"straight", line, 0, 0.001, 2, 2},
        {"limit 1: the end points alone exceed it", Arch(), 1, 0.001, 2, 2},
        {"limit 2", Arch(), 2, 0.001, 3, 3},
        {"limit 50", Arch(), 50, 1e-9, 51, 51},
        {"coarse", Arch(), 0, 100, 2, 2},
        {"split at the inflection", sShape, 0, 100, 3, 3},
        {"two inflections: no split", twoInflections, 0, 100, 2, 2},
        {"two segments", two, 0, 100, 4, 4},
        {"no limit means the cap", Arch(), 0, 1e-300, MaxFlattenedPoints + 1,
         MaxFlattenedPoints + 1},
        {"above the cap", Arch(), 500000, 1e-300, MaxFlattenedPoints + 1,
         MaxFlattenedPoints + 1},
    };
    for (const Case &c : cases) {
        const TModelPointDynArray points = Flatten(c.segments, c.maxPoints, c.tolerance);
        EXPECT_GE(points.size(), c.minimum) << c.name;
        EXPECT_LE(points.size(), c.maximum) << c.name;
    }
}

TEST(CurveFlattening, JointsAppearTwiceAndPointsRunAlongTheCurve)
{
    Segments two = Arch();
    two.AddBezier({30, 0}, {30, -30}, {60, -30}, {60, 0});
    const TModelPointDynArray points = Flatten(two, 0, 0.01);
    // Four points would be the bare segment ends, so more than four proves that the arches were
    // refined.
    ASSERT_GT(points.size(), 4u);
    EXPECT_EQ(points.front(), DoublePoint(0, 0));
    EXPECT_EQ(points.back(), DoublePoint(60, 0));
    int joints = 0;
    for (std::size_t i = 1; i < points.size(); ++i) {
        // The slack of 1e-9 allows for rounding, and equal X values must pass because the joint is
        // repeated.
        EXPECT_GE(points[i].X, points[i - 1].X - 1e-9) << i; // this curve runs left to right
        // Counts neighbouring pairs at the joint: two copies make one pair, a third copy would
        // make two.
        if (ModelPointDistance(points[i], {30, 0}) < 1e-9 && ModelPointDistance(points[i - 1], {30, 0}) < 1e-9)
            ++joints;
    }
    EXPECT_EQ(joints, 1);
}

TEST(CurveFlattening, StaysWithinTheTolerance)
{
    const TModelPointDynArray ring = CircleRing(100);
    Segments quarter;
    quarter.AddBezier(ring[0], ring[1], ring[2], ring[3]);
    for (double tolerance : {1.0, 0.1, 0.001}) {
        const TModelPointDynArray points = Flatten(quarter, 0, tolerance);
        for (std::size_t i = 1; i < points.size(); ++i) {
            // The Bezier quarter deviates from the circle by less than 0.03; the chords of the
            // polyline sag inside it by at most the tolerance.
            const TModelPoint middle = MidPoint(points[i - 1], points[i]);
            // The circle is centred on the origin, so the distance of a chord's midpoint from it
            // shows the sag. At tolerance 1 and radius 100 a chord may span about 16 degrees,
            // since 100 * (1 - cos 8.1) is 1.
            EXPECT_NEAR(VectorLength(middle), 100, tolerance + 0.03) << tolerance << " " << i;
        }
    }
    // A tolerance of 0 is 1/1000 of the larger side of the bounds: 0.1 here.
    EXPECT_EQ(Flatten(quarter, 0, 0), Flatten(quarter, 0, 0.1));
}

TEST(CurveFlattening, NeverWritesPastTheCallersBuffer)
{
    const Segments arch = Arch();
    // Ten more slots than the span covers, filled with EmptyPoint, reveal a write past its end.
    std::vector<TModelPoint> storage(60, EmptyPoint);
    std::span<TModelPoint> points(storage.data(), 50);
    // Without an allocator the span is all the room there is, so refinement stops at 50 points
    // although 1e-9 asks for more.
    const int count = FlattenPolynomials(arch.x, arch.y, 0, 1e-9, nullptr, nullptr, points);
    EXPECT_EQ(count, 50);
    EXPECT_EQ(points.size(), 50u);
    EXPECT_EQ(points.data(), storage.data());
    for (std::size_t i = 50; i < storage.size(); ++i)
        EXPECT_TRUE(IsEmptyPoint(storage[i])) << i;

    // One slot cannot hold the two end points of a segment, so the call fails instead of returning
    // a partial curve.
    std::vector<TModelPoint> tiny(1);
    std::span<TModelPoint> tooSmall(tiny);
    EXPECT_EQ(ErrorOf([&] { FlattenPolynomials(arch.x, arch.y, 0, 1, nullptr, nullptr, tooSmall); }),
              "Недостаточно места для точек кривой");
}

TEST(CurveFlattening, Errors)
{
    const Segments arch = Arch();
    // An empty span makes the call depend on the allocator, and none is given.
    std::span<TModelPoint> none;
    EXPECT_EQ(ErrorOf([&] { FlattenPolynomials(arch.x, arch.y, 0, 1, nullptr, nullptr, none); }),
              "Функция PointAlloc не задана");

    Segments unequal;
    for (int i = 0; i < 3; ++i)
        unequal.AddLine({0, 0}, {1, 1});
    // Leaves three x polynomials against four y polynomials.
    unequal.y.push_back({});
    TModelPointDynArray points{{1, 1}};
    EXPECT_EQ(ErrorOf([&] { FlattenPolynomialsToArray(unequal.x, unequal.y, 0, 1, points); }),
              "Число входных полиномов A и B должно быть одинаковым");

    // More segments than the cap has room for their end points.
    Segments many;
    // The loop makes MaxFlattenedPoints / 2 + 1 segments; at two points each that is more than the
    // cap.
    for (int i = 0; i <= MaxFlattenedPoints / 2; ++i)
        many.AddLine({double(i), 0}, {double(i + 1), 0});
    EXPECT_EQ(ErrorOf([&] { FlattenPolynomialsToArray(many.x, many.y, 0, 1, points); }),
              "Недостаточно места для точек кривой");

    // Having no segments is not an error and gives no points.
    FlattenPolynomialsToArray({}, {}, 0, 1, points);
    EXPECT_TRUE(points.empty());
}

TEST(CurveFlattening, BezierPartsFlattenEachPartOnItsOwn)
{
    const TModelPointDynArray circle = CircleRing(1);
    TModelPointDynArray points = circle;
    points.insert(points.end(), {{5, 5}, {6, 5}, {6, 6}, {5, 6}});
    const TIntegerDynArray lengths{12, 0, 4};
    TIntegerDynArray outLengths;
    TModelPointDynArray outPoints;

    // A large tolerance keeps only the segments' ends. Open, the circle's 12 points are 3
    // Bezier segments and 2 straight ones, the square one segment; closed, the circle is 4
    // Bezier segments back to its first point, the square one segment and the closing edge.
    FlattenBezierPartsToArrays(points, lengths, 3, false, 0, 100, outLengths, outPoints);
    // Five segments give 10 points, and the empty part keeps its place with a length of 0.
    EXPECT_EQ(outLengths, (TIntegerDynArray{10, 0, 2}));
    ASSERT_EQ(outPoints.size(), 12u);
    EXPECT_EQ(outPoints[10], DoublePoint(5, 5));

    FlattenBezierPartsToArrays(points, lengths, 3, true, 0, 100, outLengths, outPoints);
    EXPECT_EQ(outLengths, (TIntegerDynArray{8, 0, 4}));
    // The closing edge runs from (5, 6) to (5, 5), so the last output point is the square's first.
    EXPECT_EQ(outPoints.back(), DoublePoint(5, 5));

    // Three points of a closed part make one segment back to the first point.
    FlattenBezierPartsToArrays(circle, TIntegerDynArray{3}, 1, true, 0, 100, outLengths, outPoints);
    EXPECT_EQ(outLengths, (TIntegerDynArray{2}));
    EXPECT_LT(ModelPointDistance(outPoints.back(), circle.front()), 1e-12);

    // The point limit applies to each part and lets each refine to one point beyond it.
    FlattenBezierPartsToArrays(points, TIntegerDynArray{12, 4}, 2, false, 2, 1e-9, outLengths,
                               outPoints);
    // The circle's ten end points stay although they exceed the limit of 2, while the square's
    // single segment grows from 2 points to 3.
    EXPECT_EQ(outLengths, (TIntegerDynArray{10, 3}));

    // More parts than lengths: only the parts that exist are read.
    FlattenBezierPartsToArrays(circle, TIntegerDynArray{4}, 3, false, 0, 100, outLengths, outPoints);
    // The output has one length for each part asked for, so zeros fill the two places without
    // input.
    EXPECT_EQ(outLengths, (TIntegerDynArray{2, 0, 0}));
}
