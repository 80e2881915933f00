/*
 * Exercises multipoints, figures whose points form one flat list without parts, with optional
 * measures, heights, objects and selection flags. FullMultipoint supplies a loaded shape with
 * emptied owner records. Edits run through RunAndRollBack, which lets a test check the changed
 * state and then the restored one, while refusals are compared by message and by an unchanged
 * state. Tests of constructors, argument order and freeing build small shapes without an owner.
 */
#include "library/geometry/figures/multipoints/ShapeMultipoint.h"
#include "library/geometry/tests/figures/FigureTesting.h"

#include "library/core/streams/StreamHelpers.h"

#include <gtest/gtest.h>

namespace {

const TModelPoint A{1, 1}, B{2, 2}, C{3, 3}, D{4, 4};

// A 3-D multipoint of A, B, C, D with measures 10.., heights 20.., objects 1..4 (owned) and
// B and C selected.
std::unique_ptr<TShapeMultipointZ> FullMultipoint(RecordingFigureOwner &Owner)
{
    auto shape = std::make_unique<TShapeMultipointZ>(&Owner);
    const TModelPointDynArray points{A, B, C, D};
    const TDoubleDynArray ms{10, 11, 12, 13}, zs{20, 21, 22, 23};
    // Heights come before measures here, while the constructor takes measures first. The distinct
    // tens and twenties make a swap visible in the state text.
    shape->SetPointsZsMs(points.data(), &zs, &ms, 4);
    shape->SetOwnership(FigureFlags::OwnsPointObjects, true);
    // The list is created as not owning; the ownership flag set on the shape just before is what
    // makes the objects owned.
    auto objects = std::make_unique<TFigureObjectList>(false, 4);
    for (int i = 0; i < 4; ++i)
        objects->Items[std::size_t(i)] = new NumberedObject(i + 1);
    shape->SetPointObjects(std::move(objects));
    shape->SetPointSelected(1, true);
    shape->SetPointSelected(2, true);
    // The setup leaves undo blocks and reports of its own, so they must be dropped before the
    // shape is handed to a test.
    Owner.manager.UndoBlocks.clear();
    Owner.reports.clear();
    return shape;
}

} // namespace

TEST(Multipoints, ByteImageHoldsCountPointsMeasuresThenHeights)
{
    TShapeMultipointZ shape({A, B}, {5, 6}, {7, 8});
    // Version 1 and the figure bytes are followed by the point count, with no part count as in
    // multi-part figures. The points come next, then both measures 5 and 6, then both heights 7
    // and 8.
    const QByteArray expected = Int32Bytes(1) + FigurePartBytes() + Int32Bytes(2) +
                                DoubleBytes(1) + DoubleBytes(1) + DoubleBytes(2) + DoubleBytes(2) +
                                DoubleBytes(5) + DoubleBytes(6) + DoubleBytes(7) + DoubleBytes(8);
    EXPECT_EQ(StreamBytes(shape), expected);

    RecordingFigureOwner owner;
    TShapeMultipointZ read(&owner);
    TMemoryStream stream(expected);
    read.LoadFromStream(stream);
    EXPECT_EQ(MultipointState(read), MultipointState(shape));
    // A load is an edit that can be undone: it makes one block for points, measures and heights
    // together, under the name for a coordinate change.
    ASSERT_EQ(owner.manager.UndoBlocks.size(), 1u);
    EXPECT_EQ(owner.manager.UndoBlocks[0]->Name(), "Изменение координат фигуры");

    TShapeMultipoint plain({A});
    // A plain multipoint writes nothing after its points, not even zeros for the missing measures
    // and heights.
    EXPECT_EQ(StreamBytes(plain), Int32Bytes(1) + FigurePartBytes() + Int32Bytes(1) +
                                      DoubleBytes(1) + DoubleBytes(1));
    // The version is raised to 2 over an otherwise empty image, so the refusal must come from the
    // version and name the kind of figure.
    TMemoryStream newer(Int32Bytes(2) + FigurePartBytes() + Int32Bytes(0));
    try {
        plain.LoadFromStream(newer);
        ADD_FAILURE();
    } catch (const EVersionMismatch &e) {
        EXPECT_TRUE(e.Message().contains("[многоточечная фигура]"));
    }
}

