/*
 * Checks the functions that create shapes from a type code, name the kinds, and build ellipses and
 * rectangles. Creation is tested with valid codes, with unknown codes and with codes of another
 * family; both kinds of bad code raise the same message. The geometry tests compare vertices by
 * position, so they fix the starting point, the direction and whether the outline is closed.
 */
#include "library/geometry/figures/records/ShapeFactory.h"

#include "library/geometry/figures/points/ShapePoint.h"
#include "library/geometry/tests/figures/FigureTesting.h"
#include "library/geometry/tests/figures/ShapeVertices.h"
#include "library/geometry/tests/figures/records/PointComparison.h"
#include "platform/testing/QtPrinters.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace {

const QString Unsupported = "Фигура имеет неподдерживаемый формат";
constexpr std::uint8_t AllCodes[] = {1, 3, 5, 8, 11, 13, 15, 18, 21, 23, 25, 28};

} // namespace

TEST(ShapeFactory, EachCodeMakesItsClassWithTheDefaultGeometry)
{
    for (std::uint8_t code : AllCodes) {
        SCOPED_TRACE(int(code));
        auto shape = CreateShapeByType(code);
        EXPECT_EQ(shape->GetShapeType(), code);
        EXPECT_EQ(shape->Owner(), nullptr);
        // Indexed by the base code: a new point or multipoint has 1 vertex, a polyline 2 and a
        // polygon 3. The zeros fill indexes that are no base code.
        const int expected[] = {0, 1, 0, 2, 0, 3, 0, 0, 1};
        EXPECT_EQ(VertexCount(*shape), expected[BaseShapeType(code)]);
        EXPECT_EQ(shape->GetBounds().Left, 0);
    }
    // Code 31 ends in a valid base digit but is still refused, so the tens are checked as well.
    for (int code : {0, 2, 7, 31, 255})
        EXPECT_EQ(MessageOf([&] { CreateShapeByType(std::uint8_t(code)); }), Unsupported) << code;
}

TEST(ShapeFactory, FamilyFunctionsRefuseCodesOfOtherFamilies)
{
    EXPECT_EQ(CreateMultipointShape(28)->GetShapeType(), 28);
    EXPECT_EQ(CreateMultipartShape(15)->GetShapeType(), 15);
    EXPECT_EQ(CreatePolylineShape(23)->GetShapeType(), 23);
    EXPECT_EQ(CreatePolygonShape(5)->GetShapeType(), 5);
    EXPECT_EQ(MessageOf([] { CreateMultipointShape(1); }), Unsupported);
    EXPECT_EQ(MessageOf([] { CreateMultipartShape(8); }), Unsupported);
    EXPECT_EQ(MessageOf([] { CreatePolylineShape(5); }), Unsupported);
    EXPECT_EQ(MessageOf([] { CreatePolygonShape(13); }), Unsupported);
    EXPECT_EQ(MessageOf([] { CreatePolygonShape(2); }), Unsupported);
    EXPECT_TRUE(IsPolylineShapeType(13));
    EXPECT_FALSE(IsPolylineShapeType(15));
}

TEST(ShapeFactory, KindNamesFollowTheCodes)
{
    // Must stay in step with AllCodes, since names are matched by index: entry 4 is PointZ for
    // code 11.
    const char *names[] = {"Point",     "Polyline",  "Polygon",    "Multipoint",
                           "PointZ",    "PolylineZ", "PolygonZ",   "MultipointZ",
                           "PointM",    "PolylineM", "PolygonM",   "MultipointM"};
    for (std::size_t i = 0; i < std::size(AllCodes); ++i)
        EXPECT_EQ(ShapeKindName(AllCodes[i]), names[i]);
}

TEST(ShapeFactory, EllipsesRunClockwiseAndPolylinesCloseThemselves)
{
    // Centre (1, 2) and radii 3 and 4 put the first vertex at (4, 2). The 90 vertices stand 4
    // degrees apart, and the second has a lower Y, which makes the run clockwise. Vertex 45 is
    // half a turn on, at X = 1 - 3 = -2.
    auto polygon = MakeEllipseShape(0, 5, 1, 2, 3, 4);
    ASSERT_EQ(polygon->GetPartPointCount(0), 90);
    EXPECT_EQ(polygon->GetPoint(0, 0), ModelPoint(4, 2));
    EXPECT_NEAR(polygon->GetPoint(0, 1).Y, 2 - 4 * std::sin(4 * M_PI / 180), 1e-12);
    EXPECT_NEAR(polygon->GetPoint(0, 45).X, -2, 1e-12);

    auto polyline = MakeEllipseShape(0, 3, 1, 2, 3, 4);
    // One vertex more than the polygon: the last returns to the start after 360 degrees, equal
    // only up to rounding.
    ASSERT_EQ(polyline->GetPartPointCount(0), 91);
    EXPECT_NEAR(polyline->GetPoint(0, 90).X, 4, 1e-12);
    EXPECT_NEAR(polyline->GetPoint(0, 90).Y, 2, 1e-12);
    EXPECT_EQ(MakeEllipseShape(6, 25, 0, 0, 1, 1)->GetShapeType(), 25);
}

TEST(ShapeFactory, RectanglesRunFromTheTopLeftCornerClockwise)
{
    // The fields are left, top, right and bottom, with Y growing upwards, so the top left corner
    // is (0, 10).
    const TModelRect rect{0, 10, 20, 0};
    EXPECT_THAT(MakeRectangleShape(rect, 0, 5)->GetPartPoints(0),
                ElementsAre(ModelPoint(0, 10), ModelPoint(20, 10), ModelPoint(20, 0),
                            ModelPoint(0, 0)));
    // A negative count adds no inner points. The five vertices are the four corners and the
    // closing one.
    auto polyline = MakeRectangleShape(rect, -3, 3);
    ASSERT_EQ(polyline->GetPartPointCount(0), 5);
    EXPECT_EQ(polyline->GetPoint(0, 4), ModelPoint(0, 10));
    // One inner point per side gives eight vertices, with the middles of the sides at the odd
    // indexes, such as (10, 10) on the top side.
    auto inner = MakeRectangleShape(rect, 1, 15);
    ASSERT_EQ(inner->GetPartPointCount(0), 8);
    EXPECT_EQ(inner->GetPoint(0, 1), ModelPoint(10, 10));
    EXPECT_EQ(inner->GetPoint(0, 3), ModelPoint(20, 5));
    EXPECT_EQ(inner->GetPoint(0, 5), ModelPoint(10, 0));
    EXPECT_EQ(inner->GetPoint(0, 7), ModelPoint(0, 5));
}
