/*
 * Checks that PaintCompositionToCanvas lends paint options to a composition for one drawing and
 * hands the composition back, or returns null when the composition, canvas or transformator is
 * null. The recorder's content handler copies PaintOptions while the drawing runs, and the tests
 * compare that copy with what the composition holds after the call. An exception thrown by the
 * handler stands for a drawing that fails halfway.
 */
#include "library/geometry/transform/PaintFlatTransformator.h"
#include "library/map/rendering/CompositionToCanvas.h"
#include "platform/base/Exception.h"
#include "platform/ui/drawing/Canvas.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

// A layered composition that records the paint options its drawing sees.
struct OptionsRecorder : TLayeredComposition
{
    std::vector<TLayerPaintOptions> seen;
    bool fail = false;
    OptionsRecorder()
    {
        OnUpdateContent = [this](TComposition &, TCanvas &, TCoordinateTransformator &,
                                 TDrawPhase phase, std::uint32_t,
                                 std::unique_ptr<TContentProgress> &, bool &) {
            if (phase != dpDrawing)
                return;
            // The copy is taken before the throw, so a failing drawing is recorded too. Other
            // phases return above, which is why one successful call leaves exactly one entry.
            seen.push_back(PaintOptions);
            if (fail)
                throw Exception("broken");
        };
    }
};

struct CompositionToCanvasTest : testing::Test
{
    QImage image{64, 64, QImage::Format_RGB32};
    // Members are destroyed in reverse order, so the painter ends before the image it paints on
    // goes away.
    QPainter painter{&image};
    TCanvas canvas{painter};
    TPaintFlatTransformator transformator{{0, 0, 64, 64}, {0, 64}, 1, 1, 0};
    OptionsRecorder composition;
    TLayerPaintOptions options{true, false, [](TCompositionLayer &, std::intptr_t) {}, 42};
};

TEST_F(CompositionToCanvasTest, OptionsHoldForOneDrawingOnlyAlsoWhenItFails)
{
    EXPECT_EQ(PaintCompositionToCanvas(&composition, &canvas, &transformator, 0, 4, false, options),
              &composition);
    ASSERT_EQ(composition.seen.size(), 1u);
    EXPECT_TRUE(composition.seen[0].Option1);
    EXPECT_FALSE(composition.seen[0].Option2);
    EXPECT_TRUE(composition.seen[0].LayerCallback);
    EXPECT_EQ(composition.seen[0].CallbackData, 42);
    EXPECT_FALSE(composition.PaintOptions.Option1);
    EXPECT_FALSE(composition.PaintOptions.LayerCallback);

    // The same composition is drawn again: the exception must reach the caller, and the callback
    // data must read 0 afterwards, not 42.
    composition.fail = true;
    EXPECT_THROW(PaintCompositionToCanvas(&composition, &canvas, &transformator, 0, 4, false, options),
                 Exception);
    EXPECT_FALSE(composition.PaintOptions.Option1);
    EXPECT_EQ(composition.PaintOptions.CallbackData, 0);
}

TEST_F(CompositionToCanvasTest, NothingIsDrawnWithoutCanvasTransformatorOrComposition)
{
    EXPECT_EQ(PaintCompositionToCanvas(&composition, nullptr, &transformator, 0, 4, false, options), nullptr);
    EXPECT_EQ(PaintCompositionToCanvas(&composition, &canvas, nullptr, 0, 4, false, options), nullptr);
    EXPECT_EQ(PaintCompositionToCanvas(nullptr, &canvas, &transformator, 0, 4, false, options), nullptr);
    EXPECT_TRUE(composition.seen.empty());
}

} // namespace
