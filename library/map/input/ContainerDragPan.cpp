// Panning by dragging: the picture follows the mouse while the button is held.
#include "library/map/modes/StandardModes.h"
#include "library/map/tracking/RubberBand.h"
#include "library/map/view/Container.h"

#include "platform/base/Exception.h"
#include "platform/ui/events/ModalInputLoop.h"
#include "platform/ui/controls/PopupPlacement.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>

void TCustomContainer::DragPan(bool force, Qt::MouseButton button)
{
    if (!(leftButtonDown || force || button == Qt::RightButton || button == Qt::MiddleButton))
        return;
    const Qt::MouseButton released = button == Qt::NoButton ? Qt::LeftButton : button;
    const QCursor savedCursor = cursor();
    SetCursorKind(GetPanCursor({}, Qt::LeftButton));
    if (MasterContainer)
        DrawMasterFrame(GetContentBitmap()->Canvas());
    // The band of a running point input moves with the picture; a second not-XOR drawing
    // takes it off again.
    const auto drawBand = [this] {
        if (tracking)
            DrawRubberBand(GetContentBitmap()->Canvas(), CurrentRubberBand());
    };
    drawBand();

    const TPoint start = mouseDownPos;
    TPoint offset;
    bool ended = false;
    try {
        TModalInputLoop loop(*this);
        loop.Run([&](QObject *receiver, QEvent *event) {
            // Input queued behind the release belongs to whoever waits for it (a point input
            // that this pan interrupted, say).
            if (ended)
                return false;
            switch (event->type()) {
            case QEvent::MouseMove: {
                const QPoint at = ClientPoint(receiver, *static_cast<QMouseEvent *>(event));
                offset = {start.X - at.x(), start.Y - at.y()};
                DrawScrollPreview(*GetContentBitmap(), offset, nullptr);
                return true;
            }
            case QEvent::MouseButtonRelease:
                if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
                    leftButtonDown = false;
                if (static_cast<QMouseEvent *>(event)->button() == released) {
                    ended = true;
                    loop.Quit();
                }
                return true;
            case QEvent::KeyPress:
                if (static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape)
                    Abort();
                return true;
            default:
                return true;
            }
        });
    } catch (...) {
        drawBand();
        setCursor(savedCursor);
        update();
        mirror.Invalidate();
        throw;
    }
    setCursor(savedCursor);
    update();
    if (offset.X == 0 && offset.Y == 0) {
        drawBand();
        return;
    }
    // The shifted picture becomes the content until the refresh replaces it.
    TOffscreenBitmap &content = *GetContentBitmap();
    TOffscreenBitmap shifted(content.Width(), content.Height());
    shifted.Draw(0, 0, content);
    DrawScrollPreview(shifted, offset, &content.Canvas());
    RememberView();
    flatOrigin = {flatOrigin.X + offset.X / viewScale, flatOrigin.Y - offset.Y / viewScale};
    if (!tracking)
        DoViewChanged();
    RefreshContent(true, true);
}

void TCustomContainer::PanByPoint()
{
    const TCursor saved = cursorOverride;
    SetCursorOverride(GetPanCursor({}, Qt::NoButton));
    try {
        TFlatPoint press;
        TrackOnePoint(nullptr, press);
        // A release already taken with the press leaves nothing to drag.
        if (leftButtonDown)
            DragPan(true, Qt::LeftButton);
    } catch (...) {
        SetCursorOverride(saved);
        throw;
    }
    SetCursorOverride(saved);
}

void TCustomContainer::ShowContextMenu()
{
    // One flag for the process: a menu built or shown by any view blocks the next.
    static bool building = false;
    if (building)
        return;
    QMenu *menu = PopupMenu;
    bool handled = false;
    if (OnPopupMenu)
        OnPopupMenu(*this, menu, handled);
    if (handled)
        return;
    if (!menu) {
        DragPan(false, Qt::RightButton);
        return;
    }
    building = true;
    popupShowing = true;
    try {
        if (modeHandler)
            modeHandler->BuildPopupMenu(lastClick.X, lastClick.Y, menu, handled);
        if (!handled)
            PopUp(*menu);
    } catch (...) {
        building = popupShowing = false;
        throw;
    }
    building = popupShowing = false;
}

void TCustomContainer::PopUp(QMenu &menu)
{
    if (OnBeforePopupMenu)
        OnBeforePopupMenu(this);
    const QPoint click = mapToGlobal(QPoint(lastClick.X, lastClick.Y));
    QScreen *screen = QGuiApplication::screenAt(click);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QSize size = menu.sizeHint();
    const QRect area = screen ? screen->availableGeometry() : QRect(click, size);
    const QRect square(click - QPoint(15, 15), QSize(30, 30));
    const auto closed = [&] {
        QCoreApplication::processEvents();
        if (OnAfterPopupMenu)
            OnAfterPopupMenu(this);
        if (modeHandler)
            modeHandler->PopupMenuClosed();
    };
    try {
        menu.exec(PlacePopupAvoiding(click + QPoint(15, 15), size, square, area));
    } catch (...) {
        closed();
        throw;
    }
    closed();
}

void TCustomContainer::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    mouseConsumed = false;
    if (event->button() == Qt::LeftButton)
        leftButtonDown = true;
    mouseDownPos = {at.x(), at.y()};
    setFocus();
    try {
        // During point input the handlers are not asked: only its middle-button pan comes here.
        if (!tracking && RouteMouseDown(event->button(), event->modifiers(), at.x(), at.y()))
            return;
        if (event->button() == Qt::RightButton) {
            lastClick = mouseDownPos;
            ShowContextMenu();
        } else if (event->button() == Qt::MiddleButton) {
            DragPan(false, Qt::MiddleButton);
            if (tracking)
                grabMouse(); // the input takes the mouse back from the pan
        }
    } catch (const EAbort &) {
        // Esc during a pan or a mode's input: nothing more to do.
    }
}

void TCustomContainer::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        leftButtonDown = false;
    const QPoint at = event->position().toPoint();
    RouteMouseUp(event->button(), event->modifiers(), at.x(), at.y());
}

void TCustomContainer::mouseMoveEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    RouteMouseMove(event->modifiers(), at.x(), at.y());
}
