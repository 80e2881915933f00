/*
 * Checks spline smoothing of polygons and polylines: the kind and size of the result, the carried
 * heights and the refusal of an empty part. In these calls each span between vertices is divided
 * into three, so a result has three points per span plus the last one.
 */
#include "library/geometry/figures/conversion/ShapeSmoothing.h"

#include "library/geometry/figures/multiparts/ShapeMultipartValues.h"
#include "library/geometry/tests/figures/FigureTesting.h"
#include "library/geometry/tests/figures/records/PointComparison.h"

#include <gtest/gtest.h>

namespace {

const TModelPointDynArray Square{{0, 0}, {1, 0}, {1, 1}, {0, 1}};

} // namespace

TEST(ShapeSmoothing, PolygonsSmoothIntoPolygonsOfTheirFamily)
{
    TShapePolygonZ ring(nullptr);
    ring.SetPartsMZ({Square}, {{1, 2, 3, 4}}, {{5, 6, 7, 8}});
    for (int method : {1, 5, 8, 9}) {
        SCOPED_TRACE(method);
        // Starts negative so that the later check proves the call wrote a deviation.
        double deviation = -1;
        auto smooth = SplineSmoothShapeEx(ring, method, false, false, &deviation, 2, 1);
        EXPECT_EQ(smooth->GetShapeType(), 15);
        ASSERT_EQ(smooth->GetPartCount(), 1);
        // Four spans of the closed square give 4 * 3 + 1 = 13 points.
        EXPECT_EQ(smooth->GetPartPointCount(0), 13);
        EXPECT_GE(deviation, 0);
        // Point 3 starts the second span, at the source vertex with height 2. Methods 8 and 9 do
        // not carry heights and leave 0.
        const double height = dynamic_cast<TShapePolygonZ &>(*smooth).GetZ(0, 3);
        EXPECT_EQ(height, method <= 7 ? 2 : 0);
    }
}

TEST(ShapeSmoothing, CatmullRomOfTheSquareFollowsItsFirstWindow)
{
    auto ring = TShapeMultipart::CreateFromPoints<TShapePolygonM>(Square);
    auto smooth = SplineSmoothShape(*ring, 0, nullptr, true);
    EXPECT_EQ(smooth->GetShapeType(), 25);
    // The curve starts at the second vertex of the square, not the first, and point 12 closes it
    // there.
    EXPECT_EQ(smooth->GetPoint(0, 0), ModelPoint(1, 0));
    EXPECT_NEAR(smooth->GetPoint(0, 1).X, 7.0 / 6, 1e-12);
    EXPECT_EQ(smooth->GetPoint(0, 12), ModelPoint(1, 0));
}

TEST(ShapeSmoothing, PolylinesStayPolylinesAndEmptyPartsAreRefused)
{
    auto line = TShapeMultipart::CreateFromPoints<TShapePolyline>({{0, 0}, {1, 0}, {2, 0}});
    auto hermite = SplineSmoothShapeEx(*line, 1, false, false, nullptr, 0, 1);
    EXPECT_EQ(hermite->GetShapeType(), 3);
    EXPECT_EQ(hermite->GetPartPointCount(0), 7);
    EXPECT_NEAR(hermite->GetPoint(0, 1).X, 1.0 / 3, 1e-12);
    // The new part has no points, which makes the whole call fail.
    line->AddPart();
    EXPECT_EQ(MessageOf([&] { SplineSmoothShapeEx(*line, 2, false, false, nullptr, 0, 1); }),
              "Недопустимый номер точки");
}
