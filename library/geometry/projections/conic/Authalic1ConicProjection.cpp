/*
 * Builds an equal-area cone touching the ellipsoid along one parallel. MakeCone derives the cone
 * constant alpha and the area constant c, and passes the same pair to the radius and the latitude
 * function so that the two mappings match.
 */
#include "library/geometry/projections/conic/Authalic1ConicProjection.h"

#include "library/geometry/projections/EllipsoidFunctions.h"

#include <cmath>

ROAD_DEFINE_PROJECTION_CLASS(TAuthalic1ConicProjection)

TAuthalic1ConicProjection::TAuthalic1ConicProjection()
{
    HasCentralMeridian = true;
    HasPolarRadius = true;
    HasStandardParallel = true;
}

void TAuthalic1ConicProjection::GetInfo(TProjectionInfo &info)
{
    info = {QStringLiteral("С единичным масштабом на главной параллели"),
            QStringLiteral("Равновеликая коническая проекция с наименьшим масштабом на главной "
                           "(стандартной) параллели."),
            1500};
}

TCone TAuthalic1ConicProjection::MakeCone() const
{
    CheckEllipsoid();
    const double a = EllipsoidA, b = EllipsoidB;
    const double lat0 = ConeStandardLatitude(StandardParallel);
    const double alpha = std::sin(lat0 * DegreesToRadians);
    const double r0 = ParallelRadius(lat0, a, b);
    // With rho^2 = 2 (c - A) / alpha this makes rho = r0 / alpha on the standard parallel, hence
    // scale 1; alpha must not be 0. On a sphere at 30 degrees rho^2 = 2 * 0.75 / 0.5 = 3 R^2, and
    // alpha * rho = 0.866 R = r0.
    const double c = AuthalicFunction(lat0, a, b) + r0 * r0 / (2 * alpha);
    return {alpha, PolarRadius, AuthalicConeRadius(a, b, alpha, c, lat0),
            AuthalicConeLatitude(a, b, alpha, c)};
}
