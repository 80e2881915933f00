/*
 * Checks what the view hands to the zoom animation and how its content bitmap follows the widget's
 * size. The zoom tests swap the animation hook for a recorder, call SetView and compare the device
 * rectangles that arrive. The layout tests resize the widget, run one of the layout calls and look
 * at the bitmap afterwards, including the case where drawing the new content throws.
 */
#include "library/map/tests/MapViewFixture.h"
#include "library/map/view/ZoomAnimation.h"

#include "platform/base/Exception.h"

#include <gtest/gtest.h>

namespace {

// Holds the arguments of the latest call only, while Calls counts them, so a test checks Calls
// first to know which zoom it is looking at.
struct RecordedZoom
{
    int Calls = 0;
    TRect From, To, Clip;
    bool Fast = false;
};

// Installs a zoom animation that records its calls, for the test's lifetime.
class ZoomRecorder
{
public:
    ZoomRecorder()
    {
        // The hook captures this and writes into Recorded, so the recorder must stay where it was
        // built until its destructor takes the hook out again.
        SetZoomAnimation([this](TCanvas &, const TRect &from, const TRect &to, const QImage &,
                                const TRect &, const TRect &clip, TColor, bool fast,
                                const std::function<void()> &) {
            ++Recorded.Calls;
            Recorded.From = from;
            Recorded.To = to;
            Recorded.Fast = fast;
            Recorded.Clip = clip;
        });
    }
    ~ZoomRecorder() { SetZoomAnimation({}); }
    RecordedZoom Recorded;
};

} // namespace

TEST(ZoomAnimation, RunsFromWhereTheNewViewLiesInTheOldPicture)
{
    ZoomRecorder zoom;
    auto view = MakeView(100, 60, true);
    view->OnGetFullExtent = [](QObject *, TFlatRect &extent) { extent = FlatRect(0, -60, 100, 0); };
    // At scale 2 the 100 x 60 window shows 50 x 30 flat units from (25, -15), which the old
    // picture at scale 1 had at pixels 25 to 75 and 15 to 45.
    view->SetView(FlatPoint(25, -15), 1, 2);
    ASSERT_EQ(zoom.Recorded.Calls, 1);
    EXPECT_EQ(zoom.Recorded.From, (TRect{25, 15, 75, 45}));
    EXPECT_EQ(zoom.Recorded.To, (TRect{0, 0, 100, 60}));
    EXPECT_EQ(zoom.Recorded.Clip, zoom.Recorded.From);
    EXPECT_TRUE(zoom.Recorded.Fast);

    // Zooming out: the old picture shrinks into the new view.
    view->SetView(FlatPoint(0, 0), 2, 1);
    ASSERT_EQ(zoom.Recorded.Calls, 2);
    EXPECT_EQ(zoom.Recorded.From, (TRect{0, 0, 100, 60}));
    EXPECT_EQ(zoom.Recorded.To, (TRect{25, 15, 75, 45}));
    EXPECT_FALSE(zoom.Recorded.Fast);
}

TEST(ZoomAnimation, NotForSilentChangesNorWithoutExtentNorDuringAnUpdate)
{
    ZoomRecorder zoom;
    auto view = MakeView(100, 60, true);
    // No extent handler is set yet, so this change must not animate; the next has 0 as its second
    // argument and the last falls inside BeginUpdate.
    view->SetView(FlatPoint(1, 1), 1, 2);
    view->OnGetFullExtent = [](QObject *, TFlatRect &extent) { extent = FlatRect(0, -60, 100, 0); };
    view->SetView(FlatPoint(2, 2), 0, 3);
    view->BeginUpdate();
    view->SetView(FlatPoint(3, 3), 1, 4);
    view->EndUpdate();
    EXPECT_EQ(zoom.Recorded.Calls, 0);
}

TEST(Layout, TheLastEndLayoutFitsTheBitmap)
{
    auto view = MakeView(64, 64);
    view->BeginLayout();
    view->BeginLayout();
    view->resize(200, 100);
    // Both layout levels are still open here, so neither this call nor the first EndLayout may
    // touch the bitmap.
    view->UpdateLayout();
    view->EndLayout();
    EXPECT_EQ(view->GetContentBitmap()->Width(), 64);
    view->EndLayout();
    // The bitmap is larger than the widget: 200 x 100 is rounded up to 256 x 128.
    EXPECT_EQ(view->GetContentBitmap()->Width(), 256);
    EXPECT_EQ(view->GetContentBitmap()->Height(), 128);
    EXPECT_EQ(view->DirtyRect(), (TRect{0, 0, 256, 128})) << "a grown bitmap is drawn again";
}

TEST(Layout, LoadedFitsTheBitmapAndRedrawsEverything)
{
    auto view = MakeView(64, 64);
    view->FinishContent();
    view->resize(70, 10);
    view->Loaded();
    EXPECT_EQ(view->GetContentBitmap()->Width(), 128);
    EXPECT_EQ(view->GetContentBitmap()->Height(), 64);
    EXPECT_FALSE(view->ContentComplete());
    EXPECT_TRUE(view->FullRedrawPending());
}

namespace {

// A view whose background cannot be painted.
class FailingBackgroundView : public TCustomContainer
{
public:
    void FillBackground(TCanvas &, TCoordinateTransformator &) override
    {
        throw Exception(QStringLiteral("Фон не нарисован"));
    }
};

} // namespace

TEST(Layout, ABitmapThatCannotBeBuiltLeavesTheOldOneResized)
{
    FailingBackgroundView view;
    const TOffscreenBitmap *before = view.GetContentBitmap();
    // The red pixel is a marker: finding it after the failed rebuild shows that the old content
    // was kept through the resize.
    view.GetContentBitmap()->Painter().fillRect(1, 1, 1, 1, Qt::red);
    view.resize(100, 30);
    view.UpdateLayout();
    EXPECT_EQ(view.GetContentBitmap(), before);
    EXPECT_EQ(view.GetContentBitmap()->Width(), 128);
    EXPECT_EQ(view.GetContentBitmap()->Height(), 64);
    EXPECT_EQ(PixelAt(*view.GetContentBitmap(), 1, 1), Red);
}
