#pragma once

#include "library/geometry/projections/ProjectionClass.h"
#include "library/geometry/projections/matrix/CustomAffineProjection.h"

// The general transformation: the user edits the nine elements; a new one starts from the
// process-wide matrix defaults.
class TAffineProjection : public TCustomAffineProjection
{
    ROAD_PROJECTION_CLASS

public:
    TAffineProjection();

    // "Матрица преобразования" with the nine elements "P[row,column]"; the offsets are its
    // third column, so the origin group is not shown.
    void FillProperties(TProperties *Properties) override;
};
