/*
 * Checks the cubic curve maths from the roots of a polynomial up to whole splines and rings.
 * Control points become one polynomial for x and one for y, with coefficients in rising powers of
 * t, and the range, bounds and inflection checks work on that form. The quadrature rules are then
 * checked by themselves, and the lengths, areas and point tests of Bezier rings are compared with
 * exact values or with those of a circle.
 */
#include "library/core/geometry/BezierMeasures.h"
#include "library/core/geometry/CubicPolynomials.h"
#include "library/core/geometry/GaussKronrod.h"
#include "library/core/geometry/PolygonGeometry.h"
#include "library/core/tests/geometry/CurveTestShapes.h"
#include "library/core/tests/geometry/GeometryTestHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

TEST(CubicPolynomials, SolveQuadraticKeepsTheRootOrder)
{
    // The polynomial is a + b t + c t^2, so c, not a, is the leading coefficient. Roots beyond
    // count are fillers and are not compared.
    struct Case { double a, b, c; int count; double root0, root1; };
    const Case cases[] = {
        {-4, 0, 1, 2, -2, 2},        // t^2 = 4: (-b - sqrt D) / 2c first
        {4, 0, -1, 2, 2, -2},        // the same with c < 0: not sorted
        {1, 2, 1, 1, -1, 0},         // double root
        {1, 0, 1, 0, 0, 0},          // none
        {-3, 2, 1e-13, 1, 1.5, 0},   // no square term: linear
        {5, 1e-13, 0, 0, 0, 0},      // nothing at all
    };
    for (const Case &c : cases) {
        TRoots roots{};
        // A wrong count ends the test here, because the checks below read only as many roots as
        // the count promises.
        ASSERT_EQ(SolveQuadratic(roots, c.a, c.b, c.c), c.count) << c.a << " " << c.b << " " << c.c;
        if (c.count >= 1) {
            EXPECT_DOUBLE_EQ(roots[0], c.root0);
        }
        if (c.count == 2) {
            EXPECT_DOUBLE_EQ(roots[1], c.root1);
        }
    }
}

TEST(CubicPolynomials, BezierPolynomialsEvaluateTheCurve)
{
    TCubicPolynomial x, y;
    BezierPolynomials(FourPoints({0, 0}, {0, 3}, {3, 3}, {3, 0}), x, y);
    const TDoublePoint3D start = CubicPoint2D(x, y, 0);
    // The weights at t = 0.5 are 1, 3, 3, 1 over 8: x = (0 + 0 + 9 + 3) / 8 = 1.5 and y = (0 + 9 +
    // 9 + 0) / 8 = 2.25.
    const TDoublePoint3D middle = CubicPoint2D(x, y, 0.5);
    const TDoublePoint3D end = CubicPoint2D(x, y, 1);
    EXPECT_EQ(start.X, 0);
    EXPECT_DOUBLE_EQ(middle.X, 1.5);
    EXPECT_DOUBLE_EQ(middle.Y, 2.25);
    EXPECT_DOUBLE_EQ(end.X, 3);
    EXPECT_DOUBLE_EQ(end.Y, 0);

    // The line gives x = 1 + 4t and y = 2 - 4t.
    LinePolynomials({1, 2}, {5, -2}, x, y);
    EXPECT_DOUBLE_EQ(EvalCubic(x, 0.25), 2);
    EXPECT_DOUBLE_EQ(EvalCubic(y, 0.25), 1);
}

TEST(CubicPolynomials, RangeAndBoundsIncludeInnerExtremes)
{
    double min = 0, max = 0;
    CubicRange({0, 4, -4, 0}, min, max); // 4t - 4t^2: peak 1 at t = 0.5
    EXPECT_EQ(min, 0);
    EXPECT_DOUBLE_EQ(max, 1);
    CubicRange({0, -3, 0, 4}, min, max); // 4t^3 - 3t: dip -1 at t = 0.5, 1 at t = 1
    EXPECT_DOUBLE_EQ(min, -1);
    EXPECT_DOUBLE_EQ(max, 1);

    TCubicPolynomial x, y;
    // y = 12t(1 - t) peaks at 3 while the control points reach 4, so bounds taken from the control
    // points would be too high.
    BezierPolynomials(FourPoints({0, 0}, {0, 4}, {4, 4}, {4, 0}), x, y);
    const TDoubleRect bounds = CubicBounds(x, y);
    EXPECT_EQ(bounds, DoubleRect(0, 0, 4, 3));
}

