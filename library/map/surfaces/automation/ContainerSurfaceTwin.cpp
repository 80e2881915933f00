/*
 * Offers a surface's drawing mode to automation as a word boolean. Both accessors work inside
 * WithSurface, and the setter attaches through the surface, which also stores the flag in the
 * view.
 */
#include "library/map/surfaces/automation/ContainerSurfaceTwin.h"

#include "library/map/automation/WordBool.h"
#include "library/map/surfaces/ContainerSurfaces.h"

std::shared_ptr<TComAutoObject> TContainerSurface::CreateTwin()
{
    return std::make_shared<TCContainerSurface>(this);
}

TCContainerSurface::TCContainerSurface(TContainerSurface *Surface) : TCModelSurface(Surface) {}

TContainerSurface *TCContainerSurface::ContainerSurface() const
{
    // The cast holds because the constructor accepts only a TContainerSurface.
    return static_cast<TContainerSurface *>(Surface());
}

int TCContainerSurface::Get_UseGdiPlus()
{
    int result = 0;
    WithSurface([&](TModelSurface &) { result = ToWordBool(ContainerSurface()->GetUseGdiPlus()); });
    return result;
}

void TCContainerSurface::Set_UseGdiPlus(int Value)
{
    WithSurface([&](TModelSurface &) {
        TContainerSurface *surface = ContainerSurface();
        const bool useGdiPlus = FromWordBool(Value);
        // Setting the mode already in force is skipped, so the attachment is left alone.
        if (useGdiPlus != surface->GetUseGdiPlus())
            surface->AttachToTarget(useGdiPlus);
    });
}
