/*
 * Builds mouse and key events and delivers them synchronously with sendEvent, so a test sees their
 * effect as soon as the call returns. Positions are in the target's own coordinates. No modifiers
 * are set, and real mouse state plays no part.
 */
#pragma once

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

// Mouse and key events sent straight to a widget, with the buttons held given explicitly.
inline void SendMouse(QWidget *target, QEvent::Type type, QPoint position, Qt::MouseButton button,
                      Qt::MouseButtons buttons)
{
    QMouseEvent event(type, QPointF(position), QPointF(target->mapToGlobal(position)), button, buttons,
                      Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

inline void Press(QWidget *target, QPoint position)
{
    SendMouse(target, QEvent::MouseButtonPress, position, Qt::LeftButton, Qt::LeftButton);
}

// A move names no button as its cause; the held left button is what marks it as a drag.
inline void DragTo(QWidget *target, QPoint position)
{
    SendMouse(target, QEvent::MouseMove, position, Qt::NoButton, Qt::LeftButton);
}

// The released button is the cause but no longer among the held ones, as Qt reports it.
inline void Release(QWidget *target, QPoint position)
{
    SendMouse(target, QEvent::MouseButtonRelease, position, Qt::LeftButton, Qt::NoButton);
}

inline void Hover(QWidget *target, QPoint position)
{
    SendMouse(target, QEvent::MouseMove, position, Qt::NoButton, Qt::NoButton);
}

inline void DoubleClick(QWidget *target, QPoint position)
{
    SendMouse(target, QEvent::MouseButtonDblClick, position, Qt::LeftButton, Qt::LeftButton);
}

inline void PressKey(QWidget *target, int key)
{
    QKeyEvent event(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}
