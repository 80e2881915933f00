/*
 * Checks the flashing that points out places on the map, and the scrolling that brings a place
 * into view first. Flashing draws over the mirror's bitmap in passes, and each second pass undoes
 * the one before, so the tests compare a snapshot taken before with one taken after. A callback
 * runs in each pass and lets a test count passes or read pixels midway. FinishContent is called
 * before each snapshot, so that content still being drawn cannot account for a difference.
 */
#include "library/map/tests/MapViewFixture.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <gtest/gtest.h>
#include <functional>

namespace {

// copy() makes a deep copy, so later drawing in the mirror cannot change the snapshot.
QImage Snapshot(TCustomContainer &view)
{
    return view.Mirror().Bitmap().Image().copy();
}

// Counts the key presses that reach a widget.
class KeyCounter : public QObject
{
public:
    int Count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        Count += event->type() == QEvent::KeyPress;
        // False lets the event go on to the widget; the filter only watches.
        return false;
    }
};

} // namespace

TEST(Flash, TwoIdenticalPointsCancelUnlessDuplicatesAreSkipped)
{
    auto view = MakeView(64, 64, true);
    view->FinishContent();
    const QImage before = Snapshot(*view);
    const TPoint points[] = {{30, 30}, {30, 30}};
    // The ring at radius 8 (between the 9.5 and 7.5 circles) as each pass leaves it.
    std::vector<QRgb> rings;
    const auto probe = [&](TCanvas &canvas) {
        const auto *image = static_cast<const QImage *>(canvas.Painter().device());
        // The pixel lies 8 to the right of the centre (30, 30). The mask drops the alpha byte, so
        // only the colour is compared.
        rings.push_back(image->pixel(38, 30) & 0xFFFFFF);
    };
    // The second argument is 1 for two points and 0 for the single point in the next test: a last
    // index, not a count.
    view->FlashDevicePoints(points, 1, 0, probe, false);
    EXPECT_EQ(Snapshot(*view), before);
    ASSERT_EQ(rings.size(), 4u);
    // Both rings fall on the same pixels and the second undoes the first, so even the first pass
    // leaves the old colour.
    EXPECT_EQ(rings[0], before.pixel(38, 30) & 0xFFFFFF);

    rings.clear();
    view->FlashDevicePoints(points, 1, 0, probe, true);
    EXPECT_EQ(Snapshot(*view), before);
    ASSERT_EQ(rings.size(), 4u);
    // With the duplicate skipped one ring is drawn, and it shows. Four passes are an even number,
    // so the picture is still restored.
    EXPECT_NE(rings[0], before.pixel(38, 30) & 0xFFFFFF);
}

TEST(Flash, AKeyInTheFirstPauseStopsAfterTheSecondPassAndIsDelivered)
{
    auto view = MakeView(64, 64, true);
    KeyCounter keys;
    view->installEventFilter(&keys);
    view->FinishContent();
    const QImage before = Snapshot(*view);
    // The event waits in the queue until the flash looks for input. Qt deletes a posted event, so
    // it must be created with new.
    QCoreApplication::postEvent(view.get(), new QKeyEvent(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier));
    int passes = 0;
    const TPoint point{20, 20};
    view->FlashDevicePoints(&point, 0, 0, [&](TCanvas &) { ++passes; });
    // Stopping after one pass would leave the marks on the picture; the second pass removes them.
    EXPECT_EQ(passes, 2);
    EXPECT_EQ(Snapshot(*view), before);
    // The flash notices the key without taking it from the queue, so the widget gets it at the
    // next processEvents.
    EXPECT_EQ(keys.Count, 0);
    QCoreApplication::processEvents();
    EXPECT_EQ(keys.Count, 1);
}

TEST(Flash, PointingOutInATinyViewDrawsNothing)
{
    auto view = MakeView(1, 1, true);
    view->FinishContent();
    const QImage before = Snapshot(*view);
    view->ShowDevicePoint({0, 0});
    EXPECT_EQ(Snapshot(*view), before);
}

TEST(Flash, PointingOutScrollsAPointOffAnyEdgeIntoViewBeforeFlashing)
{
    RunningClock clock;
    // A 100 x 60 view at scale 1 shows flat x 0..100 and y -60..0.
    struct Case
    {
        const char *edge;
        TFlatPoint point;
        std::function<void(TCustomContainer &, const TFlatPoint &)> show;
    };
    const auto flat = [](TCustomContainer &v, const TFlatPoint &p) { v.ShowFlatPoint(p); };
    const Case cases[] = {
        {"left", {-40, -30}, flat},
        {"right", {140, -30}, flat},
        {"top", {50, 30},
         [](TCustomContainer &v, const TFlatPoint &p) { v.ShowLayerPoint({p.X, p.Y}, nullptr); }},
        {"bottom", {50, -90}, [](TCustomContainer &v, const TFlatPoint &p) {
             // At scale 1 with the origin at (0, 0), device y is the negated flat y: flat (50,
             // -90) is device (50, 90), below the 60 pixel high view.
             v.ShowDevicePoint({int(p.X), int(-p.Y)});
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.edge);
        auto view = MakeView(100, 60, true);
        view->FinishContent();
        c.show(*view, c.point);
        TFlatPoint center;
        view->GetViewCenter(center);
        EXPECT_NEAR(center.X, c.point.X, 1e-9);
        EXPECT_NEAR(center.Y, c.point.Y, 1e-9);
        EXPECT_TRUE(view->ContentComplete());
    }
    auto view = MakeView(100, 60, true);
    view->FinishContent();
    // This point is already in view, so the origin must not move.
    view->ShowFlatPoint({10, -10});
    EXPECT_EQ(view->FlatOrigin().X, 0);
    EXPECT_EQ(view->FlatOrigin().Y, 0);
}
