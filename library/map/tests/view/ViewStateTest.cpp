/*
 * Checks the state a view keeps: its scale limits, origin, history, content bitmap, dirty area and
 * link to a composition. Most tests change the view through SetView and then read what followed
 * from it. The content tests complete the drawing first, because only complete content can be
 * moved and reused by a pan.
 */
#include "library/map/composition/Composition.h"
#include "library/map/tests/MapViewFixture.h"
#include "library/map/view/ContainerTransformators.h"
#include "library/map/view/ViewRules.h"

#include "platform/base/Exception.h"

#include <cmath>

#include <gtest/gtest.h>

TEST(ViewState, ScaleIsClampedToTheViewTheCompositionAndTheHandler)
{
    auto view = MakeView(100, 100);
    view->SetViewScale(0);
    EXPECT_EQ(view->ViewScale(), 1e-33);

    TComposition composition;
    composition.MinScale = 0.5;
    composition.MaxScale = 2;
    view->SetComposition(&composition);
    view->SetViewScale(5);
    EXPECT_EQ(view->ViewScale(), 2);
    view->SetViewScale(0.1);
    EXPECT_EQ(view->ViewScale(), 0.5);
    // Unlinked so that only the view's own limits act below; the composition would cap the scale
    // at 2.
    view->SetComposition(nullptr);

    // The handler's value replaces the 3 passed in and is limited afterwards, so a handler cannot
    // leave the range.
    view->OnValidateScale = [](QObject *, double &scale) { scale = 1e40; };
    EXPECT_EQ(view->ValidateScale(3), 1e33);
    // NaN compares false with everything, so it needs to end at a limit too, here the lower one.
    view->OnValidateScale = [](QObject *, double &scale) { scale = std::nan(""); };
    EXPECT_EQ(view->ValidateScale(3), 1e-33);
}

TEST(ViewState, AChangeWithinTheToleranceDoesNothing)
{
    auto view = MakeView(100, 100);
    view->SetView(FlatPoint(10, 20), 0, 2);
    int changes = 0;
    view->OnScaleChange = [&](QObject *) { ++changes; };
    view->SetView(FlatPoint(10, 20), 0, 2 * (1 + 1e-14));
    // Far from the present 2, yet ignored: a scale this close to zero is not taken.
    view->SetView(FlatPoint(10, 20), 0, 1e-13);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(view->ViewScale(), 2);
    view->SetView(FlatPoint(10, 20), 0, 2 * (1 + 1e-9));
    EXPECT_EQ(changes, 1);
}

TEST(ViewState, HistoryKeepsOneViewPerIntervalAndAtMost128)
{
    ManualClock clock;
    auto view = MakeView(100, 100);
    // With an empty history this leaves the view as it is.
    view->PreviousView();
    EXPECT_EQ(view->ViewScale(), 1);

    view->SetView(FlatPoint(1, 0), 0, 1);
    clock.Now += 100;
    // Only 100 after the previous change, so the view left here, X = 1, is not remembered.
    view->SetView(FlatPoint(2, 0), 0, 1);
    ASSERT_EQ(view->ViewHistory().size(), 1u);
    EXPECT_EQ(view->ViewHistory().back().Origin.X, 0);

    // Each step waits long enough to remember the view it leaves, X = 2 to 141. With the first
    // entry that makes 141, of which the oldest 13 are dropped.
    for (int i = 0; i < 140; ++i) {
        clock.Now += 200;
        view->SetView(FlatPoint(3 + i, 0), 0, 1);
    }
    ASSERT_EQ(view->ViewHistory().size(), 128u);
    EXPECT_EQ(view->ViewHistory().back().Origin.X, 141);

    view->PreviousView();
    EXPECT_EQ(view->FlatOrigin().X, 141);
    EXPECT_EQ(view->ViewHistory().size(), 127u) << "restoring a view does not remember the one it leaves";
}

TEST(ViewState, ContentBitmapIsTheClientRoundedUpTo64)
{
    const struct { int w, h, bw, bh; } cases[] = {
        {1, 1, 64, 64}, {65, 64, 128, 64}, {1000, 700, 1024, 704}, {0, 0, 64, 64}, {128, 129, 128, 192},
    };
    for (const auto &c : cases) {
        const TSize size = ContentBitmapSize(c.w, c.h);
        EXPECT_EQ(size.cx, c.bw) << c.w;
        EXPECT_EQ(size.cy, c.bh) << c.h;
    }
    auto view = MakeView(1000, 700);
    EXPECT_EQ(view->GetContentBitmap()->Width(), 1024);
    EXPECT_EQ(view->GetContentBitmap()->Height(), 704);
}

