#pragma once

#include <QEvent>
#include <cstdint>

class QObject;

// The first message number that controls may use for messages of their own.
constexpr int WM_USER = 0x0400;

// A window message posted to a control: it is delivered later, from the event loop, as an
// event of this type. A control answers it in its event() override. Posting is how a
// drop-down pane asks its edit to close it, so that the pane is never freed from inside one of
// its own handlers.
class TMessageEvent : public QEvent
{
public:
    TMessageEvent(int message, std::intptr_t wParam, std::intptr_t lParam);

    static QEvent::Type EventType();

    int Msg;
    std::intptr_t WParam;
    std::intptr_t LParam;
};

// A window message as a control's message hook sees it: a posted message carries its own
// number and parameters; any other event is the message of its event type, without
// parameters. Result is what a hook that handles the message answers.
struct TMessage
{
    int Msg = 0;
    std::intptr_t WParam = 0;
    std::intptr_t LParam = 0;
    std::intptr_t Result = 0;
};

TMessage MessageOfEvent(const QEvent &event);

// Queues the message for the receiver; a receiver destroyed before delivery drops it.
void PostMessage(QObject *receiver, int message, std::intptr_t wParam = 0, std::intptr_t lParam = 0);
