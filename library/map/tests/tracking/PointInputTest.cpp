/*
 * Drives the interactive point inputs of a map view by queueing mouse and key events first and
 * then calling a tracking method, which takes them in its own event loop and ends with points in
 * flat coordinates or with an exception. The order matters: a tracking call made before its events
 * are queued would have nothing to end it. Tests of view modes queue the later events and send the
 * starting press directly, because the input runs inside that press. Tests that must look at a
 * running input do so from a zero timer, which fires in the same loop.
 */
#include "library/map/modes/StandardContainer.h"
#include "library/map/tests/MapViewFixture.h"
#include "library/map/tests/MouseQueue.h"
#include "library/map/tracking/TrackErrors.h"

#include <QTimer>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// A shown 200 x 100 view at scale 1 and origin (0, 0): device (x, y) is flat (x, -y).
class PointInput : public ::testing::Test
{
protected:
    // Measured in flat coordinates, where Y grows upwards, so anticlockwise is positive and the
    // result lies within -180 to 180. The difference of two such results is not brought back into
    // that range.
    double DirectionDegrees(const TFlatPoint &from, const TFlatPoint &to)
    {
        return std::atan2(to.Y - from.Y, to.X - from.X) * 180 / std::numbers::pi;
    }
    // Declared before the queue, which is built from a reference to it; members are initialised in
    // this order and destroyed in reverse.
    std::unique_ptr<TCustomContainer> view = MakeView(200, 100, true);
    MouseQueue input{*view};
};

} // namespace

TEST_F(PointInput, OnePointEndsWithThePress)
{
    input.Click({30, 40});
    TFlatPoint point;
    view->TrackOnePoint(nullptr, point);
    EXPECT_DOUBLE_EQ(point.X, 30);
    EXPECT_DOUBLE_EQ(point.Y, -40);
    EXPECT_FALSE(view->IsTracking());
    // The press has already ended the input, so what is still queued of the click is delivered
    // here, while the view exists.
    QCoreApplication::processEvents();
}

TEST_F(PointInput, APolylineEndsWithEnterOrADoubleClick)
{
    input.Click({10, 10});
    input.Click({50, 10});
    input.Click({50, 60});
    // Enter ends the input and adds no point of its own: three clicks, three points.
    input.Key(Qt::Key_Return);
    EXPECT_EQ(view->TrackPolyline(nullptr).size(), 3u);

    input.Click({10, 10});
    // Qt sends a double click as press, release, double-click event, release, with no second
    // press. The press enters point two and the double click adds no third.
    input.Press({50, 10});
    input.DoubleClick({50, 10});
    input.Release({50, 10});
    EXPECT_EQ(view->TrackPolyline(nullptr).size(), 2u);
    QCoreApplication::processEvents();
}

TEST_F(PointInput, TooFewPointsOrEscAbort)
{
    // A single point is too few for a polyline, so Enter aborts instead of returning a list of
    // one.
    input.Click({10, 10});
    input.Key(Qt::Key_Return);
    EXPECT_THROW(view->TrackPolyline(nullptr), EAbort);
    input.Click({10, 10});
    input.Key(Qt::Key_Escape);
    EXPECT_THROW(view->TrackPolygon(nullptr), EEscapeAbort);
    // Leaving by an exception must also end the tracking state and release the mouse; a grab left
    // behind would send all further mouse events to this widget.
    EXPECT_FALSE(view->IsTracking());
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
    // A right release in a point input cancels it.
    input.Release({10, 10}, Qt::RightButton);
    TFlatPoint point;
    EXPECT_THROW(view->TrackOnePoint(nullptr, point), EEscapeAbort);
}

TEST_F(PointInput, BackspaceDeletesTheLastPointOnlyFromTwoOn)
{
    input.Click({10, 10});
    // With one point this does nothing. If it deleted (10, 10), the later Backspace would leave
    // one point and Enter would abort.
    input.Key(Qt::Key_Backspace);
    input.Click({50, 10});
    input.Click({50, 60});
    // Takes back (50, 60), so (10, 10) and (50, 10) remain.
    input.Key(Qt::Key_Backspace);
    input.Key(Qt::Key_Return);
    const std::vector<TFlatPoint> points = view->TrackPolyline(nullptr);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_DOUBLE_EQ(points[1].X, 50);
    EXPECT_DOUBLE_EQ(points[1].Y, -10);
}

