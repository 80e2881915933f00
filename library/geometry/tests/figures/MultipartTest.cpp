/*
 * Exercises figures made of several parts, polylines and polygons with optional measures and
 * heights, through byte images, edits, refusals and geometry. Most editing tests start from
 * FullMultipart, which builds a fully loaded shape and then empties the owner's records, so that
 * later undo blocks and reports come from the tested call. Tables pair a lambda with the expected
 * text, either a refusal message or the state written by MultipartState, which shows part objects,
 * coordinates, measures, heights, point objects and selection. Rows that edit get a fresh owner
 * and shape, so one row can't influence the next.
 */
#include "library/geometry/figures/multiparts/ShapeMultipartValues.h"
#include "library/geometry/tests/figures/FigureTesting.h"

#include "library/core/streams/StreamHelpers.h"

#include <gtest/gtest.h>

namespace {

// X equals Y in each point and none is zero, so one coordinate is enough to recognise a point, and
// (0 0) in a state text marks a point that an edit has added.
const TModelPoint A{1, 1}, B{2, 2}, C{3, 3}, D{4, 4}, E{5, 5};

// A 3-D polyline of the parts A B C D (measures 10.., heights 20.., point objects 1..4, B
// selected) and E, with part objects 100 and 101, all owned.
std::unique_ptr<TShapePolylineZ> FullMultipart(RecordingFigureOwner &Owner)
{
    // Callers declare the owner before the shape, so the owner is destroyed last and the pointer
    // given here stays valid for the shape's whole life.
    auto shape = std::make_unique<TShapePolylineZ>(&Owner);
    // Heights come before measures in this call, in spite of the MZ in its name; Create takes them
    // the other way round.
    shape->SetPartsMZ({{A, B, C, D}, {E}}, {{20, 21, 22, 23}, {24}}, {{10, 11, 12, 13}, {14}});
    shape->SetOwnership(FigureFlags::OwnsPointObjects, true);
    shape->SetOwnership(FigureFlags::OwnsPartObjects, true);
    auto lists = std::make_unique<TShapeMultipart::TPointObjectLists>();
    // The list starts with four slots, one for each point of the first part, and the loop fills
    // them by index.
    lists->push_back(std::make_unique<TFigureObjectList>(true, 4));
    for (int i = 0; i < 4; ++i)
        lists->back()->Items[std::size_t(i)] = new NumberedObject(i + 1);
    // The second part gets no list at all, so E prints as o-. Tests that walk the lists must
    // therefore not dereference entry 1.
    lists->push_back(nullptr);
    shape->SetPointObjects(std::move(lists));
    shape->SetPartObject(0, new NumberedObject(100));
    shape->SetPartObject(1, new NumberedObject(101));
    shape->SetPointSelected(0, 1, true);
    // Building the shape goes through the recorded setters, so these two lines must stay last;
    // otherwise the checks for empty undo blocks and reports would see the setup.
    Owner.manager.UndoBlocks.clear();
    Owner.reports.clear();
    return shape;
}

} // namespace

TEST(Multiparts, ByteImageFollowsEachPartWithItsMeasuresThenHeights)
{
    // Here measures come first and heights second, so part 0 has measures 5 and 6 and heights 8
    // and 9.
    auto shape = TShapeMultipartZ::Create<TShapePolylineZ>({{A, B}, {C}}, {{5, 6}, {7}},
                                                           {{8, 9}, {10}});
    // Version 1 and the common figure bytes are followed by the part count 2. Each part then
    // writes its own point count, points, measures and heights: 2, A, B, 5, 6, 8, 9 and then 1, C,
    // 7, 10. Nothing is gathered across parts.
    const QByteArray expected =
        Int32Bytes(1) + FigurePartBytes() + Int32Bytes(2) + Int32Bytes(2) + DoubleBytes(1) +
        DoubleBytes(1) + DoubleBytes(2) + DoubleBytes(2) + DoubleBytes(5) + DoubleBytes(6) +
        DoubleBytes(8) + DoubleBytes(9) + Int32Bytes(1) + DoubleBytes(3) + DoubleBytes(3) +
        DoubleBytes(7) + DoubleBytes(10);
    EXPECT_EQ(StreamBytes(*shape), expected);

    RecordingFigureOwner owner;
    TShapePolylineZ read(&owner);
    TMemoryStream stream(expected);
    read.LoadFromStream(stream);
    EXPECT_EQ(MultipartState(read), MultipartState(*shape));
    // Loading replaces two parts but tells the owner once. The assertion would fail if each part
    // or point reported by itself.
    ASSERT_EQ(owner.reports.size(), 1u);

    // A version above 1 must be refused. ADD_FAILURE is reached only if the load returns normally,
    // which would otherwise let the test pass unnoticed.
    TMemoryStream newer(Int32Bytes(2) + FigurePartBytes() + Int32Bytes(0));
    try {
        read.LoadFromStream(newer);
        ADD_FAILURE();
    } catch (const EVersionMismatch &e) {
        EXPECT_TRUE(e.Message().contains("[многоточечная фигура]"));
    }
}

