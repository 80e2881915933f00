/*
 * Posts made-up mouse and key events to a widget through Qt's event queue, so they wait there
 * until events are processed.
 */
#pragma once

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

// Input queued for a view before a modal loop starts; the loop takes it in order.
struct MouseQueue
{
    QWidget &View;
    // Copied into each event as it is posted; a later change affects only later events.
    Qt::KeyboardModifiers Modifiers = Qt::NoModifier;

    void Post(QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        // The queue takes ownership of the event, hence the plain new without a delete.
        QCoreApplication::postEvent(&View, new QMouseEvent(type, at, View.mapToGlobal(at), button,
                                                           buttons, Modifiers));
    }
    void Move(QPoint at, Qt::MouseButtons buttons = Qt::NoButton)
    {
        Post(QEvent::MouseMove, at, Qt::NoButton, buttons);
    }
    void Press(QPoint at, Qt::MouseButton button = Qt::LeftButton) { Post(QEvent::MouseButtonPress, at, button, button); }
    // The released button is the cause of the event but no longer among those held.
    void Release(QPoint at, Qt::MouseButton button = Qt::LeftButton) { Post(QEvent::MouseButtonRelease, at, button, Qt::NoButton); }
    void Click(QPoint at)
    {
        Press(at);
        Release(at);
    }
    void DoubleClick(QPoint at) { Post(QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton); }
    void Key(Qt::Key key)
    {
        QCoreApplication::postEvent(&View, new QKeyEvent(QEvent::KeyPress, key, Modifiers));
    }
};
