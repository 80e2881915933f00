/*
 * Ties a surface to the painter of its view's bitmap and, for the model kinds, converts points
 * through the view's transformator. The view is held by a guarded pointer that turns null when the
 * view is destroyed, so the methods that need it test it first and raise.
 */
#include "library/map/surfaces/ContainerSurfaces.h"

#include "library/map/view/ContainerTransformators.h"

TContainerSurface::TContainerSurface(TCustomContainer *container, TCustomContainer::TSurfaceKind kind)
    : container(container), kind(kind)
{
}

void TContainerSurface::RaiseNoContainer()
{
    throw Exception(QStringLiteral("Контейнер не доступен"));
}

void TContainerSurface::AttachToTarget(bool useGdiPlus)
{
    if (!container)
        RaiseNoContainer();
    TOffscreenBitmap &target = container->SurfaceTarget(kind);
    QPainter &painter = target.Painter();
    // An inactive painter has no current device, so null stands for it in the comparison.
    QPaintDevice *device = painter.isActive() ? painter.device() : nullptr;
    if (Mode() != NotAttached && device == attachedTo && useGdiPlus == attachedGdiPlus)
        return;
    container->SetSurfaceUsesGdiPlus(kind, useGdiPlus);
    // Forgotten until AttachPainter returns: if that throws, the old device is not left on record
    // to satisfy the early return above.
    attachedTo = nullptr;
    AttachPainter(painter, useGdiPlus);
    attachedTo = device;
    attachedGdiPlus = useGdiPlus;
}

bool TContainerSurface::GetUseGdiPlus() const
{
    if (!container)
        RaiseNoContainer();
    return container->SurfaceUsesGdiPlus(kind);
}

void TContainerScreenModelSurface::ModelToDevice(const TSurfacePoint &point, TPoint &result)
{
    if (!container)
        RaiseNoContainer();
    result = container->GetTransformator(nullptr)->ModelToDevice(point);
}

void TContainerScreenModelSurface::ModelToDevicePoints(const TSurfacePoint *source,
                                                       TPoint *destination, int count)
{
    if (!container)
        RaiseNoContainer();
    container->GetTransformator(nullptr)->ModelToDevicePoints(count, source, destination);
}