TEST(Multiparts, DefaultShapesHaveOnePartOfTheirKind)
{
    struct Case { TShapeMultipart *shape; int code; int points; };
    TShapePolygon polygon(nullptr);
    TShapePolyline polyline(nullptr);
    TShapePolygonZ polygonZ(nullptr);
    TShapePolylineM polylineM(nullptr);
    // Among these kinds the Z code is ten above the plain one, 5 and 15, and the M code twenty
    // above, 3 and 23. A new polygon has three points and a new polyline two.
    const Case cases[] = {{&polygon, 5, 3}, {&polyline, 3, 2}, {&polygonZ, 15, 3}, {&polylineM, 23, 2}};
    for (const Case &c : cases) {
        EXPECT_EQ(c.shape->GetShapeType(), c.code);
        ASSERT_EQ(c.shape->GetPartCount(), 1);
        EXPECT_EQ(c.shape->GetPartPointCount(0), c.points);
    }
    // A shape without point object lists prints no o entry, unlike FullMultipart, where a missing
    // list beside an existing one prints o-.
    EXPECT_EQ(MultipartState(polygonZ), "[:(0 0 m0 z0)(0 0 m0 z0)(0 0 m0 z0)] selection 0");
}

TEST(Multiparts, ChangesRollBackToTheWholeState)
{
    struct Case { const char *name; std::function<void(TShapePolylineZ &)> change; const char *after; };
    // The number after "selection" follows the count of parts, not of selected points: it stays 2
    // when B, the only selected point, is deleted, and drops to 1 when a part goes. Inserted
    // points are zero, without an object and unselected, while B keeps its object and selection at
    // its new place.
    const Case cases[] = {
        {"insert points", [](TShapePolylineZ &s) { s.InsertPoints(0, 1, 2); },
         "[100:(1 1 m10 z20 o1)(0 0 m0 z0 o-)(0 0 m0 z0 o-)(2 2 m11 z21 o2 sel)(3 3 m12 z22 o3)"
         "(4 4 m13 z23 o4)][101:(5 5 m14 z24 o-)] selection 2"},
        {"delete points", [](TShapePolylineZ &s) { s.DeletePoints(0, 1, 2); },
         "[100:(1 1 m10 z20 o1)(4 4 m13 z23 o4)][101:(5 5 m14 z24 o-)] selection 2"},
        {"delete point", [](TShapePolylineZ &s) { s.DeletePoint(0, 1); },
         "[100:(1 1 m10 z20 o1)(3 3 m12 z22 o3)(4 4 m13 z23 o4)][101:(5 5 m14 z24 o-)] selection 2"},
        {"delete part", [](TShapePolylineZ &s) { s.DeletePart(0); },
         "[101:(5 5 m14 z24 o-)] selection 1"},
        {"measures reshape", [](TShapePolylineZ &s) {
             // Measures may reshape the parts. Five measures for the one-point second part make it
             // grow to five points: E keeps its place and height and takes measure 5, and the four
             // new points are zero apart from measures 6 to 9.
             s.SetAllMs({{1, 2, 3, 4}, {5, 6, 7, 8, 9}});
         },
         "[100:(1 1 m1 z20 o1)(2 2 m2 z21 o2 sel)(3 3 m3 z22 o3)(4 4 m4 z23 o4)]"
         "[101:(5 5 m5 z24 o-)(0 0 m6 z0 o-)(0 0 m7 z0 o-)(0 0 m8 z0 o-)(0 0 m9 z0 o-)] selection 2"},
        {"transform", [](TShapePolylineZ &s) { s.Offset(1, 0); },
         "[100:(2 1 m10 z20 o1)(3 2 m11 z21 o2 sel)(4 3 m12 z22 o3)(5 4 m13 z23 o4)]"
         "[101:(6 5 m14 z24 o-)] selection 2"},
        {"fewer parts", [](TShapePolylineZ &s) { s.SetPartCount(1); },
         "[100:(1 1 m10 z20 o1)(2 2 m11 z21 o2 sel)(3 3 m12 z22 o3)(4 4 m13 z23 o4)] selection 1"},
    };
    for (const Case &c : cases) {
        RecordingFigureOwner owner;
        auto shape = FullMultipart(owner);
        const std::string before = MultipartState(*shape);
        // The expected text is checked inside the lambda because the change is already undone when
        // RunAndRollBack returns.
        RunAndRollBack(*shape, [&] {
            c.change(*shape);
            EXPECT_EQ(MultipartState(*shape), c.after) << c.name;
        });
        // Comparing the whole text makes the rollback restore objects, selection, measures and
        // heights together with the points, not just the coordinates.
        EXPECT_EQ(MultipartState(*shape), before) << c.name;
    }
}

