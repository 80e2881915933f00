#pragma once

#include "library/core/geometry/GeometryTypes.h"
#include "library/map/composition/automation/TwinAnchor.h"

#include <QString>

// A saved view of a composition: the flat centre and the scale in pixels per flat unit.
struct TContainerBookmark
{
    TFlatPoint FlatCenter{0, 0};
    double FlatDeviceScale = 0;
    QString Description;
    int Id = 0;
    // Whom the bookmark's automation twin follows.
    TTwinAnchor Anchor;
};
