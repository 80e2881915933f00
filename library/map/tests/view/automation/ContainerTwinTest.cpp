/*
 * Drives a view through its automation twin and checks what a client gets back: value objects,
 * shapes, numbers, nil or a failure flag. Tracking tests queue mouse and key events first, because
 * a tracking call blocks in its own input loop until those events finish or cancel it. Other tests
 * change the view and read the twin, or the reverse. Several destroy the view while the twin or an
 * object obtained from it is still held, to pin down what such leftovers answer.
 */
#include "library/geometry/automation/MultipartTwins.h"
#include "library/geometry/automation/PointObjects.h"
#include "library/geometry/automation/RectObjects.h"
#include "library/geometry/automation/MultipointTwins.h"
#include "library/map/automation/NativeHandles.h"
#include "library/map/modes/StandardModes.h"
#include "library/map/surfaces/automation/ContainerSurfaceTwin.h"
#include "library/map/tests/MapViewFixture.h"
#include "library/map/tests/MouseQueue.h"
#include "library/map/view/automation/ContainerTwin.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

// A shown 200 x 100 view at scale 1 and origin (0, 0), with its twin.
class ViewTwin : public ::testing::Test
{
protected:
    // The order of these members matters: twin and input are both initialised from view.
    std::unique_ptr<TCustomContainer> view = MakeView(200, 100, true);
    std::shared_ptr<TCCustomContainer> twin = view->GetAutomationObject();
    MouseQueue input{*view};
};

} // namespace

TEST_F(ViewTwin, PointInputGivesValueObjectsAndShapesAndNilAfterEsc)
{
    input.Click({30, 40});
    auto point = std::dynamic_pointer_cast<TCFlatPoint>(twin->TrackPoint(0));
    ASSERT_NE(point, nullptr);
    // Device Y runs down and flat Y runs up, so pixel (30, 40) at scale 1 and origin (0, 0) is
    // flat (30, -40).
    EXPECT_DOUBLE_EQ(point->GetX(), 30);
    EXPECT_DOUBLE_EQ(point->GetY(), -40);

    input.Click({10, 10});
    input.Click({50, 10});
    input.Click({50, 60});
    // A polygon has no fixed number of points, so Return ends it; the three clicks are just enough
    // for TrackPolygon, which aborts below three.
    input.Key(Qt::Key_Return);
    auto polygon = std::dynamic_pointer_cast<TCShapePolygon>(twin->TrackPolygon(5, 0));
    ASSERT_NE(polygon, nullptr);
    EXPECT_EQ(polygon->Get_PartCount(), 1);

    input.Click({10, 10});
    // Esc leaves the input loop as an exception, and the twin must turn that into nil without
    // marking itself as failed.
    input.Key(Qt::Key_Escape);
    EXPECT_EQ(twin->TrackPolygon(5, 0), nullptr);
    EXPECT_FALSE(twin->Failed());
    QCoreApplication::processEvents();
}

TEST_F(ViewTwin, CirclesSegmentsAndMultipointsComeBackAsSquaresAndShapes)
{
    // The press is the centre and the release a point on the circle: the radius is 10, so the
    // square runs from 40 to 60 across and from -40 down to -60.
    input.Press({50, 50});
    input.Move({60, 50}, Qt::LeftButton);
    input.Release({60, 50});
    auto square = std::dynamic_pointer_cast<TCFlatRect>(twin->TrackCircle(0));
    ASSERT_NE(square, nullptr);
    EXPECT_DOUBLE_EQ(square->GetLeft(), 40);
    EXPECT_DOUBLE_EQ(square->GetRight(), 60);
    EXPECT_DOUBLE_EQ(square->GetTop(), -40);
    EXPECT_DOUBLE_EQ(square->GetBottom(), -60);

    input.Press({10, 10});
    input.Move({40, 10}, Qt::LeftButton);
    input.Release({40, 10});
    auto segment = std::dynamic_pointer_cast<TCShapePolyline>(twin->TrackSegmentShape(3, 0));
    ASSERT_NE(segment, nullptr);
    // Just the two ends come back, so no intermediate points were put into the segment.
    EXPECT_EQ(segment->Get_TotalPointCount(), 2);

    input.Click({10, 10});
    input.Click({30, 30});
    input.Key(Qt::Key_Return);
    auto points = std::dynamic_pointer_cast<TCShapeMultipoint>(twin->TrackMultipoint(0));
    ASSERT_NE(points, nullptr);
    EXPECT_EQ(points->Get_PointCount(), 2);

    // A cancelled pan has no object to return as nil, so it answers 0.
    input.Key(Qt::Key_Escape);
    EXPECT_EQ(twin->TrackFilledEllipseShape(5, 0), nullptr);
    input.Key(Qt::Key_Escape);
    EXPECT_EQ(twin->PanByPoint(), 0);
    EXPECT_FALSE(twin->Failed());
    QCoreApplication::processEvents();
}