TEST(Multipoints, InsertedRunsAreZeroAndRollBack)
{
    RecordingFigureOwner owner;
    auto shape = FullMultipoint(owner);
    const std::string before = MultipointState(*shape);
    RunAndRollBack(*shape, [&] {
        // The two new points go in front of B. Objects and selection flags have to shift together
        // with the coordinates, so B and C stay selected at indices 3 and 4.
        shape->InsertPoints(1, 2);
        EXPECT_EQ(MultipointState(*shape),
                  "(1 1 m10 z20 o1)(0 0 m0 z0 o-)(0 0 m0 z0 o-)(2 2 m11 z21 o2 sel)"
                  "(3 3 m12 z22 o3 sel)(4 4 m13 z23 o4) selection 6");
    });
    EXPECT_EQ(MultipointState(*shape), before);
}

TEST(Multipoints, DeletionsRollBackWithEverythingThePointsHeld)
{
    struct Case { const char *name; std::function<void(TShapeMultipointZ &)> change; const char *after; };
    // The number after "selection" is the count of flags, one for each remaining point, and not
    // the count of selected points. In the last row two measures for four points cut the shape
    // down to two points, so that row deletes as well.
    const Case cases[] = {
        {"run", [](TShapeMultipointZ &s) { s.DeletePoints(1, 2); },
         "(1 1 m10 z20 o1)(4 4 m13 z23 o4) selection 2"},
        {"point", [](TShapeMultipointZ &s) { s.DeletePoint(2); },
         "(1 1 m10 z20 o1)(2 2 m11 z21 o2 sel)(4 4 m13 z23 o4) selection 3"},
        {"handles", [](TShapeMultipointZ &s) {
             // Indices 5 and -3 are outside the shape and are skipped, and the repeated 1 deletes
             // B once. Deleting for each entry would take C too, because C moves to index 1 when B
             // is gone.
             const int indices[] = {5, 1, 1, -3};
             // The second argument is one less than the number of entries, as in the other calls
             // of this method here.
             EXPECT_TRUE(s.DeleteAdjustPoints(indices, 3));
         },
         "(1 1 m10 z20 o1)(3 3 m12 z22 o3 sel)(4 4 m13 z23 o4) selection 3"},
        {"count", [](TShapeMultipointZ &s) { s.SetPointCount(1); },
         "(1 1 m10 z20 o1) selection 1"},
        {"measures", [](TShapeMultipointZ &s) { s.SetMsFromArray({7, 8}, 1); },
         "(1 1 m7 z20 o1)(2 2 m8 z21 o2 sel) selection 2"},
    };
    for (const Case &c : cases) {
        RecordingFigureOwner owner;
        auto shape = FullMultipoint(owner);
        const std::string before = MultipointState(*shape);
        RunAndRollBack(*shape, [&] {
            c.change(*shape);
            EXPECT_EQ(MultipointState(*shape), c.after) << c.name;
        });
        // The rollback has to return the objects and selection flags of deleted points too, since
        // both are part of the compared text.
        EXPECT_EQ(MultipointState(*shape), before) << c.name;
    }
}

