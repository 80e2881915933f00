/*
 * Maps the oblique polar distance to c tan(z / 2), where c combines the ellipsoid's curvature at
 * the pole with the standard parallel. As c starts at 0, the radius methods mean nothing until
 * UpdateDerivedFactors has run.
 */
#include "library/geometry/projections/azimuthal/EllipsoidConformalAzimuthalProjection.h"

#include "library/geometry/projections/EllipsoidFunctions.h"

#include <cmath>

ROAD_DEFINE_PROJECTION_CLASS(TEllipsoidConformalAzimuthalProjection)

TEllipsoidConformalAzimuthalProjection::TEllipsoidConformalAzimuthalProjection()
{
    HasStandardParallel = true;
}

void TEllipsoidConformalAzimuthalProjection::GetInfo(TProjectionInfo &info)
{
    info = {QStringLiteral("Без искажений на параллели"),
            QStringLiteral("Равноугольная азимутальная проекция, получаемая с использованием косой "
                           "полярной сфероидической системы координат. Кроме того, на стандартной "
                           "параллели отсутствуют искажения. Используется для картографирования в "
                           "средних и крупных масштабах любых территорий с границами округленных "
                           "начертаний."),
            1500};
}

double TEllipsoidConformalAzimuthalProjection::GetPolarRadius(double z) const
{
    return c * std::tan(z / 2);
}

void TEllipsoidConformalAzimuthalProjection::UpdateDerivedFactors() const
{
    const double half = (90 - StandardParallel) / 2 * DegreesToRadians;
    // Parallel 90 gives half = 0 and c = 2 N; parallel 30 gives cos^2 30 = 0.75 and c = 1.5 N.
    // Moving the pole changes N, and so c too.
    c = 2 * PrimeVerticalRadius(PoleLatitude, EllipsoidA, EllipsoidB) * std::cos(half) *
        std::cos(half);
}

double TEllipsoidConformalAzimuthalProjection::GetPolarDistance(double rho) const
{
    // The base gets this far only when the eccentricity is 0.
    return 2 * std::atan(rho / c);
}

double TEllipsoidConformalAzimuthalProjection::GetPolarRadiusOf(const TPolarDirection &d) const
{
    // Uses tan(z / 2) = sin z / (1 + cos z). Project passes no negative cosine, so the divisor is
    // at least 1; on the rim the radius is c.
    return c * d.SinDistance / (1 + d.CosDistance);
}
