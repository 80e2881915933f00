// Dragging the frame of the master view inside an overview: the frame follows the mouse, the
// master previews the shift while the mouse moves and takes the frame's new top-left corner on
// release.
#include "library/map/view/Container.h"

#include "library/core/geometry/DoubleRects.h"
#include "platform/ui/events/ModalInputLoop.h"

#include <QMouseEvent>
#include <cmath>

namespace {

// XOR colours: the first recolours the frame the paint drew, the second marks the frame at its
// new place.
constexpr TColor StartFrameXorColor = 0x007F7FFF;
constexpr TColor MovedFrameXorColor = 0x00FFFF7F;

// Leaves the pen in pmXor, so the caller has to set the mode back once its last frame is drawn.
void XorFrame(TCanvas &canvas, const TRect &frame, TColor color)
{
    canvas.Pen = TPen{color, 2, psSolid, pmXor};
    canvas.Rectangle(frame);
}

} // namespace

void TCustomContainer::DrawMasterDragFrame(TCanvas &canvas)
{
    // The moved frame is empty before the first mouse move of a drag and again after the drag
    // ends, so nothing is drawn at those times.
    if (!masterDragFrame)
        return;
    CanvasStateSaver saver(canvas);
    // Rectangle fills with the brush; a clear brush keeps the map inside the frames visible.
    canvas.BrushStyle = bsClear;
    XorFrame(canvas, masterDragStart, StartFrameXorColor);
    XorFrame(canvas, *masterDragFrame, MovedFrameXorColor);
    canvas.Pen.Mode = pmCopy;
}

void TCustomContainer::MasterFrameDrag()
{
    if (!leftButtonDown || !MasterContainer)
        return;
    TCustomContainer &master = *MasterContainer;
    TFlatRect masterView;
    master.GetViewFlatRect(masterView);
    if (IsFlatRectEmpty(masterView))
        return;
    TRect frame;
    GetTransformator(nullptr)->FlatRectToDevice(masterView, frame);
    // These are divisors in the preview below. A master view smaller than one overview pixel would
    // give 0, so at least 1 is used.
    const int frameWidth = std::max(frame.Right - frame.Left, 1);
    const int frameHeight = std::max(frame.Bottom - frame.Top, 1);
    const QCursor savedCursor = cursor();
    SetCursorKind(108); // "MASTER_PANNING"
    const TPoint start = mouseDownPos;
    TPoint moved;
    masterDragStart = frame;
    // Runs on both the normal and the throwing way out. The frame is dropped before update(), so
    // the next paint no longer draws it.
    const auto restore = [&] {
        masterDragFrame.reset();
        setCursor(savedCursor);
        update();
    };
    try {
        TModalInputLoop loop(*this);
        loop.Run([&](QObject *receiver, QEvent *event) {
            if (event->type() == QEvent::MouseMove) {
                const QPoint at = ClientPoint(receiver, *static_cast<QMouseEvent *>(event));
                moved = {at.x() - start.X, at.y() - start.Y};
                // Scales the mouse shift from overview pixels to master pixels. With a master 800
                // wide and a frame 100 wide, moving 10 right gives 80. Negating before and after
                // floor rounds fractions up: for a frame 300 wide, 1 right gives 3 (from 2.67) and
                // 1 left gives -2.
                const TPoint preview{
                    -int(std::floor(double(master.ClientWidth()) * -moved.X / frameWidth)),
                    -int(std::floor(double(master.ClientHeight()) * -moved.Y / frameHeight))};
                master.DrawScrollPreview(*master.GetContentBitmap(), preview, nullptr);
                masterDragFrame = TRect{frame.Left + moved.X, frame.Top + moved.Y,
                                        frame.Right + moved.X, frame.Bottom + moved.Y};
                // Unlike update(), repaint() paints at once, so the frame keeps up with the mouse
                // while the loop runs.
                repaint();
            } else if (event->type() == QEvent::MouseButtonRelease
                       && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
                leftButtonDown = false;
                loop.Quit();
            }
            return true;
        });
    } catch (...) {
        restore();
        throw;
    }
    restore();
    // The drop point is the original corner plus the last shift, converted with the overview's own
    // transformator. The master keeps its scale and only its position changes.
    const TFlatPoint corner =
        GetTransformator(nullptr)->DeviceToFlat({frame.Left + moved.X, frame.Top + moved.Y});
    master.SetView(corner, 0, master.ViewScale());
    RefreshContent(true, true);
    master.RefreshContent(true, true);
}
