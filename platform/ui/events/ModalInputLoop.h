#pragma once

#include <QPointer>
#include <exception>
#include <functional>

class QEvent;
class QObject;
class QWidget;

// A modal loop that takes the thread's input itself, as point input and drag operations do:
// while it runs the mouse is grabbed by one widget and every input event of the application
// (keys, mouse, wheel) goes first to the loop's handler, which consumes it (true) or lets Qt
// dispatch it (false). Other events are dispatched as usual, and while none is pending the loop
// waits through IdleWait. An exception of the handler is captured, ends the loop and is rethrown
// by Run after the loop, never across Qt's dispatch.
class TModalInputLoop
{
public:
    using Handler = std::function<bool(QObject *receiver, QEvent *event)>;

    explicit TModalInputLoop(QWidget &grabber);
    ~TModalInputLoop();
    TModalInputLoop(const TModalInputLoop &) = delete;
    TModalInputLoop &operator=(const TModalInputLoop &) = delete;

    // Runs until Quit (or the handler raises); the mouse is released afterwards.
    void Run(Handler handler);
    void Quit();
    bool Running() const { return running; }

private:
    class Filter;
    bool HandleInput(QObject *receiver, QEvent *event);

    QPointer<QWidget> grabber;
    Handler handler;
    bool running = false;
    std::exception_ptr captured;
    bool quitRequested = false;
};
