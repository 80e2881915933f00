/*
 * Describes a meridian-equidistant cone whose radius constant comes from the south and north
 * parallels and whose cone constant comes from the standard parallel.
 */
#include "library/geometry/projections/conic/Equidistant2ConicProjection.h"

#include "library/geometry/numeric/FloatChecks.h"
#include "library/geometry/projections/EllipsoidFunctions.h"

#include <cmath>

ROAD_DEFINE_PROJECTION_CLASS(TEquidistant2ConicProjection)

TEquidistant2ConicProjection::TEquidistant2ConicProjection()
{
    HasCentralMeridian = true;
    HasPolarRadius = true;
    HasStandardParallel = true;
    HasParallels = true;
}

void TEquidistant2ConicProjection::GetInfo(TProjectionInfo &info)
{
    info = {QStringLiteral("С равными искажениями на крайних параллелях"),
            QStringLiteral("Равнопромежуточная вдоль меридианов коническая проекция с равенством "
                           "искажений на крайних параллелях и с наименьшим масштабом, равным "
                           "единице, сохраняющимся на стандартной параллели."),
            1500};
}

TCone TEquidistant2ConicProjection::MakeCone() const
{
    CheckEllipsoid();
    const double a = EllipsoidA, b = EllipsoidB;
    const TParallelPair pair = ConeParallelPair(SouthParallel, NorthParallel, false);
    const double r1 = ParallelRadius(pair.Lat1, a, b), r2 = ParallelRadius(pair.Lat2, a, b);
    const double s1 = MeridianArcLength(pair.Lat1, a, b), s2 = MeridianArcLength(pair.Lat2, a, b);
    // Solves r1 / (c - s1) = r2 / (c - s2), which makes the scales on both parallels equal
    // whatever Alpha is. With r1 = 4, r2 = 3, s1 = 10, s2 = 12 this gives c = 18, and 4 / 8 = 3 /
    // 6.
    const double c = CheckedDivide(s2 * r1 - s1 * r2, r1 - r2);
    // The standard parallel is used unadjusted: at 0 the sine is 0 and the inverse in the base
    // class returns false.
    return {std::sin(StandardParallel * DegreesToRadians), PolarRadius,
            EquidistantConeRadius(a, b, c), EquidistantConeLatitude(a, b, c)};
}
