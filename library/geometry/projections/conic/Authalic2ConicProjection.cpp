/*
 * Builds an equal-area cone that keeps lengths along two parallels. MakeCone solves for alpha and
 * c from the radii and area functions of both, then gives the same constants to the forward and
 * the reverse mapping.
 */
#include "library/geometry/projections/conic/Authalic2ConicProjection.h"

#include "library/geometry/numeric/FloatChecks.h"
#include "library/geometry/projections/EllipsoidFunctions.h"

#include <cmath>

ROAD_DEFINE_PROJECTION_CLASS(TAuthalic2ConicProjection)

TAuthalic2ConicProjection::TAuthalic2ConicProjection()
{
    HasCentralMeridian = true;
    HasPolarRadius = true;
    HasParallels = true;
}

void TAuthalic2ConicProjection::GetInfo(TProjectionInfo &info)
{
    info = {QStringLiteral("Эквидистантная на двух параллелях"),
            QStringLiteral("Равновеликая коническая проекция, сохраняющая длины вдоль двух главных "
                           "параллелей."),
            1500};
}

TCone TAuthalic2ConicProjection::MakeCone() const
{
    CheckEllipsoid();
    const double a = EllipsoidA, b = EllipsoidB;
    const TParallelPair pair = ConeParallelPair(SouthParallel, NorthParallel, false);
    const double r1 = ParallelRadius(pair.Lat1, a, b), r2 = ParallelRadius(pair.Lat2, a, b);
    const double a1 = AuthalicFunction(pair.Lat1, a, b), a2 = AuthalicFunction(pair.Lat2, a, b);
    // Comes from requiring 2 alpha (c - A) = r^2 on both parallels. On a unit sphere at 30 and 60
    // degrees alpha = (0.75 - 0.25) / (2 * 0.366) = 0.683. The divisor is 0 when the parallels
    // coincide.
    const double alpha = CheckedDivide(r1 * r1 - r2 * r2, 2 * (a2 - a1));
    // Puts the first parallel true to scale; alpha then does the same for the second. Parallels
    // symmetric about the equator make alpha 0, hence the checked division.
    const double c = a1 + CheckedDivide(r1 * r1, 2 * alpha);
    return {alpha, PolarRadius, AuthalicConeRadius(a, b, alpha, c, pair.Mean),
            AuthalicConeLatitude(a, b, alpha, c)};
}
