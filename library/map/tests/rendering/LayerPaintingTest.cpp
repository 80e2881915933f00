/*
 * Checks how a single layer is painted: which regions clip it, how its portions are repeated until
 * it reports being finished, and who is told before and after. Small test layers are added to a
 * real composition and painted onto a white 100 x 100 sheet, whose pixels then show where the clip
 * let the paint through. The last test fires the paint notifications directly and compares what
 * the composition's callback and the view's mode handler have heard.
 */
#include "library/geometry/figures/multiparts/ShapeMultipart.h"
#include "library/geometry/transform/PaintFlatTransformator.h"
#include "library/map/layers/CompositionLayer.h"
#include "library/map/layers/LayeredComposition.h"
#include "library/map/rendering/LayerPainting.h"
#include "library/map/tests/MapViewFixture.h"
#include "library/map/view/ContainerModeHandler.h"
#include "platform/base/Exception.h"
#include "platform/testing/QtPrinters.h"
#include "platform/ui/drawing/Canvas.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace {

// Fills everything it may; fails when told to.
class FillLayer : public TCompositionLayer
{
public:
    using TCompositionLayer::TCompositionLayer;
    bool fail = false;
    QString GetLayerClassName() const override { return "TFillLayer"; }
    TGUID GetLayerClassID() const override { return {}; }
    void Paint(TCanvas &canvas, TCoordinateTransformator &, std::uint32_t, int, int,
               TCompositionLayerUpdateContentData &, bool &finished) override
    {
        // The fill ignores the transformator and covers the whole sheet, so a pixel that stays
        // white was kept so by the clip. The throw comes after the fill, while the layer's clip is
        // still in force.
        canvas.Painter().fillRect(0, 0, 100, 100, Qt::black);
        if (fail)
            throw Exception("broken");
        finished = true;
    }
};

// Draws in three portions, counting them in the first counter.
class PortionLayer : public TCompositionLayer
{
public:
    using TCompositionLayer::TCompositionLayer;
    std::vector<std::int32_t> portions;
    QString GetLayerClassName() const override { return "TPortionLayer"; }
    TGUID GetLayerClassID() const override { return {}; }
    void Paint(TCanvas &, TCoordinateTransformator &, std::uint32_t, int, int,
               TCompositionLayerUpdateContentData &progress, bool &finished) override
    {
        // A fresh counter holds 2147483647, not 0. It is turned into 0 before the increment, which
        // would otherwise overflow, so the portions are numbered 1, 2, 3.
        if (progress.Counter1 == 2147483647)
            progress.Counter1 = 0;
        portions.push_back(++progress.Counter1);
        // Portions 1 and 2 leave finished false, which makes PaintLayer call again; the third ends
        // the painting.
        finished = progress.Counter1 == 3;
    }
};

void Square(TClipRegion &region, double left, double top, double right, double bottom)
{
    // The region becomes one four-cornered part. Model y grows upwards, so callers pass a top
    // larger than the bottom, as in 0, 100, 50, 0 for the left half.
    region.Border().SetParts({{{left, top}, {right, top}, {right, bottom}, {left, bottom}}});
}

struct Sheet
{
    QImage image{100, 100, QImage::Format_RGB32};
    QPainter painter{&image};
    TCanvas canvas{painter};
    // Model (x, y) on pixel (x, 100 - y).
    TPaintFlatTransformator transformator{{0, 0, 100, 100}, {0, 100}, 1, 1, 0};
    // A new QImage has undefined contents, so the sheet must be filled before its pixels are read.
    Sheet() { image.fill(Qt::white); }
    bool Black(int x, int y) const { return image.pixel(x, y) == QColor(Qt::black).rgb(); }
};

TEST(LayerPaintingTest, TheLayerIsClippedByItsOwnAndItsFoldersRegions)
{
    TLayeredComposition composition;
    auto *folder = composition.AddOwner().AddNew<TFolderLayer>();
    auto *layer = folder->AddNew<FillLayer>();
    Square(folder->ClipRegion(), 0, 100, 50, 0);  // left half
    Square(layer->ClipRegion(), 0, 100, 100, 50); // top half
    Sheet sheet;
    PaintLayer(*layer, sheet.canvas, sheet.transformator, 0, 0);
    // Pixel (25, 25) is model (25, 75), inside both regions. Pixel (75, 25) is model (75, 75),
    // outside the folder's half, and pixel (25, 75) is model (25, 25), outside the layer's half.
    EXPECT_TRUE(sheet.Black(25, 25));
    EXPECT_FALSE(sheet.Black(75, 25));
    EXPECT_FALSE(sheet.Black(25, 75));
    EXPECT_FALSE(sheet.painter.hasClipping());

    layer->NoClip = true;
    Sheet free;
    PaintLayer(*layer, free.canvas, free.transformator, 0, 0);
    // Pixel (75, 75) is model (75, 25), outside both regions, so NoClip on the layer lifts the
    // folder's clip as well as its own.
    EXPECT_TRUE(free.Black(75, 75));
}

