#pragma once

#include <QString>

#include <cstdint>

// The callback object of a client-driven map view mode {60040019-170B-11D7-A13A-0050BF5A903A}.
// Every method answers a status that the mode ignores; values passed by reference are copied
// back whatever the status. Booleans are WordBool (-1 true, 0 false); shift states hold the
// bits 0 Shift, 1 Alt, 2 Ctrl, 3 left, 4 right, 5 middle button, 6 double click; mouse
// buttons are 0 left, 1 right, 2 middle. PopupMenu and DC are ids of the handle table.
class IContainerModeEvents
{
public:
    using TStatus = std::int32_t;
    using TWordBool = std::int16_t;

    virtual ~IContainerModeEvents() = default;

    virtual TStatus Activate() = 0;
    virtual TStatus Deactivate() = 0;
    virtual TStatus BuildPopupMenu(std::int32_t X, std::int32_t Y, std::int32_t PopupMenu, TWordBool &Handled) = 0;
    virtual TStatus PopupMenuClosed() = 0;
    virtual TStatus GetInfo(QString &Caption, QString &Hint, QString &ButtonCaption, std::int32_t &ImageIndex,
                            TWordBool &Enabled, std::int32_t &ShortCut, std::int32_t &Group, std::int32_t &Order) = 0;
    virtual TStatus GetSubModeCount(std::int32_t &Count) = 0;
    virtual TStatus GetSubModeHint(std::int32_t Group, QString &Name, std::int32_t &ItemNumber) = 0;
    virtual TStatus GetSubModeInfo(std::int32_t Group, std::int32_t Item, QString &Name, std::int32_t &ImageIndex,
                                   TWordBool &Enabled, std::int32_t &ShortCut) = 0;
    virtual TStatus IsSubModeOwnerDraw(TWordBool &Value) = 0;
    virtual TStatus DrawSubMode(std::int32_t Group, std::int32_t Item, std::int32_t DC, std::int32_t Left,
                                std::int32_t Top, std::int32_t Right, std::int32_t Bottom) = 0;
    virtual TStatus InitiateAction() = 0;
    virtual TStatus WndProc(std::int32_t Msg, std::int32_t WParam, std::int32_t LParam, std::int32_t &Result,
                            TWordBool &Handled) = 0;
    virtual TStatus ContainerHandleCreated() = 0;
    virtual TStatus GetCursor(std::int32_t X, std::int32_t Y, std::int32_t &Cursor) = 0;
    virtual TStatus MouseDown(std::int32_t Button, std::int32_t Shift, std::int32_t X, std::int32_t Y,
                              TWordBool &Handled) = 0;
    virtual TStatus MouseUp(std::int32_t Button, std::int32_t Shift, std::int32_t X, std::int32_t Y,
                            TWordBool &Handled) = 0;
    virtual TStatus MouseMove(std::int32_t Shift, std::int32_t X, std::int32_t Y) = 0;
    // X and Y: the wheel position in screen coordinates.
    virtual TStatus MouseWheel(std::int32_t Shift, std::int32_t X, std::int32_t Y, TWordBool Down,
                               TWordBool &Handled) = 0;
    virtual TStatus MouseEnter() = 0;
    virtual TStatus MouseLeave() = 0;
    virtual TStatus KeyDown(std::int32_t &Key, std::int32_t Shift) = 0;
    virtual TStatus KeyUp(std::int32_t &Key, std::int32_t Shift) = 0;
    virtual TStatus KeyPress(std::int32_t &Key) = 0;
    virtual TStatus AdjustTrackPoint(double PrevX, double PrevY, double &CurX, double &CurY) = 0;
    virtual TStatus TrackPoint(double &X, double &Y, TWordBool &Continue) = 0;
    virtual TStatus ViewChanged() = 0;
    virtual TStatus BeforeContentDraw() = 0;
    virtual TStatus AfterContentDraw() = 0;
    virtual TStatus AfterPaint() = 0;
    virtual TStatus BeforePaint() = 0;
};
