/*
 * Tests the twins of single shapes, mainly points in their plain, M and Z kinds. It covers which
 * twin class a shape hands out, twins created without a shape, coordinates and measures, live
 * points, relations between two shapes and the behaviour once the shape is destroyed. Flags are
 * answered as -1 for true and 0 for false, and an error has to be read before the next call, which
 * may clear it.
 */
#include "library/geometry/automation/InterfaceReaders.h"
#include "library/geometry/automation/PointObjects.h"
#include "library/geometry/automation/ShapeTwins.h"
#include "library/geometry/figures/multipoints/ShapeMultipoint.h"
#include "library/geometry/figures/points/ShapePoint.h"
#include "library/geometry/tests/figures/FigureTesting.h"

#include <gtest/gtest.h>

namespace {

TEST(ShapeTwins, EachKindHandsOutItsOwnTwinClass)
{
    TShapePointZ pointZ(nullptr);
    TShapeMultipoint multipoint(nullptr);
    EXPECT_NE(qobject_cast<TCShapePointZ *>(pointZ.GetAutomationObject().get()), nullptr);
    EXPECT_NE(qobject_cast<TCShapeFigure *>(multipoint.GetAutomationObject().get()), nullptr);
    // qobject_cast also accepts derived classes, so the general cast above proves little by
    // itself; this one shows that a multipoint does not pose as a point.
    EXPECT_EQ(qobject_cast<TCShapePoint *>(multipoint.GetAutomationObject().get()), nullptr);
}

TEST(ShapeTwins, AClientCreatedPointTwinMakesThePointAtTheOrigin)
{
    // The casts bring the three twins to one pointer type. The list, and with it the twins, lives
    // until the loop ends.
    for (const std::shared_ptr<TCShapePoint> &twin :
         {std::make_shared<TCShapePoint>(), std::static_pointer_cast<TCShapePoint>(std::make_shared<TCShapePointM>()),
          std::static_pointer_cast<TCShapePoint>(std::make_shared<TCShapePointZ>())}) {
        twin->Initialize();
        ASSERT_NE(twin->Shape(), nullptr);
        EXPECT_EQ(twin->Get_X(), 0);
        EXPECT_EQ(twin->Get_Y(), 0);
        // M and Z are asked of all three kinds, so a kind without them has to answer 0 as well.
        EXPECT_EQ(twin->Get_M(), 0);
        EXPECT_EQ(twin->Get_Z(), 0);
    }
    auto z = std::make_shared<TCShapePointZ>();
    z->Initialize();
    EXPECT_EQ(z->Get_ShapeType(), ShapeTypes::PointZ);
    EXPECT_EQ(z->Get_HasZ(), -1);
}

TEST(ShapeTwins, PointMethodsByKind)
{
    TShapePoint plain(TModelPoint{1, 2});
    TShapePointZ withZ(TModelPoint{1, 2}, 3, 4);
    auto plainTwin = std::static_pointer_cast<TCShapePoint>(plain.GetAutomationObject());
    auto zTwin = std::static_pointer_cast<TCShapePoint>(withZ.GetAutomationObject());
    // A plain point has no M or Z, so the 9 is dropped and both still read 0.
    plainTwin->Set_M(9);
    plainTwin->Set_Z(9);
    EXPECT_EQ(plainTwin->Get_M(), 0);
    EXPECT_EQ(plainTwin->Get_Z(), 0);
    EXPECT_EQ(plainTwin->Get_HasM(), 0);
    EXPECT_EQ(zTwin->Get_Z(), 3);
    EXPECT_EQ(zTwin->Get_M(), 4);
    zTwin->Set_Z(7);
    zTwin->Set_M(8);
    EXPECT_EQ(withZ.Z(), 7);
    EXPECT_EQ(withZ.M(), 8);
    plainTwin->Set_X(5);
    EXPECT_EQ(plain.Point().X, 5);
    plainTwin->Set_Point(CreateModelPointObject({6, 7}, 0).get());
    EXPECT_EQ(plain.Point().Y, 7);
    // A null point, unlike an M or Z that does not fit, is reported as an error.
    plainTwin->Set_Point(nullptr);
    EXPECT_TRUE(plainTwin->Failed());
    EXPECT_EQ(plainTwin->ErrorMessage(), QStringLiteral("COM-объект недоступен"));
}

TEST(ShapeTwins, ALivePointWritesBackWithUndo)
{
    RecordingFigureOwner owner;
    TShapePoint point(&owner);
    auto twin = std::static_pointer_cast<TCShapePoint>(point.GetAutomationObject());
    // The live point is a separate object; setting its X has to reach the shape and leave an undo
    // block with the owner.
    const std::shared_ptr<QObject> live = twin->Get_Point();
    static_cast<TCModelPoint *>(live.get())->SetX(11);
    EXPECT_EQ(point.Point().X, 11);
    EXPECT_FALSE(owner.manager.UndoBlocks.empty());
}

TEST(ShapeTwins, ShapeMethodsFailWithoutAShapeAndRelationsWithoutOtherAreFalse)
{
    auto point = std::make_unique<TShapePoint>(TModelPoint{0, 0});
    TShapePoint other(TModelPoint{3, 4});
    auto twin = std::static_pointer_cast<TCShapePoint>(point->GetAutomationObject());
    // Without a partner the answer is false however generous the distance, and the distance itself
    // is the huge value 1.7e308 instead of an error.
    EXPECT_EQ(twin->IsWithinDistanceOf(nullptr, 100), 0);
    EXPECT_EQ(twin->IsNear(nullptr, 100), 0);
    EXPECT_EQ(twin->ShapeDistance(nullptr), 1.7e308);
    // From (0, 0) to (3, 4) is 5, which is also within the 6 asked for next.
    EXPECT_EQ(twin->ShapeDistance(other.GetAutomationObject().get()), 5);
    EXPECT_EQ(twin->IsNear(other.GetAutomationObject().get(), 6), -1);
    const TModelPoint center = ModelPointFromInterface(twin->Get_Center().get());
    EXPECT_EQ(center.X, 0);
    // The shape interface's Clone answers a shape twin that owns the copy.
    const std::shared_ptr<QObject> clone = twin->Clone();
    ASSERT_NE(qobject_cast<TCShapePoint *>(clone.get()), nullptr);
    EXPECT_NE(FigureOfTwin(clone.get()), point.get());

    point.reset();
    // The result is ignored because only the failure matters. Without a shape the type is an
    // error, whereas Get_X then answers 0 and leaves Failed false.
    twin->Get_ShapeType();
    EXPECT_TRUE(twin->Failed());
    EXPECT_EQ(twin->ErrorMessage(), QStringLiteral("COM-объект недоступен"));
    EXPECT_EQ(twin->Get_X(), 0);
    EXPECT_FALSE(twin->Failed());
    EXPECT_EQ(twin->Clone(), nullptr);
}

} // namespace
