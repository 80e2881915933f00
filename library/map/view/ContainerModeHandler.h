#pragma once

#include "library/core/automation/ComAutoObject.h"
#include "library/map/modes/StandardModeInfo.h"

#include "library/core/geometry/GeometryTypes.h"

#include "platform/base/Types.h"
#include "platform/ui/events/PostedMessage.h"
#include "platform/ui/events/ScreenCursors.h"

#include <QString>
#include <Qt>

class QMenu;
class TCanvas;
class TCompositionLayer;
class TCoordinateTransformator;
class TCContainerModeHandler;
class TCustomContainer;

// One interactive mode of a map view: its behaviour (the view offers it the input events and
// the paint phases) and its presentation. Every answer here is the neutral one; the zoom,
// pan, measuring and editing modes derive from it.
class TContainerModeHandler : public TAutomationObjectHolder
{
public:
    TContainerModeHandler() = default;
    TContainerModeHandler(TCustomContainer *container, int param) : Container(container), Param(param) {}
    virtual ~TContainerModeHandler() = default;

    // The view that owns the handler (none for a handler lent to a view).
    TCustomContainer *const Container = nullptr;
    // With the class, identifies a registered handler.
    const int Param = 0;
    // The selected sub-mode, written by the view when the handler is made current.
    int SubModeGroup = 0;
    int SubModeItem = 0;
    // The view created it on a request by class.
    bool CreatedByContainer = false;

    virtual void InitiateAction() {}
    // Every message of the view goes first to the current handler; handled stops the view's
    // own processing of it.
    virtual void WndProc(TMessage &message, bool &handled) { handled = false; }
    virtual TCursor GetCursor(Qt::KeyboardModifiers shift, int x, int y) { return crDefault; }
    virtual void MouseMove(Qt::KeyboardModifiers shift, int x, int y) {}

    virtual void Activate() {}
    virtual void Deactivate() {}
    virtual void GetInfo(TModeInfo &info) {}
    // Sub-modes: groups of items a toolbar offers in a drop-down menu (the selected one is
    // SubModeGroup and SubModeItem).
    virtual int GetSubModeCount() { return 0; }
    // A group's name, its number of items and its image.
    virtual void GetSubModeHint(int group, QString &name, int &itemNumber, int &imageIndex)
    {
        name.clear();
        itemNumber = 0;
        imageIndex = -1;
    }
    // One item's presentation.
    virtual void GetSubModeInfo(int group, int item, QString &name, int &imageIndex,
                                bool &enabled, TShortCut &shortCut)
    {
        name.clear();
        imageIndex = 361;
        enabled = true;
        shortCut = 0;
    }
    // True when the items' pictures come from DrawSubMode.
    virtual bool IsSubModeOwnerDraw() { return false; }
    virtual void DrawSubMode(int group, int item, TCanvas &canvas, const TRect &rect) {}
    // The handler's class name without its leading letter.
    virtual QString GetName() { return QStringLiteral("ContainerModeHandler"); }
    virtual bool WantsMouseWhenInactive() { return false; }
    virtual void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y,
                           bool &handled) { handled = false; }
    virtual void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y,
                         bool &handled) { handled = false; }
    // down: a step towards the user; point in screen coordinates.
    virtual void MouseWheel(Qt::KeyboardModifiers shift, const TPoint &point, bool down,
                            bool &handled) { handled = false; }
    virtual void MouseEnter() {}
    virtual void MouseLeave() {}
    virtual bool WantsKeysWhenInactive() { return false; }
    virtual void KeyDown(std::uint16_t &key, Qt::KeyboardModifiers shift) {}
    virtual void KeyUp(std::uint16_t &key, Qt::KeyboardModifiers shift) {}
    virtual void KeyPress(QChar &key) {}
    // Before the context menu opens at the client point (x, y) of the last click: the handler
    // may add items to popupMenu, or cancel the menu with handled.
    virtual void BuildPopupMenu(int x, int y, QMenu *popupMenu, bool &handled) {}
    virtual void PopupMenuClosed() {}
    // Point input: each new cursor position passes here first (snapping); a fixed point
    // comes to TrackPoint, where continueInput false ends the input.
    virtual void AdjustTrackPoint(const TFlatPoint &previous, TFlatPoint &current) {}
    virtual void TrackPoint(TFlatPoint &point, bool &continueInput) {}

    virtual void BeforePaint(TCustomContainer &container) {}
    virtual void AfterPaint(TCustomContainer &container) {}
    virtual void BeforeContentDraw(TCustomContainer &container) {}
    virtual void AfterContentDraw(TCustomContainer &container) {}
    // Around the painting of each layer of the composition that the view is drawing.
    virtual void BeforeLayerPaint(TCompositionLayer &layer, TCanvas &canvas,
                                  TCoordinateTransformator &transformator) {}
    virtual void AfterLayerPaint(TCompositionLayer &layer, TCanvas &canvas,
                                 TCoordinateTransformator &transformator) {}
    virtual void ViewChanged(TCustomContainer &container) {}
    virtual void ContainerHandleCreated(TCustomContainer &container) {}

    // The handler's automation twin, made on first request.
    std::shared_ptr<TCContainerModeHandler> GetAutomationObject();

protected:
    std::shared_ptr<TComAutoObject> CreateTwin() override;
};