TEST(ViewState, APanOfCompleteContentRedrawsOnlyTheUncoveredStripe)
{
    auto view = MakeView(128, 64);
    view->FinishContent();
    ASSERT_TRUE(view->ContentComplete());
    view->SetView(FlatPoint(10, 0), 0, 1);
    // The origin moves 10 right, so the picture moves 10 left and uncovers x 118 to 128.
    EXPECT_EQ(view->DirtyRect(), (TRect{118, 0, 128, 64}));

    view->FinishContent();
    view->SetView(FlatPoint(10, 5), 0, 1);
    // Flat Y grows upwards, so a higher origin moves the picture down and uncovers the top 5 rows.
    EXPECT_EQ(view->DirtyRect(), (TRect{0, 0, 128, 5}));

    view->FinishContent();
    view->SetView(FlatPoint(0, 5), 0, 1 + 1e-12);
    // Even this tiny change of scale rules out moving the old pixels, so all is redrawn.
    EXPECT_EQ(view->DirtyRect(), (TRect{0, 0, 128, 64}));
}

TEST(ViewState, ThePanMovesTheContentPicture)
{
    auto view = MakeView(128, 64);
    view->FinishContent();
    TOffscreenBitmap &content = *view->GetContentBitmap();
    // A column at x = 20 marks the picture; after a pan by 10 it must be found at x = 10.
    content.Painter().fillRect(20, 0, 1, 64, Qt::red);
    view->SetView(FlatPoint(10, 0), 0, 1);
    EXPECT_EQ(PixelAt(content, 10, 5), Red);
    EXPECT_NE(PixelAt(content, 20, 5), Red);
}

TEST(ViewState, WithoutHandlerTheCursorIsTheArrow)
{
    auto view = MakeView(10, 10);
    EXPECT_EQ(view->GetModeCursor({}, 0, 0), -2);
}

TEST(ViewState, WithoutCompositionTheTransformatorIsNeutral)
{
    auto view = MakeView(100, 50);
    // This reference is kept across the changes below: the transformator reads the view's present
    // composition and position, not a copy from when it was obtained.
    TContainerLayerTransformator &t = *view->GetTransformator(nullptr);
    EXPECT_EQ(t.GetSourceUnit(), 0);
    EXPECT_EQ(t.GetFlatUnit(), 0);
    EXPECT_EQ(t.GetDistanceUnit(), 0);
    EXPECT_EQ(t.GetSquareUnit(), 0);
    EXPECT_EQ(t.GetSystemAxes(), saXright_Yup);
    EXPECT_FALSE(t.HasSteps());

    TComposition composition;
    composition.SourceUnit = 1;
    composition.DistanceUnit = 3;
    composition.SystemAxes = TSystemAxes(2);
    view->SetComposition(&composition);
    EXPECT_EQ(t.GetSourceUnit(), 1);
    EXPECT_EQ(t.GetFlatUnit(), 0);
    EXPECT_EQ(t.GetDistanceUnit(), 3);
    EXPECT_EQ(t.GetSystemAxes(), TSystemAxes(2));

    view->SetView(FlatPoint(5, 7), 0, 2);
    EXPECT_EQ(t.GetFlatOrigin().X, 5);
    EXPECT_EQ(t.GetScale(), 2);
    // (6 - 5) * 2 across and (7 - 6) * 2 down.
    EXPECT_EQ(t.FlatToDevice(FlatPoint(6, 6)), (TPoint{2, 2}));
}

TEST(ViewState, TransformatorNeedsAContainer)
{
    try {
        TContainerLayerTransformator t(nullptr);
        FAIL();
    } catch (const Exception &e) {
        EXPECT_EQ(e.Message(), "Неверные параметры при создании TContainerLayerTransformator");
    }
}

TEST(ViewState, FreeingTheCompositionClearsTheLink)
{
    auto view = MakeView(10, 10);
    auto composition = std::make_unique<TComposition>();
    view->SetComposition(composition.get());
    EXPECT_EQ(composition->Containers().size(), 1u);
    int changes = 0;
    view->OnScaleChange = [&](QObject *) { ++changes; };
    // Linking the same composition again is no change and raises no event.
    view->SetComposition(composition.get());
    // Destroyed while still linked; the view must drop its pointer, or it would dangle.
    composition.reset();
    EXPECT_EQ(view->Composition(), nullptr);
    EXPECT_EQ(changes, 0);
}

TEST(ViewState, PropertyPagesReachTheViewThroughIContainer)
{
    auto view = MakeView(10, 10);
    TComposition composition;
    view->SetComposition(&composition);
    IContainer &container = *view;
    EXPECT_EQ(container.GetComposition(), &composition);
    EXPECT_EQ(container.GetTransformator(nullptr), view->GetTransformator(nullptr));
}