TEST(Multiparts, SameValuesRecordNothing)
{
    RecordingFigureOwner owner;
    auto shape = FullMultipart(owner);
    // A shift of 1e-14 lies within the comparison tolerance, so it counts as the same point and
    // leaves neither an undo block nor a report.
    shape->SetPoint(0, 0, {1 + 1e-14, 1});
    shape->SetM(0, 0, 10);
    shape->SetZ(0, 0, 20);
    EXPECT_TRUE(owner.manager.UndoBlocks.empty());
    EXPECT_TRUE(owner.reports.empty());
    shape->SetProtected(true);
    // On a protected shape SetM refuses even the current measure, but SetZ lets the current height
    // pass without a message. Swapping the order of the protection and equality checks in either
    // setter would break one of these two lines.
    EXPECT_EQ(MessageOf([&] { shape->SetM(0, 0, 10); }), "Фигура защищена от изменений");
    EXPECT_EQ(MessageOf([&] { shape->SetZ(0, 0, 20); }), "");
}

TEST(Multiparts, RefusedOperationsChangeNothing)
{
    struct Case { const char *message; std::function<void(TShapePolylineZ &)> action; };
    // Part 0 has four points and part 1 has one, so point 1 of part 1 is just past the end.
    // DeletePoints(0, 2, 3) starts at a valid index but would reach 5 of 4 points, and so it is
    // the count that gets reported. In SetPointsAndPartCounts five points meet counts that sum to
    // 4.
    const Case cases[] = {
        {"Недопустимый номер контура", [](TShapePolylineZ &s) { s.GetPoint(2, 0); }},
        {"Недопустимый номер контура", [](TShapePolylineZ &s) { s.DeletePart(-1); }},
        {"Недопустимый номер контура", [](TShapePolylineZ &s) { s.InsertPart(3); }},
        {"Недопустимый номер контура", [](TShapePolylineZ &s) { s.InsertPoints(2, 0, 2); }},
        {"Недопустимый номер точки", [](TShapePolylineZ &s) { s.SetPoint(1, 1, A); }},
        {"Недопустимый номер точки", [](TShapePolylineZ &s) { s.DeletePoints(0, 5, 2); }},
        {"Недопустимый номер точки", [](TShapePolylineZ &s) { s.InsertPoints(0, 5, 2); }},
        {"Недопустимый номер точки", [](TShapePolylineZ &s) { s.SetM(1, 1, 0); }},
        {"Недопустимое число точек", [](TShapePolylineZ &s) { s.DeletePoints(0, 1, -1); }},
        {"Недопустимое число точек", [](TShapePolylineZ &s) { s.DeletePoints(0, 2, 3); }},
        {"Отрицательное число точек недопустимо",
         [](TShapePolylineZ &s) { s.SetPoints(nullptr, -1); }},
        {"Отрицательное число точек в контуре недопустимо",
         [](TShapePolylineZ &s) { const int counts[] = {1, -1}; s.SetPartCountsAndPoints(nullptr, counts, 2); }},
        {"Суммарное число точек в Points и сумма длин контуров в PartCounts разные",
         [](TShapePolylineZ &s) { s.SetPointsAndPartCounts({A, B, C, D, E}, {2, 2}); }},
        {"Количество точек и соответствующих им мер различно",
         [](TShapePolylineZ &s) { s.SetPartsMZ({{A}}, {}, {{1}, {2}}); }},
        {"Количество точек и соответствующих им высотных отметок различно",
         [](TShapePolylineZ &s) { s.SetPartsMZ({{A}}, {{1}, {2}}, {}); }},
    };
    // These calls share one expected message, so the table holds bare actions. SetZ passes 7
    // rather than the current 20, because an unchanged height is accepted even under protection.
    const std::function<void(TShapePolylineZ &)> protectedCases[] = {
        [](TShapePolylineZ &s) { s.SetPoint(0, 0, E); },
        [](TShapePolylineZ &s) { s.InsertPoint(0, 0, E); },
        [](TShapePolylineZ &s) { s.InsertPoints(0, 0, 2); },
        [](TShapePolylineZ &s) { s.DeletePoint(0, 0); },
        [](TShapePolylineZ &s) { s.DeletePoints(0, 0, 2); },
        [](TShapePolylineZ &s) { s.DeletePart(1); },
        [](TShapePolylineZ &s) { s.InsertPart(0); },
        [](TShapePolylineZ &s) { s.SetPartCount(5); },
        [](TShapePolylineZ &s) { s.SetPartPointCount(1, 5); },
        [](TShapePolylineZ &s) { s.SetParts({{A}}); },
        [](TShapePolylineZ &s) { s.SetAllMs({{1}}); },
        [](TShapePolylineZ &s) { s.SetZ(0, 0, 7); },
        [](TShapePolylineZ &s) { s.AddDefaultPart(1); },
        [](TShapePolylineZ &s) { s.Offset(1, 1); },
        [](TShapePolylineZ &s) { s.SimplifyStructure(true, false); },
        [](TShapePolylineZ &s) { s.InsertIntermediatePoints(0, 0.1); },
    };
    for (const Case &c : cases) {
        RecordingFigureOwner owner;
        auto shape = FullMultipart(owner);
        const std::string before = MultipartState(*shape);
        EXPECT_EQ(MessageOf([&] { c.action(*shape); }), c.message);
        // The full state is compared because an operation could refuse only after altering some of
        // its arrays; checks have to come before the first change.
        EXPECT_EQ(MultipartState(*shape), before) << c.message;
        EXPECT_TRUE(owner.reports.empty()) << c.message;
    }
    for (const auto &action : protectedCases) {
        RecordingFigureOwner owner;
        auto shape = FullMultipart(owner);
        // Protection is switched on after the build, since the setters used by FullMultipart would
        // be refused too.
        shape->SetProtected(true);
        const std::string before = MultipartState(*shape);
        EXPECT_EQ(MessageOf([&] { action(*shape); }), "Фигура защищена от изменений");
        EXPECT_EQ(MultipartState(*shape), before);
        EXPECT_TRUE(owner.manager.UndoBlocks.empty());
    }
}

