#pragma once

#include "library/geometry/automation/SurfaceTwins.h"

class TContainerSurface;

// The twin of one of a map view's drawing surfaces: the model surface's methods and the
// drawing mode. Once the surface is gone both mode methods fail with the automation error.
class TCContainerSurface : public TCModelSurface
{
    Q_OBJECT
    Q_CLASSINFO("InterfaceId", "{60040017-170B-11D7-A13A-0050BF5A903A}")

public:
    explicit TCContainerSurface(TContainerSurface *Surface);

    TContainerSurface *ContainerSurface() const;

    Q_INVOKABLE int Get_UseGdiPlus();
    // A different mode attaches the surface to its target again in that mode.
    Q_INVOKABLE void Set_UseGdiPlus(int Value);
};
