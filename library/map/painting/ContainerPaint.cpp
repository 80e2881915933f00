/*
 * Composes what the view shows out of the content bitmap, a working copy of it and the mirror's
 * bitmap. Paint marks the working copy stale, lets GetImprovedBitmap renew it from the content,
 * adds the rubber band there and puts the result on the mirror's bitmap, where the master frames
 * and the cross hair follow. The content bitmap is only read here, so temporary drawing vanishes
 * with the next copy. DrawScrollPreview borrows the same working copy to show a shifted picture.
 */
#include "library/map/tracking/RubberBand.h"
#include "library/map/view/Container.h"

#include "library/core/geometry/GeometryTypes.h"
#include "library/geometry/transform/PaintFlatTransformator.h"
#include "library/map/painting/GridRules.h"
#include "library/map/view/ContainerTransformators.h"

// One paint of the view, its background, the master's frame and the scroll preview.

namespace {

// Right and bottom are treated as exclusive: edges 0 and 100 give a width of 100, for which
// QRect's own right() is 99.
QRect ToQRect(const TRect &r)
{
    return QRect(r.Left, r.Top, r.Right - r.Left, r.Bottom - r.Top);
}

} // namespace

void TCustomContainer::Paint()
{
    improvedValid = false;
    ++paintCount;
    TOffscreenBitmap &screen = mirror.Bitmap();
    if (CanPaintContent()) {
        DoBeforePaint();
        TOffscreenBitmap &improved = GetImprovedBitmap();
        AfterPaintHook();
        // The copy is asked for again instead of reusing the reference, so it is renewed first if
        // improvedValid was cleared since.
        if (tracking)
            DrawRubberBand(GetImprovedBitmap().Canvas(), CurrentRubberBand());
        screen.Draw(0, 0, improvedValid ? improved : *GetContentBitmap());
        DoAfterPaint();
    }
    // These go straight onto the screen bitmap, after the content, so they show even when the
    // content cannot be painted and never enter the working copy.
    if (MasterContainer) {
        DrawMasterFrame(screen.Canvas());
        DrawMasterDragFrame(screen.Canvas());
    }
    DrawCrossHair(screen.Canvas());
}

TOffscreenBitmap &TCustomContainer::GetImprovedBitmap()
{
    if (!improvedBitmap)
        improvedBitmap = std::make_unique<TOffscreenBitmap>();
    // While the flag holds, callers get the same pixels with whatever was drawn on them since.
    // Clearing it is the way to get a fresh copy, at the content's current size.
    if (!improvedValid) {
        const TOffscreenBitmap &content = *GetContentBitmap();
        improvedBitmap->SetSize(content.Width(), content.Height());
        improvedBitmap->Draw(0, 0, content);
        improvedValid = true;
    }
    return *improvedBitmap;
}

void TCustomContainer::FillBackground(TCanvas &canvas, TCoordinateTransformator &transformator)
{
    canvas.Pen.Mode = pmCopy;
    canvas.BrushStyle = bsSolid;
    canvas.BrushColor = color;
    canvas.FillRect(ToQRect(transformator.GetDeviceRect()));
}

// On an exception from the transformation the canvas keeps the brush origin it had.
void TCustomContainer::SetHatchBrushOrigin(TCanvas &canvas, const TFlatPoint &origin, double scale)
{
    try {
        TPaintFlatTransformator at = TPaintFlatTransformator::CreateWithOrigin(origin, scale, 1, 0);
        canvas.BrushOrigin = HatchBrushOrigin(at.FlatToDevice(FlatPoint(0, 0)));
    } catch (...) {
    }
}

void TCustomContainer::DrawMasterFrame(TCanvas &canvas)
{
    if (!MasterContainer)
        return;
    TFlatRect master;
    MasterContainer->GetViewFlatRect(master);
    if (IsFlatRectEmpty(master))
        return;
    TRect frame;
    GetTransformator(nullptr)->FlatRectToDevice(master, frame);
    CanvasStateSaver saver(canvas);
    canvas.BrushStyle = bsClear;
    canvas.Pen = TPen{Colors::clMaroon, 2, psSolid, pmCopy};
    canvas.Rectangle(frame);
}

// Leaves the preview in the working copy with improvedValid still set; Paint clears that flag
// first and so copies the content anew. With a canvas given the result goes there alone, otherwise
// to the mirror, which is shown at once.
void TCustomContainer::DrawScrollPreview(const TOffscreenBitmap &bitmap, const TPoint &offset, TCanvas *canvas)
{
    const TOffscreenBitmap &content = *GetContentBitmap();
    TOffscreenBitmap &improved = GetImprovedBitmap();
    TCanvas &target = improved.Canvas();
    target.Pen.Mode = pmCopy;
    target.BrushStyle = bsSolid;
    target.BrushColor = color;
    // Device Y grows downwards and flat Y upwards, hence the opposite signs. At scale 2 an offset
    // of (20, 10) moves an origin of (100, 100) to (110, 95).
    const TFlatPoint origin{flatOrigin.X + offset.X / viewScale, flatOrigin.Y - offset.Y / viewScale};
    TPaintFlatTransformator shifted({0, 0, content.Width(), content.Height()}, origin, viewScale, 1, 0);
    FillBackground(target, shifted);
    if (showGrid) {
        const TRect clip = GetTransformator(nullptr)->GetDeviceRect();
        DrawGrid(target, clip, offset.Y, offset.X, true);
        DrawGrid(target, clip, offset.Y, offset.X, false);
    }
    // Laid over the background and grid at minus the offset, so those remain visible in the strips
    // the moved bitmap no longer covers.
    improved.Draw(-offset.X, -offset.Y, bitmap);
    if (canvas) {
        canvas->Painter().drawImage(0, 0, improved.Image());
    } else {
        mirror.Bitmap().Draw(0, 0, improved);
        mirror.ShowNow();
    }
}
