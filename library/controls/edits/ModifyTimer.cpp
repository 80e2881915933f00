/*
 * Keeps one process-wide timer in a function static, and starting a new pause first delivers
 * whatever is pending. An active timer is delivered through Modify, which stops it and calls
 * StopModifyTimer again; that second pass finds it inactive and discards it.
 */
#include "library/controls/edits/ModifyTimer.h"

#include "library/controls/edits/ComplexEdit.h"

namespace {

TModifyTimer *&CurrentTimer()
{
    static TModifyTimer *timer = nullptr;
    return timer;
}

// The timer may be discarded from inside its own timeout: it is stopped at once and freed later.
void DiscardTimer()
{
    TModifyTimer *&timer = CurrentTimer();
    timer->stop();
    timer->deleteLater();
    timer = nullptr;
}

} // namespace

TModifyTimer::TModifyTimer(TCustomComplexEdit *edit) : Edit(edit)
{
    setSingleShot(true);
    connect(this, &QTimer::timeout, this, &TModifyTimer::Modify);
}

void TModifyTimer::Modify()
{
    stop();
    TCustomComplexEdit *edit = Edit;
    // Must follow stop(): with the timer still active this call would enter Modify again without
    // end. The shared pointer is cleared before the edit is notified, so code run by the
    // notification can start a new timer.
    StopModifyTimer(nullptr);
    if (edit && edit->Enabled() && !edit->ReadOnly())
        edit->Modify(mrTimeout);
}

void StopModifyTimer(TCustomComplexEdit *edit)
{
    TModifyTimer *timer = CurrentTimer();
    if (!timer || (edit && timer->Edit != edit))
        return;
    if (timer->isActive())
        timer->Modify();
    else
        DiscardTimer();
}

void DropModifyTimer(TCustomComplexEdit *edit)
{
    TModifyTimer *timer = CurrentTimer();
    if (timer && timer->Edit == edit)
        DiscardTimer();
}

void StartModifyTimer(TCustomComplexEdit *edit)
{
    StopModifyTimer(nullptr);
    if (edit->ModifyTimeout() <= 0)
        return;
    auto *timer = new TModifyTimer(edit);
    CurrentTimer() = timer;
    timer->start(edit->ModifyTimeout());
}
