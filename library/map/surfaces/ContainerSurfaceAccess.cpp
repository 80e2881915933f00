/*
 * Hands out a view's drawing surfaces by kind. Each getter goes through Surface, which fills one
 * slot per kind and then has the surface attach itself; the attachment calls back into
 * SurfaceTarget to learn which bitmap to paint on. The drawing mode is kept per kind beside the
 * slots, so it outlasts a freed surface and is applied to the next one.
 */
#include "library/map/surfaces/ContainerSurfaces.h"

// The view's six drawing surfaces: made on first request and re-attached on every one.

TOffscreenBitmap &TCustomContainer::SurfaceTarget(TSurfaceKind kind)
{
    // The device and model kinds of one target share its bitmap and differ only in the coordinates
    // they take. Both content kinds fall to the default.
    switch (kind) {
    case skScreenDevice:
    case skScreenModel:
        return mirror.Bitmap();
    case skMemoryDevice:
    case skMemoryModel:
        return GetImprovedBitmap();
    default:
        return *GetContentBitmap();
    }
}

TContainerSurface *TCustomContainer::Surface(TSurfaceKind kind)
{
    // A reference to the slot, so that the assignment below is kept for the next request.
    std::unique_ptr<TContainerSurface> &surface = surfaces[kind];
    if (!surface) {
        switch (kind) {
        case skScreenDevice: surface = std::make_unique<TContainerScreenDeviceSurface>(this); break;
        case skMemoryDevice: surface = std::make_unique<TContainerMemoryDeviceSurface>(this); break;
        case skContentDevice: surface = std::make_unique<TContainerContentDeviceSurface>(this); break;
        case skScreenModel: surface = std::make_unique<TContainerScreenModelSurface>(this); break;
        case skContentModel: surface = std::make_unique<TContainerContentModelSurface>(this); break;
        default: surface = std::make_unique<TContainerMemoryModelSurface>(this); break;
        }
    }
    surface->AttachToTarget(surfaceGdiPlus[kind]);
    return surface.get();
}

void TCustomContainer::FreeSurface(TSurfaceKind kind)
{
    // Pointers handed out earlier for this kind are invalid from here on; the next request makes a
    // new surface.
    surfaces[kind].reset();
}

TContainerSurface *TCustomContainer::GetScreenDeviceSurface() { return Surface(skScreenDevice); }
TContainerSurface *TCustomContainer::GetMemoryDeviceSurface() { return Surface(skMemoryDevice); }
TContainerSurface *TCustomContainer::GetContentDeviceSurface() { return Surface(skContentDevice); }
TContainerSurface *TCustomContainer::GetScreenModelSurface() { return Surface(skScreenModel); }
TContainerSurface *TCustomContainer::GetMemoryModelSurface() { return Surface(skMemoryModel); }
TContainerSurface *TCustomContainer::GetContentModelSurface() { return Surface(skContentModel); }
