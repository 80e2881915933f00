/*
 * Projects the ellipsoid conformally onto a cylinder by scaling longitude and isometric latitude
 * with the same radius, that of the standard parallel. Project gets the ordinate from
 * MercatorNorthing and limits it, while UnprojectClosedForm divides by that radius and inverts the
 * isometric latitude. Both derive the radius from the current settings, which must therefore match
 * between the two directions.
 */
#include "library/geometry/projections/cylindrical/ConformalCylinderProjection.h"

#include "library/geometry/projections/EllipsoidFunctions.h"
#include "library/geometry/projections/IsometricLatitudeInverse.h"

#include <algorithm>
#include <cmath>

namespace {

// r0 ln U(phi) on the ellipsoid, else r0 ln tan(pi/4 + phi/2), else -10 r0.
double MercatorNorthing(double phi, double r0, double e)
{
    const double spherical = std::log(std::tan(QuarterPi + phi / 2));
    // On a sphere e is 0, and the NaN deliberately sends the value to the spherical formula below.
    double y = e != 0 ? r0 * (spherical - e * std::atanh(e * std::sin(phi))) : NAN;
    if (!std::isfinite(y))
        y = r0 * spherical;
    // At the south pole the tangent can be 0 and its logarithm minus infinity, so the lower limit
    // takes its place.
    if (!std::isfinite(y))
        y = -10 * r0;
    return y;
}

} // namespace

ROAD_DEFINE_PROJECTION_CLASS(TConformalCylinderProjection)

TConformalCylinderProjection::TConformalCylinderProjection()
{
    HasStandardParallel = true;
}

void TConformalCylinderProjection::GetInfo(TProjectionInfo &info)
{
    info = {QStringLiteral("Равноугольная"),
            QStringLiteral(
                "Равноугольная цилиндрическая проекция. Проекция известна также как проекция "
                "Меркатора. Широко применяется для составления морских и аэронавигационных карт."),
            1492};
}

void TConformalCylinderProjection::Project(int count, const TModelPoint *src,
                                           TModelPoint *dst) const
{
    CheckEllipsoid();
    const double r0 = ParallelRadius(StandardParallel, EllipsoidA, EllipsoidB);
    const double e = Eccentricity(EllipsoidA, EllipsoidB);
    // On a sphere the limit is reached at about 89.995 degrees; latitudes nearer the pole share
    // one ordinate. The north pole, where rounding leaves the logarithm near 37, is brought down
    // to 10 this way.
    const double limit = 10 * r0;
    ProjectEachPoint(count, src, dst, [&](const TModelPoint &p) {
        const double y = MercatorNorthing(p.Y * DegreesToRadians, r0, e);
        return TModelPoint{r0 * p.X * DegreesToRadians + OffsetX,
                           std::clamp(y, -limit, limit) + OffsetY};
    });
}

bool TConformalCylinderProjection::UnprojectClosedForm(int count, const TModelPoint *src,
                                                       TModelPoint *dst) const
{
    CheckEllipsoid();
    const double r0 = ParallelRadius(StandardParallel, EllipsoidA, EllipsoidB);
    // Built once ahead of the loop, since it depends on the ellipsoid alone and serves every
    // point.
    const TIsometricLatitudeInverse isometric(EllipsoidA, EllipsoidB);
    ProjectEachPoint(count, src, dst, [&](const TModelPoint &p) {
        return TModelPoint{InverseLongitude((p.X - OffsetX) / r0),
                           isometric.Latitude((p.Y - OffsetY) / r0) * RadiansToDegrees};
    });
    return true;
}
