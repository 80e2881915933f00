/*
 * Converts between geographic degrees and plane coordinates by running each point through a series
 * object built from the ellipsoid's two axes. The series works in radians and in longitude
 * differences from the central meridian, so both directions convert units and shift the origin
 * around it. The longitude range bounds the zone that this class serves.
 */
#include "library/geometry/projections/cylindrical/WideGaussKrugerProjection.h"

#include "library/geometry/projections/cylindrical/KruegerSeries.h"

#include <cmath>

ROAD_DEFINE_PROJECTION_CLASS(TWideGaussKrugerProjection)

void TWideGaussKrugerProjection::GetInfo(TProjectionInfo &info)
{
    info = {QStringLiteral("Гаусса-Крюгера для широкой полосы"),
            QStringLiteral("Проекция применяется для составления топографических карт масштаба 1:1 "
                           "000 000, позволяет использовать любую разность долгот."),
            1497};
}

void TWideGaussKrugerProjection::Project(int count, const TModelPoint *src, TModelPoint *dst) const
{
    CheckEllipsoid();
    // One series serves the whole batch because it depends on the axes alone; building it in each
    // call lets changed axes take effect at once.
    const TKruegerSeries series(EllipsoidA, EllipsoidB);
    ProjectEachPoint(count, src, dst, [&](const TModelPoint &p) {
        const TModelPoint plane =
            series.Forward((p.X - CentralMeridian) * DegreesToRadians, p.Y * DegreesToRadians);
        return TModelPoint{plane.X + OffsetX, plane.Y + OffsetY};
    });
}

bool TWideGaussKrugerProjection::UnprojectClosedForm(int count, const TModelPoint *src,
                                                     TModelPoint *dst) const
{
    CheckEllipsoid();
    const TKruegerSeries series(EllipsoidA, EllipsoidB);
    ProjectEachPoint(count, src, dst, [&](const TModelPoint &p) {
        // The offsets lie outside the series, so they must come off before the inversion, the
        // reverse of the order in Project.
        const TModelPoint angles = series.Inverse(p.X - OffsetX, p.Y - OffsetY);
        return TModelPoint{InverseLongitude(angles.X, CentralMeridian),
                           angles.Y * RadiansToDegrees};
    });
    return true;
}

TWorldProjection::TLongitudeRange TWideGaussKrugerProjection::GetLongitudeRange() const
{
    // With a central meridian of 30 degrees the zone runs from -30 to 90.
    return AboutCentralMeridian(60);
}
