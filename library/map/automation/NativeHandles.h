#pragma once

#include "platform/com/HandleTable.h"

#include <QPointer>

#include <cstdint>
#include <functional>
#include <memory>

class QMenu;
class QWidget;
class TCanvas;
class TOffscreenBitmap;

// Native objects that automation clients receive as integers: ids of the handle table, each
// naming one of these references. A reference resolves to its object as it is now and to
// nothing once the object is gone, so an id that comes back from a client is never taken for
// an address.

// A device context: the canvas it draws on.
struct TDeviceContextRef
{
    std::function<TCanvas *()> Canvas;
};

// A bitmap of a view.
struct TBitmapRef
{
    std::function<TOffscreenBitmap *()> Bitmap;
};

struct TWindowRef
{
    QPointer<QWidget> Window;
};

struct TPopupMenuRef
{
    QPointer<QMenu> Menu;
};

// The canvas, bitmap, window or menu of an id; nullptr for an unknown, stale or foreign id.
TCanvas *CanvasFromHandle(std::int32_t Id);
TOffscreenBitmap *BitmapFromHandle(std::int32_t Id);
QWidget *WindowFromHandle(std::int32_t Id);
QMenu *MenuFromHandle(std::int32_t Id);

// An id that names Reference while the object lives; the id dies with it.
template <typename T>
class TScopedHandle
{
public:
    explicit TScopedHandle(T Reference)
        : reference(std::make_shared<T>(std::move(Reference))), id(THandleTable::Instance().Add(reference))
    {
    }
    ~TScopedHandle() { THandleTable::Instance().Remove(id); }
    TScopedHandle(const TScopedHandle &) = delete;
    TScopedHandle &operator=(const TScopedHandle &) = delete;

    std::int32_t Id() const { return id; }

private:
    std::shared_ptr<T> reference;
    std::int32_t id;
};

// A device context id for a canvas that lives at least as long as the handle.
TScopedHandle<TDeviceContextRef> ScopedCanvasHandle(TCanvas &Canvas);
