/*
 * Describes the meridian-equidistant cone that has equal scales on the two outer parallels and
 * gives the belt between them its true area.
 */
#include "library/geometry/projections/conic/Equidistant5ConicProjection.h"

#include "library/geometry/numeric/FloatChecks.h"
#include "library/geometry/projections/EllipsoidFunctions.h"

#include <cmath>

ROAD_DEFINE_PROJECTION_CLASS(TEquidistant5ConicProjection)

TEquidistant5ConicProjection::TEquidistant5ConicProjection()
{
    HasCentralMeridian = true;
    HasPolarRadius = true;
    HasParallels = true;
}

void TEquidistant5ConicProjection::GetInfo(TProjectionInfo &info)
{
    info = {QStringLiteral("Сохраняющая площадь"),
            QStringLiteral("Равнопромежуточная вдоль меридианов коническая проекция с равенством "
                           "искажений на крайних параллелях картографируемого пояса и сохраняющая "
                           "её площадь. Для территории СССР из условия минимума суммы квадратов "
                           "искажений длин по параллелям по всей территории Красовским был "
                           "разработан вариант этой проекции с крайними параллелями "
                           "39°28'42\"=39.478333333° и 73°28'42\"=73.478333333°."),
            1500};
}

TCone TEquidistant5ConicProjection::MakeCone() const
{
    CheckEllipsoid();
    const double a = EllipsoidA, b = EllipsoidB;
    // The pair is adjusted because the arc s2 - s1 appears squared in the divisor of alpha, and
    // equal parallels would make it zero.
    const TParallelPair pair = ConeParallelPair(SouthParallel, NorthParallel, true);
    const double r1 = ParallelRadius(pair.Lat1, a, b), r2 = ParallelRadius(pair.Lat2, a, b);
    const double s1 = MeridianArcLength(pair.Lat1, a, b), s2 = MeridianArcLength(pair.Lat2, a, b);
    const double a1 = AuthalicFunction(pair.Lat1, a, b), a2 = AuthalicFunction(pair.Lat2, a, b);
    // Per radian of longitude the belt covers alpha / 2 (rho1^2 - rho2^2) on the plane, and alpha
    // sets this equal to a2 - a1. With r1 = 4, r2 = 3, s2 - s1 = 2 and a2 - a1 = 7.1, alpha is
    // 14.2 / 28, about 0.507; the radii are 8 and 6, and 0.507 / 2 * (64 - 36) gives back 7.1.
    const double alpha =
        CheckedDivide(2 * (a2 - a1) * (r1 - r2), (s2 - s1) * (s2 - s1) * (r1 + r2));
    // Equal scales on both parallels fix c independently of alpha, so the area condition is free
    // to determine alpha.
    const double c = s1 + CheckedDivide(r1 * (s2 - s1), r1 - r2);
    return {alpha, PolarRadius, EquidistantConeRadius(a, b, c), EquidistantConeLatitude(a, b, c)};
}
