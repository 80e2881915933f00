#pragma once

#include <cstdint>

// The ids of the projection property rows: 58 drawn in a row from the property-id counter at
// the projection unit's start-up (or at the first use). Two of them no row carries.
struct TProjectionPropertyIds
{
    // Group heads.
    std::int32_t SphereGroup, EllipsoidGroup, PoleGroup, ParametersGroup, CoefficientsGroup,
        PointsGroup, CylinderCoefficientsGroup, ConicCoefficientGroup, PerspectiveGroup,
        AnamorphicAreaGroup, DisplayGroup, CellCountGroup, VectorsGroup, VectorRow, Unused1;
    // Values of the map projections.
    std::int32_t EllipsoidType, EllipsoidA, EllipsoidB, SphereType, SphereRadius, CentralMeridian,
        LeftMeridian, RightMeridian, ScaleFactor, Rotation, StandardParallel, SouthParallel,
        NorthParallel, K1, K2, FrontPoint, RearPoint, PolarRadius;
    // The origin and the matrix.
    std::int32_t OriginGroup, OffsetX, OffsetY, MatrixGroup, P11, P12, P21, P22, P31, P32, P33;
    // The plane rotation (also its group), the perspective, the new pole and the anamorphic grid.
    std::int32_t RotateAngle, Unused2, PerspectiveDistance, PoleLatitude, PoleLongitude, Linear, Xmin,
        Xmax, Ymin, Ymax, CellCountX, CellCountY, VectorX, VectorY;
};

constexpr int ProjectionPropertyIdCount = 58;
static_assert(sizeof(TProjectionPropertyIds) == ProjectionPropertyIdCount * sizeof(std::int32_t));

const TProjectionPropertyIds &ProjectionPropIds();
