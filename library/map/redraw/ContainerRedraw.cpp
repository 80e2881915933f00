/*
 * Collects invalidated areas of a map view's content bitmap and redraws them in steps that can
 * stop at a deadline. InvalidateContentRect widens dirtyRect, resets the progress flags and
 * enables the refresher, whose ticks come back through DrawContentNow to DrawContentStep. A
 * drawing passes through the starting, drawing and finishing phases, with drawStarted and
 * contentComplete recording how far it got between steps. FinishContent runs the same steps in a
 * loop for callers that need the result at once.
 */
#include "library/map/view/Container.h"

#include "library/core/geometry/DeviceRects.h"
#include "library/geometry/transform/PaintFlatTransformator.h"
#include "library/map/composition/Composition.h"
#include "library/map/redraw/Refresher.h"
#include "library/map/view/ContainerTransformators.h"

#include "platform/base/Application.h"

#include <algorithm>

// The dirty area of the content bitmap and its progressive drawing.

namespace {

// Zero-sized and inverted rectangles both count as empty.
bool HasArea(const TRect &r)
{
    return r.Right > r.Left && r.Bottom > r.Top;
}

// Sets the composition's painting container for a scope.
class PaintingScope
{
public:
    PaintingScope(TComposition *composition, TCustomContainer *container)
        : composition(composition)
    {
        if (composition)
            composition->PaintingContainer = container;
    }
    // Runs on every way out of the scope, exceptions included. It resets to null, not to an
    // earlier value, and each drawing step sets the container anew.
    ~PaintingScope()
    {
        if (composition)
            composition->PaintingContainer = nullptr;
    }

private:
    TComposition *composition;
};

} // namespace

// Keeps one bounding rectangle, clipped to the bitmap: on an 800 x 600 bitmap, {0,0,100,100}
// joined with {700,500,900,700} becomes {0,0,800,600}.
void TCustomContainer::InvalidateContentRect(const TRect &rect, bool full, bool updateScrollBars)
{
    if (destroying || !CanPaintContent())
        return;
    TOffscreenBitmap &bitmap = *GetContentBitmap();
    if (HasArea(rect)) {
        // The union is built in a local because rect may be dirtyRect itself, as when EndUpdate
        // calls.
        TRect grown = RectUnion(dirtyRect, rect);
        grown.Left = std::max(grown.Left, 0);
        grown.Top = std::max(grown.Top, 0);
        grown.Right = std::min(grown.Right, bitmap.Width());
        grown.Bottom = std::min(grown.Bottom, bitmap.Height());
        dirtyRect = HasArea(grown) ? grown : EmptyDeviceRect;
    }
    // Under an update lock only the dirty area grows; the scroll bars and the driver wait for
    // EndUpdate.
    if (!HasArea(dirtyRect) || updateLock > 0)
        return;
    if (updateScrollBars)
        UpdateScrollBars();
    // A full redraw that has not started yet stays pending: a partial invalidation after it
    // must not leave the uncovered part unfilled.
    fullRedraw = full || (fullRedraw && !drawStarted);
    // Clearing this makes the next step run the starting phase again, even if an earlier drawing
    // was halfway through.
    drawStarted = false;
    contentComplete = false;
    contentErrorShown = false;
    GetRefresher().Enable();
    if (updateScrollBars)
        ResendMouseMove();
}

void TCustomContainer::RefreshContent(bool full, bool updateScrollBars)
{
    const TOffscreenBitmap &bitmap = *GetContentBitmap();
    InvalidateContentRect({0, 0, bitmap.Width(), bitmap.Height()}, full, updateScrollBars);
}

void TCustomContainer::BeginUpdate()
{
    if (updateLock == 0 && !drawStarted) {
        dirtyRect = EmptyDeviceRect;
        fullRedraw = false;
    }
    ++updateLock;
}

// Only the outermost call redraws: after two BeginUpdate calls the first EndUpdate takes the count
// from 2 to 1, the second reaches 0 and invalidates if anything is dirty. A surplus call returns
// early, so the count cannot drop below 0.
void TCustomContainer::EndUpdate()
{
    if (updateLock == 0)
        return;
    if (--updateLock == 0 && HasArea(dirtyRect))
        InvalidateContentRect(dirtyRect, fullRedraw, true);
}

void TCustomContainer::UpdateContent(TCanvas &canvas, TCoordinateTransformator &transformator,
                                     bool &finished, std::uint32_t deadline, TDrawPhase phase)
{
    // With neither a handler nor a composition this stays true, so an empty view counts as drawn
    // and FinishContent ends.
    finished = true;
    if (OnUpdateContent)
        OnUpdateContent(*this, canvas, transformator, phase, deadline, updateData, finished);
    else if (composition)
        composition->UpdateContent(this, canvas, transformator, phase, deadline, updateData,
                                   finished);
}

