/*
 * Checks how ConvertShape turns one shape kind into another. One sample polygon with heights and
 * measures is converted to the other source kinds, and those are converted again to each target
 * code, with the vertex counts held in a table. Further tests follow single measures and heights
 * through a conversion, and look at the null results for bad arguments. The last test reaches
 * conversion through Assign, which treats visibility differently when the kinds differ.
 */
#include "library/geometry/figures/conversion/ShapeConversion.h"

#include "library/geometry/figures/points/ShapePoint.h"
#include "library/geometry/figures/records/ShapeFactory.h"
#include "library/geometry/tests/figures/FigureTesting.h"
#include "library/geometry/tests/figures/ShapeVertices.h"
#include "library/geometry/tests/figures/records/PointComparison.h"
#include "platform/testing/QtPrinters.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace {

// The last digit is the base kind, while ten more adds heights and twenty more gives the kind with
// measures only.
constexpr std::uint8_t AllCodes[] = {1, 3, 5, 8, 11, 13, 15, 18, 21, 23, 25, 28};

// A polygon part (0, 0), (4, 0), (4, 2) with measures 1, 2, 3 and heights 7, 8, 9.
std::unique_ptr<TShapePolygonZ> SamplePolygonZ()
{
    auto shape = std::make_unique<TShapePolygonZ>(nullptr);
    shape->SetPartsMZ({{{0, 0}, {4, 0}, {4, 2}}}, {{7, 8, 9}}, {{1, 2, 3}});
    return shape;
}

} // namespace

TEST(ShapeConversion, EveryKindConvertsToEveryKindByTheBaseTable)
{
    // Vertex counts of the result by source base (rows) and target base: point, multipoint,
    // polyline, polygon; the sources are the polygon above, its closed chain, its vertices
    // and its centre.
    struct Row
    {
        std::uint8_t source;
        int counts[4];
    };
    // A polygon leaves its ring open, so as a polyline it gains a fourth, closing vertex. Going
    // back from that chain to a polygon keeps all four. A single point is repeated until the
    // target has its minimum, twice for a polyline and three times for a polygon.
    const Row rows[] = {{15, {1, 3, 4, 3}}, {13, {1, 4, 4, 4}}, {18, {1, 3, 3, 3}},
                        {11, {1, 1, 2, 3}}};
    const std::uint8_t bases[] = {1, 8, 3, 5};
    auto polygon = SamplePolygonZ();
    for (const Row &row : rows) {
        auto source = ConvertShape(polygon.get(), row.source);
        for (std::uint8_t code : AllCodes) {
            SCOPED_TRACE(testing::Message() << int(row.source) << " -> " << int(code));
            auto target = ConvertShape(source.get(), code);
            ASSERT_NE(target, nullptr);
            EXPECT_EQ(target->GetShapeType(), code);
            // The columns follow the order of bases, not the numeric order of the codes: code 28
            // has base 8 and so reads column 1.
            const int column = int(std::find(std::begin(bases), std::end(bases),
                                              BaseShapeType(code)) - std::begin(bases));
            EXPECT_EQ(VertexCount(*target), row.counts[column]);
        }
    }
}

TEST(ShapeConversion, ValuesFollowTheirPoints)
{
    TShapePointZ point(ModelPoint(1, 2), 5, 6);
    // Both ends of the line are copies of the point, so each carries its measure 6. The height 5
    // is dropped because the target kind has none.
    auto polylineM = ConvertShape(&point, 23);
    auto &line = dynamic_cast<TShapePolylineM &>(*polylineM);
    EXPECT_THAT(line.GetPartPoints(0), ElementsAre(ModelPoint(1, 2), ModelPoint(1, 2)));
    EXPECT_EQ(line.GetM(0, 1), 6);
    EXPECT_EQ(line.GetZsOrNil(), nullptr);

    auto polygon = SamplePolygonZ();
    // The closing vertex repeats the first one together with its values, measure 1 and height 7.
    auto chainZ = ConvertShape(polygon.get(), 13);
    auto &chain = dynamic_cast<TShapePolylineZ &>(*chainZ);
    EXPECT_THAT(chain.GetPartPoints(0), ElementsAre(ModelPoint(0, 0), ModelPoint(4, 0),
                                                    ModelPoint(4, 2), ModelPoint(0, 0)));
    EXPECT_EQ(chain.GetM(0, 3), 1);
    EXPECT_EQ(chain.GetZ(0, 3), 7);

    // The centre is the middle of the bounding box, (2, 1), and not the vertex average (8/3, 2/3).
    // Measure and height come out as 2 and 8, the averages of 1, 2, 3 and 7, 8, 9.
    auto centre = ConvertShape(polygon.get(), 11);
    auto &mean = dynamic_cast<TShapePointZ &>(*centre);
    EXPECT_EQ(mean.Point(), ModelPoint(2, 1));
    EXPECT_EQ(mean.M(), 2);
    EXPECT_EQ(mean.Z(), 8);

    TShapeMultipointM measured(nullptr);
    const TModelPoint points[] = {{1, 1}, {2, 2}};
    measured.SetPoints(points, 2);
    measured.SetMsFromArray({3, 4}, 1);
    // Two points are enough for a ring here, with no padding to three. Heights the source lacks
    // become 0.
    auto ringZ = ConvertShape(&measured, 15);
    auto &ring = dynamic_cast<TShapePolygonZ &>(*ringZ);
    EXPECT_EQ(ring.GetPartPointCount(0), 2);
    EXPECT_EQ(ring.GetM(0, 1), 4);
    EXPECT_EQ(ring.GetZ(0, 1), 0);

    // An empty source still yields a point, with measure 0, rather than null.
    TShapeMultipointM empty(nullptr);
    empty.SetPointCount(0);
    auto none = ConvertShape(&empty, 21);
    EXPECT_EQ(dynamic_cast<TShapePointM &>(*none).M(), 0);
}

TEST(ShapeConversion, UnknownTargetsGiveNothing)
{
    auto polygon = SamplePolygonZ();
    EXPECT_EQ(ConvertShape(polygon.get(), 2), nullptr);
    EXPECT_EQ(ConvertShape(nullptr, 5), nullptr);
}

TEST(ShapeConversion, AssignAcrossKindsLeavesTheTargetVisible)
{
    auto polygon = SamplePolygonZ();
    polygon->SetVisible(false);
    TShapePolyline target(nullptr);
    target.SetVisible(false);
    // Source and target are both hidden, yet the target ends up visible: Assign between kinds does
    // not carry visibility over, while between equal kinds it does. The fourth point is the
    // closing vertex.
    target.Assign(polygon.get());
    EXPECT_TRUE(target.GetVisible());
    EXPECT_EQ(target.GetPartPointCount(0), 4);

    TShapePolygonZ same(nullptr);
    same.Assign(polygon.get());
    EXPECT_FALSE(same.GetVisible());
}
