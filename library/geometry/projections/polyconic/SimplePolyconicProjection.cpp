#include "library/geometry/projections/polyconic/SimplePolyconicProjection.h"

#include "library/geometry/projections/EllipsoidFunctions.h"

#include <algorithm>
#include <cmath>

ROAD_DEFINE_PROJECTION_CLASS(TSimplePolyconicProjection)

TSimplePolyconicProjection::TSimplePolyconicProjection()
{
    OutlineMode = GridSampling;
    HasCentralMeridian = true;
}

void TSimplePolyconicProjection::GetInfo(TProjectionInfo &info)
{
    info = {QStringLiteral("Простая"),
            QStringLiteral("Простая поликоническая проекция (поликоническая \"в узком смысле\"), "
                           "сохраняющая длины вдоль среднего меридиана."),
            1500};
}

void TSimplePolyconicProjection::Project(int count, const TModelPoint *src, TModelPoint *dst) const
{
    CheckEllipsoid();
    const double a = EllipsoidA, b = EllipsoidB;
    ProjectEachPoint(count, src, dst, [&](const TModelPoint &p) {
        double lat = std::clamp(p.Y, -89.999, 89.999);
        // The equator is the limit of the cones; a latitude just off it stands in for it.
        if (std::abs(lat) < 0.00001)
            lat = lat >= 0 ? 0.00001 : -0.00001;
        const double phi = lat * DegreesToRadians;
        const double e = std::sin(phi) * (p.X - CentralMeridian) * DegreesToRadians;
        const double rho = PrimeVerticalRadius(lat, a, b) / std::tan(phi);
        return TModelPoint{rho * std::sin(e) + OffsetX,
                           MeridianArcLengthRadians(phi, a, b) + rho * (1 - std::cos(e)) + OffsetY};
    });
}