TEST(Multiparts, ConstructorsCheckTheirShapes)
{
    EXPECT_EQ(MessageOf([] { TShapeMultipartM::Create({A, B}, {1}); }),
              "Количество точек и соответствующих им мер различно");
    // Naming the matrix type selects the overload that works by parts: two parts of one point each
    // meet a single row of measures.
    EXPECT_EQ(MessageOf([] { TShapeMultipartM::Create(TModelPointDynMatrix{{A}, {B}}, {{1}}); }),
              "Количество точек и соответствующих им мер различно");
    EXPECT_EQ(MessageOf([] { TShapeMultipartZ::Create({A, B, C}, {1, 2}, {}); }),
              "Количество точек и соответствующих им мер различно");
    EXPECT_EQ(MessageOf([] { TShapeMultipartZ::Create(TModelPointDynMatrix{{A}}, {}, {{1, 2}}); }),
              "Количество точек и соответствующих им высотных отметок различно");
    // An empty measure array is not a mismatch. It means that no measures are given, and each
    // point gets measure 0.
    auto heightsOnly = TShapeMultipartZ::Create({A, B, C}, {}, {7, 8, 9});
    EXPECT_EQ(MultipartState(*heightsOnly), "[:(1 1 m0 z7)(2 2 m0 z8)(3 3 m0 z9)] selection 0");
    // No points give no parts, unlike a default shape, which starts with one part.
    EXPECT_EQ(TShapeMultipart::CreateFromPoints({})->GetPartCount(), 0);
    // A part of zero points is allowed in the counts, and the total is 2 + 0 + 3.
    EXPECT_EQ(TShapeMultipart::CreateWithPartCounts<TShapePolygon>({2, 0, 3})->GetTotalPointCount(), 5);
}

