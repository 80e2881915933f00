/*
 * Sends a message number with two parameters to a QObject through Qt's event queue, so PostMessage
 * returns before the receiver handles it.
 */
#include "platform/ui/PostedMessage.h"

#include <QCoreApplication>

TMessageEvent::TMessageEvent(int message, std::intptr_t wParam, std::intptr_t lParam)
    : QEvent(EventType()), Msg(message), WParam(wParam), LParam(lParam)
{
}

QEvent::Type TMessageEvent::EventType()
{
    // Registered once, on first use, so that all message events share one type.
    static const QEvent::Type type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

void PostMessage(QObject *receiver, int message, std::intptr_t wParam, std::intptr_t lParam)
{
    // The queue owns the event and deletes it after delivery.
    QCoreApplication::postEvent(receiver, new TMessageEvent(message, wParam, lParam));
}
