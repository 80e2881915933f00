/*
 * Describes the conformal cone whose constant equalises the scales on the south and north
 * parallels and whose size makes the standard parallel true.
 */
#include "library/geometry/projections/conic/Equidistortion1ConformalConicProjection.h"

#include "library/geometry/projections/EllipsoidFunctions.h"

#include <cmath>

ROAD_DEFINE_PROJECTION_CLASS(TEquidistortion1ConformalConicProjection)

TEquidistortion1ConformalConicProjection::TEquidistortion1ConformalConicProjection()
{
    HasCentralMeridian = true;
    HasPolarRadius = true;
    HasStandardParallel = true;
    HasParallels = true;
}

void TEquidistortion1ConformalConicProjection::GetInfo(TProjectionInfo &info)
{
    info = {QStringLiteral("Эквидистантная на главной параллели"),
            QStringLiteral("Равноугольная коническая проекция c одинаковыми искажениями на крайних "
                           "параллелях и сохраняющая длины на главной параллели."),
            1500};
}

TCone TEquidistortion1ConformalConicProjection::MakeCone() const
{
    CheckEllipsoid();
    const double a = EllipsoidA, b = EllipsoidB;
    const double lat0 = StandardParallel;
    // Equal south and north parallels leave the constant undefined; the fallback of 1 keeps the
    // division by alpha below valid.
    const double alpha = ConformalConeConstant(*this, SouthParallel, NorthParallel, 1);
    // Chosen so that alpha c U(lat0)^-alpha equals the parallel radius at lat0, which is scale one
    // there.
    const double c =
        ParallelRadius(lat0, a, b) * std::pow(IsometricLatitudeFunction(lat0, a, b), alpha) / alpha;
    // The mean of the parallels serves only to pick the pole of the apex; 0 counts as northern.
    return {alpha, PolarRadius,
            ConformalConeRadius(*this, (SouthParallel + NorthParallel) / 2, alpha, c),
            ConformalConeLatitude(*this, alpha, c)};
}
