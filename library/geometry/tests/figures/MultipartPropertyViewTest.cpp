#include "library/geometry/figures/multiparts/ShapeMultipart.h"
#include "library/geometry/figures/properties/MultipartPropertyView.h"
#include "library/geometry/tests/figures/FigureTesting.h"
#include "library/geometry/tests/figures/StubMapView.h"
#include "library/geometry/transform/CoordinateTransformator.h"
#include "library/trees/kinds/NumberKinds.h"
#include "library/trees/kinds/PointKind.h"
#include "library/trees/properties/Properties.h"
#include "library/trees/properties/Property.h"

#include <gtest/gtest.h>

namespace {

void SetPart(TShapeMultipart &Shape, int Part, const TModelPointDynArray &Points)
{
    Shape.SetPartPointCount(Part, int(Points.size()));
    for (int i = 0; i < int(Points.size()); ++i)
        Shape.SetPoint(Part, i, Points[i]);
}

TProperty *Find(TProperties &Page, const QString &Name)
{
    return Page.FindProperty([&](TProperty *Property, void *) { return Property->Name() == Name; }, nullptr, true);
}

TPropertyVerb *VerbOf(TProperty *Row, const QString &Caption)
{
    for (int a = 0; a < Row->GetActionCount(); ++a)
        if (auto *menu = dynamic_cast<TPropertyMenu *>(Row->GetAction(a)))
            for (int v = 0; v < menu->GetVerbCount(); ++v)
                if (menu->GetVerb(v)->Caption == Caption)
                    return menu->GetVerb(v);
    return nullptr;
}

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
        static const bool registered = (RegisterMultipartGui(), true);
        (void)registered;
    }

    RecordingFigureOwner owner;
    TCoordinateTransformator plain;
    StubMapView view{&plain};
};

TEST_F(MultipartPropertyView, AFourPointPolygonPartShowsItsMeasuresAndVerbs)
{
    TShapePolygon polygon(&owner);
    SetPart(polygon, 0, {{0, 0}, {0, 2}, {2, 2}, {2, 0}});
    TProperties page;
    polygon.FillProperties(&view, &page, false);
    EXPECT_NE(Find(page, QStringLiteral("Периметр = 8.00 м")), nullptr);
    EXPECT_NE(Find(page, QStringLiteral("Площадь = 4.00 м")), nullptr);
    auto *parts = dynamic_cast<TPropertyInteger *>(Find(page, QStringLiteral("Число контуров")));
    ASSERT_NE(parts, nullptr);
    EXPECT_EQ(parts->Value(), 1);
    TProperty *part = Find(page, QStringLiteral("Контур №1"));
    ASSERT_NE(part, nullptr);
    EXPECT_EQ(part->GetChildren()->GetCount(), 1 + 4);
    TProperty *point = Find(page, QStringLiteral("Точка №1: X;Y, м"));
    ASSERT_NE(point, nullptr);
    ASSERT_NE(VerbOf(point, QStringLiteral("Удалить узел")), nullptr);
    EXPECT_TRUE(VerbOf(point, QStringLiteral("Удалить узел"))->Enabled);
    ASSERT_NE(VerbOf(part, QStringLiteral("Удалить контур")), nullptr);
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
    polygon.ApplyProperty(&view, parts);
    ASSERT_EQ(polygon.GetPartCount(), 3);
    EXPECT_EQ(polygon.GetPartPointCount(0), 4);
    parts->SetValue(1);
    polygon.ApplyProperty(&view, parts);
    EXPECT_EQ(polygon.GetPartCount(), 1);
    EXPECT_EQ(polygon.GetPartPointCount(0), 4);
}

TEST_F(MultipartPropertyView, PointRowsAreTaggedAcrossPartsAndEditsKeepUndefinedCoordinates)
{
    TShapePolyline polyline(&owner);
    polyline.AddPartWithPoints({{5, 5}, {6, 6}});
    SetPart(polyline, 0, {{0, 0}, {1, 1}, {2, 2}});
    TProperties page;
    polyline.FillProperties(nullptr, &page, false);
    std::vector<int> tags;
    page.FindProperty(
        [&](TProperty *Property, void *) {
            if (dynamic_cast<TPropertyPoint *>(Property))
                tags.push_back(Property->Tag);
            return false;
        },
        nullptr, true);
    EXPECT_EQ(tags, (std::vector<int>{0, 2, 4, 6, 8}));
    EXPECT_NE(Find(page, QStringLiteral("Общая длина = %1 м").arg(QStringLiteral("4.24"))), nullptr);

    // Without a map view there are no map verbs and no flash.
    TProperty *part = Find(page, QStringLiteral("Контур №2"));
    EXPECT_EQ(VerbOf(part, QStringLiteral("Подсветить контур")), nullptr);
    TProperty *row = part->GetChildren()->GetItem(2);
    EXPECT_EQ(VerbOf(row, QStringLiteral("Подсветить точку")), nullptr);
    EXPECT_EQ(VerbOf(row, QStringLiteral("Указать на чертеже")), nullptr);
    EXPECT_FALSE(VerbOf(row, QStringLiteral("Удалить узел"))->Enabled);

    auto *point = dynamic_cast<TPropertyPoint *>(row);
    ASSERT_NE(point, nullptr);
    point->X = 9;
    point->SetYNone(true);
    polyline.ApplyProperty(nullptr, point);
    EXPECT_EQ(polyline.GetPoint(1, 1).X, 9);
    EXPECT_EQ(polyline.GetPoint(1, 1).Y, 6);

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
    view.hook = [&](const TFlatPoint &) { ++previousCalls; };
    view.track = {TFlatPoint{3, 3}, TFlatPoint{4, 4}};
    TModelPoint duringInput{};
    view.duringTrack = [&] { duringInput = polyline.GetPoint(0, 1); };
    view.picked = TModelPoint{7, 8};
    const int undoBefore = int(owner.manager.UndoBlocks.size());
    RunVerb(row, pick);
    EXPECT_EQ(previousCalls, 2);
    EXPECT_EQ(duringInput.X, 4); // moved live
    EXPECT_EQ(polyline.GetPoint(0, 1).X, 7);
    EXPECT_EQ(polyline.GetPoint(0, 1).Y, 8);
    EXPECT_EQ(int(owner.manager.UndoBlocks.size()), undoBefore + 1);
    EXPECT_EQ(view.shown.size(), 1u);
    EXPECT_EQ(view.repaints, 1);
    ASSERT_TRUE(view.hook);
    view.hook(TFlatPoint{0, 0});
    EXPECT_EQ(previousCalls, 3); // the previous hook is back

    view.abort = true;
    RunVerb(row, pick);
    EXPECT_EQ(polyline.GetPoint(0, 1).X, 7);
    EXPECT_EQ(polyline.GetPoint(0, 1).Y, 8);
    EXPECT_EQ(polyline.GetUpdateCount(), 0);
}

} // namespace
