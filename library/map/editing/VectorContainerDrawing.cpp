// What the editing view draws over its content: selection marks, handles, flashed handles and
// a highlighted figure.
#include "library/map/editing/HandleFlashing.h"
#include "library/map/editing/VectorContainer.h"

#include "library/controls/drawing/TextDrawing.h"
#include "library/core/containers/TypedPacks.h"
#include "library/map/layers/LayeredComposition.h"
#include "library/map/rendering/LayerPainting.h"

#include "platform/base/Exception.h"
#include "platform/ui/events/ModalWait.h"

namespace {

// Paints the marks that lie over the map content and builds the pictures that drags carry along.
// Selection frames and handles go through PaintSelectionMarks, while flashing draws its own
// squares straight on the window canvas. Highlighting a figure temporarily changes the layer's
// selection and visibility and a shared colour, so these must be put back before anything else
// relies on them. BuildSelectionImage reuses the same handle and layer painting on a separate
// bitmap.
constexpr TColor Rgb(int r, int g, int b)
{
    return TColor(r | g << 8 | b << 16);
}

// The mark colours of the handle kinds 0 to 5.
TColor HandleColor(int kind)
{
    switch (kind) {
    case 0: return Rgb(128, 255, 128);
    case 2: return Rgb(255, 128, 128);
    case 3: return Rgb(128, 255, 255);
    // Kinds 1, 4 and 5 share white; FlashFigureHandles tells kind 4 apart by a small cross.
    default: return Rgb(255, 255, 255);
    }
}

} // namespace

// Picks the handles to flash in the order of indices, keeping repeats. Indices out of range are
// dropped: with 6 handles, {-1, 2, 6} leaves only handle 2. Kind 5 is left out unless force is
// set.
std::vector<TAdjustPoint> FlashableHandles(const TAdjustPointDynArray &handles,
                                           const std::vector<int> &indices, bool force)
{
    std::vector<TAdjustPoint> result;
    for (int index : indices)
        if (index >= 0 && index < int(handles.size()) && (force || handles[index].Kind != 5))
            result.push_back(handles[index]);
    return result;
}

// For a group the handle list stays empty and only the frame is passed on; otherwise the single
// figure's adjustment points are fetched for the current scale.
void TVectorContainer::DrawSelection(TCanvas *canvas, bool group)
{
    TAdjustPointDynArray handles;
    if (!group) {
        TFigure *figure = GetSingleSelectedFigure();
        if (!figure)
            return;
        handles = GetFigureAdjustPoints(GetActiveVectorLayer(), figure, ViewScale());
    }
    PaintSelectionMarks(canvas, group, handles, {}, selectionFrame);
}

void TVectorContainer::DrawFigureHandles(TCanvas *canvas, bool onlySelected, bool showFrame)
{
    TVectorLayer *layer = GetActiveVectorLayer();
    TFigure *figure = GetSingleSelectedFigure();
    if (!layer || !figure)
        return;
    TAdjustPointDynArray handles;
    TBooleanDynArray flags;
    const int count = GetFigureHandleCount(layer, figure);
    for (int i = 0; i < count; ++i) {
        TAdjustPoint handle = GetFigureHandle(layer, figure, i);
        const bool selected = selectedHandles->Contains(i);
        // Disabled or unwanted handles are marked as kind 5 instead of being left out, so that
        // entry i of both arrays is still handle i of the figure.
        if (!handle.Enabled || (onlySelected && !selected))
            handle.Kind = 5;
        handles.push_back(handle);
        flags.push_back(selected);
    }
    PaintSelectionMarks(canvas, false, handles, flags, EmptyFlatRect());
    // The frame is drawn separately, and only when at least two handles are selected.
    if (!IsFlatRectEmpty(selectionFrame) && selectedHandles->Count() > 1)
        PaintSelectionMarks(canvas, showFrame, {}, {}, selectionFrame);
}

