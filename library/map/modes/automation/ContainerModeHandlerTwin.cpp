/*
 * Lets automation clients query a mode handler through its twin, which CreateTwin builds around
 * the handler. Calls on the handler run inside WithHandler, whose first argument is the answer
 * given when the handler is gone. Out-parameters may be null: the methods copy the inputs into
 * locals, call the handler and copy the results back only where there is a pointer. Get_Handler
 * gives the twin an id that FromHandlerId turns back into the twin.
 */
#include "library/map/modes/automation/ContainerModeHandlerTwin.h"

#include "library/map/automation/NativeHandles.h"
#include "library/map/automation/WordBool.h"
#include "library/map/modes/ModeHandlerInfo.h"
#include "library/map/modes/automation/ContainerModeCOM.h"
#include "platform/com/HandleTable.h"

std::shared_ptr<TCContainerModeHandler> TContainerModeHandler::GetAutomationObject()
{
    // The static cast holds only as long as CreateTwin makes a TCContainerModeHandler.
    return std::static_pointer_cast<TCContainerModeHandler>(GetTwin());
}

std::shared_ptr<TComAutoObject> TContainerModeHandler::CreateTwin()
{
    return std::make_shared<TCContainerModeHandler>(this);
}

TCContainerModeHandler::TCContainerModeHandler(TContainerModeHandler *Handler) : TComAutoObject(Handler) {}

TContainerModeHandler *TCContainerModeHandler::Handler() const
{
    // The constructor takes nothing but a TContainerModeHandler, which makes the downcast valid; a
    // null object stays null, and that is what WithHandler tests for.
    return static_cast<TContainerModeHandler *>(Object());
}

std::shared_ptr<TCContainerModeHandler> TCContainerModeHandler::FromHandlerId(int Id)
{
    return THandleTable::Instance().Find<TCContainerModeHandler>(Id);
}

TContainerModeHandler *TCContainerModeHandler::HandlerOf(QObject *Mode)
{
    auto *twin = qobject_cast<TCContainerModeHandler *>(Mode);
    return twin ? twin->Handler() : nullptr;
}

int TCContainerModeHandler::Get_SubModeGroup()
{
    return WithHandler(-1, [](TContainerModeHandler &h) { return h.SubModeGroup; });
}

int TCContainerModeHandler::Get_SubModeItem()
{
    return WithHandler(-1, [](TContainerModeHandler &h) { return h.SubModeItem; });
}

void TCContainerModeHandler::GetInfo(QString *Caption, QString *Hint, QString *ButtonCaption, int *ImageIndex,
                                     int *Enabled, int *ShortCut, int *Group, int *Order)
{
    // Done outside WithHandler, so the texts are emptied even when the handler is gone.
    for (QString *text : {Caption, Hint, ButtonCaption})
        if (text)
            text->clear();
    WithHandler(0, [&](TContainerModeHandler &h) {
        // Seeded from the caller because a handler may leave fields untouched: TContainerModeCOM
        // without a client changes only the texts, and the numbers then return as they came. A
        // null pointer keeps the default of TModeInfo.
        TModeInfo info;
        if (ImageIndex)
            info.ImageIndex = *ImageIndex;
        if (Enabled)
            info.Enabled = FromWordBool(*Enabled);
        if (ShortCut)
            info.ShortCut = TShortCut(*ShortCut);
        if (Group)
            info.Group = *Group;
        if (Order)
            info.Order = *Order;
        h.GetInfo(info);
        if (Caption)
            *Caption = info.Caption;
        if (Hint)
            *Hint = info.Hint;
        if (ButtonCaption)
            *ButtonCaption = info.ButtonCaption;
        if (ImageIndex)
            *ImageIndex = info.ImageIndex;
        if (Enabled)
            *Enabled = ToWordBool(info.Enabled);
        if (ShortCut)
            *ShortCut = info.ShortCut;
        if (Group)
            *Group = info.Group;
        if (Order)
            *Order = info.Order;
        // The value is discarded; WithHandler needs a result that fits its neutral answer.
        return 0;
    });
}

