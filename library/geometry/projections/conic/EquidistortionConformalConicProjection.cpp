/*
 * Builds a conformal cone whose scale is least, and equal to 1, on one parallel fixed by the cone
 * constant. MakeCone checks the ellipsoid, takes alpha from the two limiting parallels, derives
 * the least-scale parallel from alpha alone and fixes c there. The radius and latitude functions
 * it returns share alpha and c.
 */
#include "library/geometry/projections/conic/EquidistortionConformalConicProjection.h"

#include "library/geometry/projections/EllipsoidFunctions.h"

#include <cmath>

ROAD_DEFINE_PROJECTION_CLASS(TEquidistortionConformalConicProjection)

TEquidistortionConformalConicProjection::TEquidistortionConformalConicProjection()
{
    HasCentralMeridian = true;
    HasPolarRadius = true;
    HasParallels = true;
}

void TEquidistortionConformalConicProjection::GetInfo(TProjectionInfo &info)
{
    info = {QStringLiteral("С одинаковыми искажениями"),
            QStringLiteral("Равноугольная коническая проекция c одинаковыми искажениями на крайних "
                           "параллелях. Имеет наименьший частный масштаб длин, равный единице."),
            1500};
}

TCone TEquidistortionConformalConicProjection::MakeCone() const
{
    CheckEllipsoid();
    const double a = EllipsoidA, b = EllipsoidB;
    const double alpha = ConformalConeConstant(*this, SouthParallel, NorthParallel, 0);
    // The parallel of the least scale.
    const double latn = std::asin(alpha) * RadiansToDegrees;
    // The scale at radius c U^-alpha is alpha c U^-alpha / r, with r the parallel's radius;
    // setting it to 1 at latn gives this c. For alpha = 0.5, latn is 30 degrees.
    const double c =
        ParallelRadius(latn, a, b) * std::pow(IsometricLatitudeFunction(latn, a, b), alpha) / alpha;
    return {alpha, PolarRadius,
            ConformalConeRadius(*this, (SouthParallel + NorthParallel) / 2, alpha, c),
            ConformalConeLatitude(*this, alpha, c)};
}
