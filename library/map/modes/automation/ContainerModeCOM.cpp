/*
 * Relays the events of a map view mode to the callback object in Client, turning Qt arguments into
 * the integers and ids of the callback interface and bringing changed values back. Client is
 * checked for null before every call. Booleans passed by reference go through TWordBoolSlot, shift
 * states and buttons through ShiftStateBits and MouseButtonCode. Shortcuts and keys travel in a
 * 32-bit local, since the interface takes 32-bit references, and Low16 narrows them again.
 */
#include "library/map/modes/automation/ContainerModeCOM.h"

#include "library/map/automation/NativeHandles.h"
#include "library/map/automation/WordBool.h"

#include <QGuiApplication>
#include <QMenu>

namespace {

// Sends a Boolean in-out value to the client and reads back what it left.
struct TWordBoolSlot
{
    // Built around the Boolean before a client call and written back by the destructor, so the
    // target changes only when the slot's scope ends. Code that needs the client's answer must
    // come after that point, and the target has to outlive the slot.
    explicit TWordBoolSlot(bool &Target) : target(Target), value(ToWordBool(Target)) {}
    ~TWordBoolSlot() { target = FromWordBool(value); }
    bool &target;
    IContainerModeEvents::TWordBool value;
};

// Keeps the low 16 bits and drops the rest, sign included: 0x10041 gives 0x41 and -1 gives 65535.
std::uint16_t Low16(std::int32_t value)
{
    return static_cast<std::uint16_t>(value & 0xFFFF);
}

} // namespace

std::int32_t ShiftStateBits(Qt::KeyboardModifiers shift)
{
    std::int32_t bits = 0;
    if (shift & Qt::ShiftModifier)
        bits |= 1;
    if (shift & Qt::AltModifier)
        bits |= 2;
    if (shift & Qt::ControlModifier)
        bits |= 4;
    // The held buttons come from the application's state at the moment of the call, because shift
    // carries modifiers only. Shift and Ctrl with the left button down give 1 + 4 + 8 = 13.
    const Qt::MouseButtons buttons = QGuiApplication::mouseButtons();
    if (buttons & Qt::LeftButton)
        bits |= 8;
    if (buttons & Qt::RightButton)
        bits |= 16;
    if (buttons & Qt::MiddleButton)
        bits |= 32;
    return bits;
}

std::int32_t MouseButtonCode(Qt::MouseButton button)
{
    switch (button) {
    case Qt::RightButton:
        return 1;
    case Qt::MiddleButton:
        return 2;
    default:
        return 0;
    }
}

void TContainerModeCOM::Activate()
{
    if (Client)
        Client->Activate();
}

void TContainerModeCOM::Deactivate()
{
    if (Client)
        Client->Deactivate();
}

void TContainerModeCOM::BuildPopupMenu(int x, int y, QMenu *popupMenu, bool &handled)
{
    if (!Client)
        return;
    // The client gets an id, not the pointer; the object that holds it lives until this method
    // returns and so covers the whole client call.
    TScopedHandle<TPopupMenuRef> menu(TPopupMenuRef{popupMenu});
    TWordBoolSlot slot(handled);
    Client->BuildPopupMenu(x, y, menu.Id(), slot.value);
}

void TContainerModeCOM::PopupMenuClosed()
{
    if (Client)
        Client->PopupMenuClosed();
}

void TContainerModeCOM::GetInfo(TModeInfo &info)
{
    // The texts start empty, also without a client, while the numbers and Enabled go in with the
    // caller's values and keep them if the client leaves them alone.
    info.Caption.clear();
    info.Hint.clear();
    info.ButtonCaption.clear();
    if (!Client)
        return;
    std::int32_t shortCut = info.ShortCut;
    TWordBoolSlot enabled(info.Enabled);
    Client->GetInfo(info.Caption, info.Hint, info.ButtonCaption, info.ImageIndex, enabled.value, shortCut,
                    info.Group, info.Order);
    info.ShortCut = Low16(shortCut);
}

int TContainerModeCOM::GetSubModeCount()
{
    std::int32_t count = 0;
    if (Client)
        Client->GetSubModeCount(count);
    return count;
}

void TContainerModeCOM::GetSubModeHint(int group, QString &name, int &itemNumber, int &imageIndex)
{
    // The interface's hint call has no image index, so imageIndex stays as the caller set it.
    name.clear();
    if (Client)
        Client->GetSubModeHint(group, name, itemNumber);
}

void TContainerModeCOM::GetSubModeInfo(int group, int item, QString &name, int &imageIndex, bool &enabled,
                                       TShortCut &shortCut)
{
    name.clear();
    if (!Client)
        return;
    std::int32_t wideShortCut = shortCut;
    TWordBoolSlot slot(enabled);
    Client->GetSubModeInfo(group, item, name, imageIndex, slot.value, wideShortCut);
    shortCut = Low16(wideShortCut);
}

bool TContainerModeCOM::IsSubModeOwnerDraw()
{
    bool ownerDraw = false;
    if (Client) {
        // The inner block ends the slot before the return; otherwise the result would be read
        // while ownerDraw was still false.
        TWordBoolSlot slot(ownerDraw);
        Client->IsSubModeOwnerDraw(slot.value);
    }
    return ownerDraw;
}

