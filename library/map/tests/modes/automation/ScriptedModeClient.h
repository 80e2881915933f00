/*
 * Stands in for an outside client of the mode, with answers and counters that a test sets and
 * reads directly. Calls fall into groups: mouse and menu calls go through Answer, key calls
 * through Keyed, and drawing, messages and point input through optional callbacks. The remaining
 * calls return fixed values or do nothing. Because the test shares ownership of the object with
 * the mode, it can change an answer between two events.
 */
#pragma once

#include "library/map/modes/automation/ContainerModeEvents.h"

#include <functional>

// A client of a client-driven mode whose answers the test sets; unset answers leave every
// value as it came.
struct ScriptedModeClient : IContainerModeEvents
{
    // Written to the caller only when AnswerHandled is set, so an explicit 0 can be told apart
    // from no answer.
    TWordBool HandledAnswer = 0;
    bool AnswerHandled = false;
    std::function<void(double &, double &)> Adjust;
    std::function<void(double &, double &, TWordBool &)> Track;
    std::function<void(std::int32_t &)> Key;
    // The name and the item count are written on each GetSubModeHint call, so when left unset they
    // replace the caller's values with an empty string and 0.
    QString SubModeName;
    std::int32_t SubModeItems = 0;
    std::int32_t ShortCutAnswer = 0;
    int Activations = 0;
    int MouseDowns = 0;
    // What DrawSubMode received: the id, and the canvas it named during the call.
    std::int32_t DrawnDC = 0;
    std::function<void(std::int32_t)> OnDraw;
    // Answers a window message: number, parameters, result, handled.
    std::function<void(std::int32_t, std::int32_t, std::int32_t, std::int32_t &, TWordBool &)> Message;

    // The comma operator counts the call and then returns 0 as the status. GetSubModeCount and
    // GetCursor use the same form to set their output first.
    TStatus Activate() override { return ++Activations, 0; }
    TStatus Deactivate() override { return 0; }
    TStatus BuildPopupMenu(std::int32_t, std::int32_t, std::int32_t, TWordBool &Handled) override { return Answer(Handled); }
    TStatus PopupMenuClosed() override { return 0; }
    TStatus GetInfo(QString &Caption, QString &, QString &, std::int32_t &, TWordBool &, std::int32_t &ShortCut,
                    std::int32_t &, std::int32_t &) override
    {
        // Caption and shortcut are the only values written; the other parameters stay as the mode
        // passed them.
        Caption = QStringLiteral("Клиент");
        ShortCut = ShortCutAnswer;
        return 0;
    }
    TStatus GetSubModeCount(std::int32_t &Count) override { return Count = 2, 0; }
    TStatus GetSubModeHint(std::int32_t, QString &Name, std::int32_t &ItemNumber) override
    {
        Name = SubModeName;
        ItemNumber = SubModeItems;
        return 0;
    }
    TStatus GetSubModeInfo(std::int32_t, std::int32_t, QString &, std::int32_t &, TWordBool &, std::int32_t &) override { return 0; }
    TStatus IsSubModeOwnerDraw(TWordBool &) override { return 0; }
    TStatus DrawSubMode(std::int32_t, std::int32_t, std::int32_t DC, std::int32_t, std::int32_t, std::int32_t,
                        std::int32_t) override
    {
        // Stored before the callback runs and kept afterwards, so a test can look the id up both
        // during the call and after it.
        DrawnDC = DC;
        if (OnDraw)
            OnDraw(DC);
        return 0;
    }
    TStatus InitiateAction() override { return 0; }
    TStatus WndProc(std::int32_t Msg, std::int32_t WParam, std::int32_t LParam, std::int32_t &Result,
                    TWordBool &Handled) override
    {
        // Calling an empty std::function throws, so each optional callback is tested first.
        if (Message)
            Message(Msg, WParam, LParam, Result, Handled);
        return 0;
    }
    TStatus ContainerHandleCreated() override { return 0; }
    // Has a bit above the low 16, so a test can see the mode cut it down to 5.
    TStatus GetCursor(std::int32_t, std::int32_t, std::int32_t &Cursor) override { return Cursor = 0x10005, 0; }
    TStatus MouseDown(std::int32_t, std::int32_t, std::int32_t, std::int32_t, TWordBool &Handled) override
    {
        // Counts each call, whatever is answered, so a test can tell that a press did not get this
        // far.
        ++MouseDowns;
        return Answer(Handled);
    }
    TStatus MouseUp(std::int32_t, std::int32_t, std::int32_t, std::int32_t, TWordBool &Handled) override { return Answer(Handled); }
    TStatus MouseMove(std::int32_t, std::int32_t, std::int32_t) override { return 0; }
    TStatus MouseWheel(std::int32_t, std::int32_t, std::int32_t, TWordBool, TWordBool &Handled) override { return Answer(Handled); }
    TStatus MouseEnter() override { return 0; }
    TStatus MouseLeave() override { return 0; }
    TStatus KeyDown(std::int32_t &Key, std::int32_t) override { return Keyed(Key); }
    TStatus KeyUp(std::int32_t &Key, std::int32_t) override { return Keyed(Key); }
    TStatus KeyPress(std::int32_t &Key) override { return Keyed(Key); }
    TStatus AdjustTrackPoint(double, double, double &X, double &Y) override
    {
        if (Adjust)
            Adjust(X, Y);
        return 0;
    }
    TStatus TrackPoint(double &X, double &Y, TWordBool &Continue) override
    {
        if (Track)
            Track(X, Y, Continue);
        return 0;
    }
    TStatus ViewChanged() override { return 0; }
    TStatus BeforeContentDraw() override { return 0; }
    TStatus AfterContentDraw() override { return 0; }
    TStatus AfterPaint() override { return 0; }
    TStatus BeforePaint() override { return 0; }

private:
    // A failing status, which the mode ignores.
    TStatus Answer(TWordBool &Handled)
    {
        if (AnswerHandled)
            Handled = HandledAnswer;
        // Returned whether or not Handled was written, so each test of the flag also shows that
        // the status has no say in it.
        return -2147467259;
    }
    TStatus Keyed(std::int32_t &Key)
    {
        // The parameter hides the member of the same name, so the callback has to be reached
        // through this.
        if (this->Key)
            this->Key(Key);
        return 0;
    }
};
