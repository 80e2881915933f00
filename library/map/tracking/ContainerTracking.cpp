// Modal point input: the view runs its own input loop until the shape is complete, the user
// finishes it or cancels.
#include "library/map/tracking/TrackErrors.h"
#include "library/map/tracking/RubberBand.h"
#include "library/map/tracking/TrackMenu.h"
#include "library/map/tracking/TrackRules.h"
#include "library/map/scrolling/ViewScrollBars.h"
#include "library/map/view/Container.h"
#include "library/map/view/ContainerModeHandler.h"

#include "platform/ui/events/ModalInputLoop.h"
#include "platform/ui/events/VirtualKeys.h"

#include <QApplication>
#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QScrollBar>
#include <cmath>

namespace {

// Virtual-key codes, to be compared with the result of VirtualKeyOfQtKey and not with Qt's own key
// values.
constexpr std::uint16_t vkBack = 8, vkReturn = 13, vkEscape = 27;

// The filled rectangle, circle, ellipse and polygon. MoveTrackCursor ignores their moves while the
// content is incomplete.
bool ContentFreeKind(int kind)
{
    return kind == 5 || kind == 10 || kind == 12 || kind == 16;
}

// Multipoint, segment, polyline and both polygon kinds: those where Ctrl snaps the new point to an
// angle from the earlier ones.
bool SnappedKind(int kind)
{
    return kind == 2 || (kind >= 13 && kind <= 16);
}

} // namespace

QPoint TCustomContainer::ClientPoint(QObject *receiver, const QMouseEvent &event)
{
    // The event's own position is exact for the view; others go through the screen.
    if (receiver == this)
        return event.position().toPoint();
    return mapFromGlobal(event.globalPosition().toPoint());
}

TPoint TCustomContainer::FlatToClient(const TFlatPoint &point)
{
    return GetTransformator(nullptr)->FlatToDevice(point);
}

// Runs the point through the adjustments in a fixed order, each working on the result of the one
// before, and asks for a redraw. The point is changed in place; storing it in trackCursor is left
// to the caller, since previous must still be the old cursor here.
void TCustomContainer::MoveTrackCursor(const TFlatPoint &previous, TFlatPoint &point)
{
    if (ContentFreeKind(trackKind) && !contentComplete)
        return;
    if (modeHandler)
        modeHandler->AdjustTrackPoint(previous, point);
    if (AdjustTracking)
        AdjustWithShift(point);
    if (OnTracking)
        OnTracking(this, previous, point);
    // The snaps come after the mode handler, the adjustment and OnTracking, so none of those can
    // move the point off the lattice or the angle again.
    if (trackKind == 7 && trackSetup.FixedLattice)
        SnapToFixedLattice(point);
    // An angle needs an earlier point to start from, so the first point is not snapped.
    if (SnappedKind(trackKind) && !trackPoints.empty() && (trackShift & Qt::ControlModifier))
        AngleSnap(trackPoints, point);
    update();
}

void TCustomContainer::AdjustWithShift(TFlatPoint &point)
{
    // Shift inverts the view's alternate switch for the adjustment.
    const bool invert = trackShift & Qt::ShiftModifier;
    // Called once before and once after the adjustment, also when that throws, so the switch ends
    // up as it was.
    const auto flip = [&] {
        if (invert)
            SetAlternateAdjust(!GetAlternateAdjust());
    };
    flip();
    try {
        AdjustTrackedPoint(point, trackLayer, point);
    } catch (...) {
        flip();
        throw;
    }
    flip();
}

// Moves the point to the centre of its lattice cell, so that the rectangle built around it has its
// edges on multiples of the size. With a width of 10, X = 27 gives (27 - 5) / 10 = 2.2, rounds to
// 2 and becomes 25, the centre of 20 to 30.
void TCustomContainer::SnapToFixedLattice(TFlatPoint &point) const
{
    const double w = trackSetup.FixedSize.X;
    const double h = trackSetup.FixedSize.Y;
    const TFlatPoint snapped{w * std::nearbyint((point.X - w / 2) / w) + w / 2,
                             h * std::nearbyint((point.Y - h / 2) / h) + h / 2};
    // A lattice of no size leaves the point where it was.
    if (std::isfinite(snapped.X) && std::isfinite(snapped.Y))
        point = snapped;
}

// The normal end of input. Clearing tracking makes the input loop quit after the current event; a
// cancel goes out as an exception instead and does not tell OnTrackedObject.
void TCustomContainer::FinishTracking()
{
    tracking = false;
    if (OnTrackedObject)
        OnTrackedObject(this, trackCursor);
}