int TCContainerModeHandler::GetSubModeCount()
{
    return WithHandler(0, [](TContainerModeHandler &h) { return h.GetSubModeCount(); });
}

void TCContainerModeHandler::GetSubModeHint(int Group, QString *Name, int *ItemNumber, int *ImageIndex)
{
    if (Name)
        Name->clear();
    WithHandler(0, [&](TContainerModeHandler &h) {
        QString name;
        // A null pointer is replaced by 0 on the way in, so the handler has real variables to
        // refer to.
        int items = ItemNumber ? *ItemNumber : 0;
        int image = ImageIndex ? *ImageIndex : 0;
        h.GetSubModeHint(Group, name, items, image);
        if (Name)
            *Name = name;
        if (ItemNumber)
            *ItemNumber = items;
        if (ImageIndex)
            *ImageIndex = image;
        return 0;
    });
}

void TCContainerModeHandler::GetSubModeInfo(int Group, int Item, QString *Name, int *ImageIndex, int *Enabled,
                                            int *ShortCut)
{
    if (Name)
        Name->clear();
    WithHandler(0, [&](TContainerModeHandler &h) {
        QString name;
        int image = ImageIndex ? *ImageIndex : 0;
        bool enabled = Enabled && FromWordBool(*Enabled);
        TShortCut shortCut = ShortCut ? TShortCut(*ShortCut) : 0;
        h.GetSubModeInfo(Group, Item, name, image, enabled, shortCut);
        if (Name)
            *Name = name;
        if (ImageIndex)
            *ImageIndex = image;
        if (Enabled)
            *Enabled = ToWordBool(enabled);
        if (ShortCut)
            *ShortCut = shortCut;
        return 0;
    });
}

int TCContainerModeHandler::IsSubModeOwnerDraw()
{
    return WithHandler(0, [](TContainerModeHandler &h) -> int { return ToWordBool(h.IsSubModeOwnerDraw()); });
}

void TCContainerModeHandler::DrawSubMode(int Group, int Item, int DC, int Left, int Top, int Right, int Bottom)
{
    WithHandler(0, [&](TContainerModeHandler &h) {
        if (TCanvas *canvas = CanvasFromHandle(DC))
            h.DrawSubMode(Group, Item, *canvas, TRect{Left, Top, Right, Bottom});
        return 0;
    });
}

void TCContainerModeHandler::GetGroupAndOrder(int *Group, int *Order)
{
    WithHandler(0, [&](TContainerModeHandler &h) {
        int group = Group ? *Group : 0;
        int order = Order ? *Order : 0;
        GetModeGroupAndOrder(h, group, order);
        if (Group)
            *Group = group;
        if (Order)
            *Order = order;
        return 0;
    });
}

int TCContainerModeHandler::HasSubModes()
{
    // The leading :: is needed: without it the name would find this member, which takes no
    // arguments.
    return WithHandler(0, [](TContainerModeHandler &h) -> int { return ToWordBool(::HasSubModes(h)); });
}

int TCContainerModeHandler::IsCurrent()
{
    return WithHandler(0, [](TContainerModeHandler &h) -> int { return ToWordBool(IsCurrentMode(h)); });
}

QString TCContainerModeHandler::GetName()
{
    return WithHandler(QString(), [](TContainerModeHandler &h) { return h.GetName(); });
}

std::shared_ptr<IContainerModeEvents> TCContainerModeHandler::Get_ClientEvents()
{
    return WithHandler(std::shared_ptr<IContainerModeEvents>(), [](TContainerModeHandler &h) {
        // The cast fails for modes that are not client-driven, and the answer is then null, as it
        // is for a client-driven mode whose Client is not set.
        auto *driven = dynamic_cast<TContainerModeCOM *>(&h);
        return driven ? driven->Client : nullptr;
    });
}

int TCContainerModeHandler::Get_Handler()
{
    // shared_from_this needs a twin already owned by a shared pointer, as CreateTwin's make_shared
    // provides, and throws otherwise. The handler itself is not used; WithHandler only withholds
    // an id once it is gone.
    return WithHandler(0, [&](TContainerModeHandler &) { return THandleTable::Instance().Add(shared_from_this()); });
}