TEST(Multipoints, RefusedOperationsChangeNothing)
{
    struct Case { const char *message; std::function<void(TShapeMultipointZ &)> action; };
    // Valid point indices are 0 to 3, and inserting at 5 is beyond even the end position 4.
    // DeletePoints(2, 3) would reach 5 of 4 points. SetAllMs needs exactly one measure for each
    // point, whereas SetMsFromArray resizes the shape.
    const Case cases[] = {
        {"Недопустимый номер точки", [](TShapeMultipointZ &s) { s.GetPoint(4); }},
        {"Недопустимый номер точки", [](TShapeMultipointZ &s) { s.SetPoint(-1, A); }},
        {"Недопустимый номер точки", [](TShapeMultipointZ &s) { s.DeletePoint(4); }},
        {"Недопустимый номер точки", [](TShapeMultipointZ &s) { s.DeletePoints(4, 1); }},
        {"Недопустимый номер точки", [](TShapeMultipointZ &s) { s.InsertPoints(5, 2); }},
        {"Недопустимый номер точки", [](TShapeMultipointZ &s) { s.SetM(4, 1); }},
        {"Недопустимое число точек", [](TShapeMultipointZ &s) { s.DeletePoints(1, -1); }},
        {"Недопустимое число точек", [](TShapeMultipointZ &s) { s.DeletePoints(2, 3); }},
        {"Количество точек и соответствующих им мер различно",
         [](TShapeMultipointZ &s) { TDoubleDynArray shorter{1, 2, 3}; s.SetAllMs(&shorter); }},
        {"Количество точек и соответствующих им высотных отметок различно",
         [](TShapeMultipointZ &s) { TDoubleDynArray shorter{1}; s.SetAllZs(&shorter); }},
    };
    // The message field stays empty because the loop expects one text for all rows. SetZ is
    // refused here even with the current height, unlike in multi-part figures, and
    // DeleteAdjustPoints is refused although index 7 names no point.
    const Case protectedCases[] = {
        {"", [](TShapeMultipointZ &s) { s.SetPoint(0, B); }},
        {"", [](TShapeMultipointZ &s) { s.InsertPoint(0, B); }},
        {"", [](TShapeMultipointZ &s) { s.InsertPoints(0, 3); }},
        {"", [](TShapeMultipointZ &s) { s.DeletePoint(0); }},
        {"", [](TShapeMultipointZ &s) { s.DeletePoints(0, 2); }},
        {"", [](TShapeMultipointZ &s) { s.SetPointCount(9); }},
        {"", [](TShapeMultipointZ &s) { s.SetM(0, 99); }},
        {"", [](TShapeMultipointZ &s) { s.SetZ(0, 20); }}, // the current height
        {"", [](TShapeMultipointZ &s) { s.Offset(1, 0); }},
        {"", [](TShapeMultipointZ &s) { const int i[] = {7}; s.DeleteAdjustPoints(i, 0); }},
    };
    for (const Case &c : cases) {
        RecordingFigureOwner owner;
        auto shape = FullMultipoint(owner);
        const std::string before = MultipointState(*shape);
        EXPECT_EQ(MessageOf([&] { c.action(*shape); }), c.message);
        EXPECT_EQ(MultipointState(*shape), before) << c.message;
        EXPECT_TRUE(owner.reports.empty()) << c.message;
    }
    for (const Case &c : protectedCases) {
        RecordingFigureOwner owner;
        auto shape = FullMultipoint(owner);
        shape->SetProtected(true);
        const std::string before = MultipointState(*shape);
        EXPECT_EQ(MessageOf([&] { c.action(*shape); }), "Фигура защищена от изменений");
        EXPECT_EQ(MultipointState(*shape), before);
        EXPECT_TRUE(owner.manager.UndoBlocks.empty());
    }
}