// The floating-point environment is left as it is: exceptions stay masked, so a library
// that divides by zero gives infinities instead of a signal.
void TCustomContainer::DrawContentStep(TCanvas &canvas, const TRect &rect, bool noScreenUpdate,
                                       bool drawGrid, bool &finished, std::uint32_t deadline)
{
    finished = true;
    stepFailed = false;
    if (contentComplete)
        return;
    PaintingScope painting(composition, this);
    TOffscreenBitmap *content = GetContentBitmap();
    const bool onContent = content && &canvas == &content->Canvas();
    // An empty rect means no clipping: the whole client area is drawn.
    const bool clipped = HasArea(rect);
    bool started = false;
    bool completed = false;
    // Matched by one Restore, either at the end of the try block or in FailContentStep.
    canvas.Save();
    try {
        TContainerLayerTransformator &view = *GetTransformator(nullptr);
        SetHatchBrushOrigin(canvas, view.GetFlatOrigin(), view.GetScale());
        const TRect area = clipped ? rect : TRect{0, 0, ClientWidth(), ClientHeight()};
        if (clipped)
            canvas.IntersectClipRect(QRect(area.Left, area.Top, area.Width(), area.Height()));
        TPaintFlatTransformator paint(area, view.GetFlatOrigin(), view.GetScale(),
                                      view.GetSizeFactor(), view.GetFlatUnit());
        // First step after an invalidation. The background is filled only for a full redraw, and
        // the lower grid goes on before the content that covers it.
        if (!drawStarted) {
            ++redrawCount;
            started = true;
            if (fullRedraw)
                FillBackground(canvas, paint);
            if (showGrid && drawGrid)
                DrawGrid(canvas, rect, 0, 0, true);
            DoBeforeContentDraw();
            UpdateContent(canvas, paint, drawStarted, NoDeadline, dpStarting);
            // Set whatever the starting phase reported through the flag, so that phase is not
            // repeated for this invalidation.
            drawStarted = true;
        }
        // May stop at the deadline with contentComplete false; the next step then skips the
        // starting block and resumes here.
        UpdateContent(canvas, paint, contentComplete, deadline, dpDrawing);
        if (contentComplete) {
            dirtyRect = EmptyDeviceRect;
            if (drawGrid && showGrid)
                DrawGrid(canvas, rect, 0, 0, false);
            UpdateContent(canvas, paint, contentComplete, NoDeadline, dpFinishing);
            // The finishing phase wrote its own answer into the flag; a false left there would
            // make the next step draw again.
            contentComplete = true;
            completed = true;
            DoAfterContentDraw();
        } else {
            finished = false;
        }
        canvas.Restore();
    } catch (const Exception &error) {
        FailContentStep(canvas, error.Message());
        finished = false;
        return;
    } catch (const std::exception &error) {
        FailContentStep(canvas, QString::fromUtf8(error.what()));
        finished = false;
        return;
    }
    if (noScreenUpdate || !onContent)
        return;
    // On completion dirtyRect, which DrawContentNow passes as rect, is already empty and no longer
    // tells which part to copy, so the whole mirror is refreshed. Steps in between copy only rect.
    if (started || completed) {
        mirror.Invalidate();
        mirror.ShowNow();
    } else {
        mirror.Bitmap().DrawPart(rect, *content);
        mirror.ShowNow(rect);
    }
}

// The content raised: it has not finished (the flag it was handed was set beforehand), so
// the view stays dirty and the driver tries again. The error is shown once per invalidation;
// the later tries are silent.
void TCustomContainer::FailContentStep(TCanvas &canvas, const QString &message)
{
    canvas.Restore();
    contentComplete = false;
    stepFailed = true;
    if (contentErrorShown)
        return;
    // Set before the handler runs, so a step that fails while the error is being shown stays
    // silent.
    contentErrorShown = true;
    if (TApplication *application = Application())
        application->HandleException(this, Exception(message));
}

void TCustomContainer::DrawContentNow(std::uint32_t deadline, bool &finished)
{
    DrawContentStep(GetContentBitmap()->Canvas(), dirtyRect, false, true, finished, deadline);
}

void TCustomContainer::FinishContent()
{
    // A failure left over from an earlier step would otherwise end the loop before its first draw.
    stepFailed = false;
    PaintingScope painting(composition, this);
    // A content that raises would never finish: its error ends the wait.
    bool finished = false;
    while (!finished && !stepFailed)
        DrawContentNow(NoDeadline, finished);
}
