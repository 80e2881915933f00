/*
 * Tests the twin of multipoint shapes, whose points are addressed by a single index. The fixture
 * ties a shape to a recording owner, so that undo blocks can be counted; the later tests use
 * shapes without an owner to compare the plain, M and Z kinds. Changes go in through the twin and
 * are mostly read back from the shape.
 */
#include "library/geometry/automation/MultipointTwins.h"
#include "library/geometry/automation/PointObjects.h"
#include "library/geometry/figures/multipoints/ShapeMultipoint.h"
#include "library/geometry/tests/figures/FigureTesting.h"

#include <gtest/gtest.h>

namespace {

struct MultipointTwin : ::testing::Test
{
    RecordingFigureOwner owner;
    TShapeMultipoint shape{&owner};
    std::shared_ptr<TCShapeMultipoint> twin;

    void SetUp() override
    {
        twin = std::static_pointer_cast<TCShapeMultipoint>(shape.GetAutomationObject());
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the twin
        // without checking it again.
        ASSERT_NE(twin, nullptr);
    }
};

TEST_F(MultipointTwin, PointCountNeverGoesBelowOne)
{
    twin->Set_PointCount(3);
    EXPECT_EQ(shape.GetPointCount(), 3);
    // Zero is raised to 1, so a multipoint keeps at least one point.
    twin->Set_PointCount(0);
    EXPECT_EQ(shape.GetPointCount(), 1);
    EXPECT_EQ(twin->Get_PointCount(), 1);
}

TEST_F(MultipointTwin, FiveNumbersMakeTwoPointsAndATextMakesZero)
{
    // The pairs are (1, 2) and ("x", 4). The text becomes 0 but keeps its place, so 4 is still a
    // Y; the last 5 has no partner and is dropped.
    const TSafeArray values = TSafeArray::Vector({Variant::Integer(1), Variant::Integer(2), Variant::OleStr("x"),
                                                  Variant::Double(4), Variant::Integer(5)});
    twin->SetPoints(&values);
    ASSERT_EQ(shape.GetPointCount(), 2);
    EXPECT_EQ(shape.GetPoint(0).Y, 2);
    EXPECT_EQ(shape.GetPoint(1).X, 0);
    EXPECT_EQ(shape.GetPoint(1).Y, 4);
}

TEST_F(MultipointTwin, IndexErrorsOfGetAndSetPoint)
{
    twin->Set_PointCount(2);
    // With two points the valid indexes are 0 and 1. Reading and writing past them fail with
    // different messages, and writing at the index equal to the count does not append a point.
    EXPECT_EQ(twin->Get_Point(2), nullptr);
    EXPECT_EQ(twin->ErrorMessage(), QStringLiteral("Индекс списка слишком велик (2)"));
    twin->Set_Point(2, CreateModelPointObject({1, 1}, 0).get());
    EXPECT_EQ(twin->ErrorMessage(), QStringLiteral("Недопустимый номер точки"));
    EXPECT_EQ(shape.GetPointCount(), 2);
}

TEST_F(MultipointTwin, ALivePointWritesBackWithUndo)
{
    twin->Set_PointCount(2);
    // Counted after the points are set up, so that only blocks added by the live point make the
    // number grow.
    const std::size_t blocks = owner.manager.UndoBlocks.size();
    const std::shared_ptr<QObject> live = twin->Get_Point(1);
    ASSERT_NE(live, nullptr);
    static_cast<TCModelPoint *>(live.get())->SetY(9);
    EXPECT_EQ(shape.GetPoint(1).Y, 9);
    EXPECT_GT(owner.manager.UndoBlocks.size(), blocks);
}

TEST(MultipointTwinKinds, AddPointZMapsOntoEachKind)
{
    TShapeMultipoint plain(nullptr);
    TShapeMultipointM measured(nullptr);
    TShapeMultipointZ withZ(nullptr);
    // The casts give the list one element type, since the three shapes are of different classes.
    for (TShapeMultipoint *shape : {&plain, static_cast<TShapeMultipoint *>(&measured), static_cast<TShapeMultipoint *>(&withZ)}) {
        auto twin = std::static_pointer_cast<TCShapeMultipoint>(shape->GetAutomationObject());
        twin->AddPointZ(1, 2, 3, 4);
        // A fresh shape already has one point, so adding and inserting make three. Inserting at 0
        // pushes the added point to index 2, where its values are checked below.
        twin->InsertPointZ(0, 5, 6, 7, 8);
        EXPECT_FALSE(twin->Failed());
        ASSERT_EQ(shape->GetPointCount(), 3);
        EXPECT_EQ(shape->GetPoint(2).Y, 2);
        EXPECT_EQ(shape->GetPoint(0).X, 5);
    }
    auto plainTwin = std::static_pointer_cast<TCShapeMultipoint>(plain.GetAutomationObject());
    // The plain kind accepted Z and M without an error but did not keep them.
    EXPECT_EQ(plainTwin->Get_M(2), 0);
    EXPECT_EQ(plainTwin->Get_Z(2), 0);
    EXPECT_EQ(measured.GetM(2), 4);
    EXPECT_EQ(measured.GetM(0), 8);
    EXPECT_EQ(withZ.GetZ(2), 3);
    EXPECT_EQ(withZ.GetM(2), 4);
    EXPECT_EQ(withZ.GetZ(0), 7);
    EXPECT_EQ(withZ.GetM(0), 8);
}

TEST(MultipointTwinKinds, AClientCreatedTwinMakesTheSinglePointAndGoneShapesBehave)
{
    auto twin = std::make_shared<TCShapeMultipointZ>();
    twin->Initialize();
    EXPECT_EQ(twin->Get_PointCount(), 1);
    EXPECT_EQ(twin->Get_HasZ(), -1);

    auto shape = std::make_unique<TShapeMultipoint>(nullptr);
    auto wrapped = std::static_pointer_cast<TCShapeMultipoint>(shape->GetAutomationObject());
    shape.reset();
    wrapped->AddPoint(1, 1);
    const TSafeArray values = TSafeArray::Vector({Variant::Integer(1), Variant::Integer(2)});
    wrapped->SetPoints(&values);
    EXPECT_FALSE(wrapped->Failed());
    // Adding and setting points without a shape is silently ignored, but asking for the count is
    // reported as a failure.
    wrapped->Get_PointCount();
    EXPECT_TRUE(wrapped->Failed());
}

} // namespace
