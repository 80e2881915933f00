/*
 * Checks the property page of multipart shapes, from filling the rows to applying edits and
 * running their menu verbs. A test fills a page from a shape, finds rows by their captions,
 * changes a row or runs a verb, and then looks at the shape. A stub map view plays the user's
 * pointer input and counts repaints and flashes, while the recording owner holds the undo blocks.
 * Interactive verbs change the shape live, roll that back and store the final result as one undo
 * step.
 */
#include "library/geometry/figures/multiparts/ShapeMultipart.h"
#include "library/geometry/figures/properties/MultipartPropertyView.h"
#include "library/geometry/tests/figures/FigureTesting.h"
#include "library/geometry/tests/figures/StubMapView.h"
#include "library/geometry/transform/CoordinateTransformator.h"
#include "library/trees/kinds/NumberKinds.h"
#include "library/trees/kinds/PointKind.h"
#include "library/trees/properties/Properties.h"
#include "library/trees/properties/Property.h"
#include "library/trees/properties/PropertyIdPacks.h"

#include <gtest/gtest.h>

namespace {

// The count is set first, so that the indices passed to SetPoint exist. The part itself must exist
// already; a new shape starts with part 0.
void SetPart(TShapeMultipart &Shape, int Part, const TModelPointDynArray &Points)
{
    Shape.SetPartPointCount(Part, int(Points.size()));
    for (int i = 0; i < int(Points.size()); ++i)
        Shape.SetPoint(Part, i, Points[i]);
}

std::vector<std::pair<double, double>> Pairs(const TModelPointDynArray &Points)
{
    std::vector<std::pair<double, double>> pairs;
    for (const TModelPoint &point : Points)
        pairs.emplace_back(point.X, point.Y);
    return pairs;
}

// The search goes down into nested rows and gives null when no row has the name, so callers check
// the result or know that the row is there.
TProperty *Find(TProperties &Page, const QString &Name)
{
    return Page.FindProperty([&](TProperty *Property, void *) { return Property->Name() == Name; }, nullptr, true);
}

// Looks through the menus among the row's actions and returns the first verb with the caption, or
// null. Row must not be null.
TPropertyVerb *VerbOf(TProperty *Row, const QString &Caption)
{
    for (int a = 0; a < Row->GetActionCount(); ++a)
        if (auto *menu = dynamic_cast<TPropertyMenu *>(Row->GetAction(a)))
            for (int v = 0; v < menu->GetVerbCount(); ++v)
                if (menu->GetVerb(v)->Caption == Caption)
                    return menu->GetVerb(v);
    return nullptr;
}

// The cast is unchecked, so Verb must really be a TPropertyVerbProc. The verb goes to its own
// procedure as the second argument.
void RunVerb(TProperty *Row, TPropertyVerb *Verb)
{
    auto *proc = static_cast<TPropertyVerbProc *>(Verb);
    proc->Proc(Row, proc);
}

class MultipartPropertyView : public testing::Test
{
protected:
    void SetUp() override
    {
        // SetUp runs before each test, but the local static makes the registration happen once per
        // process.
        static const bool registered = (RegisterMultipartGui(), true);
        (void)registered;
    }

