/*
 * Drives a real view through zooming, panning, wheel and scroll bar calls, and checks the scale,
 * origin and centre that result. The fixture starts from the same known view each time and answers
 * the view's extent query from a member that tests may change. Flat y grows upwards, so the
 * visible area lies at negative y below the origin. At scale 1 a pixel equals one flat unit, which
 * keeps the expected numbers easy to follow.
 */
#include "library/map/tests/MapViewFixture.h"

#include "library/map/scrolling/ScrollRules.h"

#include "library/core/geometry/DoubleRects.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace {

// A shown 100 x 60 view at scale 1 with its origin at (0, 0) and the extent (0, 0)-(100, -60).
class Navigation : public ::testing::Test
{
protected:
    void SetUp() override
    {
        view = MakeView(100, 60, true);
        // The callback reads the member at the time of the query, so a test can assign a new
        // extent and the next zoom or scroll bar update uses it.
        view->OnGetFullExtent = [this](QObject *, TFlatRect &e) { e = extent; };
        view->SetView(FlatPoint(0, 0), 0, 1);
    }
    TFlatRect ViewRect()
    {
        TFlatRect rect;
        view->GetViewFlatRect(rect);
        return rect;
    }
    TFlatRect extent = FlatRect(0, -60, 100, 0);
    std::unique_ptr<TCustomContainer> view;
};

} // namespace

TEST_F(Navigation, ZoomInAtTheTopLeftPixelKeepsItsPoint)
{
    const TPoint corner{0, 0};
    const TFlatPoint before = view->GetTransformator(nullptr)->DeviceToFlat(corner);
    view->ZoomIn(&corner, 0, false);
    EXPECT_DOUBLE_EQ(view->ViewScale(), 1.25);
    // The transformator is asked for again because the zoom changed the mapping; the same pixel
    // must still give the same flat point.
    const TFlatPoint after = view->GetTransformator(nullptr)->DeviceToFlat(corner);
    EXPECT_NEAR(after.X, before.X, 1e-9);
    EXPECT_NEAR(after.Y, before.Y, 1e-9);
    view->ZoomOut(nullptr, 0, true);
    // This zoom out divides by 1.1, where the zoom in above multiplied by 1.25: 1.25 / 1.1 is
    // about 1.136.
    EXPECT_NEAR(view->ViewScale(), 1.25 / 1.1, 1e-12);
}

TEST_F(Navigation, ZoomToRectFitsSegmentsButNotPoints)
{
    view->ZoomToRect(FlatRect(20, -30, 20, -20), 0);
    // 0.02 x 10 fitted into 100 x 60: the height decides.
    EXPECT_DOUBLE_EQ(view->ViewScale(), 6);
    TFlatPoint center;
    view->GetViewCenter(center);
    EXPECT_NEAR(center.X, 20, 1e-9);
    EXPECT_NEAR(center.Y, -25, 1e-9);
    view->ZoomToRect(FlatRect(1, 1, 1, 1), 0);
    // A rectangle without width and height is refused, so the scale stays at the 6 that came from
    // 60 / 10.
    EXPECT_DOUBLE_EQ(view->ViewScale(), 6);
}

TEST_F(Navigation, FullExtentFitsWithAMargin)
{
    extent = FlatRect(0, 0, 100, 100);
    view->ZoomToFullExtent(0);
    const TFlatRect shown = ViewRect();
    // 110 x 110 in 100 x 60: the height decides and the extent is centred.
    EXPECT_NEAR(view->ViewScale(), 60.0 / 110, 1e-12);
    // Five units of margin on each side turn 0..100 into -5..105, which fills the height exactly.
    // The width shows more than the extent, so only its middle is compared.
    EXPECT_NEAR(shown.Top, 105, 1e-9);
    EXPECT_NEAR(shown.Bottom, -5, 1e-9);
    EXPECT_NEAR((shown.Left + shown.Right) / 2, 50, 1e-9);
}

TEST_F(Navigation, ShowFlatRectMovesOnlyWhenNeeded)
{
    // The rectangle lies within the visible 0..100 by -60..0, so nothing moves and the result is
    // false. An empty rectangle is answered the same way.
    EXPECT_FALSE(view->ShowFlatRect(FlatRect(10, -50, 20, -10), 0));
    EXPECT_FALSE(view->ShowFlatRect(EmptyDoubleRect, 0));
    // Outside but small: a pan at the same scale.
    ASSERT_TRUE(view->ShowFlatRect(FlatRect(200, -20, 210, -10), 0));
    EXPECT_DOUBLE_EQ(view->ViewScale(), 1);
    TFlatPoint center;
    view->GetViewCenter(center);
    EXPECT_NEAR(center.X, 205, 1e-9);
    // Larger than the view: three times its size is fitted.
    ASSERT_TRUE(view->ShowFlatRect(FlatRect(0, 0, 100, 100), 0));
    // The tripled size is 300 x 300, and the smaller of 100 / 300 and 60 / 300 gives the scale
    // 0.2.
    EXPECT_NEAR(view->ViewScale(), 60.0 / 300, 1e-12);
}

