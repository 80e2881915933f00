/*
 * Shows points to the user by drawing over the picture in inverting pen modes and drawing the same
 * again to take it away, so no background is saved. Flat and layer points are converted to device
 * points, and FlashDevicePoints then alternates DrawFlashPass with pauses. ShowDevicePoint scrolls
 * the point into view, shrinks a circle onto it and ends with a flash. The calls return only when
 * the animation is over.
 */
#include "library/map/view/Container.h"

#include "library/map/painting/FlashSettings.h"
#include "library/map/view/ContainerTransformators.h"

#include "platform/ui/events/ModalWait.h"
#include "platform/ui/events/TickClock.h"

#include <QCoreApplication>
#include <algorithm>
#include <cmath>

// Flashing points and pointing a point out, drawn straight on the control's canvas.

namespace {

// Nested filled discs, each inverting what the larger ones left: colour between 9 and 7, picture
// between 7 and 5, and colour in the centre because the count is odd. The ring loop's limit of 5
// must match.
constexpr int RingRadii[] = {9, 7, 5, 3, 2};

// Kind 1 joins points in pairs, 0-1 and 2-3, and a fifth point gets no line; 2 is an open line, 3
// a closed outline, and other kinds draw nothing.
void DrawKindShape(TCanvas &canvas, const std::vector<TPoint> &points, int kind)
{
    const int count = int(points.size());
    switch (kind) {
    case 1:
        for (int i = 0; i + 1 < count; i += 2) {
            canvas.MoveTo(points[i].X, points[i].Y);
            canvas.LineTo(points[i + 1].X, points[i + 1].Y);
        }
        break;
    case 2:
        canvas.Polyline(points.data(), count);
        break;
    case 3:
        canvas.Polygon(points.data(), count);
        break;
    default:
        break;
    }
}

} // namespace

void TCustomContainer::DrawFlashPass(TCanvas &canvas, const std::vector<TPoint> &points,
                                     const std::vector<bool> &marks, int kind,
                                     const TFlashCallback &callback)
{
    canvas.BrushStyle = bsSolid;
    canvas.BrushColor = FlashColor;
    canvas.Pen = TPen{FlashColor, 1, psClear, pmNotXor};
    for (std::size_t k = 0; k < points.size(); ++k) {
        if (!marks[k])
            continue;
        const TPoint &p = points[k];
        // Radii 9.5, 7.5, 5.5, 3.5 and 2.5: under not-xor they leave alternating rings.
        for (int i = 0; i < 5; ++i) {
            const int r = RingRadii[i];
            canvas.Ellipse({p.X - r, p.Y - r, p.X + r + 1, p.Y + r + 1});
        }
    }
    canvas.Pen = TPen{FlashColor, 3, psSolid, pmNotXor};
    canvas.BrushStyle = bsClear;
    DrawKindShape(canvas, points, kind);
    // The callback starts with the not-xor pen set and must draw the same in each pass, or its
    // marks would not cancel.
    if (callback)
        callback(canvas);
    canvas.Pen.Mode = pmCopy;
}

void TCustomContainer::FlashDevicePoints(const TPoint *points, int high, int kind,
                                         const TFlashCallback &callback, bool skipDuplicates)
{
    // high is the last index, not a count: -1 gives an empty list, and the passes then still run
    // for the callback.
    const std::vector<TPoint> list(points, points + std::max(high + 1, 0));
    std::vector<bool> marks(list.size(), true);
    if (skipDuplicates)
        for (std::size_t i = 0; i < list.size(); ++i)
            marks[i] = std::find(list.begin() + i + 1, list.end(), list[i]) == list.end();
    bool cutShort = false;
    for (int pass = 0; pass < 4; ++pass) {
        {
            TCanvas &canvas = mirror.Canvas();
            CanvasStateSaver saver(canvas);
            DrawFlashPass(canvas, list, marks, kind, callback);
        }
        mirror.ShowNow();
        if (pass == 3)
            break;
        // Once a pause is cut short, later pauses are skipped: after pass 0, pass 1 erases at once
        // and the loop ends; after pass 2, pass 3 still erases.
        if (!cutShort)
            cutShort = WaitUnlessInput(2 * FlashPauses[pass]);
        // An even number of passes gives the picture back.
        if (cutShort && pass == 1)
            break;
    }
}

