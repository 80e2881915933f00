/*
 * Checks the property rows that point and multipoint figures offer for editing. A test lets
 * FillProperties fill a property list, opens the geometry group through GeometryGroup and compares
 * captions, ids or limits. It then changes a row as an editor would and hands it to ApplyProperty,
 * which writes the value back into the figure. PropertyApplied is driven separately and leaves its
 * trace in the stub view's list of flashes. The view supplies the coordinate transformator that
 * steers the captions, and a null view is accepted too.
 */
#include "library/geometry/figures/multipoints/ShapeMultipoint.h"
#include "library/geometry/figures/points/ShapePoint.h"
#include "library/geometry/figures/properties/ShapeMapView.h"
#include "library/geometry/figures/properties/ShapePropertyIds.h"
#include "library/geometry/tests/figures/FigureTesting.h"
#include "library/geometry/tests/figures/StubMapView.h"
#include "library/geometry/transform/CoordinateTransformator.h"
#include "library/trees/kinds/NumberKinds.h"
#include "library/trees/kinds/PointKind.h"
#include "library/trees/properties/Properties.h"
#include "library/trees/properties/Property.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// Differs from the plain transformator only in its source unit, which is enough to turn the X, Y
// caption into longitude and latitude and the Z caption into height.
class GeographicTransformator : public TCoordinateTransformator
{
public:
    std::uint8_t GetSourceUnit() override { return 1; }
};

// Expects exactly one group in the list, so each FillProperties call needs a fresh TProperties.
// The checks use EXPECT because the ASSERT macros compile only in functions that return void.
TProperties *GeometryGroup(TProperties &Properties)
{
    EXPECT_EQ(Properties.GetCount(), 1);
    TProperty *group = Properties.GetItem(0);
    EXPECT_EQ(group->Name(), QStringLiteral("Геометрия"));
    EXPECT_EQ(group->Ids[0], ShapePropIds().Geometry);
    return group->GetChildren();
}

QStringList Captions(TProperties *Rows)
{
    QStringList captions;
    for (int i = 0; i < Rows->GetCount(); ++i)
        captions << Rows->GetItem(i)->Name();
    return captions;
}

TEST(ShapePropertyIds, TenIdsAreDrawnInARowWithGapsForUnusedOnes)
{
    const TShapePropertyIds &ids = ShapePropIds();
    // The offsets run from 0 to 9, ten ids in all. Offsets 1, 2 and 5 have no name here; they are
    // the gaps, and closing one would shift the ids after it.
    EXPECT_EQ(ids.Point, ids.Geometry + 3);
    EXPECT_EQ(ids.Point2, ids.Geometry + 4);
    EXPECT_EQ(ids.PointCount, ids.Geometry + 6);
    EXPECT_EQ(ids.PartCount, ids.Geometry + 7);
    EXPECT_EQ(ids.M, ids.Geometry + 8);
    EXPECT_EQ(ids.Z, ids.Geometry + 9);
}

TEST(PointShapeRows, CaptionsFollowTheActiveLayerAndTheKind)
{
    TCoordinateTransformator plain;
    GeographicTransformator geographic;
    StubMapView plainView(&plain), geographicView(&geographic);
    struct Case { TShapeFigure *shape; IShapeMapView *view; QStringList captions; };
    TShapePoint point(ModelPoint(1, 2));
    TShapePointM measured(ModelPoint(1, 2), 5);
    // The last two arguments are the height and then the measure, the same order as in SetPointZM.
    TShapePointZ raised(ModelPoint(1, 2), 7, 5);
    // The transformator picks the wording and the kind picks the rows, with height before measure.
    // Without a view the wording falls back to plain X, Y.
    const Case cases[] = {
        {&point, &plainView, {"Координата X, Y"}},
        {&point, &geographicView, {"Долгота, Шир"}},
        {&point, nullptr, {"Координата X, Y"}},
        {&measured, &plainView, {"Координата X, Y", "Мера"}},
        {&raised, &plainView, {"Координата X, Y", "Координата Z", "Мера"}},
        {&raised, &geographicView, {"Долгота, Шир", "Высота", "Мера"}},
    };
    for (const Case &c : cases) {
        TProperties properties;
        c.shape->FillProperties(c.view, &properties, false);
        EXPECT_EQ(Captions(GeometryGroup(properties)), c.captions);
    }

    // With true as the last argument FillProperties adds nothing, not even an empty group.
    TProperties untouched;
    raised.FillProperties(&plainView, &untouched, true);
    EXPECT_EQ(untouched.GetCount(), 0);
}

TEST(PointShapeRows, AnEditWithOnlyXDefinedKeepsYAndValuesGoBackByKind)
{
    RecordingFigureOwner owner;
    TShapePointZ raised(&owner);
    raised.SetPointZM(ModelPoint(1, 2), 7, 5);
    TProperties properties;
    raised.FillProperties(nullptr, &properties, false);
    TProperties *rows = GeometryGroup(properties);
    auto *pointRow = dynamic_cast<TPropertyPoint *>(rows->GetItem(0));
    ASSERT_NE(pointRow, nullptr);
    pointRow->X = 10;
    // Marks Y as undefined, so ApplyProperty takes only X from the row and (1, 2) becomes (10, 2).
    pointRow->SetYNone(true);
    raised.ApplyProperty(nullptr, pointRow);
    EXPECT_EQ(raised.Point().X, 10);
    EXPECT_EQ(raised.Point().Y, 2);

    // Height and measure rows share one class, so the figure has to tell them apart by more than
    // their type. The new values 70 and 50 differ so that a swap would show.
    auto *heightRow = dynamic_cast<TPropertyDouble *>(rows->GetItem(1));
    auto *measureRow = dynamic_cast<TPropertyDouble *>(rows->GetItem(2));
    ASSERT_TRUE(heightRow && measureRow);
    heightRow->SetValue(70);
    measureRow->SetValue(50);
    raised.ApplyProperty(nullptr, heightRow);
    raised.ApplyProperty(nullptr, measureRow);
    EXPECT_EQ(raised.Z(), 70);
    EXPECT_EQ(raised.M(), 50);

    // A plain point ignores a height row.
    TShapePoint point(ModelPoint(1, 2));
    point.ApplyProperty(nullptr, heightRow);
    EXPECT_EQ(point.Point().X, 1);
}

