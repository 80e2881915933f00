/*
 * Describes the meridian-equidistant cone whose scale exceeds one on the outer parallels by as
 * much as it falls short of one on the mean parallel.
 */
#include "library/geometry/projections/conic/Equidistant4ConicProjection.h"

#include "library/geometry/numeric/FloatChecks.h"
#include "library/geometry/projections/EllipsoidFunctions.h"

#include <cmath>

ROAD_DEFINE_PROJECTION_CLASS(TEquidistant4ConicProjection)

TEquidistant4ConicProjection::TEquidistant4ConicProjection()
{
    HasCentralMeridian = true;
    HasPolarRadius = true;
    HasParallels = true;
}

void TEquidistant4ConicProjection::GetInfo(TProjectionInfo &info)
{
    info = {QStringLiteral("С равенством искажений на трех параллелях"),
            QStringLiteral("Равнопромежуточная вдоль меридианов коническая проекция с равенством "
                           "абсолютных величин искажений на крайних и средних параллелях."),
            1500};
}

TCone TEquidistant4ConicProjection::MakeCone() const
{
    CheckEllipsoid();
    const double a = EllipsoidA, b = EllipsoidB;
    const TParallelPair pair = ConeParallelPair(SouthParallel, NorthParallel, true);
    const double r0 = ParallelRadius(pair.Mean, a, b);
    const double r1 = ParallelRadius(pair.Lat1, a, b), r2 = ParallelRadius(pair.Lat2, a, b);
    const double s0 = MeridianArcLength(pair.Mean, a, b);
    const double s1 = MeridianArcLength(pair.Lat1, a, b), s2 = MeridianArcLength(pair.Lat2, a, b);
    // Comes from requiring the outer and the middle scale to add up to 2, with c as below. For r1
    // = 4, r0 = 3.6, r2 = 3 and arcs 10, 11, 12, alpha is 7.2 / 14.2, about 0.507; the scales are
    // about 1.014 outside and 0.986 in the middle.
    const double alpha =
        CheckedDivide(2 * r0 * (r1 - r2), r2 * (s0 - s1) + r0 * (s2 - s1) + r1 * (s2 - s0));
    // This c alone makes the two outer scales equal; alpha then sets their size, so the two
    // formulas must be changed together.
    const double c = s1 + CheckedDivide(r1 * (s2 - s1), r1 - r2);
    return {alpha, PolarRadius, EquidistantConeRadius(a, b, c), EquidistantConeLatitude(a, b, c)};
}
