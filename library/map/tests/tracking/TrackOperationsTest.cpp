/*
 * Queues clicks and drags and runs the shape-specific inputs of a view on them: fixed, selection,
 * aspect and grid rectangles, circles and segments. Each call takes the events queued before it
 * and returns its result through reference parameters or a list, or throws when the figure is too
 * small or the input is cancelled.
 */
#include "library/map/tests/MapViewFixture.h"
#include "library/map/tests/MouseQueue.h"
#include "library/map/tracking/RubberBand.h"
#include "library/map/tracking/TrackErrors.h"

#include <gtest/gtest.h>

namespace {

void ExpectRect(const TFlatRect &rect, double left, double bottom, double right, double top)
{
    EXPECT_DOUBLE_EQ(rect.Left, left);
    EXPECT_DOUBLE_EQ(rect.Bottom, bottom);
    EXPECT_DOUBLE_EQ(rect.Right, right);
    EXPECT_DOUBLE_EQ(rect.Top, top);
}

// A view that counts the adjustments of tracked points.
class CountingView : public TCustomContainer
{
public:
    int Adjusted = 0;
    // Passes the point on unchanged, so counting does not alter the results.
    void AdjustTrackedPoint(const TFlatPoint &point, TCompositionLayer *, TFlatPoint &result) override
    {
        ++Adjusted;
        result = point;
    }
};

// A shown 200 x 100 view at scale 1 and origin (0, 0): device (x, y) is flat (x, -y).
class TrackOperations : public ::testing::Test
{
protected:
    TrackOperations() { SizeClient(*view, 200, 100, true); }
    void Drag(QPoint from, QPoint to)
    {
        input.Press(from);
        input.Move(to, Qt::LeftButton);
        input.Release(to);
    }
    // Must come before the queue, which takes a reference to it.
    std::unique_ptr<CountingView> view = std::make_unique<CountingView>();
    MouseQueue input{*view};
};

} // namespace

TEST_F(TrackOperations, AFixedRectangleCentresOnThePointOrOnItsLattice)
{
    TFlatRect rect;
    input.Click({33, 47});
    // The click is flat (33, -47); half of 10 by 20 on each side gives 28 to 38 and -57 to -37.
    view->TrackFixedRect({10, 20}, false, nullptr, rect);
    ExpectRect(rect, 28, -57, 38, -37);
    input.Click({33, 47});
    // Snapped to whole cells of 10 by 20: 33 lies in 30 to 40 and -47 in -60 to -40.
    view->TrackFixedRect({10, 20}, true, nullptr, rect);
    // Centres at odd multiples of half the size: (35, -50).
    ExpectRect(rect, 30, -60, 40, -40);
    // A right release ends it without a point.
    input.Release({33, 47}, Qt::RightButton);
    EXPECT_THROW(view->TrackFixedRect({10, 20}, false, nullptr, rect), EAbort);
}

TEST_F(TrackOperations, SelectionsKnowTheirDirection)
{
    bool rightToLeft = false;
    TFlatRect rect;
    Drag({80, 20}, {20, 60});
    view->TrackSelectRect(nullptr, rightToLeft, rect);
    EXPECT_TRUE(rightToLeft);
    ExpectRect(rect, 20, -60, 80, -20);

    TFlatPoint center;
    double radius = 0;
    Drag({40, 50}, {70, 50});
    view->TrackSelectCircle(nullptr, rightToLeft, center, radius);
    EXPECT_FALSE(rightToLeft);
    EXPECT_DOUBLE_EQ(radius, 30);
    EXPECT_DOUBLE_EQ(center.X, 40);
}

TEST_F(TrackOperations, TooSmallCirclesAndSegmentsAreClicks)
{
    TFlatPoint center;
    double radius = 0;
    bool rightToLeft = false;
    Drag({40, 50}, {41, 50}); // the selection circle takes the release itself
    EXPECT_THROW(view->TrackSelectCircle(nullptr, rightToLeft, center, radius), EPointTracked);
    // Under 3 pixels as |dx| + |dy|.
    input.Click({40, 50});
    // 1 + 1 = 2 is still a click, while the 2 + 1 = 3 below is just enough for a segment.
    input.Click({41, 51});
    EXPECT_THROW(view->TrackSegment(nullptr), EPointTracked);
    input.Click({40, 50});
    input.Click({42, 51});
    EXPECT_EQ(view->TrackSegment(nullptr).size(), 2u);
}

TEST_F(TrackOperations, AnAspectRectangleKeepsTheAspectWithoutAdjustingPoints)
{
    // 104 x 54 leaves the aspect 100 : 50; 70 pixels down make 140 across.
    TFlatRect rect;
    Drag({10, 10}, {70, 80});
    // The drag is 60 across and 70 down. At 2 : 1 a width of 60 allows only 30 down, so the height
    // decides and the rectangle grows beyond the cursor.
    view->TrackAspectRect(104, 54, nullptr, rect);
    EXPECT_DOUBLE_EQ(rect.Right - rect.Left, 140);
    EXPECT_DOUBLE_EQ(rect.Top - rect.Bottom, 70);
    EXPECT_EQ(view->Adjusted, 0);
    // Adjusting is off only during the aspect rectangle; the next input counts adjustments again.
    EXPECT_TRUE(view->AdjustTracking);
    input.Click({10, 10});
    TFlatPoint point;
    view->TrackOnePoint(nullptr, point);
    EXPECT_GT(view->Adjusted, 0);
}

TEST_F(TrackOperations, TheBandShowsWhatTheOperationFixed)
{
    TRubberBand band;
    // Copied while the input runs; every further move overwrites it, so the last state remains.
    view->OnTracking = [&](QObject *, const TFlatPoint &, TFlatPoint &) { band = view->CurrentRubberBand(); };
    TFlatRect rect;
    Drag({10, 10}, {70, 80});
    view->TrackGridRect(3, 2, nullptr, rect);
    EXPECT_EQ(band.Columns, 3);
    EXPECT_EQ(band.Rows, 2);
    view->SetView(FlatPoint(0, 0), 0, 2);
    input.Click({33, 47});
    view->TrackFixedRect({10, 20}, false, nullptr, rect);
    // The band is in device pixels: 10 by 20 flat units at scale 2.
    EXPECT_EQ(band.FixedWidth, 20);
    EXPECT_EQ(band.FixedHeight, 40);
    // The grid of the earlier operation must not carry over into this one.
    EXPECT_EQ(band.Columns, 0);
}