void TCustomContainer::FlashFlatPoints(const TFlatPoint *points, int high, int kind,
                                       const TFlashCallback &callback, bool skipDuplicates)
{
    TPointDynArray device;
    GetTransformator(nullptr)->FlatToDeviceDynArray(points, high, device);
    FlashDevicePoints(device.data(), high, kind, callback, skipDuplicates);
}

void TCustomContainer::FlashLayerPoints(const TModelPoint *points, int high, int kind,
                                        const TFlashCallback &callback, bool skipDuplicates,
                                        TCompositionLayer *layer)
{
    TPointDynArray device;
    GetTransformator(layer)->ModelToDeviceDynArray(points, high, device);
    FlashDevicePoints(device.data(), high, kind, callback, skipDuplicates);
}

void TCustomContainer::ShowDevicePoint(const TPoint &point)
{
    TContainerLayerTransformator &view = *GetTransformator(nullptr);
    const TFlatPoint flat = view.DeviceToFlat(point);
    // A point outside the visible area is scrolled into view first; its place is taken again.
    EnsureFlatPointVisible(flat, 0);
    const TPoint d = view.FlatToDevice(flat);
    FinishContent();

    const int w = ClientWidth();
    const int h = ClientHeight();
    const TPoint corners[] = {{0, 0}, {w - 1, 0}, {0, h - 1}, {w - 1, h - 1}};
    double farthest = 0;
    for (const TPoint &c : corners)
        farthest = std::max(farthest, std::hypot(double(c.X - d.X), double(c.Y - d.Y)));
    // The first circle reaches out to the farthest corner: from (0, 0) in a 301 by 401 area that
    // is 500.
    const int R = int(std::nearbyint(farthest));
    if (R < 2)
        return;

    const auto drawCircle = [&](int r) {
        TCanvas &canvas = mirror.Canvas();
        CanvasStateSaver saver(canvas);
        canvas.BrushStyle = bsClear;
        canvas.Pen = TPen{Colors::clBlack, 3, psSolid, pmNot};
        canvas.Ellipse({d.X - r, d.Y - r, d.X + r, d.Y + r});
    };
    const std::uint32_t end = GetTickCount() + PointOutDuration;
    int last = 0;
    for (;;) {
        const std::uint32_t now = GetTickCount();
        // TickReached is asked first because the unsigned difference would wrap to a huge number
        // once now is past end.
        const double remaining = TickReached(now, end) ? 0 : double(end - now);
        // The cube makes the circle shrink fast and then slow down: with R 500 and half the time
        // left it gives 62.5, rounded to 62.
        const int r = int(std::nearbyint(R * std::pow(remaining / PointOutDuration, 3)));
        if (r != last) {
            if (last >= 1)
                drawCircle(last);
            drawCircle(r);
            last = r;
            mirror.ShowNow();
        }
        // The same now gave the radius, so the last round has r = 0 and has already erased the
        // previous circle.
        if (TickReached(now, end))
            break;
        WaitWithEvents(10);
    }
    if (last >= 1)
        drawCircle(last);
    mirror.ShowNow();
    FlashDevicePoints(&d, 0, 0);
}

void TCustomContainer::ShowFlatPoint(const TFlatPoint &point)
{
    // The point passes through whole pixels, and ShowDevicePoint takes its flat position from that
    // pixel.
    ShowDevicePoint(GetTransformator(nullptr)->FlatToDevice(point));
}

void TCustomContainer::ShowLayerPoint(const TModelPoint &point, TCompositionLayer *layer)
{
    ShowDevicePoint(GetTransformator(layer)->ModelToDevice(point));
}
