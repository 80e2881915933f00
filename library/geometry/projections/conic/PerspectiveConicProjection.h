#pragma once

#include "library/geometry/projections/conic/ConicProjection.h"

// The negative perspective onto the cone tangent along the standard parallel, seen from the
// point at Distance beyond the centre on the far side of the axis. The apex stands at the polar
// radius the instance holds, which the class neither shows nor stores.
class TPerspectiveConicProjection : public TConicProjection
{
    ROAD_PROJECTION_CLASS

public:
    TPerspectiveConicProjection();

    static void GetInfo(TProjectionInfo &info);

    // The distance of the projection point, metres; the instance's own value.
    double Distance = 10000000;

    void SaveToPropertyStream(TPropertyStream &stream) const override;
    void LoadFromPropertyStream(TPropertyStream &stream) override;
    // "Перспектива" with the distance, stored in the instance only.
    void FillProperties(TProperties *Properties) override;
    void ApplyProperty(TProperty *Property) override;

protected:
    TCone MakeCone() const override;
};