// Offers a point to the mode handler and to OnTracked, then stores it. The result says whether
// input goes on. If either refuses to continue, the point is not stored, and callers end the input
// with what was entered before.
bool TCustomContainer::TrackPointEvent(TFlatPoint &point)
{
    bool continueInput = true;
    if (AdjustTracking)
        AdjustWithShift(point);
    if (modeHandler) {
        modeHandler->TrackPoint(point, continueInput);
        if (!continueInput)
            return false;
    }
    if (OnTracked) {
        OnTracked(this, point, continueInput);
        if (!continueInput)
            return false;
    }
    // The moves and snaps are applied after the handlers have seen the point, so the stored point
    // can differ from the one they were given.
    MoveTrackCursor(trackCursor, point);
    trackCursor = point;
    trackPoints.push_back(point);
    return ContinuesAfterPoint(trackKind, int(trackPoints.size()));
}

void TCustomContainer::ExecuteTrackCommand(TCompositionLayer *layer)
{
    // The command is cleared before it runs, so it cannot run twice, even when it leaves by an
    // exception. With -1 nothing below applies.
    const int command = std::exchange(trackCommand, -1);
    if (command == 0)
        throw EEscapeAbort();
    if (command == 1) {
        TFlatPoint q = TrackQ();
        // The result is not needed, as the input ends here in either case.
        TrackPointEvent(q);
        FinishTracking();
    } else if (command == 2) {
        // The first point cannot be taken back: with one point entered, Backspace just redraws.
        if (trackPoints.size() > 1) {
            trackPoints.pop_back();
            trackQ = trackCursor;
        }
        update();
    } else if (command >= 10 && command <= 21) {
        TFlatPoint q = TrackQ();
        MoveTrackCursor(trackCursor, q);
        // Keeps the adjusted position for the request below, because q returns to the current
        // cursor once a point has been entered.
        const TFlatPoint r = q;
        if (!trackPoints.empty())
            q = trackCursor;
        MoveTrackCursor(trackCursor, q);
        trackCursor = q;
        update();
        RequestCoordinateInput(r, layer);
    }
}

// Tells whether the press hit a scroll bar. If so, the bar is remembered first, since the
// forwarding below reads it, and receives this press as the start of its own drag.
bool TCustomContainer::PressScrollBarDuringInput(const QPoint &at, const QMouseEvent &press)
{
    QScrollBar *bar = scrollBarWidgets->BarAt(at);
    if (!bar)
        return false;
    // The input lets the mouse go while the bar works.
    trackScrollBar = bar;
    releaseMouse();
    OperateScrollBarDuringInput(this, &press);
    return true;
}

// Passes mouse events on to the bar being dragged until the left button is released. Keys and the
// wheel are swallowed meanwhile, so they cannot change the input. False lets the event reach its
// receiver.
bool TCustomContainer::OperateScrollBarDuringInput(QObject *receiver, const QEvent *event)
{
    QWidget *bar = trackScrollBar;
    if (receiver == bar)
        return false; // the bar's own copy of the event
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease
        || event->type() == QEvent::Wheel)
        return true;
    const auto *mouse = static_cast<const QMouseEvent *>(event);
    const QPointF global = mouse->globalPosition();
    // The bar has its own coordinates, so the position is worked out again from the global one;
    // button state and modifiers are kept.
    QMouseEvent copy(mouse->type(), bar->mapFromGlobal(global), global, mouse->button(),
                     mouse->buttons(), mouse->modifiers());
    QCoreApplication::sendEvent(bar, &copy);
    if (mouse->type() == QEvent::MouseButtonRelease && mouse->button() == Qt::LeftButton) {
        trackScrollBar = nullptr;
        leftButtonDown = false;
        // Takes back the mouse that PressScrollBarDuringInput let go, so that the input sees moves
        // outside the view again.
        grabMouse();
        update();
    }
    return true;
}

