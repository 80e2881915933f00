#pragma once

#include <cstdint>

// The ids of the shape property rows, drawn from the property-id counter at the shape unit's
// start-up (or at the first use), ten in a row: three of them no row carries. Point2 and
// PartCount are only tested by the property-applied hooks.
struct TShapePropertyIds
{
    std::int32_t Geometry;
    std::int32_t Point;
    std::int32_t Point2;
    std::int32_t PointCount;
    std::int32_t PartCount;
    std::int32_t M;
    std::int32_t Z;
};

const TShapePropertyIds &ShapePropIds();
