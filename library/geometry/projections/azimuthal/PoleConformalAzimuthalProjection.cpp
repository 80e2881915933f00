/*
 * Turns polar distances into radii of a conformal polar map of the ellipsoid. The radius methods
 * read the stored e and c rather than the axes and the standard parallel, so UpdateDerivedFactors
 * has to run before them whenever those parameters change.
 */
#include "library/geometry/projections/azimuthal/PoleConformalAzimuthalProjection.h"

#include "library/geometry/projections/EllipsoidFunctions.h"

#include <cmath>

ROAD_DEFINE_PROJECTION_CLASS(TPoleConformalAzimuthalProjection)

TPoleConformalAzimuthalProjection::TPoleConformalAzimuthalProjection()
{
    HasStandardParallel = true;
}

void TPoleConformalAzimuthalProjection::GetInfo(TProjectionInfo &info)
{
    info = {QStringLiteral("Для полярных областей"),
            QStringLiteral("Равноугольная азимутальная проекция для изображения полярных областей. "
                           "На стандартной параллели частный масштаб длин равен единице."),
            1500};
}

double TPoleConformalAzimuthalProjection::GetPolarRadius(double z) const
{
    return c / IsometricFactor(HalfPi - z);
}

double TPoleConformalAzimuthalProjection::IsometricFactor(double t) const
{
    const double psi = std::asin(e * std::sin(t));
    const double f = std::tan(QuarterPi + t / 2) / std::pow(std::tan(QuarterPi + psi / 2), e);
    return std::isfinite(f) ? f : 1;
}

void TPoleConformalAzimuthalProjection::UpdateDerivedFactors() const
{
    e = Eccentricity(EllipsoidA, EllipsoidB);
    // IsometricFactor reads e, so e must be set first. On a sphere with the standard parallel at
    // 60 degrees c = 0.5 R * 3.732 = 1.866 R; z = 30 degrees then gets 1.866 R * tan(15 degrees) =
    // 0.5 R, the true radius of that parallel.
    c = ParallelRadius(StandardParallel, EllipsoidA, EllipsoidB) *
        IsometricFactor(StandardParallel * DegreesToRadians);
}

double TPoleConformalAzimuthalProjection::GetPolarDistance(double rho) const
{
    // Used on the sphere only, where C / F(pi/2 - z) = C tan(z/2).
    return 2 * std::atan(rho / c);
}

double TPoleConformalAzimuthalProjection::GetPolarRadiusOf(const TPolarDirection &d) const
{
    // F(pi/2 - z) = (1 + cos z) / sin z ((1 - e cos z) / (1 + e cos z))^(e/2).
    const double ec = e * d.CosDistance;
    // Equals GetPolarRadius but avoids the tangent that blows up at the pole, so z = 0 gives
    // exactly 0.
    return c * d.SinDistance / (1 + d.CosDistance) * std::pow((1 + ec) / (1 - ec), e / 2);
}