TEST(MultipointRows, RowsPerPointCarryTheirNumber)
{
    TCoordinateTransformator plain;
    StubMapView view(&plain);
    // Heights and measures are passed empty. The points still get their Z and measure rows, and an
    // unset height reads as 0.
    TShapeMultipointZ shape(TModelPointDynArray{ModelPoint(0, 0), ModelPoint(4, 3)}, {}, {});
    TProperties properties;
    shape.FillProperties(&view, &properties, false);
    TProperties *rows = GeometryGroup(properties);
    EXPECT_EQ(Captions(rows), (QStringList{"Число точек", "Точка 1: X, Y", "Точка 1: Z", "Точка 1: Мера",
                                           "Точка 2: X, Y", "Точка 2: Z", "Точка 2: Мера"}));
    auto *count = dynamic_cast<TPropertyInteger *>(rows->GetItem(0));
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->Value(), 2);
    EXPECT_EQ(count->MinValue, 1);
    EXPECT_EQ(count->MaxValue, 2147483647);
    // Row 0 is the count and each point takes three rows, so point i starts at row 1 + 3 * i,
    // which is 4 for the second point. Captions count from one, while Ids[1] holds the zero-based
    // index.
    TProperty *secondPoint = rows->GetItem(4);
    EXPECT_EQ(secondPoint->Ids[0], ShapePropIds().Point);
    EXPECT_EQ(secondPoint->Ids[1], 1);

    // Two rows are reported but only one flash is expected, because the count row belongs to no
    // single point.
    shape.PropertyApplied(&view, secondPoint);
    shape.PropertyApplied(&view, rows->GetItem(0));
    ASSERT_EQ(view.flashes.size(), 1u);
    EXPECT_EQ(view.flashes[0].first, &shape);
    EXPECT_EQ(view.flashes[0].second, std::vector<int>{1});

    auto *secondHeight = dynamic_cast<TPropertyDouble *>(rows->GetItem(5));
    ASSERT_NE(secondHeight, nullptr);
    secondHeight->SetValue(9);
    shape.ApplyProperty(&view, secondHeight);
    EXPECT_EQ(shape.GetZ(1), 9);
    EXPECT_EQ(shape.GetZ(0), 0);

    auto *firstPoint = dynamic_cast<TPropertyPoint *>(rows->GetItem(1));
    // The mirror case of an undefined coordinate: X keeps its 0 and only Y moves to -1.
    firstPoint->SetXNone(true);
    firstPoint->Y = -1;
    shape.ApplyProperty(&view, firstPoint);
    EXPECT_EQ(shape.GetPoint(0).X, 0);
    EXPECT_EQ(shape.GetPoint(0).Y, -1);
}

TEST(MultipointRows, RaisingThePointCountPlacesAZigzagRightOfTheBottomRightCorner)
{
    TCoordinateTransformator plain;
    StubMapView view(&plain);
    TShapeMultipoint shape(TModelPointDynArray{ModelPoint(0, 0), ModelPoint(4, 3)});
    // Taken before the edit, because the added points widen the very bounds they are placed from.
    const TModelRect bounds = shape.GetBounds();
    const double step = 3 * plain.GetModelTolerance(ModelPoint(bounds.Right, bounds.Bottom));
    ASSERT_GT(step, 0);

    TProperties properties;
    shape.FillProperties(&view, &properties, false);
    auto *count = dynamic_cast<TPropertyInteger *>(GeometryGroup(properties)->GetItem(0));
    ASSERT_NE(count, nullptr);
    count->SetValue(5);
    shape.ApplyProperty(&view, count);
    ASSERT_EQ(shape.GetPointCount(), 5);
    // Points 2, 3 and 4 stand one, two and three steps right of the corner. Only the odd index is
    // shifted in Y, so point 3 lies at (Right + 2 * step, Bottom + step).
    for (int i = 2; i < 5; ++i) {
        EXPECT_DOUBLE_EQ(shape.GetPoint(i).X, bounds.Right + (i - 1) * step) << i;
        EXPECT_DOUBLE_EQ(shape.GetPoint(i).Y, bounds.Bottom + (i % 2) * step) << i;
    }

    // Lowering the count cuts points from the end, so the first one survives unchanged.
    count->SetValue(1);
    shape.ApplyProperty(&view, count);
    EXPECT_EQ(shape.GetPointCount(), 1);
    EXPECT_EQ(shape.GetPoint(0).X, 0);
}

TEST(ShapeRows, OnlyPointRowsFlashAndPointShapesFlashNothing)
{
    TCoordinateTransformator plain;
    StubMapView view(&plain);
    TShapePoint point(ModelPoint(1, 2));
    TProperties properties;
    point.FillProperties(&view, &properties, false);
    point.PropertyApplied(&view, GeometryGroup(properties)->GetItem(0));
    EXPECT_TRUE(view.flashes.empty());
}

} // namespace
