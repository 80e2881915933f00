// Drawing a composition outside the view's progressive redraw: the three phases, the
// supersampled tiles and the preview picture.

#include "library/map/composition/Composition.h"

#include "library/core/progress/Progress.h"
#include "library/geometry/transform/PaintFlatTransformator.h"
#include "library/map/rendering/Supersampling.h"
#include "library/map/view/Container.h"
#include "platform/ui/drawing/Canvas.h"
#include "platform/ui/drawing/PatternScale.h"
#include "platform/ui/events/TickClock.h"

#include <QPainter>
#include <algorithm>
#include <cmath>
#include <optional>
#include <set>

namespace {

// The compositions whose content is being drawn: drawing one of them again from inside its
// own drawing does nothing.
std::set<const TComposition *> &CompositionsBeingDrawn()
{
    static std::set<const TComposition *> drawing;
    return drawing;
}

// Takes the composition out of the set when the call that put it there ends.
class TDrawingEntry
{
public:
    explicit TDrawingEntry(const TComposition *composition)
        : composition(composition), entered(CompositionsBeingDrawn().insert(composition).second)
    {
    }
    ~TDrawingEntry()
    {
        if (entered)
            CompositionsBeingDrawn().erase(composition);
    }
    TDrawingEntry(const TDrawingEntry &) = delete;
    TDrawingEntry &operator=(const TDrawingEntry &) = delete;
    bool Entered() const { return entered; }

private:
    const TComposition *composition;
    bool entered;
};

// The view shows at once what has been drawn.
void RepaintView(TCustomContainer &view)
{
    view.Mirror().Invalidate();
    view.repaint();
}

// One tile of supersampled drawing: Size pixels square at Corner of the device area, whose
// flat origin is Origin at Scale; it is drawn Factor times larger and averaged down.
struct TSupersampledTile
{
    int Size;
    int Factor;
    double Scale;
    double SizeFactor;
    TFlatPoint Origin;
    TPoint Corner;
};

// What the view shows beneath the content of one tile: its background and its grid beneath,
// drawn at the view's scale and stretched over the whole work bitmap.
void DrawTileBackground(TCustomContainer &view, QImage &work, const QColor &backColor,
                        const TSupersampledTile &tile)
{
    QImage background(tile.Size, tile.Size, QImage::Format_RGB32);
    background.fill(backColor);
    {
        QPainter painter(&background);
        TCanvas canvas(painter);
        TPaintFlatTransformator transformator({0, 0, tile.Size, tile.Size}, tile.Origin, tile.Scale, 1, 0);
        view.FillBackground(canvas, transformator);
        if (view.ShowGrid())
            view.DrawGrid(canvas, {0, 0, tile.Size, tile.Size}, tile.Corner.Y, tile.Corner.X, true);
    }
    QPainter(&work).drawImage(QRect(0, 0, work.width(), work.height()), background);
}

// The tile drawn on work (over the view's background and grid when there is a view) and
// averaged down. Dashed pens and hatches grow with the factor, so that they survive averaging.
QImage SupersampledTile(TComposition &composition, TCustomContainer *view, QImage &work,
                        const TSupersampledTile &tile)
{
    const QColor backColor = ColorToQColor(composition.BackColor());
    work.fill(backColor);
    if (view)
        DrawTileBackground(*view, work, backColor, tile);
    {
        QPainter painter(&work);
        TCanvas canvas(painter);
        const TPatternScale patterns(&work, tile.Factor);
        const int side = tile.Size * tile.Factor;
        composition.DrawToRect(canvas, {0, 0, side, side}, tile.Factor, false, 0,
                               tile.SizeFactor * tile.Factor, tile.Scale * tile.Factor, tile.Origin);
    }
    return AverageBlocks(work, tile.Factor);
}

// The grid above the content over the tile just drawn, then the view shows it.
void ShowTile(TCustomContainer &view, TCanvas &canvas, const TRect &tile)
{
    if (view.ShowGrid())
        view.DrawGrid(canvas, tile, 0, 0, false);
    RepaintView(view);
}

constexpr int PreviewSize = 256;
constexpr double PreviewSizeFactor = 0.2;

} // namespace

void TComposition::DrawContentFirst(TCanvas &canvas, TCoordinateTransformator &transformator)
{
    if (OnBeforeContentDraw)
        OnBeforeContentDraw(*this, canvas, transformator);
}

void TComposition::DrawContentLast(TCanvas &canvas, TCoordinateTransformator &transformator)
{
    if (OnAfterContentDraw)
        OnAfterContentDraw(*this, canvas, transformator);
}

void TComposition::UpdateContent(TCustomContainer *, TCanvas &canvas,
                                 TCoordinateTransformator &transformator, TDrawPhase phase,
                                 std::uint32_t deadline,
                                 std::unique_ptr<TContentProgress> &progress, bool &finished)
{
    finished = true;
    const TDrawingEntry entry(this);
    if (!entry.Entered())
        return;
    if (phase == dpStarting)
        DrawContentFirst(canvas, transformator);
    else if (phase == dpFinishing)
        DrawContentLast(canvas, transformator);
    if (OnUpdateContent)
        OnUpdateContent(*this, canvas, transformator, phase, deadline, progress, finished);
}

