#include "library/map/tests/MapViewFixture.h"
#include "library/map/tests/editing/EditingViewFixture.h"

#include "library/geometry/figures/properties/MultipartPropertyView.h"
#include "library/trees/kinds/PointKind.h"
#include "library/trees/properties/Properties.h"
#include "library/trees/properties/Property.h"

#include <QTimer>
#include <gtest/gtest.h>

namespace {

// A vector layer whose figures' handles are their own editing handles.
class ShapeLayer : public TestVectorLayer
{
public:
    using TestVectorLayer::TestVectorLayer;
    int GetFigureHandleCount(TFigure *figure) override { return figure->GetAdjustPointCount(); }
    TAdjustPoint GetFigureHandle(TFigure *figure, int index, TCoordinateTransformator *t) override
    {
        return figure->GetAdjustPoint(index, t);
    }
};

// The property rows of a polygon lying on the editing view, filled with the view itself: the
// rows' map verbs act on the view through the mouse as a user would.
class ShapeRowsOnView : public EditingView
{
protected:
    ShapeRowsOnView()
    {
        static const bool registered = (RegisterMultipartGui(), true);
        (void)registered;
        manager.SizeLimit = 1 << 30;
        shapes = composition.AddOwner().AddNew<ShapeLayer>();
        view.SetActiveLayer(shapes);
        view.FinishContent();
        polygon->SetPartPoints(0, square.data(), int(square.size()));
        polygon->FillProperties(&view.ShapeMapView(), &rows, false);
    }

    TProperty *Row(const QString &prefix)
    {
        const auto named = [&](TProperty *row, void *) { return row->Name().startsWith(prefix); };
        return rows.FindProperty(named, nullptr, true);
    }
    // Runs the verb of the row with the caption; fails the test when the row has none.
    void Run(const QString &row, const QString &caption)
    {
        TProperty *property = Row(row);
        ASSERT_NE(property, nullptr) << row.toStdString();
        for (int a = 0; a < property->GetActionCount(); ++a)
            if (auto *menu = dynamic_cast<TPropertyMenu *>(property->GetAction(a)))
                for (int v = 0; v < menu->GetVerbCount(); ++v)
                    if (menu->GetVerb(v)->Caption == caption) {
                        auto *verb = static_cast<TPropertyVerbProc *>(menu->GetVerb(v));
                        verb->Proc(property, verb);
                        return;
                    }
        FAIL() << "no verb " << caption.toStdString();
    }
    // The mouse input reaches the view once its point input has begun: before that, pointing
    // out and flashing (which come first) would take it.
    void WhenInputStarts(std::function<void()> post)
    {
        auto *timer = new QTimer(&view);
        QObject::connect(timer, &QTimer::timeout, &view, [this, timer, post] {
            if (!view.IsTracking())
                return;
            timer->stop();
            timer->deleteLater();
            post();
        });
        timer->start(1);
    }

