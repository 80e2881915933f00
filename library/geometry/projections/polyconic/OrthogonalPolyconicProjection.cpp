#include "library/geometry/projections/polyconic/OrthogonalPolyconicProjection.h"

#include "library/geometry/projections/EllipsoidFunctions.h"
#include "library/geometry/projections/polyconic/PolyconicLatitude.h"

#include <algorithm>
#include <cmath>

ROAD_DEFINE_PROJECTION_CLASS(TOrthogonalPolyconicProjection)

TOrthogonalPolyconicProjection::TOrthogonalPolyconicProjection()
{
    OutlineMode = GridSampling;
    HasCentralMeridian = true;
}

void TOrthogonalPolyconicProjection::GetInfo(TProjectionInfo &info)
{
    info = {QStringLiteral("Ортогональная"),
            QStringLiteral("Ортогональная поликоническая проекция."), 1500};
}

void TOrthogonalPolyconicProjection::Project(int count, const TModelPoint *src,
                                             TModelPoint *dst) const
{
    CheckEllipsoid();
    const double a = EllipsoidA, b = EllipsoidB;
    const double e2 = EccentricitySquared(a, b);
    ProjectEachPoint(count, src, dst, [&](const TModelPoint &p) {
        const double dlam = std::clamp(p.X - CentralMeridian, -179.999, 179.999) * DegreesToRadians;
        double lat = std::clamp(p.Y, -89.999, 89.999);
        // The equator is the limit of the cones; a latitude a hair off it stands in for it.
        if (std::abs(lat) < 1e-20)
            lat = lat >= 0 ? -1e-20 : 1e-20;
        const double phi = lat * DegreesToRadians;
        const double sinPhi = std::sin(phi), cosPhi = std::cos(phi);
        // The cone angle E = 2 atan(q): its sine and 1 - cosine follow from q itself.
        const double q = sinPhi * dlam / 2, qq = 1 + q * q;
        const double rho = a / std::sqrt(1 - e2 * sinPhi * sinPhi) * cosPhi / sinPhi;
        return TModelPoint{rho * (2 * q / qq) + OffsetX,
                           MeridianArcLengthSinCos(phi, sinPhi, cosPhi, a, b) +
                               rho * (2 * q * q / qq) + OffsetY};
    });
}

// The latitude from the circle of its parallel; tan(E / 2) = x tan φ / (N (2 - (y - M) tan φ / N))
// then gives Δλ = 2 tan(E / 2) / sin φ = 2 x / (N cos φ (2 - (y - M) tan φ / N)). A point where
// the steps do not settle, or beyond the longitudes the projection takes, is left to the
// numeric inverse.
bool TOrthogonalPolyconicProjection::UnprojectClosedForm(int count, const TModelPoint *src,
                                                         TModelPoint *dst) const
{
    CheckEllipsoid();
    const TPolyconicLatitude latitude(EllipsoidA, EllipsoidB);
    ProjectEachPoint(count, src, dst, [&](const TModelPoint &p) {
        const double x = p.X - OffsetX, y = p.Y - OffsetY;
        TPolyconicLatitude::Result r;
        if (!latitude.Solve(x, y, r))
            return UnprojectNumerically(p);
        const double t = r.sinPhi / r.cosPhi / r.n;
        const double lambda = 2 * x / (r.n * r.cosPhi * (2 - r.arcRest * t));
        if (!(std::abs(lambda) <= 179.999 * DegreesToRadians))
            return UnprojectNumerically(p);
        return TModelPoint{InverseLongitude(lambda, CentralMeridian), r.phi * RadiansToDegrees};
    });
    return true;
}
