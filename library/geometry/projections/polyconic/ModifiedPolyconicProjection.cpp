#include "library/geometry/projections/polyconic/ModifiedPolyconicProjection.h"

#include "library/geometry/projections/EllipsoidFunctions.h"

#include <cmath>

ROAD_DEFINE_PROJECTION_CLASS(TModifiedPolyconicProjection)

TModifiedPolyconicProjection::TModifiedPolyconicProjection()
{
    OutlineMode = GridSampling;
    HasCentralMeridian = true;
    HasParallels = true;
    HasScaleFactor = true;
}

void TModifiedPolyconicProjection::GetInfo(TProjectionInfo &info)
{
    info = {QStringLiteral("Видоизмененная простая"),
            QStringLiteral("Видоизмененная простая поликоническая проекция (поликоническая \"в "
                           "узком смысле\")."),
            1500};
}

void TModifiedPolyconicProjection::Project(int count, const TModelPoint *src,
                                           TModelPoint *dst) const
{
    CheckEllipsoid();
    const double a = EllipsoidA, b = EllipsoidB;
    const double k = ScaleFactor < 1e-10 ? 1e-10 : ScaleFactor;
    const double r1 = ParallelRadius(SouthParallel, a, b), r2 = ParallelRadius(NorthParallel, a, b);
    const double arc =
        MeridianArcLength(NorthParallel, a, b) - MeridianArcLength(SouthParallel, a, b);
    const double c = SouthParallel * DegreesToRadians, g = NorthParallel * DegreesToRadians;
    ProjectEachPoint(count, src, dst, [&](const TModelPoint &p) {
        const double t = (p.X - CentralMeridian) * DegreesToRadians;
        const double q = (p.Y - SouthParallel) * DegreesToRadians / 4;
        const double a3 = t * t * t / 6;
        const double cosPhi = std::cos(p.Y * DegreesToRadians);
        const double x =
            t * r1 - c * c * r1 * a3 + q * (t * (r2 - r1) - (r2 * g * g - r1 * c * c) * a3);
        const double y = k * (c * r1 * t * t / 2 + q * (arc - 0.0006092 * cosPhi * cosPhi * arc +
                                                        t * t / 2 * (g * r2 - c * r1)));
        return TModelPoint{x + OffsetX, y + OffsetY};
    });
}