TEST_F(PointInput, AFilledRectangleReleaseWithinFivePixelsStaysOpen)
{
    input.Press({10, 10});
    input.Release({13, 14}); // 5 pixels away: part of the press
    // The input is still open after the short release, so this click supplies the opposite corner.
    input.Click({60, 40});
    TFlatRect rect;
    view->TrackFilledRect(nullptr, rect);
    EXPECT_DOUBLE_EQ(rect.Right, 60);

    input.Press({10, 10});
    input.Release({16, 10}); // 6 pixels: the second point, though too thin a rectangle
    EXPECT_THROW(view->TrackFilledRect(nullptr, rect), EPointTracked);
    // The points entered outlive the exception, so a caller that catches it can still read both.
    ASSERT_EQ(view->TrackedPoints().size(), 2u);
    EXPECT_DOUBLE_EQ(view->TrackedPoints()[1].X, 16);
}

TEST_F(PointInput, CtrlSnapsToFifteenDegreeSteps)
{
    // The cursor 40 degrees from the first point comes to 45 at the same distance.
    input.Click({50, 50});
    // Set for the second click alone: the first point has no direction to snap, and Enter is
    // queued without Ctrl.
    input.Modifiers = Qt::ControlModifier;
    const double a = 40 * std::numbers::pi / 180;
    // Rounded to pixels this is (96, 11), 46 right and 39 up, a direction of about 40.3 degrees.
    // The nearest multiple of 15 is 45. The sine is subtracted because device Y grows downwards.
    input.Click({50 + int(std::lround(60 * std::cos(a))), 50 - int(std::lround(60 * std::sin(a)))});
    input.Modifiers = Qt::NoModifier;
    input.Key(Qt::Key_Return);
    std::vector<TFlatPoint> points = view->TrackPolyline(nullptr);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_NEAR(DirectionDegrees(points[0], points[1]), 45, 1e-4);

    // From the second point on the steps count from the last segment.
    input.Click({50, 50});
    input.Click({90, 30});
    input.Modifiers = Qt::ControlModifier;
    // The first segment points at 26.57 degrees and the cursor lies at -36.87 from the second
    // point, a turn of -63.43, which snaps to -60. Steps counted from the X axis would give -30
    // and a turn of -56.57.
    input.Click({130, 60});
    input.Modifiers = Qt::NoModifier;
    input.Key(Qt::Key_Return);
    points = view->TrackPolyline(nullptr);
    ASSERT_EQ(points.size(), 3u);
    const double turn = DirectionDegrees(points[1], points[2]) - DirectionDegrees(points[0], points[1]);
    EXPECT_NEAR(turn, -60, 1e-4);
}

TEST_F(PointInput, AZoomRectangleClickRaisesPointTrackedAndKeepsItsPoint)
{
    // Press and release at one place span no rectangle.
    input.Click({40, 30});
    TFlatRect rect;
    try {
        view->TrackZoomRect(rect);
        // Reached only if nothing was thrown; FAIL then returns from the test.
        FAIL() << "a click is not a rectangle";
    } catch (const EPointTracked &) {
        TFlatPoint first;
        // The point kept by the failed rectangle answers this input at once. Were it dropped, the
        // call would wait for a click that is not queued.
        view->TrackOnePoint(nullptr, first); // no new input
        EXPECT_DOUBLE_EQ(first.X, 40);
        EXPECT_DOUBLE_EQ(first.Y, -30);
    }
}