// Handles one event of the input loop. True means it is used up, false leaves it to the view. A
// cancel is thrown as EEscapeAbort and travels through the loop to TrackPointsWith, which cleans
// up.
bool TCustomContainer::HandleTrackInput(QObject *receiver, QEvent *event, TCompositionLayer *layer)
{
    // Input that arrives after the end, before the loop returns, is the view's as usual.
    if (!tracking)
        return false;
    if (trackScrollBar)
        return OperateScrollBarDuringInput(receiver, event);
    switch (event->type()) {
    case QEvent::KeyPress: {
        const auto *key = static_cast<QKeyEvent *>(event);
        trackShift = key->modifiers();
        const std::uint16_t vk = VirtualKeyOfQtKey(key->key());
        if (vk == vkEscape)
            throw EEscapeAbort();
        if (vk == vkReturn && IsOpenKind(trackKind))
            FinishTracking();
        else if (vk == vkBack && IsOpenKind(trackKind) && !trackPoints.empty())
            trackCommand = 2;
        else
            trackCommand = TrackKeyCommand(vk);
        // After Return has finished an open kind the command is still -1, so this call does
        // nothing then.
        ExecuteTrackCommand(layer);
        UpdateCursor();
        update();
        return true;
    }
    case QEvent::KeyRelease:
        trackShift = static_cast<QKeyEvent *>(event)->modifiers();
        UpdateCursor();
        update();
        return true;
    case QEvent::Wheel:
        return false; // the view zooms and scrolls during input
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        trackShift = mouse->modifiers();
        // The middle button pans as usual; the right one waits for its release.
        if (mouse->button() == Qt::MiddleButton)
            return false;
        if (mouse->button() != Qt::LeftButton)
            return true;
        leftButtonDown = true;
        const QPoint at = ClientPoint(receiver, *mouse);
        if (PressScrollBarDuringInput(at, *mouse))
            return true;
        mouseDownPos = {at.x(), at.y()};
        if (!ClientRect().contains(at))
            QApplication::beep();
        // Qt sends a plain press before the double click, so the point was already entered by that
        // one; the second click ends the input without adding it again. Drag kinds treat it as an
        // ordinary press.
        if (event->type() == QEvent::MouseButtonDblClick && !IsDragKind(trackKind)) {
            EndTracking();
            return true;
        }
        TFlatPoint p = GetTransformator(nullptr)->DeviceToFlat({at.x(), at.y()});
        MoveTrackCursor(trackCursor, p);
        // The cursor is set before the point is offered, because TrackPointEvent passes
        // trackCursor on as the previous position.
        trackCursor = p;
        trackQ = p;
        if (!TrackPointEvent(p))
            FinishTracking();
        return true;
    }
    case QEvent::MouseMove: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        trackShift = mouse->modifiers();
        const QPoint at = ClientPoint(receiver, *mouse);
        TPoint device{at.x(), at.y()};
        // Once the first corner is in, the moving corner is held to the aspect. This is done in
        // pixels, before the conversion to flat coordinates, and again on release so that the
        // entered corner matches the one shown.
        if (trackKind == 6 && trackPoints.size() == 1)
            device = FitAspectRect(FlatToClient(trackPoints[0]), device, trackSetup.Aspect.width(), trackSetup.Aspect.height());
        TFlatPoint p = GetTransformator(nullptr)->DeviceToFlat(device);
        MoveTrackCursor(trackCursor, p);
        trackCursor = p;
        // The routing gets the real mouse position, not the one fitted to the aspect.
        RouteMouseMove(trackShift, at.x(), at.y());
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const auto *mouse = static_cast<QMouseEvent *>(event);
        trackShift = mouse->modifiers();
        if (mouse->button() == Qt::LeftButton)
            leftButtonDown = false;
        // The right button acts on release. Shift opens the menu unless the left button is down;
        // otherwise it cancels a single point, ends the fixed rectangle and finishes open kinds.
        // In other kinds it has no effect.
        if (mouse->button() == Qt::RightButton) {
            if ((trackShift & Qt::ShiftModifier) && !leftButtonDown) {
                // The mouse will move while the menu is open, so the place its commands refer to
                // is fixed now.
                trackQ = trackCursor;
                ShowTrackMenu(layer);
                return true;
            }
            if (trackKind == 1)
                throw EEscapeAbort();
            if (trackKind == 7)
                EndTracking();
            else if (IsOpenKind(trackKind))
                FinishTracking();
            return true;
        }
        // The release of the left button matters to drag kinds alone, and not before the press has
        // entered a first point.
        if (mouse->button() != Qt::LeftButton || !IsDragKind(trackKind) || trackPoints.empty())
            return true;
        const QPoint at = ClientPoint(receiver, *mouse);
        TPoint device{at.x(), at.y()};
        if (trackKind == 6 && trackPoints.size() == 1)
            device = FitAspectRect(FlatToClient(trackPoints[0]), device, trackSetup.Aspect.width(), trackSetup.Aspect.height());
        // When the release does not count, the first point stays and input goes on, so the second
        // point can still come from a later press.
        if (!ReleaseEntersPoint(trackKind, int(trackPoints.size()), device, FlatToClient(trackPoints[0])))
            return true;
        TFlatPoint p = GetTransformator(nullptr)->DeviceToFlat(device);
        MoveTrackCursor(trackCursor, p);
        trackCursor = p;
        if (!TrackPointEvent(p))
            FinishTracking();
        return true;
    }
    default:
        return true;
    }
}

