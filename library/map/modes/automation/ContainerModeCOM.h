#pragma once

#include "library/map/modes/automation/ContainerModeEvents.h"
#include "library/map/view/ContainerModeHandler.h"

#include <memory>

// A map view mode whose behaviour lives in an automation client: every event of the mode
// goes to the client's callback object, and what the client leaves in the values passed by
// reference comes back. Without a client the mode answers neutrally and leaves Handled as it
// was. The client sees mouse and key events only while its mode is current.
class TContainerModeCOM : public TContainerModeHandler
{
public:
    using TContainerModeHandler::TContainerModeHandler;

    std::shared_ptr<IContainerModeEvents> Client;

    void Activate() override;
    void Deactivate() override;
    void BuildPopupMenu(int x, int y, QMenu *popupMenu, bool &handled) override;
    void PopupMenuClosed() override;
    void GetInfo(TModeInfo &info) override;
    int GetSubModeCount() override;
    void GetSubModeHint(int group, QString &name, int &itemNumber, int &imageIndex) override;
    void GetSubModeInfo(int group, int item, QString &name, int &imageIndex, bool &enabled,
                        TShortCut &shortCut) override;
    bool IsSubModeOwnerDraw() override;
    void DrawSubMode(int group, int item, TCanvas &canvas, const TRect &rect) override;
    void InitiateAction() override;
    void WndProc(TMessage &message, bool &handled) override;
    void ContainerHandleCreated(TCustomContainer &container) override;
    TCursor GetCursor(Qt::KeyboardModifiers shift, int x, int y) override;
    void MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y, bool &handled) override;
    void MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y, bool &handled) override;
    void MouseMove(Qt::KeyboardModifiers shift, int x, int y) override;
    void MouseWheel(Qt::KeyboardModifiers shift, const TPoint &point, bool down, bool &handled) override;
    void MouseEnter() override;
    void MouseLeave() override;
    void KeyDown(std::uint16_t &key, Qt::KeyboardModifiers shift) override;
    void KeyUp(std::uint16_t &key, Qt::KeyboardModifiers shift) override;
    void KeyPress(QChar &key) override;
    void AdjustTrackPoint(const TFlatPoint &previous, TFlatPoint &current) override;
    void TrackPoint(TFlatPoint &point, bool &continueInput) override;
    void ViewChanged(TCustomContainer &container) override;
    void BeforeContentDraw(TCustomContainer &container) override;
    void AfterContentDraw(TCustomContainer &container) override;
    void AfterPaint(TCustomContainer &container) override;
    void BeforePaint(TCustomContainer &container) override;
    QString GetName() override { return QStringLiteral("ContainerModeCOM"); }
};

// The shift state as the callback interface passes it: modifier keys in bits 0..2 and the
// mouse buttons held now in bits 3..5.
std::int32_t ShiftStateBits(Qt::KeyboardModifiers shift);
// 0 left, 1 right, 2 middle.
std::int32_t MouseButtonCode(Qt::MouseButton button);
