/*
 * Paints selection marks through the canvas's QPainter. DrawFigureSelection picks the frame or the
 * vertex marks and brackets the work with save and restore, so the helpers can change pen, brush
 * and hints freely. DrawFrame converts the whole rectangle at once, while DrawVertices converts
 * handles one by one and decides from the last drawn mark and the last omission whether DrawMark
 * is called. The helpers expect antialiasing to be on when they start and switch it on again after
 * their crisp lines.
 */
#include "library/geometry/drawing/FigureSelection.h"

#include "library/controls/drawing/TextDrawing.h"
#include "library/core/geometry/DeviceRects.h"
#include "library/core/geometry/RectHandles.h"
#include "library/geometry/transform/CoordinateTransformator.h"

#include "platform/base/Exception.h"
#include "platform/ui/drawing/Canvas.h"

#include <QPainter>
#include <cstdlib>
#include <optional>

namespace {

constexpr int FrameMargin = 2;
constexpr int ClipMargin = 4;
constexpr int ClusterDistance = 3;
constexpr std::uint8_t VertexKind = 0;
constexpr std::uint8_t EndVertexKind = 2;
constexpr std::uint8_t InsertionKind = 4;
constexpr std::uint8_t HiddenKind = 5;

QColor KindColor(std::uint8_t kind)
{
    // Insertion handles (kind 4) take the white default. Kind 5 does not get here, because
    // DrawVertices skips it first.
    switch (kind) {
    case 0: return QColor(128, 255, 128);
    case 2: return QColor(255, 128, 128);
    case 3: return QColor(128, 255, 255);
    default: return QColor(255, 255, 255);
    }
}

// A filled and outlined circle of the diameter centred on the point.
void Disc(QPainter &painter, const TPoint &centre, double diameter, const QColor &fill,
          const QColor &outline)
{
    painter.setPen(QPen(outline, 1));
    painter.setBrush(fill);
    painter.drawEllipse(QPointF(centre.X, centre.Y), diameter / 2, diameter / 2);
}

void DrawFrame(QPainter &painter, TCoordinateTransformator &transformator,
               const TFlatRect &frame, bool noFrameHandles)
{
    TRect r;
    transformator.FlatRectToDevice(frame, r);
    // The dashes run outside the frame and the handles sit on it, so the margin is added here and
    // taken off again below: a left edge at 10 is dashed at 8 and has its handles at 10.
    r = {r.Left - FrameMargin, r.Top - FrameMargin, r.Right + FrameMargin, r.Bottom + FrameMargin};
    QPen dashed(Qt::black, 1);
    dashed.setDashPattern({3, 3});
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(dashed);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRectF(r.Left, r.Top, r.Width(), r.Height()));
    painter.setRenderHint(QPainter::Antialiasing, true);
    r = {r.Left + FrameMargin, r.Top + FrameMargin, r.Right - FrameMargin, r.Bottom - FrameMargin};
    if (noFrameHandles)
        return;
    painter.setPen(QPen(Qt::black, 1));
    // Numbers 0 to 7 give green squares, 8 to 11 red circles, all 6 pixels wide and centred on the
    // handle point.
    for (int number = 0; number < 12; ++number) {
        TPoint p;
        GetRectHandlePoint(r, number, p);
        const QRectF box(p.X - 3, p.Y - 3, 6, 6);
        if (number < 8) {
            painter.setBrush(QColor(0, 255, 0));
            painter.drawRect(box);
        } else {
            painter.setBrush(QColor(255, 0, 0));
            painter.drawEllipse(box);
        }
    }
}