TEST_F(ViewTwin, ClientSizeAndRememberedViews)
{
    EXPECT_EQ(twin->Get_ClientWidth(), 200);
    EXPECT_EQ(twin->Get_ClientHeight(), 100);
    view->SetViewScale(3);
    twin->RememberView();
    EXPECT_DOUBLE_EQ(twin->Get_LastViewScale(), 3);
}

TEST_F(ViewTwin, AFlatOriginObjectChangedByTheClientMovesTheView)
{
    auto origin = std::dynamic_pointer_cast<TCFlatPoint>(twin->Get_FlatOrigin());
    ASSERT_NE(origin, nullptr);
    // The origin object is tied to the view and not a detached copy: setting X moves the view at
    // once. Once the view is gone, a setter must still pass without failing.
    origin->SetX(25);
    EXPECT_DOUBLE_EQ(view->FlatOrigin().X, 25);
    view.reset();
    origin->SetY(3);
    EXPECT_FALSE(origin->Failed());
}

TEST_F(ViewTwin, HistoryScrollBarsAndModeNames)
{
    // With nothing remembered yet, the scale reads 0 and the origin nil.
    EXPECT_EQ(twin->Get_LastViewScale(), 0);
    EXPECT_EQ(twin->Get_LastViewOrigin(), nullptr);

    twin->Set_ScrollBars(0);
    EXPECT_EQ(view->ScrollBars(), ssNone);
    twin->Set_ScrollBars(1);
    EXPECT_EQ(view->ScrollBars(), ssBoth);
    // The client's property tells just none from both, so a view with one bar reads as 0 although
    // a bar is there.
    view->SetScrollBars(ssVertical);
    EXPECT_EQ(twin->Get_ScrollBars(), 0);

    view->SetModeByClass<TContainerModePan>(0, -1, -1);
    TContainerModeHandler *before = view->ModeHandler();
    twin->SetModeByName(QString(), -1, -1);
    EXPECT_EQ(view->ModeHandler(), before);
    EXPECT_FALSE(twin->Failed());
}

TEST_F(ViewTwin, InvalidateAndRepaintWaitForTheContent)
{
    // This leaves the content incomplete, and a Repaint in that state must not paint. After
    // FinishContent the same call has to raise the paint count.
    view->RefreshContent(true, false);
    ASSERT_FALSE(view->ContentComplete());
    const int paints = view->PaintCount();
    twin->Repaint();
    EXPECT_EQ(view->PaintCount(), paints);

    twin->FinishContent();
    ASSERT_TRUE(view->ContentComplete());
    twin->Repaint();
    EXPECT_GT(view->PaintCount(), paints);
}

TEST_F(ViewTwin, SurfaceTwinsSwitchTheirDrawingMode)
{
    auto surface = std::dynamic_pointer_cast<TCContainerSurface>(twin->Get_ContentModelSurface());
    ASSERT_NE(surface, nullptr);
    // The content model surface draws through GDI+ until told otherwise.
    EXPECT_EQ(surface->Get_UseGdiPlus(), -1);
    surface->Set_UseGdiPlus(0);
    EXPECT_EQ(surface->Get_UseGdiPlus(), 0);
    EXPECT_FALSE(view->SurfaceUsesGdiPlus(TCustomContainer::skContentModel));
    // Any nonzero value switches GDI+ on, not just the -1 that the getter gave before.
    surface->Set_UseGdiPlus(2);
    EXPECT_TRUE(view->SurfaceUsesGdiPlus(TCustomContainer::skContentModel));
    view.reset();
    // The value read here does not matter; the call is made for the failure it must record once
    // the view is gone.
    surface->Get_UseGdiPlus();
    EXPECT_TRUE(surface->Failed());
}

TEST_F(ViewTwin, HandlesOfAGoneViewOrInventedIdsFindNothing)
{
    const int dc = twin->Get_DC();
    const int bitmap = twin->Get_ContentBitmap();
    const int self = twin->Get_ContainerObject();
    // Asking again gives the same handle, so a client may keep it while the view lives.
    EXPECT_EQ(twin->Get_DC(), dc);
    EXPECT_NE(CanvasFromHandle(dc), nullptr);
    EXPECT_NE(BitmapFromHandle(bitmap), nullptr);
    EXPECT_EQ(TCCustomContainer::FromContainerId(self), twin);
    for (int invented : {0, -1, 0x7FFFFFF, dc + 100000})
        EXPECT_EQ(CanvasFromHandle(invented), nullptr);
    EXPECT_EQ(BitmapFromHandle(dc), nullptr); // an id of another kind

    // The twin is shared and outlives the view, but the handles handed out earlier must stop
    // resolving, and its own id becomes 0.
    view.reset();
    EXPECT_EQ(CanvasFromHandle(dc), nullptr);
    EXPECT_EQ(BitmapFromHandle(bitmap), nullptr);
    EXPECT_EQ(TCCustomContainer::ContainerOf(twin.get()), nullptr);
    EXPECT_EQ(twin->Get_ContainerObject(), 0);
}
