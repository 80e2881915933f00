#pragma once

#include "library/geometry/drawing/ModelSurface.h"
#include "library/map/view/Container.h"

#include <QPointer>

// A drawing surface over one of a map view's three targets (the control's canvas, the
// off-screen paint bitmap, the content bitmap), in device coordinates or in model coordinates
// through the view. The view keeps one of each kind and re-attaches it on every request when
// the target or the drawing mode changed, so settings survive only while both stay the same.
class TContainerSurface : public TModelSurface
{
public:
    TContainerSurface(TCustomContainer *container, TCustomContainer::TSurfaceKind kind);

    // Attaches to the target's painter when the target or the mode changed. Without the view
    // raises "Контейнер не доступен".
    void AttachToTarget(bool useGdiPlus);
    // The mode flag that the view keeps for this surface.
    bool GetUseGdiPlus() const;
    TCustomContainer *Container() const { return container; }

protected:
    // The container surface's twin, which adds the drawing mode to the model surface's.
    std::shared_ptr<TComAutoObject> CreateTwin() override;
    [[noreturn]] static void RaiseNoContainer();

    QPointer<TCustomContainer> container;
    TCustomContainer::TSurfaceKind kind;

private:
    QPaintDevice *attachedTo = nullptr;
    bool attachedGdiPlus = false;
};

// Device coordinates.
class TContainerScreenDeviceSurface : public TContainerSurface
{
public:
    explicit TContainerScreenDeviceSurface(TCustomContainer *container,
                                           TCustomContainer::TSurfaceKind kind
                                           = TCustomContainer::skScreenDevice)
        : TContainerSurface(container, kind) {}
};

class TContainerMemoryDeviceSurface : public TContainerSurface
{
public:
    explicit TContainerMemoryDeviceSurface(TCustomContainer *container)
        : TContainerSurface(container, TCustomContainer::skMemoryDevice) {}
};

class TContainerContentDeviceSurface : public TContainerSurface
{
public:
    explicit TContainerContentDeviceSurface(TCustomContainer *container)
        : TContainerSurface(container, TCustomContainer::skContentDevice) {}
};

// Model coordinates through the view's transformator for no layer.
class TContainerScreenModelSurface : public TContainerScreenDeviceSurface
{
public:
    explicit TContainerScreenModelSurface(TCustomContainer *container,
                                          TCustomContainer::TSurfaceKind kind
                                          = TCustomContainer::skScreenModel)
        : TContainerScreenDeviceSurface(container, kind) {}

    void ModelToDevice(const TSurfacePoint &point, TPoint &result) override;
    void ModelToDevicePoints(const TSurfacePoint *source, TPoint *destination, int count) override;
};

class TContainerContentModelSurface : public TContainerScreenModelSurface
{
public:
    explicit TContainerContentModelSurface(TCustomContainer *container)
        : TContainerScreenModelSurface(container, TCustomContainer::skContentModel) {}
};

class TContainerMemoryModelSurface : public TContainerScreenModelSurface
{
public:
    explicit TContainerMemoryModelSurface(TCustomContainer *container)
        : TContainerScreenModelSurface(container, TCustomContainer::skMemoryModel) {}
};
