/*
 * Checks smoothing of point chains into cubic Bezier chains, where anchors stand at indexes 0, 3,
 * 6 and so on with two control points between neighbours. SplineSmoothContour builds B-spline or
 * Catmull-Rom curves, HermiteSmoothPart covers methods 1 to 7, and SmoothPart also accepts 8 for
 * the B-spline and 9 for Catmull-Rom. A chain of k segments has 3k + 1 points, which explains the
 * expected sizes. The functions also report through a reference how far control points overshoot
 * their segment.
 */
#include "library/geometry/smoothing/SplineSmoothing.h"

#include "library/core/tests/geometry/GeometryTestHelpers.h"
#include "platform/base/Exception.h"
#include "platform/testing/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// The ring is given without repeating its first point; the closed flag supplies the fourth side.
const TModelPointDynArray Square{{0, 0}, {1, 0}, {1, 1}, {0, 1}};

// The tolerance leaves room for rounding in fractions such as 7/6, which doubles cannot hold
// exactly.
void ExpectNear(const TModelPoint &actual, const TModelPoint &expected, const std::string &what)
{
    EXPECT_NEAR(actual.X, expected.X, 1e-12) << what;
    EXPECT_NEAR(actual.Y, expected.Y, 1e-12) << what;
}

} // namespace

TEST(SplineSmoothContour, ClosedSquare)
{
    double deviation = -1;
    // Four sides give 4 x 3 + 1 = 13 points. The curve starts at the second input point, since the
    // first segment needs a neighbour on either side.
    const TModelPointDynArray catmullRom = SplineSmoothContour(Square, 0, deviation, true, true);
    ASSERT_EQ(catmullRom.size(), 13u);
    // A control point lies a sixth of the neighbours' difference from its anchor: (1, 0) + ((1, 1)
    // - (0, 0)) / 6 = (7/6, 1/6). It stands 1/6 outside the side x = 1, which is the deviation
    // expected below.
    const TModelPoint first[] = {{1, 0}, {7.0 / 6, 1.0 / 6}, {7.0 / 6, 5.0 / 6}, {1, 1}};
    for (int i = 0; i < 4; ++i)
        ExpectNear(catmullRom[std::size_t(i)], first[i], "point " + std::to_string(i));
    ExpectNear(catmullRom.back(), {1, 0}, "closed back");
    EXPECT_NEAR(deviation, 1.0 / 6, 1e-12);

    const TModelPointDynArray bSpline = SplineSmoothContour(Square, 0, deviation, true, false);
    ASSERT_EQ(bSpline.size(), 13u);
    // A B-spline anchor is the weighted mean (P0 + 4 P1 + P2) / 6, here ((0 + 4 + 1) / 6, (0 + 0 +
    // 1) / 6), so the curve does not pass through the corner.
    ExpectNear(bSpline[0], {5.0 / 6, 1.0 / 6}, "the B-spline's first anchor");
    ExpectNear(bSpline.back(), bSpline.front(), "closed back");
}

TEST(SplineSmoothContour, OpenChainsByEndMode)
{
    const TModelPointDynArray three{{0, 0}, {2, 1}, {4, 0}};
    double deviation = 0;
    // Mode 0 adds no neighbours at the ends, so n points give n - 3 segments; three points leave
    // none and the result is empty.
    EXPECT_TRUE(SplineSmoothContour(three, 0, deviation, false, true).empty());
    const TModelPointDynArray through = SplineSmoothContour(three, 1, deviation, false, true);
    ASSERT_EQ(through.size(), 7u);
    // In mode 1 the curve runs from the first point to the last, with the given points as its
    // anchors.
    for (int i = 0; i < 3; ++i)
        ExpectNear(through[std::size_t(3 * i)], three[std::size_t(i)], "through point");
    EXPECT_EQ(SplineSmoothContour(three, 2, deviation, false, true).size(), 13u);

    struct Case { int points, endMode; std::size_t size; };
    // The formulas need enough points: two points in mode 0 give nothing, and a single point in
    // mode 2 gives one point, not seven.
    const Case cases[] = {
        {5, 0, 7}, {5, 1, 13}, {5, 2, 19}, {5, 7, 7},  // 3n − 8, 3n − 2, 3n + 4; others as 0
        {4, 0, 4}, {8, 1, 22}, {2, 0, 0}, {2, 1, 4},   {2, 2, 10}, {1, 2, 1}, {0, 1, 0},
    };
    for (const Case &c : cases) {
        TModelPointDynArray chain;
        for (int i = 0; i < c.points; ++i)
            chain.push_back({double(i), double(i % 2)});
        // The size depends on the point count and end mode, not on the kind of spline.
        for (bool catmullRom : {true, false})
            EXPECT_EQ(SplineSmoothContour(chain, c.endMode, deviation, false, catmullRom).size(),
                      c.size)
                << c.points << " points, end mode " << c.endMode;
    }
}

// The deviation is measured against the box around the segment's end points, not against the
// chord. In the second case (-0.5, 0.5) is 0.5 outside and (1, 3) is 2 outside, and the larger
// counts. The third case runs the other way, so the box must not depend on the order of the ends.
TEST(SplineSmoothing, DeviationOfASegment)
{
    EXPECT_EQ(BezierSegmentDeviation({0, 0}, {0.5, 0.5}, {1, 0.5}, {2, 1}), 0);
    EXPECT_EQ(BezierSegmentDeviation({0, 0}, {-0.5, 0.5}, {1, 3}, {2, 1}), 2);
    EXPECT_EQ(BezierSegmentDeviation({2, 1}, {-0.5, 0.5}, {1, 0}, {0, 0}), 0.5);
}