    RecordingFigureOwner owner;
    TCoordinateTransformator plain;
    // The view keeps the address of plain, so plain has to be declared before it.
    StubMapView view{&plain};
};

TEST_F(MultipartPropertyView, AFourPointPolygonPartShowsItsMeasuresAndVerbs)
{
    TShapePolygon polygon(&owner);
    SetPart(polygon, 0, {{0, 0}, {0, 2}, {2, 2}, {2, 0}});
    TProperties page;
    polygon.FillProperties(&view, &page, false);
    // The part is a square of side 2: perimeter 4 * 2 = 8, area 2 * 2 = 4.
    EXPECT_NE(Find(page, QStringLiteral("Периметр = 8.00 м")), nullptr);
    EXPECT_NE(Find(page, QStringLiteral("Площадь = 4.00 м")), nullptr);
    auto *parts = dynamic_cast<TPropertyInteger *>(Find(page, QStringLiteral("Число контуров")));
    ASSERT_NE(parts, nullptr);
    EXPECT_EQ(parts->Value(), 1);
    TProperty *part = Find(page, QStringLiteral("Контур №1"));
    ASSERT_NE(part, nullptr);
    // One row stands before the four point rows, so the points start at child 1.
    EXPECT_EQ(part->GetChildren()->GetCount(), 1 + 4);
    TProperty *point = Find(page, QStringLiteral("Точка №1: X;Y, м"));
    ASSERT_NE(point, nullptr);
    ASSERT_NE(VerbOf(point, QStringLiteral("Удалить узел")), nullptr);
    // Deleting is allowed as three points would remain, still enough for a polygon.
    EXPECT_TRUE(VerbOf(point, QStringLiteral("Удалить узел"))->Enabled);
    ASSERT_NE(VerbOf(part, QStringLiteral("Удалить контур")), nullptr);
    // The shape's one remaining part cannot be deleted, so the verb is there but disabled.
    EXPECT_FALSE(VerbOf(part, QStringLiteral("Удалить контур"))->Enabled);
    EXPECT_NE(VerbOf(point, QStringLiteral("Указать на чертеже")), nullptr);

    RunVerb(point, VerbOf(point, QStringLiteral("Удалить узел")));
    EXPECT_EQ(polygon.GetPartPointCount(0), 3);
}

TEST_F(MultipartPropertyView, ThePartCountAddsDefaultPartsAndTakesThemAway)
{
    TShapePolygon polygon(&owner);
    SetPart(polygon, 0, {{0, 0}, {0, 2}, {2, 2}, {2, 0}});
    TProperties page;
    polygon.FillProperties(&view, &page, false);
    auto *parts = dynamic_cast<TPropertyInteger *>(Find(page, QStringLiteral("Число контуров")));
    ASSERT_NE(parts, nullptr);
    parts->SetValue(3);
    // SetValue changes the row alone; ApplyProperty carries the number over to the shape. New
    // parts go after the existing one, which keeps its four points.
    polygon.ApplyProperty(&view, parts);
    ASSERT_EQ(polygon.GetPartCount(), 3);
    EXPECT_EQ(polygon.GetPartPointCount(0), 4);
    parts->SetValue(1);
    // Going from 3 to 1 takes parts off the end, so the part with the entered points survives.
    polygon.ApplyProperty(&view, parts);
    EXPECT_EQ(polygon.GetPartCount(), 1);
    EXPECT_EQ(polygon.GetPartPointCount(0), 4);
}

TEST_F(MultipartPropertyView, PointRowsAreTaggedAcrossPartsAndEditsKeepUndefinedCoordinates)
{
    TShapePolyline polyline(&owner);
    // The shape already has an empty part 0, so these points become part 1.
    polyline.AddPartWithPoints({{5, 5}, {6, 6}});
    SetPart(polyline, 0, {{0, 0}, {1, 1}, {2, 2}});
    TProperties page;
    polyline.FillProperties(nullptr, &page, false);
    std::vector<int> tags;
    // The callback never reports a match, so the search passes through all the rows and serves as
    // a walk that collects tags.
    page.FindProperty(
        [&](TProperty *Property, void *) {
            if (dynamic_cast<TPropertyPoint *>(Property))
                tags.push_back(Property->Tag);
            return false;
        },
        nullptr, true);
    // A tag is twice the running number of the point across parts: 0, 2, 4 for the first part,
    // then 6 and 8. It is not an adjust handle number, since the second part's handles would start
    // at 7.
    EXPECT_EQ(tags, (std::vector<int>{0, 2, 4, 6, 8}));
    // The parts measure 2.83 and 1.41, which makes 4.24 together.
    EXPECT_NE(Find(page, QStringLiteral("Общая длина = %1 м").arg(QStringLiteral("4.24"))), nullptr);

    // Without a map view there are no map verbs and no flash.
    EXPECT_EQ(VerbOf(Find(page, QStringLiteral("Контуры")), QStringLiteral("Создать новый контур")), nullptr);
    TProperty *part = Find(page, QStringLiteral("Контур №2"));
    EXPECT_EQ(VerbOf(part, QStringLiteral("Подсветить контур")), nullptr);
    // Child 0 is not a point, so child 2 is the second point of the part, (6, 6).
    TProperty *row = part->GetChildren()->GetItem(2);
    EXPECT_EQ(VerbOf(row, QStringLiteral("Подсветить точку")), nullptr);
    EXPECT_EQ(VerbOf(row, QStringLiteral("Указать на чертеже")), nullptr);
    // Without this point the line would have one point left, so deletion is disabled.
    EXPECT_FALSE(VerbOf(row, QStringLiteral("Удалить узел"))->Enabled);

    auto *point = dynamic_cast<TPropertyPoint *>(row);
    ASSERT_NE(point, nullptr);
    point->X = 9;
    // An undefined Y means that the coordinate is left alone: X becomes 9 and Y stays 6.
    point->SetYNone(true);
    polyline.ApplyProperty(nullptr, point);
    EXPECT_EQ(polyline.GetPoint(1, 1).X, 9);
    EXPECT_EQ(polyline.GetPoint(1, 1).Y, 6);

    // This time a view is given, so the edited point is flashed; 8 is its tag, 2 * (3 + 1).
    polyline.PropertyApplied(&view, point);
    ASSERT_EQ(view.flashes.size(), 1u);
    EXPECT_EQ(view.flashes[0].second, std::vector<int>{8});
}

TEST_F(MultipartPropertyView, PickingRollsTheLiveMovesBackAndStoresOnePoint)
{
    TShapePolyline polyline(&owner);
    SetPart(polyline, 0, {{0, 0}, {1, 1}});
    TProperties page;
    polyline.FillProperties(&view, &page, false);
    TProperty *row = Find(page, QStringLiteral("Точка №2: X;Y, м"));
    ASSERT_NE(row, nullptr);
    TPropertyVerb *pick = VerbOf(row, QStringLiteral("Указать на чертеже"));
    ASSERT_NE(pick, nullptr);

    int previousCalls = 0;
    // Stands for a hook that was set before the verb runs. The verb must pass moves on to it while
    // picking and put it back afterwards.
    view.hook = [&](const TFlatPoint &) { ++previousCalls; };
    view.track = {TFlatPoint{3, 3}, TFlatPoint{4, 4}};
    TModelPoint duringInput{};
    // Reads the point while the input is still open, to see the live move before it is rolled
    // back.
    view.duringTrack = [&] { duringInput = polyline.GetPoint(0, 1); };
    view.picked = TModelPoint{7, 8};
    const int undoBefore = int(owner.manager.UndoBlocks.size());
    RunVerb(row, pick);
    EXPECT_EQ(previousCalls, 2);
    EXPECT_EQ(duringInput.X, 4); // moved live
    EXPECT_EQ(polyline.GetPoint(0, 1).X, 7);
    EXPECT_EQ(polyline.GetPoint(0, 1).Y, 8);
    // The live moves leave no undo block of their own, so one undo step covers the whole pick.
    EXPECT_EQ(int(owner.manager.UndoBlocks.size()), undoBefore + 1);
    EXPECT_EQ(view.shown.size(), 1u);
    EXPECT_EQ(view.repaints, 1);
    ASSERT_TRUE(view.hook);
    view.hook(TFlatPoint{0, 0});
    EXPECT_EQ(previousCalls, 3); // the previous hook is back

    // After an aborted input the point keeps the values of the first pick, and the update count of
    // 0 shows that the update opened for the live moves was closed.
    view.abort = true;
    RunVerb(row, pick);
    EXPECT_EQ(polyline.GetPoint(0, 1).X, 7);
    EXPECT_EQ(polyline.GetPoint(0, 1).Y, 8);
    EXPECT_EQ(polyline.GetUpdateCount(), 0);
}

TEST_F(MultipartPropertyView, ANewPartIsDrawnWithALivePreviewThatIsRolledBack)
{
    TShapePolygon polygon(&owner);
    SetPart(polygon, 0, {{0, 0}, {0, 2}, {2, 2}, {2, 0}});
    TProperties page;
    polygon.FillProperties(&view, &page, false);
    TProperty *parts = Find(page, QStringLiteral("Контуры"));
    TPropertyVerb *draw = VerbOf(parts, QStringLiteral("Создать новый контур"));
    ASSERT_NE(draw, nullptr);
    EXPECT_EQ(draw->ImageIndex, 1399);

    std::vector<int> notices;
    // The hook lives outside this test and refers to a local vector, so it is cleared right after
    // the verb has run.
    NotifyHook = [&](int Code) { notices.push_back(Code); };
    int previousCalls = 0;
    view.hook = [&](const TFlatPoint &) { ++previousCalls; };
    view.track = {TFlatPoint{10, 10}, TFlatPoint{20, 10}, TFlatPoint{20, 20}};
    TModelPointDynArray preview;
    // The preview is kept as the last part of the polygon while the input goes on.
    view.duringTrack = [&] { preview = polygon.GetPartPoints(polygon.GetPartCount() - 1); };
    view.drawn = {{10, 10}, {20, 10}, {20, 20}};
    const int undoBefore = int(owner.manager.UndoBlocks.size());
    RunVerb(parts, draw);
    NotifyHook = nullptr;
    EXPECT_EQ(view.trackedShapeType, int(polygon.GetShapeType()));
    EXPECT_TRUE(view.trackedPolygon);
    // The preview ended with the entered points before the last and the pointer on the last.
    EXPECT_EQ(Pairs(preview), Pairs({{10, 10}, {20, 10}, {20, 20}}));
    // One repaint for each of the three pointer positions.
    EXPECT_EQ(view.repaints, 3);
    // The preview part was rolled back before the drawn one was added; otherwise there would be
    // three parts.
    ASSERT_EQ(polygon.GetPartCount(), 2);
    EXPECT_EQ(Pairs(polygon.GetPartPoints(1)), Pairs(view.drawn));
    EXPECT_EQ(int(owner.manager.UndoBlocks.size()), undoBefore + 1);
    EXPECT_EQ(view.invalidations, 1);
    // The verb sends 1 and then 0, in this order and once each.
    EXPECT_EQ(notices, (std::vector<int>{1, 0}));
    ASSERT_TRUE(view.hook);
    view.hook(TFlatPoint{0, 0});
    // Unlike picking a point, drawing a part does not pass the moves on: the count is 1 from the
    // direct call above.
    EXPECT_EQ(previousCalls, 1); // the previous hook is back, and was not run during the input

    view.abort = true;
    RunVerb(parts, draw);
    // An aborted drawing leaves neither a preview part nor an open update behind.
    EXPECT_EQ(polygon.GetPartCount(), 2);
    EXPECT_EQ(polygon.GetUpdateCount(), 0);

    TShapePolyline polyline(&owner);
    SetPart(polyline, 0, {{0, 0}, {1, 1}});
    TProperties lines;
    polyline.FillProperties(&view, &lines, false);
    TProperty *lineParts = Find(lines, QStringLiteral("Контуры"));
    TPropertyVerb *drawLine = VerbOf(lineParts, QStringLiteral("Создать новый контур"));
    ASSERT_NE(drawLine, nullptr);
    EXPECT_EQ(drawLine->ImageIndex, 1415);
    view.abort = false;
    // Two points are enough for a part of a polyline.
    view.drawn = {{5, 5}, {6, 6}};
    RunVerb(lineParts, drawLine);
    EXPECT_FALSE(view.trackedPolygon);
    ASSERT_EQ(polyline.GetPartCount(), 2);
    EXPECT_EQ(Pairs(polyline.GetPartPoints(1)), Pairs(view.drawn));
}

TEST_F(MultipartPropertyView, TheOptionalHooksAddRowsMarkSelectedPointsAndFillSegmentStarts)
{
    TShapePolyline polyline(&owner);
    SetPart(polyline, 0, {{0, 0}, {1, 0}, {1, 1}});
    TShapeMultipartGui gui(&polyline);
    gui.SetContainer(&view);
    const int data = 77; // a key of its own in the process-wide collapse memory
    // Marks point 0 of part 0 as expanded before the page is filled. The last argument is the
    // collapsed state, and data must match the value given to FillShapeProperties.
    PropertyNodeCollapser()->SetCollapsed(MultipartPropIds().Point, 0, 0, data, false);

    // Adds a label that names the stage, so that the position of the rows shows when the filler
    // ran: 0 before the information row, 1 after it, 2 at the top of the list of parts.
    const auto filler = [](TShapeMultipart *, TProperties *Rows, int Stage) {
        Rows->AddLabel(QStringLiteral("Этап %1").arg(Stage), {NewPropertyId()}, -1);
    };
    const auto selected = [](int Part, int Point) { return Part == 0 && Point == 1; };
    std::vector<std::pair<int, IShapeMapView *>> hooked;
    // Ids[2] holds the number of the point within its part, which tells the calls apart below.
    const auto pointHook = [&](TProperty *Row, IShapeMapView *View) { hooked.emplace_back(Row->Ids[2], View); };
    TProperties page;
    FillShapeProperties(&gui, &page, false, data, 0, filler, selected, pointHook);

    TProperties *geometry = Find(page, QStringLiteral("Геометрия"))->GetChildren();
    EXPECT_EQ(geometry->GetItem(0)->Name(), QStringLiteral("Этап 0"));
    EXPECT_EQ(geometry->GetItem(1)->Name(), QStringLiteral("Информация"));
    EXPECT_EQ(geometry->GetItem(2)->Name(), QStringLiteral("Этап 1"));
    TProperties *parts = Find(page, QStringLiteral("Контуры"))->GetChildren();
    EXPECT_EQ(parts->GetItem(0)->Name(), QStringLiteral("Этап 2"));
    EXPECT_EQ(parts->GetItem(1)->Name(), QStringLiteral("Число контуров"));

    TProperties *points = Find(page, QStringLiteral("Контур №1"))->GetChildren();
    TProperty *first = points->GetItem(1), *second = points->GetItem(2), *last = points->GetItem(3);
    // The selection callback picked point 1, so its row differs from its neighbour in both colour
    // and image.
    EXPECT_EQ(second->Color(), TColor(0x00FF00));
    EXPECT_EQ(second->ImageIndex(), 3383);
    EXPECT_EQ(first->Color(), TColor(0xC0FFC0));
    EXPECT_EQ(first->ImageIndex(), 3255);

    // The remembered expanded first point is filled at once, the collapsed second when it is
    // expanded, and the last point of an open part starts no segment.
    ASSERT_EQ(hooked.size(), 1u);
    EXPECT_EQ(hooked[0], std::make_pair(0, static_cast<IShapeMapView *>(&view)));
    // Its children are there already, so no deferred fill is left on the row.
    EXPECT_FALSE(first->OnFillChildren);
    ASSERT_TRUE(second->OnFillChildren);
    EXPECT_FALSE(last->OnFillChildren);
    // Does what expanding the row would do: the deferred fill now calls the hook for point 1 with
    // the same view.
    second->OnFillChildren(second, nullptr);
    ASSERT_EQ(hooked.size(), 2u);
    EXPECT_EQ(hooked[1], std::make_pair(1, static_cast<IShapeMapView *>(&view)));
}

} // namespace
