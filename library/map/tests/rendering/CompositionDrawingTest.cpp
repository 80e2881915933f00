/*
 * Checks a composition's drawing outside the normal redraw cycle: supersampled tiles, plain
 * drawing and the preview. Small compositions record the transformators they are handed or draw
 * known shapes, and the tests compare these records or the resulting pixels with values worked out
 * by hand. Supersampling draws each tile enlarged by a factor and averages blocks of pixels back
 * down, so the scales seen by a composition are multiplied by that factor. A tile index and a
 * finished flag, both passed by reference, carry the state of a tiled run.
 */
#include "library/core/progress/Progress.h"
#include "library/geometry/transform/PaintFlatTransformator.h"
#include "library/map/composition/Composition.h"
#include "library/map/rendering/Supersampling.h"
#include "library/map/tests/MapViewFixture.h"
#include "platform/testing/QtPrinters.h"
#include "platform/ui/drawing/Canvas.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>

namespace {

// A composition with something to show, recording where each drawing step was asked for.
struct RecordingComposition : TComposition
{
    std::vector<TFlatPoint> origins;
    std::vector<double> scales;
    RecordingComposition()
    {
        // The order is left, top, right, bottom. Flat Y grows upwards, so the top is the larger
        // number.
        OnGetFullExtent = [](TComposition &, TFlatRect &extent) {
            extent = {0, 1000, 1000, 0};
        };
        OnUpdateContent = [this](TComposition &, TCanvas &, TCoordinateTransformator &t,
                                 TDrawPhase phase, std::uint32_t,
                                 std::unique_ptr<TContentProgress> &, bool &) {
            if (phase != dpDrawing)
                return;
            // One entry per drawing phase, so the length of origins tells how many tiles were
            // drawn.
            origins.push_back(t.GetFlatOrigin());
            scales.push_back(t.GetScale());
        };
    }
};

// A white picture with a canvas on it. The member order matters: the painter needs the image and
// the canvas needs the painter, and destruction in reverse ends the painting before the image
// goes.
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
    // The tests set the index to the largest int before each new run; the call changes it through
    // the reference.
    int tileIndex = 2147483647;
    bool finished = false;
    composition.DrawImprovedTiles(target.canvas, transformator, 0xFFFFFFFF, 3, tileIndex, finished);
    // An unsupported factor still reports completion, so a caller that repeats until finished
    // comes to an end.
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
    // A tile covers 256 device pixels, which are 128 flat units at scale 2, so the second tile
    // starts at 138.
    EXPECT_EQ(composition.origins[1].X, 10 + 256 / 2.0);
    EXPECT_EQ(composition.origins[1].Y, 100);
    // The transformator's scale 2 times the factor 4.
    EXPECT_EQ(composition.scales[0], 8);
    const TSupersampleTiles tiles = SupersampleTiles(4, 300, 100);
    // 300 pixels need two tiles of 256, the second only partly used; 100 pixels fit in one row.
    EXPECT_EQ(tiles.Cols, 2);
    EXPECT_EQ(tiles.Rows, 1);
    // A larger factor means smaller tiles: 16 x 64 and 4 x 256 both give 1024 enlarged pixels a
    // side.
    EXPECT_EQ(SupersampleTiles(16, 300, 100).Size, 64);
}

// The progress service as a host shows it: the levels begun and the positions shown; an abort
// request raises the abort of the current operation.
struct RecordedProgress
{
    QStringList begins;
    std::vector<int> shown;
    RecordedProgress()
    {
        ResetProgress();
        ProgressHooks().OnProgressBegin = [this](int total, const QString &text, bool) {
            begins.push_back(text + "/" + QString::number(total));
        };
        ProgressHooks().OnProgress = [this](int position) { shown.push_back(position); };
        // Throwing from the hook is what carries an abort out through the drawing code to the
        // caller.
        ProgressHooks().OnProgressAbort = [] { throw EProgressAbortCur(ProgressAbortMessage()); };
        SetProgressAbortEnabled(true, false);
    }
    ~RecordedProgress()
    {
        // The hooks are global and capture this object, so they must be taken out before it goes;
        // otherwise later progress calls would reach a dead object.
        ProgressHooks() = TProgressHooks{};
        SetProgressAbortEnabled(false, false);
        ResetProgress();
    }
};

