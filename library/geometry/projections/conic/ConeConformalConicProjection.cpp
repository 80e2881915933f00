/*
 * Builds a conformal cone touching the ellipsoid along one parallel. MakeCone fixes alpha and c
 * there and hands them to both the radius and the latitude function, which must share them to be
 * inverses.
 */
#include "library/geometry/projections/conic/ConeConformalConicProjection.h"

#include "library/geometry/projections/EllipsoidFunctions.h"

#include <cmath>

ROAD_DEFINE_PROJECTION_CLASS(TConeConformalConicProjection)

TConeConformalConicProjection::TConeConformalConicProjection()
{
    HasPolarRadius = true;
    HasStandardParallel = true;
    HasCentralMeridian = true;
}

void TConeConformalConicProjection::GetInfo(TProjectionInfo &info)
{
    info = {QStringLiteral("На касательном конусе"),
            QStringLiteral("Равноугольная коническая проекция на касательном конусе. Имеет "
                           "наименьший частный масштаб длин, равный единице на стандартной "
                           "параллели."),
            1500};
}

TCone TConeConformalConicProjection::MakeCone() const
{
    CheckEllipsoid();
    // At the equator alpha would be 0 and the division below would fail, so 45 degrees stands in;
    // southern parallels are kept and make alpha and c negative.
    const double lat0 = std::abs(StandardParallel) < 0.001 ? 45 : StandardParallel;
    const double alpha = std::sin(lat0 * DegreesToRadians);
    // With rho = c / U^alpha, U the isometric function, the power cancels at lat0 and leaves rho =
    // r0 / alpha, so alpha * rho equals the radius of the parallel.
    const double c = ParallelRadius(lat0, EllipsoidA, EllipsoidB) *
                     std::pow(IsometricLatitudeFunction(lat0, EllipsoidA, EllipsoidB), alpha) /
                     alpha;
    return {alpha, PolarRadius, ConformalConeRadius(*this, lat0, alpha, c),
            ConformalConeLatitude(*this, alpha, c)};
}
