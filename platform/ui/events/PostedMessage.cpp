/*
 * Carries numbered messages through Qt's event queue: posting packs the number and its parameters
 * into an event of one registered type, which MessageOfEvent unpacks at the receiver.
 */
#include "platform/ui/events/PostedMessage.h"

#include <QCoreApplication>

TMessageEvent::TMessageEvent(int message, std::intptr_t wParam, std::intptr_t lParam)
    : QEvent(EventType()), Msg(message), WParam(wParam), LParam(lParam)
{
}

QEvent::Type TMessageEvent::EventType()
{
    // Registered once, on first use, so that posting and unpacking compare the same type number.
    static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

TMessage MessageOfEvent(const QEvent &event)
{
    if (event.type() == TMessageEvent::EventType()) {
        const auto &posted = static_cast<const TMessageEvent &>(event);
        return {posted.Msg, posted.WParam, posted.LParam, 0};
    }
    return {int(event.type()), 0, 0, 0};
}

void PostMessage(QObject *receiver, int message, std::intptr_t wParam, std::intptr_t lParam)
{
    // The event queue owns the event and deletes it after delivery.
    QCoreApplication::postEvent(receiver, new TMessageEvent(message, wParam, lParam));
}
