// The modal tracking of a selection frame: moved from inside, stretched by its eight sizing
// handles or turned by its four rotation handles, with a dotted frame following the mouse.
#include "library/map/editing/EditDragLoop.h"
#include "library/map/editing/LayeredContainer.h"

#include "library/core/geometry/RectAspect.h"
#include "library/core/geometry/RectHandles.h"
#include "library/geometry/transform/PaintFlatTransformator.h"
#include "library/trees/cursors/CursorIds.h"

#include "platform/base/Exception.h"

#include <QGuiApplication>
#include <array>
#include <cmath>
#include <numbers>
#include <optional>

namespace {

using TFramePolygon = std::array<TPoint, 4>;

// The angle of q about c; straight up or down where the arc tangent has no answer.
double AngleAbout(const TFlatPoint &c, const TFlatPoint &q)
{
    // Equal X is handled below. If q coincides with c, the result is plus half pi.
    if (q.X != c.X) {
        const double angle = std::atan2(q.Y - c.Y, q.X - c.X);
        if (std::isfinite(angle))
            return angle;
    }
    return q.Y >= c.Y ? std::numbers::pi / 2 : -std::numbers::pi / 2;
}

// Handles 8 to 11 are the corners in the order left top, right top, right bottom, left bottom; the
// default case stands for 11.
TFlatPoint RotationCorner(const TFlatRect &frame, int handle)
{
    switch (handle) {
    case 8: return {frame.Left, frame.Top};
    case 9: return {frame.Right, frame.Top};
    case 10: return {frame.Right, frame.Bottom};
    default: return {frame.Left, frame.Bottom};
    }
}

// The matrix is applied as X' = M11*X + M21*Y + Dx and Y' = M12*X + M22*Y + Dy, and Dx and Dy are
// chosen so that c maps to itself. A positive theta lowers the angle given by AngleAbout: with c
// at the origin and theta of half pi, (1, 0) goes to (0, -1).
TAffineMatrix RotationAbout(const TFlatPoint &c, double theta)
{
    const double cs = std::cos(theta), sn = std::sin(theta);
    TAffineMatrix m;
    m.M11 = m.M22 = cs;
    m.M21 = sn;
    m.M12 = -sn;
    m.Dx = c.X - c.X * cs - c.Y * sn;
    m.Dy = c.Y + c.X * sn - c.Y * cs;
    return m;
}

// The device rectangle of a sizing handle dragged by (dx, dy).
TRect StretchedRect(TRect r, int handle, int dx, int dy)
{
    // Sizing handles run from 0 at the left top corner through 1 at the top edge round to 7 at the
    // left edge. A corner moves two edges: handle 2 dragged by (10, -5) moves Right by 10 and Top
    // by -5. Edges may cross, and the rectangle is not normalized, so the scale can become
    // negative and mirror the frame.
    if (handle >= 0 && handle <= 2)
        r.Top += dy;
    if (handle >= 4 && handle <= 6)
        r.Bottom += dy;
    if (handle >= 2 && handle <= 4)
        r.Right += dx;
    if (handle == 6 || handle == 7 || handle == 0)
        r.Left += dx;
    return r;
}

TPoint MapCorner(TCoordinateTransformator &t, const TAffineMatrix &m, const TPoint &corner)
{
    try {
        const TFlatPoint f = t.DeviceToFlat(corner);
        const TFlatPoint g{m.M11 * f.X + m.M21 * f.Y + m.Dx, m.M12 * f.X + m.M22 * f.Y + m.Dy};
        return t.FlatToDevice(g);
    } catch (const Exception &) {
        // A corner that cannot be converted stays where it was, so the frame can still be drawn.
        return corner;
    }
}

TFramePolygon FramePolygon(TCoordinateTransformator &t, const TAffineMatrix &m, const TRect &d)
{
    const TPoint a = MapCorner(t, m, {d.Left, d.Top});
    const TPoint b = MapCorner(t, m, {d.Right, d.Top});
    const TPoint c = MapCorner(t, m, {d.Right, d.Bottom});
    const TPoint e = MapCorner(t, m, {d.Left, d.Bottom});
    // The outline keeps a margin of 2 at left and top and 3 at right and bottom: edges 10 and 50
    // become 8 and 53. The first rectangle drawn in TrackSelectionFrame uses the same margins and
    // has to stay equal to these.
    return {TPoint{a.X - 2, a.Y - 2}, TPoint{b.X + 3, b.Y - 2}, TPoint{c.X + 3, c.Y + 3},
            TPoint{e.X - 2, e.Y + 3}};
}

// With pmNotXor, drawing the same outline a second time restores the pixels beneath; the tracking
// relies on this to erase the old frame.
void SetFramePen(TCanvas &canvas)
{
    canvas.BrushStyle = bsClear;
    canvas.Pen = TPen{Colors::clBlack, 1, psDot, pmNotXor};
}

} // namespace

