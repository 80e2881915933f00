/*
 * Sends timer events directly to objects whose handlers throw, and checks which errors reach the
 * application's exception hook.
 */
#include "platform/base/Application.h"

#include <QTimer>
#include "platform/testing/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

// Sends a timer event to an object whose handler throws, through the application object.
class ThrowingObject : public QObject
{
public:
    explicit ThrowingObject(std::function<void()> action) : action(std::move(action)) {}

protected:
    void timerEvent(QTimerEvent *) override { action(); }

private:
    std::function<void()> action;
};

} // namespace

TEST(Application, HandsExceptionsEscapingAnEventHandlerToTheHook)
{
    QStringList seen;
    Application()->OnException = [&](QObject *, const Exception &error) { seen << error.Message(); };
    ThrowingObject failing([] { throw Exception(QStringLiteral("Сбой")); });
    ThrowingObject aborting([] { Abort(); });
    ThrowingObject foreign([] { throw std::runtime_error("plain"); });
    QTimerEvent event(1);
    QCoreApplication::sendEvent(&failing, &event);
    // The silent abort must leave no entry in the list.
    QCoreApplication::sendEvent(&aborting, &event);
    // An error from outside the Exception family must arrive as an Exception carrying its what()
    // text.
    QCoreApplication::sendEvent(&foreign, &event);
    // The hook refers to the local list, so it must be removed before the list goes away.
    Application()->OnException = nullptr;
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Сбой"), QStringLiteral("plain")}));
}