TEST_F(PointInput, ARunningInputRefusesASecond)
{
    bool refused = false;
    view->OnModeChange = nullptr;
    // A zero timer needs a running event loop, so this body runs inside the outer TrackOnePoint
    // below, when that input is already active.
    QTimer::singleShot(0, view.get(), [&] {
        TFlatPoint point;
        try {
            // The nested call has to throw without disturbing the outer input, which must still be
            // there to receive Esc.
            view->TrackOnePoint(nullptr, point);
        } catch (const EAbort &) {
            refused = true;
        }
        // Queued only after the refusal; it is what ends the outer input.
        input.Key(Qt::Key_Escape);
    });
    TFlatPoint point;
    EXPECT_THROW(view->TrackOnePoint(nullptr, point), EEscapeAbort);
    EXPECT_TRUE(refused);
}

TEST(InteractiveZoom, DragAndClick)
{
    TContainer view;
    view.resize(200, 100);
    view.UpdateLayout();
    view.show();
    MouseQueue input{view};
    // The release is queued before the press is sent, since sendEvent returns only after the input
    // started by the press has ended.
    view.SetMode(cmZoomIn);
    // A click zooms by a step keeping the clicked point.
    input.Release({40, 30});
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(40, 30), view.mapToGlobal(QPointF(40, 30)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &press);
    EXPECT_DOUBLE_EQ(view.ViewScale(), 1.25);
    // At 1.25 the point (40, -30) stays under device (40, 30) if the origin becomes (8, -6): 40 -
    // 40 / 1.25 and -30 + 30 / 1.25.
    const TFlatPoint kept = view.GetTransformator(nullptr)->DeviceToFlat({40, 30});
    EXPECT_NEAR(kept.X, 40, 1e-9);
    EXPECT_NEAR(kept.Y, -30, 1e-9);
}

TEST(InteractiveZoom, ZoomOutRectangleOfHalfTheWidthHalvesTheScale)
{
    TContainer view;
    SizeClient(view, 200, 100, true);
    MouseQueue input{view};
    view.SetMode(cmZoomOut);
    // The aspect of the client (196 : 96 inside the frame) rounds 49 pixels high.
    input.Move({150, 73}, Qt::LeftButton);
    // The drag ends here and starts with the press at (50, 24) sent below, so the rectangle is 100
    // of the client's 200 pixels wide, which gives the factor 0.5.
    input.Release({150, 73});
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(50, 24), view.mapToGlobal(QPointF(50, 24)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &press);
    EXPECT_NEAR(view.ViewScale(), 0.5, 1e-9);
    // The old picture lies in the dragged rectangle.
    const TPoint oldCorner = view.GetTransformator(nullptr)->FlatToDevice({0, 0});
    // Flat (0, 0) was the top left corner of the client and must now show at the first dragged
    // corner. That puts the origin at (-100, 48): 100 * 0.5 = 50 and 48 * 0.5 = 24.
    EXPECT_EQ(oldCorner, (TPoint{50, 24}));
}

TEST(Measuring, MovesReportTheSegmentToTheCursor)
{
    TContainer view;
    view.resize(200, 100);
    view.UpdateLayout();
    view.show();
    MouseQueue input{view};
    view.SetMode(cmMeasureDistance);
    // Neither value can be a valid result, so a callback that is never called fails the checks,
    // even the one for azimuth 0.
    double azimuth = -1, length = -1;
    view.OnMeasureDistance = [&](QObject *, double l, double, double, double, double a, double) {
        length = l;
        azimuth = a;
    };
    input.Release({20, 80});
    // From flat (20, -80) to (20, -50): 30 units, all of them upwards.
    input.Move({20, 50});
    input.Key(Qt::Key_Escape);
    // The press that starts the input is its first point.
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(20, 80), view.mapToGlobal(QPointF(20, 80)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&view, &press); // Esc ends it silently
    EXPECT_DOUBLE_EQ(azimuth, 0); // straight up: +Y
    EXPECT_DOUBLE_EQ(length, 30);
    EXPECT_FALSE(view.IsTracking());
}