TEST(Multiparts, InsertionsFindTheirPlace)
{
    auto empty = TShapeMultipart::CreateWithPartCount<TShapePolylineM>(0);
    // With no part to insert into, the call creates the first one.
    empty->InsertPoint(-1, -1, A);
    EXPECT_EQ(MultipartState(*empty), "[:(1 1 m0)] selection 0");
    // Unlike InsertPoints, which refuses an index past the end, the single-point insertions move
    // an index such as 1000 or -1 to the end of the part.
    empty->InsertPoint(0, 1000, B);
    EXPECT_EQ(empty->GetPoint(0, 1).X, 2);
    // Part, index, measure, point; a moved index puts the measure on the inserted point.
    empty->InsertPointM(0, 1000, 5, C);
    // Part 7 doesn't exist, so the point goes to the last part, and index -1 puts it at the end.
    // The measure 6 must land on D and not on the point at the index first asked for.
    empty->InsertPointM(7, -1, 6, D);
    EXPECT_EQ(MultipartState(*empty), "[:(1 1 m0)(2 2 m0)(3 3 m5)(4 4 m6)] selection 0");
    // AddPointM takes the point first and then the measure, the reverse of InsertPointM.
    empty->AddPointM(E, 8);
    EXPECT_EQ(empty->GetM(0, 4), 8);

    // The new polyline already has two zero points. E is appended after them and D is put in
    // front, which gives four points in the order D, zero, zero, E.
    TShapePolylineZ raised(nullptr);
    raised.AddPointZ(E, 1, 2); // point, measure, height
    raised.InsertPointZ(0, 0, 3, 4, D);
    EXPECT_EQ(MultipartState(raised), "[:(4 4 m3 z4)(0 0 m0 z0)(0 0 m0 z0)(5 5 m1 z2)] selection 0");
    int part = 0, index = 0;
    raised.DecodeGlobalIndex(3, part, index);
    EXPECT_EQ(part, 0);
    EXPECT_EQ(index, 3);
    // Global indices run from 0 to 3 here. For 4, one past the end, the part comes back as -1, so
    // callers must test the part before they use the result.
    raised.DecodeGlobalIndex(4, part, index);
    EXPECT_EQ(part, -1);
    EXPECT_EQ(raised.GlobalIndexOf(0, 2), 2);
    // The caller supplies the memory: room for the four points of all parts and one count for the
    // single part.
    TModelPoint buffer[4];
    int counts[1] = {0};
    raised.CopyPointsTo(buffer, counts);
    EXPECT_EQ(counts[0], 4);
    EXPECT_EQ(buffer[3].X, 5);
}

TEST(Multiparts, SimplifyingSplitsCrossingsAndKeepsSimpleRings)
{
    auto square = TShapeMultipart::CreateFromParts<TShapePolygon>({{{0, 0}, {0, 1}, {1, 1}, {1, 0}}});
    const std::string before = MultipartState(*square);
    // False means that nothing had to be changed, and the state must then stay the same down to
    // the order of the points.
    EXPECT_FALSE(square->SimplifyStructure(false, false));
    EXPECT_EQ(MultipartState(*square), before);

    auto crossing = TShapeMultipartM::Create<TShapePolygonM>(
        TModelPointDynMatrix{{{0, 0}, {2, 2}, {2, 0}, {0, 2}}}, {{1, 2, 3, 4}});
    // On the first segment the measures 1 and 2 give 1.5 in the middle, and on the third 3 and 4
    // give 3.5; their mean is 2.5.
    EXPECT_TRUE(crossing->SimplifyStructure(false, false));
    // The crossing at (1, 1) takes the mean of the measures interpolated on both segments.
    EXPECT_EQ(MultipartState(*crossing),
              "[:(0 0 m1)(0 2 m4)(1 1 m2.5)][:(1 1 m2.5)(2 2 m2)(2 0 m3)] selection 0");
}

