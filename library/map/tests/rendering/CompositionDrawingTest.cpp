#include "library/geometry/transform/PaintFlatTransformator.h"
#include "library/map/composition/Composition.h"
#include "library/map/rendering/Supersampling.h"
#include "library/map/tests/MapViewFixture.h"
#include "platform/testing/QtPrinters.h"
#include "platform/ui/Canvas.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

// A composition with something to show, recording where each drawing step was asked for.
struct RecordingComposition : TComposition
{
    std::vector<TFlatPoint> origins;
    std::vector<double> scales;
    RecordingComposition()
    {
        OnGetFullExtent = [](TComposition &, TFlatRect &extent) {
            extent = {0, 1000, 1000, 0};
        };
        OnUpdateContent = [this](TComposition &, TCanvas &, TCoordinateTransformator &t,
                                 TDrawPhase phase, std::uint32_t,
                                 std::unique_ptr<TContentProgress> &, bool &) {
            if (phase != dpDrawing)
                return;
            origins.push_back(t.GetFlatOrigin());
            scales.push_back(t.GetScale());
        };
    }
};

struct Target
{
    QImage image;
    QPainter painter;
    TCanvas canvas;
    Target(int width, int height)
        : image(width, height, QImage::Format_RGB32), painter(&image), canvas(painter)
    {
        image.fill(Qt::white);
    }
};

TEST(CompositionDrawingTest, UnsupportedFactorsDrawNothing)
{
    RecordingComposition composition;
    Target target(300, 100);
    TPaintFlatTransformator transformator({0, 0, 300, 100}, {0, 100}, 1, 1, 0);
    int tileIndex = 2147483647;
    bool finished = false;
    composition.DrawImprovedTiles(target.canvas, transformator, 0xFFFFFFFF, 3, tileIndex, finished);
    EXPECT_TRUE(finished);
    EXPECT_TRUE(composition.origins.empty());
}

TEST(CompositionDrawingTest, TilesGoLeftToRightEachDrawnFactorTimesLarger)
{
    RecordingComposition composition;
    Target target(300, 100);
    TPaintFlatTransformator transformator({0, 0, 300, 100}, {10, 100}, 2, 1, 0);
    composition.DrawImproved(target.canvas, 4, transformator);
    ASSERT_EQ(composition.origins.size(), 2u);
    EXPECT_EQ(composition.origins[0].X, 10);
    EXPECT_EQ(composition.origins[1].X, 10 + 256 / 2.0);
    EXPECT_EQ(composition.origins[1].Y, 100);
    EXPECT_EQ(composition.scales[0], 8);
    const TSupersampleTiles tiles = SupersampleTiles(4, 300, 100);
    EXPECT_EQ(tiles.Cols, 2);
    EXPECT_EQ(tiles.Rows, 1);
    EXPECT_EQ(SupersampleTiles(16, 300, 100).Size, 64);
}

TEST(CompositionDrawingTest, EachPixelIsTheMeanOfItsBlock)
{
    QImage work(4, 2, QImage::Format_RGB32);
    work.fill(Qt::black);
    work.setPixel(0, 0, qRgb(255, 0, 8));
    work.setPixel(1, 1, qRgb(255, 100, 0));
    work.setPixel(3, 1, qRgb(0, 0, 3));
    const QImage averaged = AverageBlocks(work, 2);
    ASSERT_EQ(averaged.size(), QSize(2, 1));
    EXPECT_EQ(averaged.pixel(0, 0) & 0xFFFFFF, qRgb(127, 25, 2) & 0xFFFFFF);
    EXPECT_EQ(averaged.pixel(1, 0) & 0xFFFFFF, 0u);
}

TEST(CompositionDrawingTest, DrawingFromInsideTheOwnDrawingDoesNothing)
{
    TComposition composition;
    Target target(10, 10);
    TPaintFlatTransformator transformator({0, 0, 10, 10}, {0, 10}, 1, 1, 0);
    int depth = 0;
    int calls = 0;
    composition.OnUpdateContent = [&](TComposition &self, TCanvas &canvas,
                                      TCoordinateTransformator &t, TDrawPhase, std::uint32_t,
                                      std::unique_ptr<TContentProgress> &, bool &) {
        ++calls;
        if (depth++ == 0)
            self.DrawContent(canvas, t, 4, false);
    };
    composition.DrawContent(target.canvas, transformator, 4, false);
    EXPECT_EQ(calls, 3);  // the three phases, none from the nested drawing
    // The set was left: the next drawing runs again.
    composition.DrawContent(target.canvas, transformator, 4, false);
    EXPECT_EQ(calls, 6);
}

TEST(CompositionDrawingTest, ThePreviewIsTheSquareAroundTheMainView)
{
    RecordingComposition composition;
    auto view = MakeView(1000, 500);
    view->SetComposition(&composition);
    composition.UpdatePreview(0);
    EXPECT_EQ(composition.Preview().size(), QSize(256, 256));
    ASSERT_EQ(composition.origins.size(), 1u);
    TFlatRect visible;
    view->GetViewFlatRect(visible);
    EXPECT_NEAR(composition.scales[0], 0.256 * 4, 1e-12);
    EXPECT_NEAR(composition.origins[0].X, visible.Left, 1e-9);
    EXPECT_NEAR(composition.origins[0].Y, (visible.Top + visible.Bottom) / 2 + 500, 1e-9);
    view->SetComposition(nullptr);
}

TEST(CompositionDrawingTest, NoExtentDropsThePreview)
{
    TComposition composition;
    auto view = MakeView(100, 100);
    view->SetComposition(&composition);
    composition.UpdatePreview(0);
    EXPECT_TRUE(composition.Preview().isNull());
    view->SetComposition(nullptr);
}

} // namespace