TEST_F(Navigation, EnsurePointVisibleCentresOnlyOutsidePoints)
{
    EXPECT_FALSE(view->EnsureFlatPointVisible({50, -30}, 0));
    ASSERT_TRUE(view->EnsureFlatPointVisible({500, 30}, 0));
    TFlatPoint center;
    view->GetViewCenter(center);
    EXPECT_NEAR(center.X, 500, 1e-9);
    EXPECT_NEAR(center.Y, 30, 1e-9);
}

TEST_F(Navigation, ScrollingByDirectionAndAtTheEdges)
{
    TPoint pixels;
    // The vertical offset comes before the horizontal one: 3 ends up in Y and -7 in X.
    view->ScrollBy(&pixels, 0, 3, -7);
    EXPECT_EQ(pixels, (TPoint{-7, 3}));
    EXPECT_NEAR(view->FlatOrigin().X, -7, 1e-9);
    EXPECT_NEAR(view->FlatOrigin().Y, 3, 1e-9);
    view->ScrollByDirection(2, true, 0); // right by two fifths
    // Two fifths of the width of 100 are 40, and -7 + 40 = 33.
    EXPECT_NEAR(view->FlatOrigin().X, 33, 1e-9);
    EXPECT_FALSE(view->AutoScrollAtEdge({50, 30}, 0));
    ASSERT_TRUE(view->AutoScrollAtEdge({50, -3}, 0)); // above: up by a fifth
    // A fifth of the height of 60 is 12, added to the 3 left by the first scroll.
    EXPECT_NEAR(view->FlatOrigin().Y, 15, 1e-9);
}

TEST_F(Navigation, ShiftWheelScrollsAndPlainWheelZoomsAtThePointer)
{
    // The wheel step depends on this application-wide setting, so it is fixed here. With 3 lines a
    // notch moves by a 75th of the height, 60 / 75 = 0.8.
    QApplication::setWheelScrollLines(3);
    view->MouseWheelNotch(true, Qt::ShiftModifier, {10, 10});
    EXPECT_NEAR(view->FlatOrigin().Y, -60.0 / 75, 1e-9);
    view->MouseWheelNotch(false, Qt::NoModifier, {0, 0});
    EXPECT_NEAR(view->ViewScale(), 1.1, 1e-12);
    // The pointer is at the top-left pixel, the view's origin, so zooming there leaves the origin
    // in place.
    EXPECT_NEAR(view->FlatOrigin().Y, -60.0 / 75, 1e-9);
}

TEST_F(Navigation, ScrollBarsFollowTheViewAndApplyCodes)
{
    view->UpdateScrollBars();
    // The view covers the extent: full thumbs.
    EXPECT_EQ(view->ScrollPage(false), ScrollRange);
    EXPECT_EQ(view->ScrollPos(false), 0);
    EXPECT_EQ(view->ScrollPage(true), ScrollRange);

    extent = FlatRect(0, -60, 400, 0);
    view->ScrollBy(nullptr, 0, 0, 50);
    view->UpdateScrollBars();
    // 100 of 400 units are visible, a quarter of the range of 16000; the origin at 50 gives 50 /
    // 400 * 16000 = 2000. Page down then applies 6000, which is X = 150.
    EXPECT_EQ(view->ScrollPage(false), 4000);
    EXPECT_EQ(view->ScrollPos(false), 2000);
    view->ScrollBarAction(false, scPageDown, 0);
    EXPECT_NEAR(view->FlatOrigin().X, 150, 1e-9);
    view->UpdateScrollBars();
    EXPECT_EQ(view->ScrollPos(false), 6000);
    view->ScrollBarAction(false, scTop, 0);
    EXPECT_NEAR(view->FlatOrigin().X, 0, 1e-9);
}

TEST_F(Navigation, ThumbTrackingOnlyPreviews)
{
    extent = FlatRect(0, -60, 400, 0);
    view->UpdateScrollBars();
    view->ScrollBarAction(false, scThumbTrack, 8000);
    // Applied, position 8000 would put the origin at X = 200.
    EXPECT_DOUBLE_EQ(view->FlatOrigin().X, 0);
}

TEST_F(Navigation, DisabledViewHasEmptyThumbs)
{
    view->setEnabled(false);
    view->UpdateScrollBars();
    // The extent fits the view here, so an enabled view would report full thumbs instead of 0.
    EXPECT_EQ(view->ScrollPage(false), 0);
    EXPECT_EQ(view->ScrollPage(true), 0);
}