bool TLayeredContainer::TrackSelectionFrame(int x, int y, const TFlatRect &frame,
                                            bool invertProportional, bool forceFrame,
                                            TAffineMatrix &matrix,
                                            const TFrameTrackCallback &callback,
                                            std::uint8_t *kind)
{
    // Set before the early returns, so the caller reads 0 whenever no tracking takes place.
    if (kind)
        *kind = 0;
    if (!LeftButtonDown() || IsFlatRectEmpty(frame))
        return false;
    TContainerLayerTransformator &t = *GetLayerTransformator(this, nullptr);
    TRect d;
    t.FlatRectToDevice(frame, d);
    const TPoint p0{x, y};
    const TFlatPoint f0 = t.DeviceToFlat(p0);
    matrix = IdentityAffineMatrix();
    const int handle = FindRectHandle(d, p0, t.GetPixelTolerance());
    // A press on no handle goes on if forceFrame is set, and then it moves the whole frame.
    if (handle == -1 && !forceFrame)
        return false;
    const bool rotation = handle >= 8;
    if (kind)
        *kind = rotation ? 2 : 1;
    const TFlatPoint center{(frame.Left + frame.Right) / 2, (frame.Top + frame.Bottom) / 2};
    // Measured at the corner of the handle, not at the press point, so that corner turns towards
    // the mouse even if it was pressed a few pixels off.
    const double startAngle = rotation ? AngleAbout(center, RotationCorner(frame, handle)) : 0;

    SetCursorOverride(EffectiveCursor(QGuiApplication::queryKeyboardModifiers(), x, y));
    TCanvas &own = Mirror().Canvas();
    // Paired with Restore in finish, because the steps change pen and brush of this canvas.
    own.Save();
    UpdateCursor();
    DoStatusMessage(
        rotation
            ? QString()
            : QStringLiteral("Используйте клавишу $i1Ctrl$iw для пропорционального растяжения"));

    // The dragged rectangle in device pixels. It outlives the steps, since its final size decides
    // the result after the loop.
    TRect r = d;
    std::optional<TFramePolygon> drawn;
    // Computes each step from the original rectangle and press point, not from the previous step,
    // so rounding does not add up over a long drag.
    const auto step = [&](const TPoint &p, Qt::KeyboardModifiers shift) {
        const TFlatPoint f = t.DeviceToFlat(p);
        RouteMouseMove({}, p.X, p.Y);
        UpdateCursor();
        // Ctrl reverses the default: with invertProportional set, stretching is proportional until
        // Ctrl is held.
        const bool proportional = bool(shift & Qt::ControlModifier) != invertProportional;
        if (handle == -1) {
            r = {d.Left + p.X - p0.X, d.Top + p.Y - p0.Y, d.Right + p.X - p0.X,
                 d.Bottom + p.Y - p0.Y};
            matrix = IdentityAffineMatrix();
            matrix.Dx = f.X - f0.X;
            matrix.Dy = f.Y - f0.Y;
        } else if (rotation) {
            // Start angle minus current angle suits the sign used by RotationAbout. From 0 to half
            // pi, theta is minus half pi, which takes (1, 0) to (0, 1) about the origin.
            matrix = RotationAbout(center, startAngle - AngleAbout(center, f));
        } else {
            // A degenerate rectangle keeps the previous step's matrix.
            [&] {
            r = StretchedRect(d, handle, p.X - p0.X, p.Y - p0.Y);
            // The proportion comes from the flat frame, not from the device rectangle with its
            // whole pixels.
            if (proportional)
                KeepIntRectAspect(r, handle, frame.Right - frame.Left, frame.Top - frame.Bottom);
            if (r.Left == r.Right || r.Top == r.Bottom)
                return;
            TFlatRect o;
            t.DeviceRectToFlat(d, o);
            // These extents are the divisors of kx and ky below.
            if (o.Left == o.Right || o.Top == o.Bottom)
                return;
            TPaintFlatTransformator paint =
                TPaintFlatTransformator::CreateWithOrigin(FlatOrigin(), ViewScale(), 1, 0);
            const TFlatPoint topLeft = paint.DeviceToFlat({r.Left, r.Top});
            const TFlatPoint bottomRight = paint.DeviceToFlat({r.Right, r.Bottom});
            // The scale is the new extent divided by the old one. If handle 3 stretches a width
            // from 100 to 150, kx is 1.5; with o.Left at 20 the shift is (1 - 1.5) * 20 = -10, so
            // 20 stays at 20 and the right edge goes from 120 to 170.
            const double kx = (bottomRight.X - topLeft.X) / (o.Right - o.Left);
            const double ky = (bottomRight.Y - topLeft.Y) / (o.Bottom - o.Top);
            // The coordinate that must not move: the edge opposite the dragged one. In a
            // proportional stretch by the top or bottom handle the width changes too, and it then
            // grows evenly about the middle.
            const double fixedX = proportional && (handle == 1 || handle == 5)
                                      ? (o.Left + o.Right) / 2
                                      : (handle >= 2 && handle <= 5 ? o.Left : o.Right);
            // The same rule for the height, with the side handles 3 and 7 growing about the
            // middle.
            const double fixedY = proportional && (handle == 3 || handle == 7)
                                      ? (o.Top + o.Bottom) / 2
                                      : (handle >= 4 && handle <= 7 ? o.Top : o.Bottom);
            matrix = TAffineMatrix{kx, 0, 0, ky, (1 - kx) * fixedX, (1 - ky) * fixedY};
            }();
        }
        TCanvas *canvas = &own;
        if (callback)
            callback(0, canvas, matrix);
        // Set after the callback, which may have put in another canvas without the frame pen, or
        // null to draw no frame.
        if (canvas)
            SetFramePen(*canvas);
        const TFramePolygon polygon = FramePolygon(t, matrix, d);
        // Drawing an unchanged outline again would gain nothing, so the step ends here, and the
        // phase 1 callback is skipped with it.
        if (drawn == polygon)
            return;
        // The old outline is removed from the view's own canvas even when the new one goes
        // elsewhere, so this canvas needs the pen too.
        SetFramePen(own);
        // Drawing the previous polygon again erases it. The first step has none and toggles the
        // outline of the untouched frame instead.
        if (drawn)
            own.Polygon(drawn->data(), 4);
        else
            own.Rectangle({d.Left - 2, d.Top - 2, d.Right + 3, d.Bottom + 3});
        if (canvas)
            canvas->Polygon(polygon.data(), 4);
        drawn = polygon;
        Mirror().ShowNow();
        if (callback)
            callback(1, canvas, matrix);
    };

    bool result = false;
    // Runs on both the normal and the failing way out. It resets kind unless result is already
    // true, so result has to be decided before the call.
    const auto finish = [&] {
        ClearStatusMessage();
        SetCursorOverride(0);
        own.Restore();
        LeftButtonReleased();
        if (!result && kind)
            *kind = 0;
    };
    try {
        TEditDragLoop loop;
        // Starting from the press point makes a loop that gets no mouse event count as no
        // movement.
        loop.LastPoint = p0;
        loop.OnMove = step;
        loop.OnKey = [&](int key) {
            if (key == Qt::Key_Escape) {
                // The content is redrawn first to remove the frame, because Abort leaves the loop
                // by raising; the handler below then cleans up and passes the exception on.
                RefreshContent(true, true);
                Abort();
            }
        };
        loop.Run(*this);
        // A release exactly at the press point counts as no change, even if the mouse moved in
        // between. The matrix may then still hold the last step's value, so callers have to go by
        // the return value.
        if (loop.LastPoint != p0) {
            // A rotation does not use r; a move or stretch must end with a width and height other
            // than zero.
            result = rotation || (r.Left != r.Right && r.Top != r.Bottom);
            if (result) {
                // The transformation is already complete, so a failed redraw does not cancel it; a
                // plain repaint is requested instead.
                try {
                    RefreshContent(true, true);
                } catch (const Exception &) {
                    update();
                }
            }
        }
    } catch (...) {
        // Restores cursor, status message and canvas before the exception goes on to the caller;
        // result is still false unless it was set above.
        finish();
        throw;
    }
    finish();
    return result;
}
