#pragma once

#include "platform/ui/events/ScreenCursors.h"

#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <memory>

enum TDragMode { dmManual, dmAutomatic };
enum TDragState { dsDragEnter, dsDragLeave, dsDragMove };

// What is being dragged: the control it started from, and the cursor it shows.
class TDragObject
{
public:
    explicit TDragObject(QWidget *control) : control(control) {}
    virtual ~TDragObject() = default;
    QWidget *Control() const { return control; }
    // The cursor over a target that accepts the drop (Accepted) or refuses it.
    virtual TCursor GetDragCursor(bool Accepted, QPoint GlobalPoint);

private:
    QPointer<QWidget> control;
};

// A widget that drags may be dropped on (found as the widget under the mouse or one of its
// parents).
class TDragTarget
{
public:
    virtual ~TDragTarget() = default;
    // Whether the drop would be accepted at the point; State says whether the drag enters,
    // moves over or leaves the target.
    virtual bool DragTargetOver(TDragObject &Source, QPoint GlobalPoint, TDragState State) = 0;
    virtual void DragTargetDrop(TDragObject &Source, QPoint GlobalPoint) = 0;
};

// The control a drag starts from.
class TDragSource
{
public:
    virtual ~TDragSource() = default;
    // The drag starts: the object to drag.
    virtual std::unique_ptr<TDragObject> DragSourceStart() = 0;
    // The drag ended, dropped on a target or cancelled.
    virtual void DragSourceEnd(bool Dropped) = 0;
};

// An in-process drag made of the application's mouse events: a pending drag starts when the
// mouse has moved QApplication::startDragDistance from the press; then the target under the
// mouse is asked about each move, the drag object's cursor is shown, and the release drops on
// a target that accepted, while Esc or a release where the drop is refused cancels. Every
// started drag ends with the source's DragSourceEnd.
class TDragManager : public QObject
{
    Q_OBJECT
public:
    static TDragManager &Instance();

    // Waits for the mouse to move far enough from the press (global coordinates).
    void BeginDrag(QWidget *SourceWidget, TDragSource *Source, QPoint GlobalPress);
    bool Pending() const { return state == State::Pending; }
    bool Dragging() const { return state == State::Dragging; }
    TCursor CurrentCursor() const { return cursor; }
    // Ends a pending or running drag without a drop.
    void CancelDrag();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class State { Idle, Pending, Dragging };
    TDragManager() = default;
    void Start();
    void Move(QPoint global);
    void Drop(QPoint global);
    void Finish(bool dropped);
    void ShowCursor(TCursor id);
    static QWidget *TargetWidgetAt(QPoint global, TDragTarget *&target);

    State state = State::Idle;
    QPointer<QWidget> sourceWidget;
    TDragSource *source = nullptr;
    std::unique_ptr<TDragObject> object;
    QPointer<QWidget> targetWidget;
    TDragTarget *target = nullptr;
    bool accepted = false;
    QPoint pressPoint;
    TCursor cursor = crDefault;
    bool cursorShown = false;
};
