#include "library/geometry/projections/polyconic/SimplePolyconicProjection.h"

#include "library/geometry/projections/EllipsoidFunctions.h"
#include "library/geometry/projections/polyconic/PolyconicLatitude.h"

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
    const double e2 = EccentricitySquared(a, b);
    ProjectEachPoint(count, src, dst, [&](const TModelPoint &p) {
        double lat = std::clamp(p.Y, -89.999, 89.999);
        // The equator is the limit of the cones; a latitude just off it stands in for it.
        if (std::abs(lat) < 0.00001)
            lat = lat >= 0 ? 0.00001 : -0.00001;
        const double phi = lat * DegreesToRadians;
        const double sinPhi = std::sin(phi), cosPhi = std::cos(phi);
        const double e = sinPhi * (p.X - CentralMeridian) * DegreesToRadians;
        const double rho = a / std::sqrt(1 - e2 * sinPhi * sinPhi) * cosPhi / sinPhi;
        return TModelPoint{rho * std::sin(e) + OffsetX,
                           MeridianArcLengthSinCos(phi, sinPhi, cosPhi, a, b) +
                               rho * (1 - std::cos(e)) + OffsetY};
    });
}

// The latitude from the circle of its parallel; the angle on the circle then gives the
// longitude. A point where the steps do not settle is left to the numeric inverse.
bool TSimplePolyconicProjection::UnprojectClosedForm(int count, const TModelPoint *src,
                                                     TModelPoint *dst) const
{
    CheckEllipsoid();
    const TPolyconicLatitude latitude(EllipsoidA, EllipsoidB);
    ProjectEachPoint(count, src, dst, [&](const TModelPoint &p) {
        const double x = p.X - OffsetX, y = p.Y - OffsetY;
        TPolyconicLatitude::Result r;
        if (!latitude.Solve(x, y, r))
            return UnprojectNumerically(p);
        // sin E = x tan φ / N, cos E = 1 - (y - M) tan φ / N; on the equator E / sin φ is x / N.
        const double t = r.sinPhi / r.cosPhi / r.n;
        const double lambda = std::abs(r.sinPhi) < 1e-12
                                  ? x / r.n
                                  : std::atan2(x * t, 1 - r.arcRest * t) / r.sinPhi;
        return TModelPoint{InverseLongitude(lambda, CentralMeridian), r.phi * RadiansToDegrees};
    });
    return true;
}