void TCustomContainer::TrackPoints(int kind, TCompositionLayer *layer)
{
    TrackPointsWith(kind, layer, {});
}

// Runs one modal input and leaves the result in trackPoints, possibly with fewer points than the
// kind needs, so callers check the count. Inputs cannot be nested: a second one aborts before it
// overwrites the state of the first.
void TCustomContainer::TrackPointsWith(int kind, TCompositionLayer *layer, TTrackSetup setup)
{
    // A guarded pointer, because the widget may be destroyed while the loop runs; the focus is
    // then not given back.
    QPointer<QWidget> focused = QApplication::focusWidget();
    setFocus();
    if (tracking)
        Abort();
    trackSetup = std::move(setup);
    // Without a usable aspect the rectangle takes the window's own proportions.
    if (trackSetup.Aspect.isEmpty())
        trackSetup.Aspect = ClientRect().size();
    trackLayer = layer;
    trackKind = kind;
    trackCommand = -1;
    FinishContent();
    trackPoints.clear();
    // An empty cursor means that no position is known yet; CurrentRubberBand then leaves its
    // cursor unset.
    trackCursor = {EmptyCoordinate, EmptyCoordinate};
    trackQ.reset();
    // No event has delivered the modifiers yet, and the point entered below may already depend on
    // them.
    trackShift = QGuiApplication::queryKeyboardModifiers();
    tracking = true;
    // Runs after a normal end and after an exception alike. Marking the mouse as consumed keeps a
    // button that is still down from becoming the first point of the next input.
    auto cleanUp = [&] {
        tracking = false;
        trackScrollBar = nullptr;
        mouseConsumed = true;
        repaint();
        if (focused)
            focused->setFocus();
    };
    try {
        // If the button is already down and its press has not been used, that press becomes the
        // first point, so an operation started from a click can go straight into a drag.
        if (leftButtonDown && !mouseConsumed) {
            TFlatPoint p = GetTransformator(nullptr)->DeviceToFlat(mouseDownPos);
            MoveTrackCursor(trackCursor, p);
            trackCursor = p;
            trackQ = p;
            if (!TrackPointEvent(p))
                FinishTracking();
        }
        // The point from the held button may have completed the input, for instance when one point
        // was asked for; the loop is then not started.
        if (tracking) {
            TModalInputLoop loop(*this);
            loop.Run([&](QObject *receiver, QEvent *event) {
                const bool consumed = HandleTrackInput(receiver, event, layer);
                if (!tracking)
                    loop.Quit();
                return consumed;
            });
        }
    } catch (...) {
        cleanUp();
        throw;
    }
    cleanUp();
}

// Builds the picture of the current input in client pixels. The points are kept in flat
// coordinates and converted on each call, so the band stays on the map when the view scrolls or
// zooms during input.
TRubberBand TCustomContainer::CurrentRubberBand()
{
    TRubberBand band;
    band.Kind = trackKind;
    for (const TFlatPoint &point : trackPoints)
        band.Points.push_back(FlatToClient(point));
    if (!IsEmptyFlatPoint(trackCursor))
        band.Cursor = FlatToClient(trackCursor);
    band.Tracker = MultipointTracker;
    TContainerLayerTransformator &transformator = *GetTransformator(nullptr);
    band.FixedWidth = int(std::lround(transformator.FlatToDeviceLength(trackSetup.FixedSize.X)));
    band.FixedHeight = int(std::lround(transformator.FlatToDeviceLength(trackSetup.FixedSize.Y)));
    band.Columns = trackSetup.Columns;
    band.Rows = trackSetup.Rows;
    if (trackSetup.ColorCallback)
        band.Colouring = [this](TColor &fill, bool &solidPen) {
            trackSetup.ColorCallback(this, fill, solidPen);
        };
    return band;
}

// The menu just stores the chosen command; it runs after exec has returned, so a cancel is thrown
// from here and not from inside the menu's own event handling. A dismissed menu leaves -1, and
// nothing happens.
void TCustomContainer::ShowTrackMenu(TCompositionLayer *layer)
{
    std::unique_ptr<QMenu> menu = BuildTrackMenu(this, int(trackPoints.size()),
                                                 [this](int command) { trackCommand = command; });
    menu->exec(QCursor::pos());
    ExecuteTrackCommand(layer);
}
