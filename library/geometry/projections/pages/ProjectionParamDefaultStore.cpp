/*
 * Records an edited row as the starting value for later projections. The row's first id is looked
 * up among the angles kept in degrees, then among the plain numbers, and finally among the boolean
 * and integer grid settings. Which table holds an id decides whether its value is converted, so an
 * id in the wrong table would store a wrong unit. An unmatched id changes nothing.
 */
#include "library/geometry/projections/ProjectionDefaults.h"
#include "library/geometry/projections/WorldProjection.h"
#include "library/geometry/projections/pages/ProjectionPages.h"
#include "library/geometry/projections/pages/ProjectionPropertyIds.h"
#include "library/trees/properties/Property.h"

namespace {

// The default kept in degrees that an angle row edits; nil for other ids.
double *DegreesDefault(TProjectionParamDefaults &defaults, std::int32_t id)
{
    const TProjectionPropertyIds &ids = ProjectionPropIds();
    // Entries here are multiplied by RadiansToDegrees on storing: a row value of about 0.5236
    // becomes 30. The pointers lead into the caller's defaults, so writing through the result
    // changes them directly.
    const std::pair<std::int32_t, double *> angles[] = {
        {ids.CentralMeridian, &defaults.CentralMeridian}, {ids.LeftMeridian, &defaults.Meridian1},
        {ids.RightMeridian, &defaults.Meridian2},         {ids.Rotation, &defaults.Rotation},
        {ids.StandardParallel, &defaults.StandardParallel}, {ids.SouthParallel, &defaults.SouthParallel},
        {ids.NorthParallel, &defaults.NorthParallel},     {ids.PoleLatitude, &defaults.PoleLatitude},
        {ids.PoleLongitude, &defaults.PoleLongitude}};
    for (const auto &[key, value] : angles)
        if (key == id)
            return value;
    return nullptr;
}

// The plain real-number default that a row edits; nil for other ids.
double *NumberDefault(TProjectionParamDefaults &defaults, std::int32_t id)
{
    const TProjectionPropertyIds &ids = ProjectionPropIds();
    // RotateAngle sits among the plain numbers because its default stays in radians; in the other
    // table pi / 2 would be stored as 90. The bounds of the anamorphic area are reached as members
    // of one rectangle.
    const std::pair<std::int32_t, double *> numbers[] = {
        {ids.EllipsoidA, &defaults.EllipsoidA},     {ids.EllipsoidB, &defaults.EllipsoidB},
        {ids.SphereRadius, &defaults.SphereRadius}, {ids.ScaleFactor, &defaults.ScaleFactor},
        {ids.K1, &defaults.K1},                     {ids.K2, &defaults.K2},
        {ids.PolarRadius, &defaults.PolarRadius},   {ids.OffsetX, &defaults.OffsetX},
        {ids.OffsetY, &defaults.OffsetY},           {ids.P11, &defaults.P11},
        {ids.P12, &defaults.P12},                   {ids.P21, &defaults.P21},
        {ids.P22, &defaults.P22},                   {ids.P31, &defaults.P31},
        {ids.P32, &defaults.P32},                   {ids.P33, &defaults.P33},
        {ids.RotateAngle, &defaults.RotateAngle},   {ids.Xmin, &defaults.AnamorphicArea.Left},
        {ids.Xmax, &defaults.AnamorphicArea.Right}, {ids.Ymin, &defaults.AnamorphicArea.Bottom},
        {ids.Ymax, &defaults.AnamorphicArea.Top}};
    for (const auto &[key, value] : numbers)
        if (key == id)
            return value;
    return nullptr;
}

} // namespace

void StoreProjectionParamDefault(TProperty *Property)
{
    if (!Property)
        return;
    // This is a reference to the shared defaults, so the assignments below last beyond the call.
    TProjectionParamDefaults &defaults = ProjectionParamDefaults();
    const TProjectionPropertyIds &ids = ProjectionPropIds();
    const std::int32_t id = Property->Ids[0];
    // The two lookups return null for a foreign id, which lets the chain go on. The flag and the
    // two cell counts have branches of their own because the tables can point only to doubles.
    if (double *degrees = DegreesDefault(defaults, id))
        *degrees = Property->GetAsFloat() * RadiansToDegrees;
    else if (double *number = NumberDefault(defaults, id))
        *number = Property->GetAsFloat();
    else if (id == ids.Linear)
        defaults.AnamorphicLinear = Property->GetAsBoolean();
    else if (id == ids.CellCountX)
        defaults.AnamorphicCellsX = Property->GetAsInteger();
    else if (id == ids.CellCountY)
        defaults.AnamorphicCellsY = Property->GetAsInteger();
}
