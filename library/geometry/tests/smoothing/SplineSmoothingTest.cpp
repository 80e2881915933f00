#include "library/geometry/smoothing/SplineSmoothing.h"

#include "platform/base/Exception.h"

#include <gtest/gtest.h>

namespace {

const TModelPointDynArray UnitSquare{{0, 0}, {1, 0}, {1, 1}, {0, 1}};

void ExpectPoint(const TModelPoint &actual, double x, double y)
{
    EXPECT_NEAR(actual.X, x, 1e-12);
    EXPECT_NEAR(actual.Y, y, 1e-12);
}

}  // namespace

TEST(SplineSmoothing, ClosedSquare)
{
    double deviation = -1;
    const TModelPointDynArray catmull = SplineSmoothContour(UnitSquare, 0, deviation, true, true);
    ASSERT_EQ(catmull.size(), 13u);
    ExpectPoint(catmull[0], 1, 0);
    ExpectPoint(catmull[1], 7.0 / 6, 1.0 / 6);
    ExpectPoint(catmull[2], 7.0 / 6, 5.0 / 6);
    ExpectPoint(catmull[3], 1, 1);
    ExpectPoint(catmull[12], 1, 0);
    EXPECT_NEAR(deviation, 1.0 / 6, 1e-12);

    const TModelPointDynArray bspline = SplineSmoothContour(UnitSquare, 0, deviation, true, false);
    ExpectPoint(bspline[0], 5.0 / 6, 1.0 / 6);
}

TEST(SplineSmoothing, OpenChainPointCounts)
{
    struct Case {
        int Points, EndMode;
        std::size_t Expected;
    } cases[] = {
        {0, 1, 0}, {1, 2, 1},  {2, 0, 0},  {2, 1, 4},  {3, 0, 0},  {3, 1, 7},
        {3, 2, 13}, {2, 2, 10}, {6, 0, 10}, {6, 1, 16}, {6, 2, 22}, {6, 9, 10},
    };
    for (const Case &c : cases) {
        TModelPointDynArray points;
        for (int i = 0; i < c.Points; ++i)
            points.push_back({double(i), double(i * i)});
        double deviation;
        EXPECT_EQ(SplineSmoothContour(points, c.EndMode, deviation, false, true).size(), c.Expected)
            << c.Points << " points, end mode " << c.EndMode;
    }
}

TEST(SplineSmoothing, CatmullRomOfThreePointsPassesThroughThem)
{
    const TModelPointDynArray chain{{0, 0}, {1, 1}, {2, 0}};
    double deviation;
    const TModelPointDynArray curve = SplineSmoothContour(chain, 1, deviation, false, true);
    ASSERT_EQ(curve.size(), 7u);
    ExpectPoint(curve[0], 0, 0);
    ExpectPoint(curve[3], 1, 1);
    ExpectPoint(curve[6], 2, 0);
}

TEST(SplineSmoothing, HermiteMethodOneOnCollinearPointsPutsControlsAtThirds)
{
    const TSmoothPart part{{{0, 0}, {3, 0}, {6, 0}, {9, 0}}, {}, {}};
    double deviation = -1;
    const auto result = HermiteSmoothParts({part}, 1, false, false, &deviation, 1);
    ASSERT_EQ(result[0].Points.size(), 10u);
    for (int i = 0; i < 10; ++i)
        ExpectPoint(result[0].Points[i], i, 0);
    EXPECT_EQ(deviation, 0);
}

TEST(SplineSmoothing, HermiteTwoPointsIsOneStraightSegment)
{
    const TSmoothPart part{{{0, 0}, {4, 2}}, {1, 2}, {10, 20}};
    for (int method = 1; method <= 7; ++method) {
        const auto result = HermiteSmoothParts({part}, method, true, false, nullptr, 1);
        const TSmoothPart &p = result[0];
        ASSERT_EQ(p.Points.size(), 4u);
        ExpectPoint(p.Points[1], 0, 0);
        ExpectPoint(p.Points[2], 4, 2);
        EXPECT_EQ(p.Z, (TDoubleDynArray{1, 1, 2, 2}));
        EXPECT_EQ(p.M, (TDoubleDynArray{10, 10, 20, 20}));
    }
}

TEST(SplineSmoothing, HermiteMethodsCarryMeasuresAndHeightsAndReportDeviation)
{
    const TSmoothPart part{{{0, 0}, {2, 2}, {4, 0}, {6, 2}}, {1, 2, 3, 4}, {5, 6, 7, 8}};
    for (int method = 1; method <= 7; ++method) {
        double deviation = -1;
        const auto result = HermiteSmoothParts({part}, method, method % 2 == 0, true, &deviation, 1);
        const TSmoothPart &p = result[0];
        ASSERT_EQ(p.Points.size(), 13u) << method;
        // Segment 1 runs from point 0 to point 1: its first control carries point 0's values,
        // the second control and the anchor point 1's.
        EXPECT_EQ(p.Z[1], 1);
        EXPECT_EQ(p.Z[2], 2);
        EXPECT_EQ(p.M[3], 6);
        ExpectPoint(p.Points[12], 0, 0);
        EXPECT_GT(deviation, 0) << method;
    }
}

TEST(SplineSmoothing, CoincidentPointsGiveStraightSegmentsAndAnEmptyPartRaises)
{
    const TSmoothPart part{{{0, 0}, {0, 0}, {1, 1}, {2, 0}}, {}, {}};
    for (int method = 2; method <= 7; ++method) {
        const auto result = HermiteSmoothParts({part}, method, false, false, nullptr, 1);
        for (const TModelPoint &p : result[0].Points) {
            EXPECT_TRUE(std::isfinite(p.X));
            EXPECT_TRUE(std::isfinite(p.Y));
        }
    }
    EXPECT_THROW(HermiteSmoothParts({TSmoothPart{}}, 1, false, false, nullptr, 1), Exception);
}