TEST(CubicPolynomials, InflectionOnlyWhenExactlyOne)
{
    // t is compared only where found is true. For the S-shape x = 3t and y = 3t - 9t^2 + 6t^3, so
    // y'' = 36t - 18 is zero at 0.5.
    struct Case { TBezierControl control; bool found; double t; };
    const Case cases[] = {
        {FourPoints({0, 0}, {1, 1}, {2, -1}, {3, 0}), true, 0.5}, // S-shape
        {FourPoints({0, 0}, {0, 3}, {3, 3}, {3, 0}), false, 0},   // an arch
        {FourPoints({0, 0}, {1, 0}, {2, 0}, {3, 0}), false, 0},   // straight
        {FourPoints({0, 0}, {3, 1}, {-2, 1}, {1, 0}), false, 0},  // a loop: no real inflection
    };
    for (const Case &c : cases) {
        TCubicPolynomial x, y;
        BezierPolynomials(c.control, x, y);
        double t = -1;
        EXPECT_EQ(BezierInflection(x, y, t), c.found) << c.control[1];
        if (c.found) {
            EXPECT_DOUBLE_EQ(t, c.t);
        }
    }
    // Two inflections in [0, 1] count as none: x = t - t^2, y = 0.1875 t^2 - t^3 / 3 has
    // zero curvature at t = 0.25 and t = 0.75.
    double t = -1;
    // x'y'' - y'x'' comes to 2t^2 - 2t + 0.375, which has exactly these two roots.
    EXPECT_FALSE(BezierInflection({0, 1, -1, 0}, {0, 0, 0.1875, -1.0 / 3}, t));
    // x = t - t^2 / 2, y = 0.75 t^2 - 2 t^3 / 3: roots 0.5 and 1.5, one of them in [0, 1].
    EXPECT_TRUE(BezierInflection({0, 1, -0.5, 0}, {0, 0, 0.75, -2.0 / 3}, t));
    EXPECT_DOUBLE_EQ(t, 0.5);
}

TEST(GaussKronrod, RulesAreExactForPolynomials)
{
    // The Kronrod rule integrates degree 91 exactly; the error estimate (against the embedded
    // Gauss rule, exact to degree 59) vanishes up to degree 59 only.
    for (int degree : {0, 1, 7, 30, 59, 91}) {
        const auto power = [degree](double t) { return std::pow(t, degree); };
        EXPECT_NEAR(Integrate(power, 0, 1), 1.0 / (degree + 1), 1e-15) << degree;
        double result = 0;
        if (degree <= 59) {
            // With one interval allowed nothing can be split, so success means the first error
            // estimate already meets 1e-15.
            EXPECT_TRUE(IntegrateAdaptive(power, result, 1, 1e-15, 0, 1)) << degree;
        }
    }
    EXPECT_NEAR(Integrate([](double t) { return std::cos(t); }, 0, std::numbers::pi / 2), 1,
                1e-15);
    EXPECT_NEAR(Integrate([](double t) { return t; }, 2, -2), 0, 1e-15);
}

TEST(GaussKronrod, AdaptiveIntegrationHalvesTheWorstInterval)
{
    // The slope of sqrt(t) is infinite at 0, so a single application of the rule misses 1e-12 and
    // the subdivision has to do the work.
    const auto root = [](double t) { return std::sqrt(t); };
    double once = 0;
    EXPECT_FALSE(IntegrateAdaptive(root, once, 1, 1e-12, 0, 1));
    double adaptive = 0;
    EXPECT_TRUE(IntegrateAdaptive(root, adaptive, 200, 1e-12, 0, 1));
    EXPECT_NEAR(adaptive, 2.0 / 3, 1e-12);
    EXPECT_GT(std::fabs(once - 2.0 / 3), std::fabs(adaptive - 2.0 / 3));
    double clamped = 0;
    EXPECT_FALSE(IntegrateAdaptive(root, clamped, -5, 1e-12, 0, 1)); // counts as 1 interval
    // Failure still leaves an estimate in the result, so both single-interval runs must give the
    // same number.
    EXPECT_EQ(clamped, once);
}

