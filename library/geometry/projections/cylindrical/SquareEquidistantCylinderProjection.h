#pragma once

#include "library/geometry/projections/WorldProjection.h"

// The plate carrée: longitude and latitude as arcs of the sphere.
class TSquareEquidistantCylinderProjection : public TWorldProjection
{
    ROAD_PROJECTION_CLASS

public:
    TSquareEquidistantCylinderProjection();

    static void GetInfo(TProjectionInfo &info);
    void Project(int count, const TModelPoint *src, TModelPoint *dst) const override;

protected:
    bool UnprojectClosedForm(int count, const TModelPoint *src, TModelPoint *dst) const override;
};