void TComposition::DrawContent(TCanvas &canvas, TCoordinateTransformator &transformator,
                               int factor, bool improved)
{
    if (improved) {
        DrawImproved(canvas, factor, transformator);
        return;
    }
    std::unique_ptr<TContentProgress> progress;
    bool finished = true;
    constexpr std::uint32_t noDeadline = 0xFFFFFFFF;
    UpdateContent(nullptr, canvas, transformator, dpStarting, noDeadline, progress, finished);
    do
        UpdateContent(nullptr, canvas, transformator, dpDrawing, noDeadline, progress, finished);
    while (!finished);
    UpdateContent(nullptr, canvas, transformator, dpFinishing, noDeadline, progress, finished);
}

void TComposition::DrawToRect(TCanvas &canvas, const TRect &rect, int factor, bool improved,
                              std::uint8_t unitCode, double sizeFactor, double scale,
                              const TFlatPoint &origin)
{
    TPaintFlatTransformator transformator(rect, origin, scale, sizeFactor, unitCode);
    DrawContent(canvas, transformator, factor, improved);
}

void TComposition::DrawImproved(TCanvas &canvas, int factor,
                                TCoordinateTransformator &transformator)
{
    int tileIndex = 2147483647;
    bool finished = true;
    DrawImprovedTiles(canvas, transformator, 0xFFFFFFFF, factor, tileIndex, finished);
}

void TComposition::DrawImprovedTiles(TCanvas &canvas, TCoordinateTransformator &transformator,
                                     std::uint32_t deadline, int factor, int &tileIndex,
                                     bool &finished, bool showProgress, TCustomContainer *container)
{
    finished = true;
    if (IsFlatRectEmpty(GetFullExtent()) || tileIndex < 0)
        return;
    if (factor == 0)
        factor = 4;
    const TRect device = transformator.GetDeviceRect();
    const TSupersampleTiles tiles =
        SupersampleTiles(factor, device.Right - device.Left, device.Bottom - device.Top);
    if (tiles.Size == 0 || tiles.Count() == 0)
        return;
    tileIndex = std::min(tileIndex, tiles.Count() - 1);
    const int total = tileIndex + 1;
    std::optional<TProgressLevel> progress;
    if (showProgress)
        progress.emplace(total,
                         QStringLiteral("Улучшение изображения методом %1x%2...").arg(factor).arg(factor),
                         150);
    const int size = tiles.Size;
    const double scale = transformator.GetScale();
    const TFlatPoint origin = transformator.GetFlatOrigin();
    const double sizeFactor = transformator.GetSizeFactor();
    QImage work(size * factor, size * factor, QImage::Format_RGB32);
    while (tileIndex >= 0) {
        tileIndex = std::min(tileIndex, tiles.Count() - 1);
        if (showProgress)
            SetProgress(total - tileIndex);
        const int column = tiles.Cols - tileIndex % tiles.Cols - 1;
        const int row = tiles.Rows - tileIndex / tiles.Cols - 1;
        const TSupersampledTile tile{size, factor, scale, sizeFactor,
                                     {origin.X + size * column / scale, origin.Y - size * row / scale},
                                     {column * size, row * size}};
        const QImage picture = SupersampledTile(*this, container, work, tile);
        --tileIndex;
        canvas.Painter().drawImage(tile.Corner.X, tile.Corner.Y, picture);
        if (container)
            ShowTile(*container, canvas,
                     {tile.Corner.X, tile.Corner.Y, tile.Corner.X + size, tile.Corner.Y + size});
        if (tileIndex >= 0 && deadline != 0xFFFFFFFF && GetTickCount() > deadline) {
            finished = false;
            break;
        }
    }
    // At least one tile was drawn.
    if (container)
        RepaintView(*container);
}

void TComposition::UpdatePreview(std::uint8_t unitCode)
{
    TCustomContainer *main = GetMainContainer();
    if (!main)
        return;
    if (IsFlatRectEmpty(GetFullExtent())) {
        preview = QImage();
        return;
    }
    TFlatRect visible;
    main->GetViewFlatRect(visible);
    const double width = visible.Right - visible.Left;
    const double height = visible.Top - visible.Bottom;
    TFlatPoint corner;
    double scale;
    if (height >= width) {
        corner = {(visible.Left + visible.Right) / 2 - height / 2, visible.Top};
        scale = PreviewSize / height;
    } else {
        corner = {visible.Left, (visible.Top + visible.Bottom) / 2 + width / 2};
        scale = PreviewSize / width;
    }
    if (!std::isfinite(scale) || scale <= 0) {
        preview = QImage();
        return;
    }
    QImage picture(PreviewSize, PreviewSize, QImage::Format_RGB16);
    picture.fill(ColorToQColor(backColor));
    try {
        QPainter painter(&picture);
        TCanvas canvas(painter);
        DrawToRect(canvas, {0, 0, PreviewSize, PreviewSize}, 4, true, unitCode,
                   PreviewSizeFactor, scale, corner);
    } catch (...) {
        // A preview that cannot be drawn is dropped; the document stays usable.
        preview = QImage();
        return;
    }
    preview = picture;
}