TEST(BezierMeasures, ArcLengths)
{
    const double quarter = std::numbers::pi / 2;
    const TModelPointDynArray circle = CircleRing(1);
    // The quarter circle gets a tolerance of 1e-3 because a cubic only approximates the arc,
    // whereas the straight cases have exact lengths.
    struct Case { TBezierControl control; double length, tolerance; };
    const Case cases[] = {
        {FourPoints({0, 0}, {1, 0}, {2, 0}, {3, 0}), 3, 1e-14},
        {FourPoints({0, 0}, {0, 0}, {3, 4}, {3, 4}), 5, 1e-12},
        {FourPoints(circle[0], circle[1], circle[2], circle[3]), quarter, 1e-3},
        {FourPoints({1, 1}, {1, 1}, {1, 1}, {1, 1}), 0, 0},
    };
    for (const Case &c : cases)
        EXPECT_NEAR(BezierArcLength(c.control), c.length, c.tolerance) << c.control[2];
    // The step from 1e308 to -1e308 overflows a double; the length must then be 0 rather than
    // infinity or NaN.
    EXPECT_EQ(BezierArcLength(FourPoints({0, 0}, {1e308, 0}, {-1e308, 0}, {0, 0})), 0);
}

TEST(BezierMeasures, SplineLengthsJoinTheRestByStraightSegments)
{
    const TModelPointDynArray five{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {3, 4}};
    // Points 0-3 form the one full segment, of length 3, and the point left over adds an edge of
    // length 4.
    EXPECT_DOUBLE_EQ(BezierCurveLength(five), 3 + 4);
    EXPECT_DOUBLE_EQ(BezierCurveLength(TModelPointDynArray{{0, 0}, {3, 4}}), 5);
    EXPECT_EQ(BezierCurveLength(TModelPointDynArray{{0, 0}}), 0);
    // Ring: the segment 0-3, then the edges 3-4 and 4-0.
    EXPECT_DOUBLE_EQ(BezierRingLength(five), 3 + 4 + 5);
    // Two points are too few for a ring, although the open curve above measures them as a line.
    EXPECT_EQ(BezierRingLength(TModelPointDynArray{{0, 0}, {1, 1}}), 0);
    EXPECT_DOUBLE_EQ(BezierPartsLength({five, five}), 14);

    const TModelPointDynArray circle = CircleRing(2);
    EXPECT_NEAR(BezierRingLength(circle), 4 * std::numbers::pi, 4e-3);
    EXPECT_NEAR(BezierRingsLength({circle, CircleRing(1)}), 6 * std::numbers::pi, 6e-3);
}

TEST(BezierMeasures, RingAreasAreCounterClockwisePositive)
{
    const TModelPointDynArray circle = CircleRing(1);
    EXPECT_NEAR(BezierRingArea(circle, false), std::numbers::pi, 1e-3);
    // The same ring gets the opposite sign here: PolygonArea counts clockwise as positive.
    EXPECT_LT(PolygonArea({circle}, false), 0);
    TModelPointDynArray clockwise{circle.front()};
    // Keeps the first point and reverses the other eleven, so every third point is still a segment
    // end and the control points stay between them.
    clockwise.insert(clockwise.end(), circle.rbegin(), circle.rend() - 1);
    EXPECT_NEAR(BezierRingArea(clockwise, false), -std::numbers::pi, 1e-3);
    EXPECT_NEAR(BezierRingArea(clockwise, true), std::numbers::pi, 1e-3);
    // Signed areas add up, so the clockwise unit circle acts as a hole: 4 pi - pi.
    EXPECT_NEAR(BezierRingsArea({CircleRing(2), clockwise}, false), 3 * std::numbers::pi, 4e-3);

    // A straight Bezier segment 0-3 along the x axis, then the edges 3-4 and 4-0.
    const TModelPointDynArray triangle{{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 3}};
    EXPECT_DOUBLE_EQ(BezierRingArea(triangle, false), 4.5);
    EXPECT_DOUBLE_EQ(EdgeArea({1, 0}, {0, 1}), 0.5);
}

TEST(BezierMeasures, PointInBezierPolygon)
{
    const TModelPointDynArray circle = CircleRing(1);
    struct Case { TModelPoint p; bool inside; };
    // (0.7, 0.7) lies outside the chord x + y = 1 and (0.75, 0.75) inside the control edge x + y =
    // 1.552, so neither straight polygon could stand in for the curve.
    const Case cases[] = {
        {{0, 0}, true}, {{0.7, 0.7}, true}, {{0.75, 0.75}, false}, {{1.01, 0}, false},
    };
    const TIntegerDynArray lengths{int(circle.size())};
    for (const Case &c : cases) {
        EXPECT_EQ(PointInBezierPolygon(c.p, circle, lengths, 1), c.inside) << c.p;
        EXPECT_EQ(PointInBezierPolygon(c.p, {circle}), c.inside) << c.p;
    }
    // Both rings run the same way, yet the centre is outside: crossings count by parity, not by
    // direction.
    EXPECT_FALSE(PointInBezierPolygon({0, 0}, {circle, CircleRing(0.5)}));
}