TEST(Multiparts, LengthsAndAreas)
{
    const TModelPointDynArray unit{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    auto polygon = TShapeMultipart::CreateFromParts<TShapePolygon>({unit});
    // The open length adds the three sides between neighbouring points; the closed length also
    // adds the side from the last point back to the first.
    EXPECT_DOUBLE_EQ(polygon->GetOpenLength(false), 3);
    EXPECT_DOUBLE_EQ(polygon->GetClosedLength(false), 4);
    EXPECT_DOUBLE_EQ(polygon->GetArea(false), 1);
    const TModelPointDynArray outer{{-0.5, -0.5}, {-0.5, 1.5}, {1.5, 1.5}, {1.5, -0.5}};
    const TModelPointDynArray inner{{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    // The outer square has area 4 and the hole 1. The hole runs counterclockwise in unit and
    // clockwise in inner, and both must give 3, so a hole counts as one by its position and not by
    // its direction.
    for (const TModelPointDynArray &hole : {unit, inner}) {
        auto holed = TShapeMultipart::CreateFromParts<TShapePolygon>({outer, hole});
        EXPECT_DOUBLE_EQ(holed->GetArea(false), 3);
    }
    auto polyline = TShapeMultipart::CreateFromParts<TShapePolyline>({unit});
    // A polyline encloses nothing, so area and perimeter are 0 even though its points outline a
    // square.
    EXPECT_EQ(polyline->GetArea(false), 0);
    EXPECT_EQ(polyline->GetPerimeter(false), 0);

    // The plane distance of (3, 4) is 5, and the climb of 12 makes it 13 in space. The empty
    // argument stands for the measures.
    auto raised = TShapeMultipartZ::Create<TShapePolylineZ>({{0, 0}, {3, 4}}, {}, {0, 12});
    EXPECT_DOUBLE_EQ(raised->GetLength3D(), 13);
    EXPECT_DOUBLE_EQ(raised->GetLength(false), 5);
}

TEST(Multiparts, DensifyingAddsEvenlySpacedPoints)
{
    auto line = TShapeMultipartM::Create<TShapePolylineM>({{0, 0}, {3.5, 0}}, {0, 7});
    // A length of 3.5 with a limit of 1 needs four pieces of 0.875, so three points are added.
    // Measures are interpolated the same way, in steps of 7 / 4 = 1.75.
    EXPECT_TRUE(line->InsertIntermediatePoints(0, 1));
    EXPECT_EQ(MultipartState(*line),
              "[:(0 0 m0)(0.875 0 m1.75)(1.75 0 m3.5)(2.625 0 m5.25)(3.5 0 m7)] selection 0");
    // The pieces are now shorter than the limit, so a second run finds nothing to add.
    EXPECT_FALSE(line->InsertIntermediatePoints(0, 1));
}

TEST(Multiparts, OwnershipFlagsReachTheObjectLists)
{
    RecordingFigureOwner owner;
    auto shape = FullMultipart(owner);
    EXPECT_TRUE(shape->PartObjects()->OwnsObjects);
    // Each flag must reach only its own lists: clearing the one for point objects leaves the part
    // objects owned.
    shape->SetOwnership(FigureFlags::OwnsPointObjects, false);
    EXPECT_FALSE((*shape->PointObjects())[0]->OwnsObjects);
    EXPECT_TRUE(shape->PartObjects()->OwnsObjects);
    shape->SetOwnership(FigureFlags::OwnsPartObjects, false);
    EXPECT_FALSE(shape->PartObjects()->OwnsObjects);
    // The objects now belong to the test.
    for (TObject *object : shape->PartObjects()->Items)
        delete object;
    // Both flags are off by now, so the lists won't free these objects a second time when the
    // shape is destroyed. The shape still holds the old pointers, and nothing may use them after
    // this.
    for (TObject *object : (*shape->PointObjects())[0]->Items)
        delete object;
}
