/*
 * Describes the meridian-equidistant cone that keeps lengths on two parallels, deriving both of
 * its constants from them.
 */
#include "library/geometry/projections/conic/Equidistant3ConicProjection.h"

#include "library/geometry/numeric/FloatChecks.h"
#include "library/geometry/projections/EllipsoidFunctions.h"

#include <cmath>

ROAD_DEFINE_PROJECTION_CLASS(TEquidistant3ConicProjection)

TEquidistant3ConicProjection::TEquidistant3ConicProjection()
{
    HasCentralMeridian = true;
    HasPolarRadius = true;
    HasParallels = true;
}

void TEquidistant3ConicProjection::GetInfo(TProjectionInfo &info)
{
    info = {QStringLiteral("Равнопромежуточная на двух параллелях"),
            QStringLiteral("Равнопромежуточная вдоль меридианов коническая проекция, сохраняющимся "
                           "длины на двух заданных параллелях."),
            1500};
}

TCone TEquidistant3ConicProjection::MakeCone() const
{
    CheckEllipsoid();
    const double a = EllipsoidA, b = EllipsoidB;
    // The adjustment keeps equal south and north parallels slightly apart, so the arc s2 - s1 used
    // as a divisor does not vanish.
    const TParallelPair pair = ConeParallelPair(SouthParallel, NorthParallel, true);
    const double r1 = ParallelRadius(pair.Lat1, a, b), r2 = ParallelRadius(pair.Lat2, a, b);
    const double s1 = MeridianArcLength(pair.Lat1, a, b), s2 = MeridianArcLength(pair.Lat2, a, b);
    // Both parallels are true when alpha (c - s) = r on each. With r1 = 4, r2 = 3, s1 = 10, s2 =
    // 12, alpha is 0.5 and c is 10 + 4 / 0.5 = 18; then 0.5 * 8 = 4 and 0.5 * 6 = 3.
    const double alpha = CheckedDivide(r1 - r2, s2 - s1);
    return {alpha, PolarRadius, EquidistantConeRadius(a, b, s1 + CheckedDivide(r1, alpha)),
            EquidistantConeLatitude(a, b, s1 + CheckedDivide(r1, alpha))};
}