TEST(HermiteSmoothing, EvenlySpacedCollinearPointsGiveControlPointsAtThirds)
{
    // Three chords of length 3 give ten points one unit apart, so the point at index i must have
    // the abscissa i.
    const TSmoothingPart line{{{0, 0}, {3, 0}, {6, 0}, {9, 0}}, {}, {}};
    for (int method = 1; method <= 7; ++method)
        for (bool reflect : {false, true}) {
            double deviation = -1;
            const TSmoothingPart smooth = HermiteSmoothPart(line, method, reflect, false, 1, deviation);
            ASSERT_EQ(smooth.Points.size(), 10u);
            for (std::size_t i = 0; i < smooth.Points.size(); ++i)
                ExpectNear(smooth.Points[i], {double(i), 0},
                           "method " + std::to_string(method) + " point " + std::to_string(i));
            EXPECT_EQ(deviation, 0);
        }
}

TEST(HermiteSmoothing, ShortPartsFailingTangentsAndTension)
{
    double deviation = 0;
    const TSmoothingPart two{{{0, 0}, {4, 2}}, {}, {}};
    for (int method = 1; method <= 7; ++method) {
        // With two points there is no bend to take a tangent from: the control points fall on the
        // ends.
        const TSmoothingPart straight = HermiteSmoothPart(two, method, false, false, 1, deviation);
        EXPECT_EQ(straight.Points, (TModelPointDynArray{{0, 0}, {0, 0}, {4, 2}, {4, 2}})) << method;
    }
    // Closed, the same two points give a segment there and one back: 2 x 3 + 1 = 7.
    EXPECT_EQ(HermiteSmoothPart(two, 1, false, true, 1, deviation).Points.size(), 7u);

    // A repeated point leaves a chord of no length: that segment is straight.
    const TSmoothingPart repeated{{{0, 0}, {2, 2}, {2, 2}, {4, 0}}, {}, {}};
    const TSmoothingPart smooth = HermiteSmoothPart(repeated, 2, false, false, 1, deviation);
    ASSERT_EQ(smooth.Points.size(), 10u);
    // Indexes 4 and 5 are the control points of the middle segment, between the equal anchors at 3
    // and 6.
    EXPECT_EQ(smooth.Points[4], (TModelPoint{2, 2}));
    EXPECT_EQ(smooth.Points[5], (TModelPoint{2, 2}));

    // Tension 0 puts the control points on the anchors.
    const TSmoothingPart bend{{{0, 0}, {2, 2}, {4, 0}, {6, 2}}, {}, {}};
    const TSmoothingPart tight = HermiteSmoothPart(bend, 4, false, true, 0, deviation);
    EXPECT_EQ(tight.Points[1], (TModelPoint{0, 0}));
    EXPECT_EQ(tight.Points[2], (TModelPoint{2, 2}));

    // The deviation grows to the largest overshoot.
    deviation = 0;
    // The curve itself is dropped. The zero set just before matters, because a larger value left
    // from earlier calls would be kept.
    HermiteSmoothPart(bend, 1, false, true, 1, deviation);
    EXPECT_GT(deviation, 0);

    const TSmoothingPart empty;
    try {
        HermiteSmoothPart(empty, 1, false, false, 1, deviation);
        // Reached if nothing was raised; without it a silent return would pass.
        FAIL();
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), QStringLiteral("Недопустимый номер точки"));
    }
}

TEST(HermiteSmoothing, MeasuresAndHeightsAreCarried)
{
    const TSmoothingPart part{{{0, 0}, {2, 2}, {4, 0}}, {10, 20, 30}, {1, 2, 3}};
    for (int method = 1; method <= 7; ++method) {
        double deviation = 0;
        const TSmoothingPart smooth = HermiteSmoothPart(part, method, false, false, 1, deviation);
        // A control point takes the value of the anchor beside it, so the inner vertex's 20
        // appears three times and the end values twice.
        EXPECT_EQ(smooth.Measures, (TDoubleDynArray{10, 10, 20, 20, 20, 30, 30})) << method;
        EXPECT_EQ(smooth.Heights, (TDoubleDynArray{1, 1, 2, 2, 2, 3, 3})) << method;
    }
    double deviation = 0;
    // End mode 2 gives 3 x 3 + 4 = 13 points. The spline methods do not carry values over: the
    // arrays keep the right length but hold zeros.
    const TSmoothingPart bSpline = SmoothPart(part, 8, false, false, 2, 1, deviation);
    EXPECT_EQ(bSpline.Points.size(), 13u);
    EXPECT_EQ(bSpline.Measures, TDoubleDynArray(13, 0.0));
    EXPECT_EQ(bSpline.Heights, TDoubleDynArray(13, 0.0));
    const TSmoothingPart catmullRom = SmoothPart(part, 9, false, false, 1, 1, deviation);
    ExpectNear(catmullRom.Points[3], {2, 2}, "Catmull-Rom passes through the points");
    // A part without measures must stay without them instead of gaining zeros.
    const TSmoothingPart noValues = SmoothPart({{{0, 0}, {1, 1}}, {}, {}}, 3, false, false, 0, 1, deviation);
    EXPECT_TRUE(noValues.Measures.empty());
}
