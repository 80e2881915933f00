/*
 * Builds an equal-area cone that balances distortion over three parallels: the two of the pair and
 * their mean. The constant c equalizes the outer two, and alpha then sets them against the middle
 * one.
 */
#include "library/geometry/projections/conic/Authalic3ConicProjection.h"

#include "library/geometry/numeric/FloatChecks.h"
#include "library/geometry/projections/EllipsoidFunctions.h"

#include <cmath>

ROAD_DEFINE_PROJECTION_CLASS(TAuthalic3ConicProjection)

TAuthalic3ConicProjection::TAuthalic3ConicProjection()
{
    HasCentralMeridian = true;
    HasPolarRadius = true;
    HasParallels = true;
}

void TAuthalic3ConicProjection::GetInfo(TProjectionInfo &info)
{
    info = {QStringLiteral("Эквидистантная на двух параллелях"),
            QStringLiteral("Равновеликая коническая проекция с равенством искажений на крайних и "
                           "средней параллелях."),
            1500};
}

TCone TAuthalic3ConicProjection::MakeCone() const
{
    CheckEllipsoid();
    const double a = EllipsoidA, b = EllipsoidB;
    const TParallelPair pair = ConeParallelPair(SouthParallel, NorthParallel, false);
    const double r0 = ParallelRadius(pair.Mean, a, b);
    const double r1 = ParallelRadius(pair.Lat1, a, b), r2 = ParallelRadius(pair.Lat2, a, b);
    const double a0 = AuthalicFunction(pair.Mean, a, b);
    const double a1 = AuthalicFunction(pair.Lat1, a, b), a2 = AuthalicFunction(pair.Lat2, a, b);
    const double q0 = r0 * r0, q1 = r1 * r1, q2 = r2 * r2;
    // Makes the squared scales along the middle and an outer parallel add up to 2, so one falls as
    // far below 1 as the other rises above. On a unit sphere with parallels 30, 45 and 60 degrees
    // alpha = 0.706, and the squares are 0.966 in the middle and 1.034 on both outer parallels.
    const double alpha =
        CheckedDivide((q1 - q2) * q0, q1 * (a2 - a0) + q0 * (a2 - a1) + q2 * (a0 - a1));
    // Solves (c - a1) / q1 = (c - a2) / q2, the condition for equal scales on the outer parallels;
    // equal radii leave a zero divisor.
    const double c = a1 + CheckedDivide(q1 * (a2 - a1), q1 - q2);
    return {alpha, PolarRadius, AuthalicConeRadius(a, b, alpha, c, pair.Mean),
            AuthalicConeLatitude(a, b, alpha, c)};
}
