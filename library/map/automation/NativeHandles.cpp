/*
 * Resolves integer ids to live objects by looking each up under the reference type of its kind, so
 * an id of another kind yields nullptr.
 */
#include "library/map/automation/NativeHandles.h"

#include <QMenu>
#include <QWidget>

TCanvas *CanvasFromHandle(std::int32_t Id)
{
    auto reference = THandleTable::Instance().Find<TDeviceContextRef>(Id);
    // An empty function is tested first because calling it would throw.
    return reference && reference->Canvas ? reference->Canvas() : nullptr;
}

TOffscreenBitmap *BitmapFromHandle(std::int32_t Id)
{
    auto reference = THandleTable::Instance().Find<TBitmapRef>(Id);
    return reference && reference->Bitmap ? reference->Bitmap() : nullptr;
}

QWidget *WindowFromHandle(std::int32_t Id)
{
    auto reference = THandleTable::Instance().Find<TWindowRef>(Id);
    // The QPointer turns null when the widget is destroyed, even if the id is still in the table.
    return reference ? reference->Window.data() : nullptr;
}

QMenu *MenuFromHandle(std::int32_t Id)
{
    auto reference = THandleTable::Instance().Find<TPopupMenuRef>(Id);
    return reference ? reference->Menu.data() : nullptr;
}

TScopedHandle<TDeviceContextRef> ScopedCanvasHandle(TCanvas &Canvas)
{
    TCanvas *canvas = &Canvas;
    return TScopedHandle<TDeviceContextRef>(TDeviceContextRef{[canvas] { return canvas; }});
}