TEST(CompositionDrawingTest, TilesReportTheirProgressAndAnAbortStopsThem)
{
    RecordedProgress progress;
    RecordingComposition composition;
    Target target(300, 100);
    TPaintFlatTransformator transformator({0, 0, 300, 100}, {0, 100}, 1, 1, 0);
    int tileIndex = 2147483647;
    bool finished = false;
    composition.DrawImprovedTiles(target.canvas, transformator, 0xFFFFFFFF, 4, tileIndex, finished,
                                  true, nullptr);
    // The total after the slash is the number of tiles, two for a width of 300.
    EXPECT_EQ(progress.begins, QStringList{"Улучшение изображения методом 4x4.../2"});
    EXPECT_EQ(progress.shown, (std::vector<int>{1, 2}));
    EXPECT_TRUE(finished);

    // Esc during the first tile: the second is never drawn.
    composition.origins.clear();
    composition.OnUpdateContent = [&](TComposition &, TCanvas &, TCoordinateTransformator &t,
                                      TDrawPhase phase, std::uint32_t,
                                      std::unique_ptr<TContentProgress> &, bool &) {
        if (phase == dpDrawing) {
            // The origin is recorded before the abort is requested, so a single entry proves that
            // the first tile was reached and the second was not.
            composition.origins.push_back(t.GetFlatOrigin());
            RequestProgressAbort();
        }
    };
    // Puts the index back to its start value, since the finished run above used the same variable.
    tileIndex = 2147483647;
    EXPECT_THROW(composition.DrawImprovedTiles(target.canvas, transformator, 0xFFFFFFFF, 4,
                                               tileIndex, finished, true, nullptr),
                 EProgressAbortCur);
    EXPECT_EQ(composition.origins.size(), 1u);
}

TEST(CompositionDrawingTest, AViewGivesEachTileItsBackgroundAndGrid)
{
    RecordingComposition composition;
    // The content: a blue band over the lower half of the area.
    composition.OnUpdateContent = [](TComposition &, TCanvas &canvas, TCoordinateTransformator &t,
                                     TDrawPhase phase, std::uint32_t,
                                     std::unique_ptr<TContentProgress> &, bool &) {
        if (phase != dpDrawing)
            return;
        // Flat Y runs from -50 down to -100, which is device rows 50 to 100 in this view.
        const TPoint a = t.FlatToDevice({0, -50});
        const TPoint b = t.FlatToDevice({300, -100});
        canvas.Painter().fillRect(QRect(a.X, a.Y, b.X - a.X, b.Y - a.Y), QColor(0, 0, 255));
    };
    auto view = MakeView(300, 100);
    view->SetComposition(&composition);
    view->SetColor(TColor(0x00FFFF)); // yellow
    view->SetGridColor(TColor(0x000000));
    view->SetGridSizeX(10);
    view->SetGridSizeY(10);
    view->SetShowGrid(true);
    // TColor keeps red in its lowest byte and QRgb keeps it above green and blue, so yellow is
    // 0x00FFFF in one and 0xFFFF00 in the other. The masks drop the alpha byte, as pixel() below
    // does.
    const QRgb yellow = qRgb(255, 255, 0) & 0xFFFFFF, blue = 0x0000FF, black = 0;
    struct Case
    {
        TContainerGridType type;
        // The expected colour where a grid line crosses bare background and where it crosses the
        // blue band. Only the second depends on the grid type: lines beneath are covered by the
        // content.
        QRgb lineOverBackground, lineOverContent;
    } cases[] = {{cgtLinesBeneath, black, blue}, {cgtLinesAbove, black, black}};
    for (const Case &c : cases) {
        view->SetGridType(c.type);
        Target target(300, 100);
        int tileIndex = 2147483647;
        bool finished = false;
        // Passing the view as the last argument is what brings its background colour and grid into
        // the tiles.
        composition.DrawImprovedTiles(target.canvas, *view->GetTransformator(nullptr), 0xFFFFFFFF,
                                      4, tileIndex, finished, false, view.get());
        const auto pixel = [&](int x, int y) { return target.image.pixel(x, y) & 0xFFFFFF; };
        // Grid lines fall on multiples of 10, so 15, 25 and 275 miss them while 20 and 270 hit
        // them. Columns from 256 on belong to the second tile.
        EXPECT_EQ(pixel(15, 25), yellow) << "the view's background, in either tile";
        EXPECT_EQ(pixel(275, 25), yellow);
        EXPECT_EQ(pixel(270, 25), c.lineOverBackground) << "a grid line in the second tile";
        EXPECT_EQ(pixel(20, 75), c.lineOverContent);
        EXPECT_EQ(pixel(15, 75), blue);
    }
    view->SetComposition(nullptr);
}

// A dashed line and a horizontal hatch, their pen as wide as the size factor says.
struct PatternedComposition : TComposition
{
    PatternedComposition()
    {
        OnGetFullExtent = [](TComposition &, TFlatRect &extent) { extent = {0, 0, 200, -100}; };
        OnUpdateContent = [](TComposition &, TCanvas &canvas, TCoordinateTransformator &t, TDrawPhase phase,
                             std::uint32_t, std::unique_ptr<TContentProgress> &, bool &) {
            if (phase != dpDrawing)
                return;
            // The pen grows with the size factor so that it keeps its width after averaging: 4
            // enlarged pixels shrink back to about one. The lower bound keeps small factors from
            // giving a width of 0.
            const int width = std::max(1, int(std::nearbyint(t.GetSizeFactor())));
            canvas.Pen = TPen{Colors::clBlack, width, psDash, pmCopy};
            const TPoint from = t.FlatToDevice({10, -30}), to = t.FlatToDevice({190, -30});
            canvas.MoveTo(from.X, from.Y);
            canvas.LineTo(to.X, to.Y);
            canvas.BrushColor = Colors::clBlack;
            canvas.BrushStyle = bsHorizontal;
            // Leaves the space between the hatch lines unpainted, which the count of clear rows
            // relies on.
            canvas.BackgroundMode = bkTransparent;
            const TPoint a = t.FlatToDevice({10, -50}), b = t.FlatToDevice({190, -90});
            canvas.FillRect(QRect(a.X, a.Y, b.X - a.X, b.Y - a.Y));
        };
    }
};