    TUndoManager manager;
    TestFigureOwner owner{manager};
    std::unique_ptr<TShapePolygon> polygon = std::make_unique<TShapePolygon>(&owner);
    const TModelPointDynArray square{At(20, 20), At(80, 20), At(80, 60), At(20, 60)};
    ShapeLayer *shapes = nullptr;
    TProperties rows;
};

TEST_F(ShapeRowsOnView, PickingAPointMovesItLiveWithTheMouseAndStoresTheClick)
{
    RunningClock clock;
    std::vector<TModelPoint> seenByEarlierHook;
    view.OnTracking = [&](QObject *, const TFlatPoint &, TFlatPoint &) {
        seenByEarlierHook.push_back(polygon->GetPoint(0, 1));
    };
    WhenInputStarts([&] {
        input.Move({120, 40});
        input.Move({130, 50});
        input.Click({150, 70});
    });
    const std::size_t undoBefore = manager.UndoBlocks.size();
    Run(QStringLiteral("Точка №2"), QStringLiteral("Указать на чертеже"));
    EXPECT_EQ(polygon->GetPoint(0, 1).X, 150);
    EXPECT_EQ(polygon->GetPoint(0, 1).Y, -70);
    // The earlier hook runs first at every tracked position, so it sees where the point was
    // moved by the position before.
    std::vector<double> seen;
    for (const TModelPoint &point : seenByEarlierHook)
        seen.push_back(point.X);
    EXPECT_NE(std::find(seen.begin(), seen.end(), 120), seen.end()) << "the point followed the mouse";
    EXPECT_NE(std::find(seen.begin(), seen.end(), 130), seen.end());
    EXPECT_EQ(manager.UndoBlocks.size(), undoBefore + 1) << "the live moves are rolled back";
    EXPECT_FALSE(view.IsTracking());

    // The view's own tracking handler is back.
    const std::size_t calls = seenByEarlierHook.size();
    TFlatPoint current;
    view.OnTracking(&view, {}, current);
    EXPECT_EQ(seenByEarlierHook.size(), calls + 1);

    // Esc aborts the picking and leaves the point where it was.
    WhenInputStarts([&] {
        input.Move({10, 10});
        input.Key(Qt::Key_Escape);
    });
    Run(QStringLiteral("Точка №2"), QStringLiteral("Указать на чертеже"));
    EXPECT_EQ(polygon->GetPoint(0, 1).X, 150);
    EXPECT_EQ(polygon->GetUpdateCount(), 0);
}

TEST_F(ShapeRowsOnView, ANewPartIsDrawnByClicksOnTheView)
{
    WhenInputStarts([&] {
        input.Click({100, 20});
        input.Click({140, 20});
        input.Click({140, 60});
        input.Key(Qt::Key_Return);
    });
    Run(QStringLiteral("Контуры"), QStringLiteral("Создать новый контур"));
    ASSERT_EQ(polygon->GetPartCount(), 2);
    // The clicked corners, with the edges between them as the view's input densifies them.
    const TModelPointDynArray part = polygon->GetPartPoints(1);
    ASSERT_GE(part.size(), 3u);
    EXPECT_EQ(part[0].X, 100);
    EXPECT_EQ(part[0].Y, -20);
    const auto byX = [](const TModelPoint &a, const TModelPoint &b) { return a.X < b.X; };
    const auto byY = [](const TModelPoint &a, const TModelPoint &b) { return a.Y < b.Y; };
    const auto [left, right] = std::minmax_element(part.begin(), part.end(), byX);
    const auto [bottom, top] = std::minmax_element(part.begin(), part.end(), byY);
    EXPECT_EQ(left->X, 100);
    EXPECT_EQ(right->X, 140);
    EXPECT_EQ(top->Y, -20);
    EXPECT_EQ(bottom->Y, -60);
    EXPECT_EQ(polygon->GetPartPoints(0).size(), 4u) << "the live preview part is gone";
}

TEST_F(ShapeRowsOnView, ShowingAPointOffTheViewScrollsItIntoView)
{
    RunningClock clock;
    polygon->SetPoint(0, 2, At(400, 60));
    rows.Clear();
    polygon->FillProperties(&view.ShapeMapView(), &rows, false);
    Run(QStringLiteral("Точка №3"), QStringLiteral("Подсветить точку"));
    TFlatPoint center;
    view.GetViewCenter(center);
    EXPECT_NEAR(center.X, 400, 1e-9);
    EXPECT_NEAR(center.Y, -60, 1e-9);
}

// The view's picture at a device point while the first pause of a flash runs.
QRgb DuringFlash(TVectorContainer &view, QPoint at, const std::function<void()> &flash)
{
    QRgb seen = view.Mirror().Bitmap().Image().pixel(at);
    QTimer::singleShot(0, &view, [&] { seen = view.Mirror().Bitmap().Image().pixel(at); });
    flash();
    return seen;
}

TEST_F(ShapeRowsOnView, APartAndAnEditedPointAreFlashedOnTheView)
{
    // The rings around the part's first vertex, off its edges.
    const QRgb beforePart = view.Mirror().Bitmap().Image().pixel(12, 20);
    const auto flashPart = [&] { Run(QStringLiteral("Контур №1"), QStringLiteral("Подсветить контур")); };
    EXPECT_NE(DuringFlash(view, {12, 20}, flashPart), beforePart);
    EXPECT_EQ(view.Mirror().Bitmap().Image().pixel(12, 20), beforePart);

    auto *row = dynamic_cast<TPropertyPoint *>(Row(QStringLiteral("Точка №2")));
    ASSERT_NE(row, nullptr);
    row->X = 90;
    polygon->ApplyProperty(&view.ShapeMapView(), row);
    EXPECT_EQ(polygon->GetPoint(0, 1).X, 90);

    const QRgb before = view.Mirror().Bitmap().Image().pixel(90, 20);
    const auto applied = [&] { polygon->PropertyApplied(&view.ShapeMapView(), row); };
    EXPECT_NE(DuringFlash(view, {90, 20}, applied), before) << "the vertex's handle shows in the flash";
    EXPECT_EQ(view.Mirror().Bitmap().Image().pixel(90, 20), before);
}

} // namespace