namespace {

// Records the coordinate-input requests.
class RequestingView : public TCustomContainer
{
public:
    std::vector<TFlatPoint> Requests;
    // Only takes note of the request and supplies no point, so the polyline consists of the clicks
    // alone.
    void RequestCoordinateInput(const TFlatPoint &point, TCompositionLayer *) override
    {
        Requests.push_back(point);
    }
};

} // namespace

TEST(CoordinateInput, KeysRequestItAtTheCursorUntilAPressSetsThePoint)
{
    RequestingView view;
    view.resize(200, 100);
    view.UpdateLayout();
    view.show();
    MouseQueue input{view};
    input.Move({30, 20});
    // No point has been entered yet, so the request carries the place of the last move, (30, 20)
    // in device pixels.
    input.Key(Qt::Key_Space);
    input.Click({60, 40});
    // The click left the cursor at (60, 40), where the second request is made.
    input.Key(Qt::Key_Insert);
    input.Click({90, 40});
    input.Key(Qt::Key_Return);
    // The requests leave the input itself unchanged.
    EXPECT_EQ(view.TrackPolyline(nullptr).size(), 2u);
    ASSERT_EQ(view.Requests.size(), 2u);
    EXPECT_DOUBLE_EQ(view.Requests[0].X, 30);
    EXPECT_DOUBLE_EQ(view.Requests[0].Y, -20);
    EXPECT_DOUBLE_EQ(view.Requests[1].X, 60);
}

TEST(MasterView, ZoomsToARectangleDraggedWithItsAspect)
{
    auto master = MakeView(200, 100, true);
    auto overview = MakeView(100, 100, true);
    overview->MasterContainer = master.get();
    MouseQueue input{*overview};
    input.Press({10, 10});
    // Dragged 40 across and 50 down, narrower than the aspect, so the height decides and the width
    // is widened: 50 * 196 / 96 = 102.08, rounded to 102.
    input.Move({50, 60}, Qt::LeftButton);
    input.Release({50, 60});
    overview->ZoomMasterByRect();
    // 50 pixels high at the master's aspect (196 : 96): 102 wide, which the master fills.
    TFlatRect shown;
    master->GetViewFlatRect(shown);
    EXPECT_NEAR(shown.Right - shown.Left, 102, 1e-9);
    EXPECT_NEAR(shown.Left, 10, 1e-9);
    // The rectangle runs from -10 to -60, so its middle is -35.
    EXPECT_NEAR((shown.Top + shown.Bottom) / 2, -35, 1e-9);
}

TEST_F(PointInput, TrackingEventsSeeEveryPointAndTheEnd)
{
    std::vector<TFlatPoint> tracked, finished;
    // Changes the cursor through the reference, and the input goes on with the changed point.
    view->OnTracking = [](QObject *, const TFlatPoint &, TFlatPoint &current) { current.X += 1; };
    view->OnTracked = [&](QObject *, TFlatPoint &p, bool &) { tracked.push_back(p); };
    view->OnTrackedObject = [&](QObject *, const TFlatPoint &p) { finished.push_back(p); };
    input.Click({10, 10});
    input.Click({50, 60});
    input.Key(Qt::Key_Return);
    const auto points = view->TrackPolyline(nullptr);
    ASSERT_EQ(points.size(), 2u);
    // OnTracking moved the cursor before the press entered it.
    EXPECT_DOUBLE_EQ(points[1].X, tracked[1].X + 1);
    EXPECT_EQ(tracked.size(), 2u);
    // Enter reports the object once, with its last point, while OnTracked has run for both points.
    ASSERT_EQ(finished.size(), 1u);
    EXPECT_DOUBLE_EQ(finished[0].Y, -60);

    // A double click ends a polyline without reporting it finished.
    finished.clear();
    input.Click({10, 10});
    input.Press({50, 10});
    input.DoubleClick({50, 10});
    input.Release({50, 10});
    view->TrackPolyline(nullptr);
    EXPECT_TRUE(finished.empty());
    QCoreApplication::processEvents();
}