TEST(Multipoints, ConstructorsCheckTheirCounts)
{
    EXPECT_EQ(MessageOf([] { TShapeMultipointM({A, B, C}, {1, 2}); }),
              "Количество точек и соответствующих им мер различно");
    EXPECT_EQ(MessageOf([] { TShapeMultipointZ({A, B, C}, {1, 2}, {}); }),
              "Количество точек и соответствующих им мер различно");
    EXPECT_EQ(MessageOf([] { TShapeMultipointZ({A, B, C}, {}, {1}); }),
              "Количество точек и соответствующих им высотных отметок различно");
    // The counts fail in the second part, where two points meet one measure.
    EXPECT_EQ(MessageOf([] { TShapeMultipointM({{A}, {B, C}}, {{1}, {2}}); }),
              "Количество точек и соответствующих им мер различно");
    // An empty measure array means measures of 0 and is not a mismatch. MultipointState prints o-
    // even when the shape has no object list.
    TShapeMultipointZ heightsOnly({A, B, C}, {}, {5, 6, 7});
    EXPECT_EQ(MultipointState(heightsOnly),
              "(1 1 m0 z5 o-)(2 2 m0 z6 o-)(3 3 m0 z7 o-) selection 0");
    // Parts given to a multipoint are joined into one flat list, 1 + 2 points.
    TShapeMultipoint joined(TModelPointDynMatrix{{A}, {B, C}});
    EXPECT_EQ(joined.GetPointCount(), 3);
}

TEST(Multipoints, ValueSettersKeepTheirArgumentOrder)
{
    // A new multipoint already holds one zero point, so the point added next has index 1.
    TShapeMultipointZ shape(nullptr);
    shape.AddPointZM(B, 7, 8); // height, then measure
    EXPECT_EQ(shape.GetZ(1), 7);
    EXPECT_EQ(shape.GetM(1), 8);
    // Inserting at 0 moves the zero point to index 1 and B to index 2.
    shape.InsertPointM(0, C, 9); // index, point, measure
    EXPECT_EQ(shape.GetPoint(0).X, 3);
    EXPECT_EQ(shape.GetM(0), 9);
    shape.InsertPointZM(-5, D, 1, 2); // out of range: the end
    EXPECT_EQ(shape.GetPoint(3).X, 4);
    EXPECT_EQ(shape.GetZ(3), 1);
    // The zero point counts in the mean as well: 19 / 4 = 4.75.
    EXPECT_EQ(shape.GetMeanM(), (9 + 0 + 8 + 2) / 4.0);
}

TEST(Multipoints, SelectionFlagsAppearOnlyWhenSelecting)
{
    RecordingFigureOwner owner;
    TShapeMultipoint shape(&owner);
    shape.AddPoint(B);
    // Clearing a flag that was never set must not create the array, so an empty array stands for
    // "nothing selected".
    shape.SetPointSelected(1, false);
    EXPECT_TRUE(shape.PointSelection().empty());
    owner.reports.clear();
    shape.SetPointSelected(1, true);
    // The first real selection creates flags for all points at once, here the initial zero point
    // and B.
    EXPECT_EQ(shape.PointSelection().size(), 2u);
    EXPECT_EQ(owner.reports, (std::vector<std::uint16_t>{FigureChanges::PointSelection}));
    // Neither index names one of the two points, so the call returns false and must not leave an
    // empty undo block behind.
    const int none[] = {-1, 2};
    owner.manager.UndoBlocks.clear();
    EXPECT_FALSE(shape.DeleteAdjustPoints(none, 1));
    EXPECT_TRUE(owner.manager.UndoBlocks.empty());
}

TEST(Multipoints, OwnedObjectsOfDeletedPointsAreFreedWithoutUndo)
{
    // The counter is static because a local class can't use the automatic variables of its
    // function; the reset below keeps the counts right if the test is repeated in one process.
    static int freed = 0;
    struct Counted : TObject { ~Counted() override { ++freed; } };
    freed = 0;
    // There is no owner and so no undo record that could keep the objects alive: deleting a point
    // must free its object at once.
    TShapeMultipoint shape({A, B, C});
    shape.SetOwnership(FigureFlags::OwnsPointObjects, true);
    auto objects = std::make_unique<TFigureObjectList>(false, 3);
    for (auto &item : objects->Items)
        item = new Counted;
    shape.SetPointObjects(std::move(objects));
    shape.DeletePoint(0);
    EXPECT_EQ(freed, 1);
    shape.DeletePoints(0, 2);
    // The remaining two objects go with their points, 1 + 2. A higher count would mean that some
    // object was freed twice.
    EXPECT_EQ(freed, 3);
}