void TContainerModeCOM::DrawSubMode(int group, int item, TCanvas &canvas, const TRect &rect)
{
    if (!Client)
        return;
    auto dc = ScopedCanvasHandle(canvas);
    Client->DrawSubMode(group, item, dc.Id(), rect.Left, rect.Top, rect.Right, rect.Bottom);
}

void TContainerModeCOM::InitiateAction()
{
    if (Client)
        Client->InitiateAction();
}

void TContainerModeCOM::ContainerHandleCreated(TCustomContainer &)
{
    if (Client)
        Client->ContainerHandleCreated();
}

TCursor TContainerModeCOM::GetCursor(Qt::KeyboardModifiers, int x, int y)
{
    std::int32_t cursor = 0;
    if (Client)
        Client->GetCursor(x, y, cursor);
    // The low 16 bits are read as a signed number so that negative cursor numbers survive: -2 and
    // 65534 both become 0xFFFE and return as -2.
    return static_cast<TCursor>(static_cast<std::int16_t>(Low16(cursor)));
}

// The client sees the message's number and parameters as 32-bit values; its Result becomes the
// message's result when it handles the message.
void TContainerModeCOM::WndProc(TMessage &message, bool &handled)
{
    // Cleared before the client check, unlike in the mouse methods, so that without a client the
    // message counts as not handled whatever the caller passed.
    handled = false;
    if (!Client)
        return;
    TWordBoolSlot slot(handled);
    std::int32_t result = std::int32_t(message.Result);
    Client->WndProc(message.Msg, std::int32_t(message.WParam), std::int32_t(message.LParam), result, slot.value);
    // Stored whatever the client answered in Handled; a client that leaves Result alone hands back
    // the 32-bit value it was given.
    message.Result = result;
}

void TContainerModeCOM::MouseDown(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y,
                                  bool &handled)
{
    if (!Client)
        return;
    TWordBoolSlot slot(handled);
    Client->MouseDown(MouseButtonCode(button), ShiftStateBits(shift), x, y, slot.value);
}

void TContainerModeCOM::MouseUp(Qt::MouseButton button, Qt::KeyboardModifiers shift, int x, int y,
                                bool &handled)
{
    if (!Client)
        return;
    TWordBoolSlot slot(handled);
    Client->MouseUp(MouseButtonCode(button), ShiftStateBits(shift), x, y, slot.value);
}

void TContainerModeCOM::MouseMove(Qt::KeyboardModifiers shift, int x, int y)
{
    if (Client)
        Client->MouseMove(ShiftStateBits(shift), x, y);
}

void TContainerModeCOM::MouseWheel(Qt::KeyboardModifiers shift, const TPoint &point, bool down, bool &handled)
{
    if (!Client)
        return;
    TWordBoolSlot slot(handled);
    Client->MouseWheel(ShiftStateBits(shift), point.X, point.Y, ToWordBool(down), slot.value);
}

void TContainerModeCOM::MouseEnter()
{
    if (Client)
        Client->MouseEnter();
}

void TContainerModeCOM::MouseLeave()
{
    if (Client)
        Client->MouseLeave();
}

void TContainerModeCOM::KeyDown(std::uint16_t &key, Qt::KeyboardModifiers shift)
{
    if (!Client)
        return;
    std::int32_t wide = key;
    Client->KeyDown(wide, ShiftStateBits(shift));
    // The client may replace the key; only the low 16 bits return, so 65537 arrives as 1.
    key = Low16(wide);
}

void TContainerModeCOM::KeyUp(std::uint16_t &key, Qt::KeyboardModifiers shift)
{
    if (!Client)
        return;
    std::int32_t wide = key;
    Client->KeyUp(wide, ShiftStateBits(shift));
    key = Low16(wide);
}

void TContainerModeCOM::KeyPress(QChar &key)
{
    if (!Client)
        return;
    std::int32_t wide = key.unicode();
    Client->KeyPress(wide);
    key = QChar(Low16(wide));
}

void TContainerModeCOM::AdjustTrackPoint(const TFlatPoint &previous, TFlatPoint &current)
{
    if (Client)
        Client->AdjustTrackPoint(previous.X, previous.Y, current.X, current.Y);
}

void TContainerModeCOM::TrackPoint(TFlatPoint &point, bool &continueInput)
{
    if (!Client)
        return;
    TWordBoolSlot slot(continueInput);
    Client->TrackPoint(point.X, point.Y, slot.value);
}

// The container is not passed on, here or in the paint events below, because these callbacks take
// no arguments.
void TContainerModeCOM::ViewChanged(TCustomContainer &)
{
    if (Client)
        Client->ViewChanged();
}

void TContainerModeCOM::BeforeContentDraw(TCustomContainer &)
{
    if (Client)
        Client->BeforeContentDraw();
}

void TContainerModeCOM::AfterContentDraw(TCustomContainer &)
{
    if (Client)
        Client->AfterContentDraw();
}

void TContainerModeCOM::AfterPaint(TCustomContainer &)
{
    if (Client)
        Client->AfterPaint();
}

void TContainerModeCOM::BeforePaint(TCustomContainer &)
{
    if (Client)
        Client->BeforePaint();
}
