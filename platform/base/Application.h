#pragma once

#include "platform/base/Exception.h"

#include <QApplication>
#include <functional>

// The application object. No exception may cross Qt's event loop: whatever escapes an event
// handler is caught here and handed to HandleException.
class TApplication : public QApplication
{
    Q_OBJECT
public:
    using ExceptionHandler = std::function<void(QObject *sender, const Exception &error)>;

    TApplication(int &argc, char **argv);
    ~TApplication() override;

    bool notify(QObject *receiver, QEvent *event) override;

    // The installed hook when there is one, else the standard error box; EAbort is swallowed.
    void HandleException(QObject *sender, const Exception &error);
    // The standard error box with the message.
    void ShowException(const Exception &error);

    ExceptionHandler OnException;

    // Lays windows out at 96 pixels per inch whatever the screen says. Call before the
    // application object is constructed.
    static void FixPixelsPerInch();
};

// The running application object, or nullptr before it exists.
TApplication *Application();

// Runs a function and hands an escaping exception to the application's handler, for code that
// is called from outside the event loop's reach (timers, posted calls).
void RunHandled(QObject *sender, const std::function<void()> &action);