void TVectorContainer::FlashFigureHandles(TFigure *figure, const std::vector<int> &indices,
                                          bool force)
{
    TVectorLayer *layer = GetActiveVectorLayer();
    if (!layer || !figure)
        return;
    TAdjustPointDynArray all;
    const int count = GetFigureHandleCount(layer, figure);
    for (int i = 0; i < count; ++i)
        all.push_back(GetFigureHandle(layer, figure, i));
    const std::vector<TAdjustPoint> marks = FlashableHandles(all, indices, force);
    if (marks.empty())
        return;
    TContainerLayerTransformator &t = *GetTransformator(layer);
    TCanvas &canvas = Mirror().Canvas();
    CanvasStateSaver saver(canvas);
    canvas.BrushStyle = bsSolid;
    canvas.Pen = TPen{Colors::clBlack, 1, psSolid, pmNotXor};
    // Drawing in pmNotXor a second time undoes the first, so rounds 1 and 3 show the marks and
    // rounds 2 and 4 remove them: on for 50, off for 100, on for 50, then off with no wait. The
    // number of rounds must stay even or the marks remain on screen.
    static constexpr std::uint32_t pauses[] = {50, 100, 50, 0};
    for (std::uint32_t pause : pauses) {
        for (const TAdjustPoint &mark : marks) {
            const TModelPoint markPoint = mark.Point; // the handles are packed
            const TPoint p = t.FlatToDevice(t.ModelToFlat(markPoint));
            canvas.BrushColor = HandleColor(mark.Kind);
            canvas.Rectangle({p.X - 3, p.Y - 3, p.X + 4, p.Y + 4});
            if (mark.Kind == 4) {
                canvas.MoveTo(p.X, p.Y - 1);
                canvas.LineTo(p.X, p.Y + 2);
                canvas.MoveTo(p.X - 1, p.Y);
                canvas.LineTo(p.X + 2, p.Y);
            }
        }
        Mirror().ShowNow();
        if (pause)
            WaitWithEvents(pause);
    }
}

// The before and after events surround the painting with the same canvas, area and transformator,
// so that what their handlers draw lines up with the layer.
void TVectorContainer::PaintLayerCompletely(TVectorLayer &layer, TCanvas &canvas)
{
    TContainerLayerTransformator &t = *GetTransformator(&layer);
    const TRect area = GetContentBitmap()->BoundsRect();
    auto &composition = layer.Composition();
    FireBeforeLayerPaint(composition, layer, canvas, area, t);
    PaintLayer(layer, canvas, t, 0, 0);
    FireAfterLayerPaint(composition, layer, canvas, area, t);
}

// Paints the layer with this figure as its only selected one, in the highlight colour and even if
// the layer is hidden. A figure that belongs to a multiple selection is skipped.
void TVectorContainer::HighlightFigure(int x, int y, TFigure *figure, TVectorLayer *layer)
{
    if (!layer || !figure || (selectedFigures->Count() > 1 && selectedFigures->Contains(figure)))
        return;
    TColor &highlight = SharedHighlightColor();
    const TColor savedColor = highlight;
    const bool savedVisible = layer->Visible;
    TFigurePack former(false, false);
    TCanvas &canvas = GetImprovedBitmap().Canvas();
    const auto restore = [&] {
        // A failure to put the selection back is swallowed so that visibility and colour are still
        // restored.
        try {
            layer->SetLayerSelection(&former);
        } catch (const Exception &) {
        }
        layer->Visible = savedVisible;
        highlight = savedColor;
    };
    highlight = Rgb(255, 0, 255);
    layer->Visible = true;
    try {
        layer->GetLayerSelection(former);
        TFigurePack only(false, false);
        only.Add(figure, false);
        try {
            layer->SetLayerSelection(&only);
        } catch (const Exception &) {
            // If the layer refuses the figure, it is painted with no selection at all instead of
            // the former one.
            layer->SetLayerSelection(nullptr);
        }
        CanvasStateSaver saver(canvas);
        canvas.Pen.Mode = pmCopy;
        PaintLayerCompletely(*layer, canvas);
    } catch (...) {
        restore();
        throw;
    }
    // The layer and the shared colour are back to normal before the hook runs, so it sees none of
    // the temporary state.
    restore();
    FlashHook(canvas, x, y);
}

// Makes the picture that drags XOR over the content. showFrame matters only for points, withFrame
// only for whole figures.
void TVectorContainer::BuildSelectionImage(TOffscreenBitmap &image, bool points, bool showFrame,
                                           bool withFrame)
{
    TCanvas &canvas = image.Canvas();
    canvas.BrushColor = Colors::clWhite;
    canvas.FillRect(QRect(0, 0, image.Width(), image.Height()));
    if (points) {
        DrawFigureHandles(&canvas, true, showFrame);
    } else if (TVectorLayer *layer = GetActiveVectorLayer()) {
        PaintLayerCompletely(*layer, canvas);
        if (withFrame)
            DrawSelection(&canvas, true);
    }
    // The painter has to let go of the image before its pixels are changed directly.
    image.ReleasePainter();
    // White 255 becomes 0, which XOR ignores. A red mark (255, 0, 0) becomes (0, 255, 255) and
    // over white content comes out red again.
    image.Image().invertPixels();
}
