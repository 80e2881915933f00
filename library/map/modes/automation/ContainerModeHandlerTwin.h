#pragma once

#include "library/core/automation/ComAutoObject.h"
#include "library/map/modes/automation/ContainerModeEvents.h"

#include <QString>

#include <memory>

class TContainerModeHandler;

// The automation twin of a map view mode, built-in or client-driven: the mode's presentation
// and sub-modes, whether it is current, and the callback object of a client-driven mode.
// Once the handler is gone the getters answer neutrally (group and item -1, handler 0) and
// the rest does nothing. WordBool results are -1 and 0.
class TCContainerModeHandler : public TComAutoObject,
                               public std::enable_shared_from_this<TCContainerModeHandler>
{
    Q_OBJECT
    Q_CLASSINFO("InterfaceId", "{6004001A-170B-11D7-A13A-0050BF5A903A}")

public:
    explicit TCContainerModeHandler(TContainerModeHandler *Handler);

    TContainerModeHandler *Handler() const;
    // The twin named by an id from Get_Handler; nullptr for an unknown or stale id.
    static std::shared_ptr<TCContainerModeHandler> FromHandlerId(int Id);
    // The native handler behind a mode interface; nullptr for nil, another kind of object or
    // a handler that is gone.
    static TContainerModeHandler *HandlerOf(QObject *Mode);

    Q_INVOKABLE int Get_SubModeGroup();
    Q_INVOKABLE int Get_SubModeItem();
    Q_INVOKABLE void GetInfo(QString *Caption, QString *Hint, QString *ButtonCaption, int *ImageIndex,
                             int *Enabled, int *ShortCut, int *Group, int *Order);
    Q_INVOKABLE int GetSubModeCount();
    Q_INVOKABLE void GetSubModeHint(int Group, QString *Name, int *ItemNumber, int *ImageIndex);
    Q_INVOKABLE void GetSubModeInfo(int Group, int Item, QString *Name, int *ImageIndex, int *Enabled,
                                    int *ShortCut);
    Q_INVOKABLE int IsSubModeOwnerDraw();
    // DC: a device-context id of the handle table; an unknown id draws nothing.
    Q_INVOKABLE void DrawSubMode(int Group, int Item, int DC, int Left, int Top, int Right, int Bottom);
    Q_INVOKABLE void GetGroupAndOrder(int *Group, int *Order);
    Q_INVOKABLE int HasSubModes();
    Q_INVOKABLE int IsCurrent();
    Q_INVOKABLE QString GetName();
    Q_INVOKABLE std::shared_ptr<IContainerModeEvents> Get_ClientEvents();
    // An id of the handle table for in-process clients; 0 once the handler is gone.
    Q_INVOKABLE int Get_Handler();

private:
    template <typename Result, typename Body>
    Result WithHandler(Result Neutral, Body &&body)
    {
        return SafeCall(
            [&]() -> Result {
                TContainerModeHandler *handler = Handler();
                return handler ? body(*handler) : Neutral;
            },
            Neutral);
    }
};
