/*
 * Adapts the ellipsoidal series to degrees, a central meridian and plane offsets. Project turns
 * each point into radians from the central meridian, runs the series and adds the offsets;
 * UnprojectClosedForm undoes those steps in reverse order. Both build the series once per call,
 * after the ellipsoid check, with the scale from the virtual GetCentralScaleFactor.
 */
#include "library/geometry/projections/cylindrical/GaussKrugerProjection.h"

#include "library/geometry/projections/cylindrical/GaussKrugerSeries.h"

#include <cmath>

ROAD_DEFINE_PROJECTION_CLASS(TGaussKrugerProjection)

TGaussKrugerProjection::TGaussKrugerProjection()
{
    HasCentralMeridian = true;
}

void TGaussKrugerProjection::GetInfo(TProjectionInfo &info)
{
    info = {QStringLiteral("Гаусса-Крюгера"),
            QStringLiteral("Проекция Гаусса-Крюгера. Применяется для составления топографических "
                           "карт масштаба 1:1 000 000. Наиболее точные результаты получаются при "
                           "работе в диапазоне ±3° от осевого меридиана."),
            1497};
}

void TGaussKrugerProjection::Project(int count, const TModelPoint *src, TModelPoint *dst) const
{
    CheckEllipsoid();
    const TGaussKrugerSeries series(EllipsoidA, EllipsoidB, GetCentralScaleFactor());
    ProjectEachPoint(count, src, dst, [&](const TModelPoint &p) {
        // With the meridian at 39 degrees, a longitude of 42 enters the series as 3 degrees, or
        // 0.05236 radians.
        const TModelPoint plane =
            series.Forward((p.X - CentralMeridian) * DegreesToRadians, p.Y * DegreesToRadians);
        return TModelPoint{plane.X + OffsetX, plane.Y + OffsetY};
    });
}

bool TGaussKrugerProjection::UnprojectClosedForm(int count, const TModelPoint *src,
                                                 TModelPoint *dst) const
{
    CheckEllipsoid();
    const TGaussKrugerSeries series(EllipsoidA, EllipsoidB, GetCentralScaleFactor());
    ProjectEachPoint(count, src, dst, [&](const TModelPoint &p) {
        const TModelPoint angles = series.Inverse(p.X - OffsetX, p.Y - OffsetY);
        return TModelPoint{InverseLongitude(angles.X, CentralMeridian),
                           angles.Y * RadiansToDegrees};
    });
    return true;
}

// An override changes both directions at once, since each asks for the factor here.
double TGaussKrugerProjection::GetCentralScaleFactor() const
{
    return 1.0;
}

TWorldProjection::TLongitudeRange TGaussKrugerProjection::GetLongitudeRange() const
{
    // Has to agree with the series' clamp at QuarterPi: a wider range here would admit longitudes
    // that collapse onto the edge.
    return AboutCentralMeridian(45);
}
