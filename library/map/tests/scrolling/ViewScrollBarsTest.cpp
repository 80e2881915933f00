/*
 * Checks that the view's real scroll bar widgets show its stored thumbs and that acting on them
 * moves the view. Slider actions are translated to scroll codes, the code's rule gives a position,
 * and the view applies it and refreshes the bars. Dragging takes a different path: the view stays
 * put until the slider is released. The last test mixes a press on a bar with polyline input to
 * show that the two don't disturb each other.
 */
#include "library/map/tests/MapViewFixture.h"
#include "library/map/tests/MouseQueue.h"

#include "library/map/scrolling/ScrollRules.h"

#include <QAbstractSlider>
#include <QScrollBar>
#include <gtest/gtest.h>

namespace {

// A shown 100 x 60 view at scale 1 with its origin at (0, 0) over the extent
// (0, 0)-(400, -60): only the horizontal bar can scroll.
class ViewScrollBars : public ::testing::Test
{
protected:
    void SetUp() override
    {
        view = MakeView(100, 60, true);
        view->OnGetFullExtent = [this](QObject *, TFlatRect &e) { e = extent; };
        view->SetView(FlatPoint(0, 0), 0, 1);
        // The thumbs depend on both the extent and the view, so they are computed after both are
        // set.
        view->UpdateScrollBars();
    }
    // The lookup goes by object name and finds hidden bars too; it gives null if there is no such
    // child.
    QScrollBar *Bar(const char *name) { return view->findChild<QScrollBar *>(name); }
    TFlatRect extent = FlatRect(0, -60, 400, 0);
    std::unique_ptr<TCustomContainer> view;
};

} // namespace

TEST(ScrollActionCodes, SliderActionsMapToTheBarCodes)
{
    // SliderNoAction has no scroll code and gives -1. SliderMove becomes scThumbTrack, the code
    // that previews without moving the view.
    const std::pair<int, int> cases[] = {
        {QAbstractSlider::SliderNoAction, -1},
        {QAbstractSlider::SliderSingleStepSub, scLineUp},
        {QAbstractSlider::SliderSingleStepAdd, scLineDown},
        {QAbstractSlider::SliderPageStepSub, scPageUp},
        {QAbstractSlider::SliderPageStepAdd, scPageDown},
        {QAbstractSlider::SliderToMinimum, scTop},
        {QAbstractSlider::SliderToMaximum, scBottom},
        {QAbstractSlider::SliderMove, scThumbTrack},
    };
    for (const auto &[action, code] : cases)
        EXPECT_EQ(ScrollActionCode(action), code) << action;
}

TEST_F(ViewScrollBars, BarsShowTheStoredThumbs)
{
    QScrollBar *horizontal = Bar("HorizontalScrollBar");
    QScrollBar *vertical = Bar("VerticalScrollBar");
    ASSERT_TRUE(horizontal && vertical);
    EXPECT_TRUE(horizontal->isVisibleTo(view.get()));
    EXPECT_TRUE(vertical->isVisibleTo(view.get()));
    EXPECT_TRUE(horizontal->isEnabled());
    EXPECT_EQ(horizontal->pageStep(), view->ScrollPage(false));
    // Qt's maximum is the last position of the thumb's start, so the page is taken off the range:
    // 16000 - 4000 = 12000.
    EXPECT_EQ(horizontal->maximum(), ScrollRange - view->ScrollPage(false));
    // Nothing to scroll vertically: the bar is disabled, not hidden.
    EXPECT_FALSE(vertical->isEnabled());

    view->ScrollBy(nullptr, 0, 0, 50);
    view->UpdateScrollBars();
    EXPECT_EQ(horizontal->value(), 2000);

    // Qt disables child widgets together with their parent, so the bar follows without a call to
    // UpdateScrollBars.
    view->setEnabled(false);
    EXPECT_FALSE(horizontal->isEnabled());
}

TEST_F(ViewScrollBars, ActionsMoveTheViewByTheCodesRules)
{
    QScrollBar *horizontal = Bar("HorizontalScrollBar");
    view->ScrollBy(nullptr, 0, 0, 50);
    view->UpdateScrollBars();
    // Page 4000 at 2000: a page down applies 6000, whatever Qt's own step would be.
    horizontal->triggerAction(QAbstractSlider::SliderPageStepAdd);
    EXPECT_NEAR(view->FlatOrigin().X, 150, 1e-9);
    // The test doesn't call UpdateScrollBars after the action, so the view itself must have
    // brought the bar to the new position.
    EXPECT_EQ(horizontal->value(), 6000);
    horizontal->triggerAction(QAbstractSlider::SliderToMinimum);
    EXPECT_NEAR(view->FlatOrigin().X, 0, 1e-9);
    EXPECT_EQ(horizontal->value(), 0);
}

TEST_F(ViewScrollBars, DraggingTheThumbPreviewsAndAppliesOnRelease)
{
    QScrollBar *horizontal = Bar("HorizontalScrollBar");
    horizontal->setSliderDown(true);
    horizontal->setSliderPosition(8000);
    EXPECT_DOUBLE_EQ(view->FlatOrigin().X, 0);
    horizontal->setSliderDown(false);
    // Half of the range is half of the extent: 8000 / 16000 * 400 = 200. While the slider was down
    // the origin was still 0.
    EXPECT_NEAR(view->FlatOrigin().X, 200, 1e-9);
    EXPECT_EQ(horizontal->value(), view->ScrollPos(false));
}

TEST_F(ViewScrollBars, StyleChoosesTheVisibleBars)
{
    const struct
    {
        TScrollStyle style;
        bool horizontal, vertical;
    } cases[] = {{ssNone, false, false}, {ssHorizontal, true, false},
                 {ssVertical, false, true}, {ssBoth, true, true}};
    for (const auto &c : cases) {
        view->SetScrollBars(c.style);
        EXPECT_EQ(Bar("HorizontalScrollBar")->isVisibleTo(view.get()), c.horizontal) << c.style;
        EXPECT_EQ(Bar("VerticalScrollBar")->isVisibleTo(view.get()), c.vertical) << c.style;
    }
}

TEST_F(ViewScrollBars, APressOnABarDuringPointInputScrollsWithoutEnteringAPoint)
{
    // The client leaves the bars out.
    EXPECT_EQ(view->ClientRect(), QRect(0, 0, 100, 60));
    // The client keeps its 60 rows, so the horizontal bar takes extra height below it.
    EXPECT_GT(view->height(), 60);
    MouseQueue input{*view};
    // Right of the thumb on the horizontal bar: a page down (4000 of 16000, 100 units).
    const QPoint onBar = Bar("HorizontalScrollBar")->geometry().center() + QPoint(30, 0);
    input.Click(onBar);
    input.Click({10, 10});
    input.Click({50, 10});
    input.Key(Qt::Key_Return);
    const std::vector<TFlatPoint> points = view->TrackPolyline(nullptr);
    EXPECT_NEAR(view->FlatOrigin().X, 100, 1e-9);
    // Three clicks were made but only two enter a point, since the first went to the bar. The
    // origin was at 100 by then, so the click at pixel 10 gives 110.
    ASSERT_EQ(points.size(), 2u);
    EXPECT_NEAR(points[0].X, 110, 1e-9);
    // A mouse grab left over from the tracking would keep later clicks away from other widgets.
    EXPECT_EQ(QWidget::mouseGrabber(), nullptr);
}