TEST(LayerPaintingTest, AFailingLayerStillGivesTheClipBack)
{
    TLayeredComposition composition;
    auto *layer = composition.AddOwner().AddNew<FillLayer>();
    Square(layer->ClipRegion(), 0, 100, 50, 0);
    layer->fail = true;
    Sheet sheet;
    // The caller's clip is 80 wide and the layer's region 50, so a clip left behind by the failed
    // painting would show in the bounding rectangle.
    sheet.painter.setClipRect(QRect(0, 0, 80, 100));
    EXPECT_THROW(PaintLayer(*layer, sheet.canvas, sheet.transformator, 0, 0), Exception);
    EXPECT_EQ(sheet.painter.clipBoundingRect().toRect(), QRect(0, 0, 80, 100));
}

TEST(LayerPaintingTest, EachPaintingResumesItsPortionsFromFreshCounters)
{
    TLayeredComposition composition;
    auto *layer = composition.AddOwner().AddNew<PortionLayer>();
    Sheet sheet;
    PaintLayer(*layer, sheet.canvas, sheet.transformator, 0, 0);
    PaintLayer(*layer, sheet.canvas, sheet.transformator, 0, 0);
    EXPECT_EQ(layer->portions, (std::vector<std::int32_t>{1, 2, 3, 1, 2, 3}));

    // Drawing without the starting phase begins afresh; finishing frees the counters.
    std::unique_ptr<TCompositionLayerUpdateContentData> data;
    // It starts as true so that the later check proves the drawing phase wrote false after the
    // first of three portions.
    bool finished = true;
    layer->PaintPhase(sheet.canvas, sheet.transformator, dpDrawing, 0, 0, 0, data, finished);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->Counter1, 1);
    // The layer touches the first counter only, so the second still shows the value that fresh
    // counters start with.
    EXPECT_EQ(data->Counter2, 2147483647);
    EXPECT_FALSE(finished);
    layer->PaintPhase(sheet.canvas, sheet.transformator, dpFinishing, 0, 0, 0, data, finished);
    EXPECT_EQ(data, nullptr);
    EXPECT_TRUE(finished);
}

struct LayerHearingHandler : TContainerModeHandler
{
    std::vector<QString> heard;
    void BeforeLayerPaint(TCompositionLayer &layer, TCanvas &, TCoordinateTransformator &) override
    {
        heard.push_back("before " + layer.Caption);
    }
    void AfterLayerPaint(TCompositionLayer &layer, TCanvas &, TCoordinateTransformator &) override
    {
        heard.push_back("after " + layer.Caption);
    }
};

TEST(LayerPaintingTest, TheCompositionThenTheDrawingViewsHandlerHearEachLayer)
{
    TLayeredComposition composition;
    auto *layer = composition.AddOwner().AddNew<FillLayer>();
    layer->Caption = "Дороги";
    std::vector<QString> heard;
    // This list is separate from the handler's. It grows on both "before" calls, with and without
    // a painting view, and no "after" callback is set, hence two entries.
    composition.OnBeforeLayerPaint = [&](TCompositionLayer &, const TRect &,
                                         TCoordinateTransformator &, TCanvas &) {
        heard.push_back("composition");
    };
    auto view = MakeView(50, 50);
    LayerHearingHandler handler;
    view->SetModeHandler(&handler);
    Sheet sheet;
    FireBeforeLayerPaint(composition, *layer, sheet.canvas, {0, 0, 100, 100}, sheet.transformator);
    EXPECT_TRUE(handler.heard.empty());  // no view is drawing the composition
    composition.PaintingContainer = view.get();
    FireBeforeLayerPaint(composition, *layer, sheet.canvas, {0, 0, 100, 100}, sheet.transformator);
    FireAfterLayerPaint(composition, *layer, sheet.canvas, {0, 0, 100, 100}, sheet.transformator);
    EXPECT_EQ(heard.size(), 2u);
    EXPECT_EQ(handler.heard, (std::vector<QString>{"before Дороги", "after Дороги"}));
    // The view is destroyed before the composition, and the handler before the view, so both
    // pointers are cleared while their targets still exist.
    composition.PaintingContainer = nullptr;
    view->SetModeHandler(nullptr);
}

} // namespace