// How dark each pixel of a white picture is, 0 (white) to 1 (black).
double Darkness(const QImage &image, int x, int y)
{
    return 1 - qGray(image.pixel(x, y)) / 255.0;
}

TEST(CompositionDrawingTest, SupersampledDashesAndHatchesLookLikeThePlainDrawing)
{
    PatternedComposition composition;
    composition.SetBackColor(Colors::clWhite);
    TPaintFlatTransformator transformator({0, 0, 200, 100}, {0, 0}, 1, 1, 0);
    Target plain(200, 100), smooth(200, 100);
    composition.DrawContent(plain.canvas, transformator, 4, false);
    composition.DrawImproved(smooth.canvas, 4, transformator);

    // Along the line: dashes where the plain drawing has them (the smooth line spreads over the
    // rows next to it), gaps between them.
    int agree = 0, gaps = 0;
    for (int x = 10; x < 190; ++x) {
        double smoothDark = 0;
        // Adds up five rows because averaging may split the line: two rows of half darkness sum to
        // 1, the same as one black row.
        for (int y = 28; y <= 32; ++y)
            smoothDark += Darkness(smooth.image, x, y);
        const bool plainDash = Darkness(plain.image, x, 30) > 0.5;
        agree += plainDash == (smoothDark > 0.5);
        // Stricter than the dash test above: a column between 0.25 and 0.5 is neither a dash nor a
        // gap.
        gaps += smoothDark < 0.25;
    }
    // Leaves ten columns of tolerance, for example where the smoothed end of a dash falls on the
    // other side of the threshold.
    EXPECT_GE(agree, 170) << "of 180 columns";
    EXPECT_GE(gaps, 45) << "a dashed line is not solid";

    // Across the hatch: lines on the plain drawing's rows, clear rows between (no flat tint).
    int rowsAgree = 0, clearRows = 0, lineRows = 0;
    for (int y = 50; y < 90; ++y) {
        double plainDark = 0, smoothDark = 0;
        for (int x = 20; x < 180; ++x) {
            // Dividing by the 160 columns makes the sum a mean. Columns 20 to 179 stay ten pixels
            // clear of the hatch's left and right edges.
            plainDark += Darkness(plain.image, x, y) / 160;
            smoothDark += Darkness(smooth.image, x, y) / 160;
        }
        rowsAgree += (plainDark > 0.5) == (smoothDark > 0.5);
        // An even grey over the whole area would give neither clear nor full rows, so these two
        // counts catch a hatch blurred into a tint.
        clearRows += smoothDark < 0.1;
        lineRows += smoothDark > 0.9;
    }
    EXPECT_EQ(rowsAgree, 40);
    EXPECT_GE(clearRows, 30);
    EXPECT_GE(lineRows, 4);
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
    // Sums over the four pixels are 510, 100 and 8; divided by 4 with the fraction dropped they
    // give 127, 25 and 2.
    EXPECT_EQ(averaged.pixel(0, 0) & 0xFFFFFF, qRgb(127, 25, 2) & 0xFFFFFF);
    // The block's only colour is a blue of 3, and 3 / 4 drops to 0.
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
        // depth never goes down, so the nested drawing is tried only in the very first call. If it
        // ran, its phases would raise calls above 3.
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
    // The 256 pixel preview fits into a single tile, hence one recorded origin.
    ASSERT_EQ(composition.origins.size(), 1u);
    TFlatRect visible;
    view->GetViewFlatRect(visible);
    // The square's side is the view's longer side, 1000 flat units, so 256 pixels give a scale of
    // 0.256; the preview is supersampled by 4.
    EXPECT_NEAR(composition.scales[0], 0.256 * 4, 1e-12);
    EXPECT_NEAR(composition.origins[0].X, visible.Left, 1e-9);
    // The square is centred on the view's height: its top lies half a side, 500 units, above the
    // middle, and so beyond the view's own top edge.
    EXPECT_NEAR(composition.origins[0].Y, (visible.Top + visible.Bottom) / 2 + 500, 1e-9);
    view->SetComposition(nullptr);
}

TEST(CompositionDrawingTest, NoExtentDropsThePreview)
{
    // Has no OnGetFullExtent handler, so there is no extent to make a preview of.
    TComposition composition;
    auto view = MakeView(100, 100);
    view->SetComposition(&composition);
    composition.UpdatePreview(0);
    EXPECT_TRUE(composition.Preview().isNull());
    view->SetComposition(nullptr);
}

} // namespace
