#pragma once

#include "library/map/modes/automation/ContainerModeEvents.h"
#include "library/toolbars/macros/ScriptConversions.h"

#include <QJSEngine>
#include <QJSValue>
#include <QPointer>

// A script object as the callbacks of a client-driven map view mode: each event calls the
// object's method of the event's name, when it has one. The method gets the event's values in
// their order, and then, for an event with values passed by reference, one object holding
// those by name (Handled, Key, X, Y, Continue...), whose fields the method may change:
// MouseDown(Button, Shift, X, Y, {Handled}), KeyDown(Shift, {Key}), TrackPoint({X, Y,
// Continue}). WordBool values go out as -1 and 0; true and false come back as -1 and 0. An
// error the method throws raises EOleSysError with its text, file and line, on to the view.
// Once the engine is gone the events do nothing.
class TScriptModeEvents : public IContainerModeEvents
{
public:
    TScriptModeEvents(QJSEngine &Engine, QJSValue Client);

    const QJSValue &Client() const { return client; }

    TStatus Activate() override;
    TStatus Deactivate() override;
    TStatus BuildPopupMenu(std::int32_t X, std::int32_t Y, std::int32_t PopupMenu, TWordBool &Handled) override;
    TStatus PopupMenuClosed() override;
    TStatus GetInfo(QString &Caption, QString &Hint, QString &ButtonCaption, std::int32_t &ImageIndex,
                    TWordBool &Enabled, std::int32_t &ShortCut, std::int32_t &Group, std::int32_t &Order) override;
    TStatus GetSubModeCount(std::int32_t &Count) override;
    TStatus GetSubModeHint(std::int32_t Group, QString &Name, std::int32_t &ItemNumber) override;
    TStatus GetSubModeInfo(std::int32_t Group, std::int32_t Item, QString &Name, std::int32_t &ImageIndex,
                           TWordBool &Enabled, std::int32_t &ShortCut) override;
    TStatus IsSubModeOwnerDraw(TWordBool &Value) override;
    TStatus DrawSubMode(std::int32_t Group, std::int32_t Item, std::int32_t DC, std::int32_t Left, std::int32_t Top,
                        std::int32_t Right, std::int32_t Bottom) override;
    TStatus InitiateAction() override;
    TStatus WndProc(std::int32_t Msg, std::int32_t WParam, std::int32_t LParam, std::int32_t &Result,
                    TWordBool &Handled) override;
    TStatus ContainerHandleCreated() override;
    TStatus GetCursor(std::int32_t X, std::int32_t Y, std::int32_t &Cursor) override;
    TStatus MouseDown(std::int32_t Button, std::int32_t Shift, std::int32_t X, std::int32_t Y,
                      TWordBool &Handled) override;
    TStatus MouseUp(std::int32_t Button, std::int32_t Shift, std::int32_t X, std::int32_t Y,
                    TWordBool &Handled) override;
    TStatus MouseMove(std::int32_t Shift, std::int32_t X, std::int32_t Y) override;
    TStatus MouseWheel(std::int32_t Shift, std::int32_t X, std::int32_t Y, TWordBool Down, TWordBool &Handled) override;
    TStatus MouseEnter() override;
    TStatus MouseLeave() override;
    TStatus KeyDown(std::int32_t &Key, std::int32_t Shift) override;
    TStatus KeyUp(std::int32_t &Key, std::int32_t Shift) override;
    TStatus KeyPress(std::int32_t &Key) override;
    TStatus AdjustTrackPoint(double PrevX, double PrevY, double &CurX, double &CurY) override;
    TStatus TrackPoint(double &X, double &Y, TWordBool &Continue) override;
    TStatus ViewChanged() override;
    TStatus BeforeContentDraw() override;
    TStatus AfterContentDraw() override;
    TStatus AfterPaint() override;
    TStatus BeforePaint() override;

private:
    class References;
    // Calls the client's method with Values, then the object of References when it has any,
    // and copies what the method left there back.
    TStatus Call(const char *Method, QJSValueList Values);
    TStatus Call(const char *Method, QJSValueList Values, References &references);

    QPointer<QJSEngine> engine;
    QJSValue client;
};

// How mode callbacks cross: a script object with the mode's event methods goes in as the
// callbacks of a new mode; the callbacks of a mode come out as that script object (null for
// callbacks that are not a script's).
TScriptConversion ModeEventsConversion();