void DrawMark(QPainter &painter, const TAdjustPoint &handle, const TPoint &at, bool selected)
{
    const QColor white(255, 255, 255);
    const QColor black(0, 0, 0);
    const QColor kind = KindColor(handle.Kind);
    // The discs go from largest to smallest, since a later one covers the middle of those before
    // it. The white one underneath leaves a rim around the mark.
    if (selected) {
        Disc(painter, at, 12, white, white);
        Disc(painter, at, 10, ColorToQColor(SharedHighlightColor()), black);
        Disc(painter, at, 5, kind, black);
    } else if (handle.Enabled) {
        Disc(painter, at, 10, white, white);
        Disc(painter, at, 8, black, black);
        Disc(painter, at, 6, kind, black);
    } else {
        Disc(painter, at, 8, white, white);
        Disc(painter, at, 6, kind, black);
    }
    // A plus sign three pixels long inside the disc. Antialiasing must be back on afterwards,
    // because the next mark's discs rely on it.
    if (handle.Kind == InsertionKind) {
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setPen(QPen(black, 0));
        painter.drawLine(QPointF(at.X, at.Y + 1), QPointF(at.X, at.Y - 1));
        painter.drawLine(QPointF(at.X - 1, at.Y), QPointF(at.X + 1, at.Y));
        painter.setRenderHint(QPainter::Antialiasing, true);
    }
}

void DrawVertices(QPainter &painter, TCoordinateTransformator &transformator,
                  const TBooleanDynArray &selectedFlags, std::span<const TAdjustPoint> handles)
{
    const bool useFlags = selectedFlags.size() == handles.size();
    const TRect device = transformator.GetDeviceRect();
    const TRect clip{device.Left - ClipMargin, device.Top - ClipMargin,
                     device.Right + ClipMargin, device.Bottom + ClipMargin};
    // Distances are measured from the last mark really drawn, not from a left-out one: with
    // vertices at x = 100, 102 and 104 the second is left out and the third, 4 pixels from the
    // first, is drawn.
    std::optional<TPoint> lastDrawn;
    bool passedOver = false;
    for (std::size_t i = 0; i < handles.size(); ++i) {
        const TAdjustPoint &handle = handles[i];
        if (handle.Kind == HiddenKind)
            continue;
        // The handle record is packed: its point is read by value, not bound by reference.
        const TModelPoint position{handle.Point.X, handle.Point.Y};
        const TPoint at = transformator.ModelToDevice(position);
        // A handle outside the clip clears passedOver but leaves lastDrawn alone, so an insertion
        // handle after an off-screen vertex can still be drawn.
        if (!PointInRect(at, clip)) {
            passedOver = false;
            continue;
        }
        const bool near = lastDrawn && std::abs(at.X - lastDrawn->X) <= ClusterDistance
                          && std::abs(at.Y - lastDrawn->Y) <= ClusterDistance;
        // For example, after a mark at x = 100 a plain vertex at 103 is near and left out, which
        // sets passedOver. An insertion handle at 110 is then left out too and clears it, so a
        // vertex at 120 is drawn.
        if (i > 0 && handle.Kind != EndVertexKind
            && ((handle.Kind == InsertionKind && passedOver) || near)) {
            passedOver = handle.Kind == VertexKind;
            continue;
        }
        // The flag index counts hidden and left-out handles as well. Testing useFlags first keeps
        // a list of another length from being indexed.
        DrawMark(painter, handle, at, useFlags && selectedFlags[i]);
        lastDrawn = at;
        passedOver = false;
    }
}

} // namespace

void DrawFigureSelection(TCanvas *canvas, TCoordinateTransformator &transformator,
                         bool showFrame, bool noFrameHandles, const TFlatRect &frame,
                         const TBooleanDynArray &selectedFlags,
                         std::span<const TAdjustPoint> handles)
{
    if (!canvas)
        return;
    QPainter &painter = canvas->Painter();
    painter.save();
    // Device coordinates name pixel centres, as the anti-aliased drawing of the platform has it.
    painter.translate(0.5, 0.5);
    painter.setRenderHint(QPainter::Antialiasing, true);
    // With showFrame set but an empty frame, control falls through to the vertex marks.
    if (showFrame && !IsFlatRectEmpty(frame)) {
        DrawFrame(painter, transformator, frame, noFrameHandles);
    } else if (!handles.empty()) {
        try {
            DrawVertices(painter, transformator, selectedFlags, handles);
        } catch (const Exception &) {
            // The marks drawn so far stay; a failing conversion ends the drawing quietly.
        }
    }
    painter.restore();
}
