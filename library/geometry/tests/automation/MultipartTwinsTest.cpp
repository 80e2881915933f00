/*
 * Checks the twins of polylines and polygons made of parts: filling them from number arrays,
 * adding points with Z and M, writing through a live point and calling a twin whose shape is gone.
 * The tests create a shape, take its twin and compare what both report. A point is addressed by
 * its part and its index within that part, while the total count runs across the parts.
 */
#include "library/geometry/automation/MultipartTwins.h"
#include "library/geometry/automation/PointObjects.h"
#include "library/geometry/figures/multiparts/ShapeMultipartValues.h"

#include <gtest/gtest.h>

namespace {

TSafeArray Numbers(std::initializer_list<double> values)
{
    std::vector<Variant> items;
    for (double value : values)
        items.push_back(Variant::Double(value));
    return TSafeArray::Vector(items);
}

// The dynamic cast gives null when the figure hands out a twin of another class. EXPECT is used
// because a fatal ASSERT cannot stand in a function that returns a value, so the caller still runs
// on after a failure.
template <typename Twin>
std::shared_ptr<Twin> TwinOf(TFigure &figure)
{
    auto twin = std::dynamic_pointer_cast<Twin>(std::static_pointer_cast<TCFigure>(figure.GetAutomationObject()));
    EXPECT_NE(twin, nullptr);
    return twin;
}

TEST(MultipartTwins, FiveNumbersMakeOnePartOfTwoPoints)
{
    TShapePolyline line(nullptr);
    auto twin = TwinOf<TCShapePolyline>(line);
    // The pairs are (0, 0) and (3, 4), whose distance is 5; the trailing 9 has no partner and is
    // dropped.
    const TSafeArray values = Numbers({0, 0, 3, 4, 9});
    twin->SetPoints(&values);
    EXPECT_EQ(twin->Get_PartCount(), 1);
    EXPECT_EQ(twin->Get_TotalPointCount(), 2);
    EXPECT_EQ(twin->Get_Length(), 5);
    EXPECT_EQ(twin->Get_Length3D(), 5);
}

TEST(MultipartTwins, APlainPolygonHasNoMeasuresAndASimpleRingStaysAsItIs)
{
    TShapePolygon polygon(nullptr);
    auto twin = TwinOf<TCShapePolygon>(polygon);
    // A 2 by 2 square without a repeated first corner, so the perimeter of 8 includes the closing
    // side.
    const TSafeArray ring = Numbers({0, 0, 0, 2, 2, 2, 2, 0});
    twin->SetPoints(&ring);
    EXPECT_EQ(twin->Get_M(0, 1), 0);
    EXPECT_FALSE(twin->Failed());
    twin->Set_M(0, 1, 5);
    EXPECT_FALSE(twin->Failed());
    const int before = twin->Get_TotalPointCount();
    EXPECT_EQ(twin->Simplify(), 0);
    EXPECT_EQ(twin->Get_TotalPointCount(), before);
    // The absolute value keeps the check independent of the sign of the area.
    EXPECT_EQ(std::abs(twin->Get_Area()), 4);
    EXPECT_EQ(twin->Get_Perimeter(), 8);
}

TEST(MultipartTwins, AddPointZOnAMeasuredPolylineKeepsTheMeasure)
{
    TShapePolylineM line(nullptr);
    auto twin = TwinOf<TCShapePolyline>(line);
    // The arguments are X, Y, Z and M. This line has no Z, so 3 is lost and 4 must arrive as the
    // measure, not the other way round.
    twin->AddPointZ(1, 2, 3, 4);
    EXPECT_FALSE(twin->Failed());
    // The new point is looked up as the last one, so the test does not depend on how many points a
    // fresh line starts with.
    const int last = twin->Get_TotalPointCount() - 1;
    EXPECT_EQ(line.GetPointByGlobalIndex(last).Y, 2);
    EXPECT_EQ(twin->Get_M(line.GetPartCount() - 1, line.GetPartPointCount(line.GetPartCount() - 1) - 1), 4);
    EXPECT_EQ(twin->Get_Z(0, 0), 0);

    TShapePolylineZ withZ(nullptr);
    auto zTwin = TwinOf<TCShapePolyline>(withZ);
    zTwin->AddPointZ(1, 2, 3, 4);
    const int part = withZ.GetPartCount() - 1;
    const int index = withZ.GetPartPointCount(part) - 1;
    EXPECT_EQ(withZ.GetZ(part, index), 3);
    EXPECT_EQ(withZ.GetM(part, index), 4);
}

TEST(MultipartTwins, ALivePointOfTheSecondPartWritesBack)
{
    TShapePolyline line(nullptr);
    auto twin = TwinOf<TCShapeMultipart>(line);
    const TSafeArray counts = TSafeArray::Vector({Variant::Integer(2), Variant::Integer(2)});
    twin->SetPartPointCounts(&counts);
    ASSERT_EQ(twin->Get_PartCount(), 2);
    const std::shared_ptr<QObject> live = twin->Get_Point(1, 0);
    ASSERT_NE(live, nullptr);
    static_cast<TCModelPoint *>(live.get())->SetX(7);
    EXPECT_EQ(line.GetPoint(1, 0).X, 7);
    // The first point of the other part stays at 0, which shows that the live point kept its part
    // number as well as its index.
    EXPECT_EQ(line.GetPoint(0, 0).X, 0);
}

TEST(MultipartTwins, WithoutAShapeEverythingIsNeutral)
{
    auto polygon = std::make_unique<TShapePolygon>(nullptr);
    auto twin = TwinOf<TCShapePolygon>(*polygon);
    polygon.reset();
    EXPECT_EQ(twin->Get_TotalPointCount(), 0);
    EXPECT_EQ(twin->Get_Point(0, 0), nullptr);
    EXPECT_EQ(twin->Simplify(), 0);
    EXPECT_EQ(twin->Get_Area(), 0);
    twin->AddPoint(1, 1);
    EXPECT_FALSE(twin->Failed());
}

} // namespace