TEST_F(PointInput, OnTrackedCanRefuseThePointAndEndTheInput)
{
    int entered = 0;
    view->OnTracked = [&](QObject *, TFlatPoint &, bool &continueInput) {
        // True for the first point, false for the second, which ends the input. Two points would
        // do for a polyline, yet the call aborts.
        continueInput = ++entered < 2;
    };
    input.Click({10, 10});
    input.Click({50, 60});
    input.Click({80, 60});
    EXPECT_THROW(view->TrackPolyline(nullptr), EAbort);
    // The third click is still queued when the input ends and must not be offered to OnTracked.
    EXPECT_EQ(entered, 2);
    QCoreApplication::processEvents();
}

TEST(MasterView, DraggingTheFrameMovesTheMasterOnRelease)
{
    auto master = MakeView(200, 100, true);
    auto overview = MakeView(100, 100, true);
    overview->SetView(FlatPoint(0, 0), 0, 0.5);
    overview->MasterContainer = master.get();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(20, 20), overview->mapToGlobal(QPointF(20, 20)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // Sent directly so that the left button is already down at (20, 20) when MasterFrameDrag
    // starts; the drag is measured from there.
    QCoreApplication::sendEvent(overview.get(), &press);
    MouseQueue input{*overview};
    input.Move({30, 40}, Qt::LeftButton);
    input.Release({30, 40});
    overview->MasterFrameDrag();
    // 10 and 20 pixels of the overview are 20 and 40 flat units.
    EXPECT_DOUBLE_EQ(master->FlatOrigin().X, 20);
    EXPECT_DOUBLE_EQ(master->FlatOrigin().Y, -40);
    EXPECT_DOUBLE_EQ(master->ViewScale(), 1);

    // Without the left button down nothing happens.
    overview->MasterFrameDrag();
    // Nothing is queued for the second call, so it has to return by itself and leave the master
    // where it was.
    EXPECT_DOUBLE_EQ(master->FlatOrigin().X, 20);
}

TEST(MasterView, TheDraggedFrameIsAnXorOverlayUntilTheRelease)
{
    auto master = MakeView(200, 100, true);
    master->SetView(FlatPoint(20, -20), 0, 2); // 100 x 50 flat units from (20, -20)
    auto overview = MakeView(100, 100, true);
    overview->SetView(FlatPoint(0, 0), 0, 0.5); // the frame: (10, 10)-(60, 35)
    overview->MasterContainer = master.get();
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(20, 20), overview->mapToGlobal(QPointF(20, 20)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(overview.get(), &press);
    MouseQueue input{*overview};
    input.Move({30, 40}, Qt::LeftButton);
    std::optional<TRect> during;
    QRgb startEdge = 0, movedEdge = 0, background = 0;
    // Runs inside the loop of MasterFrameDrag, the only time the dragged frame exists. The release
    // is queued after the pixels are read, so the overlay is still on the screen.
    QTimer::singleShot(0, overview.get(), [&] {
        during = overview->MasterDragFrame();
        const TOffscreenBitmap &screen = overview->Mirror().Bitmap();
        background = PixelAt(screen, 90, 90);
        // On the top edge of the frame where it started, y = 10.
        startEdge = PixelAt(screen, 30, 10);
        // On the top edge of the moved frame, y = 30; the sample at (90, 90) lies outside both
        // frames.
        movedEdge = PixelAt(screen, 40, 30);
        input.Release({30, 40});
    });
    overview->MasterFrameDrag();
    ASSERT_TRUE(during.has_value());
    // The start frame (10, 10)-(60, 35) shifted by the drag of 10 across and 20 down.
    EXPECT_EQ(*during, (TRect{20, 30, 70, 55}));
    // The maroon frame recoloured by $007F7FFF; the moved one XORs the picture with $00FFFF7F.
    EXPECT_EQ(startEdge, 0x800000u ^ 0xFF7F7Fu);
    // The $ colours hold red in the lowest byte and QRgb holds it above green and blue, so
    // $00FFFF7F is written 0x7FFFFF here.
    EXPECT_EQ(movedEdge, background ^ 0x7FFFFFu);
    EXPECT_FALSE(overview->MasterDragFrame().has_value());
}
