/*
 * Makes the radius proportional to the polar distance, with one factor k shared by the radius and
 * its inverse and refreshed by the base before either is used.
 */
#include "library/geometry/projections/azimuthal/Azimuthal1Projection.h"

#include "library/geometry/projections/EllipsoidFunctions.h"

#include <cmath>

ROAD_DEFINE_PROJECTION_CLASS(TAzimuthal1Projection)

TAzimuthal1Projection::TAzimuthal1Projection()
{
    HasStandardParallel = true;
}

void TAzimuthal1Projection::GetInfo(TProjectionInfo &info)
{
    info = {QStringLiteral("Без искажений на параллели"),
            QStringLiteral("Равнопромежуточная вдоль вертикалов (меридианов) азимутальная проекция "
                           "Постеля. Искажения отсутствуют вдоль стандартной параллели."),
            1500};
}

double TAzimuthal1Projection::GetPolarRadius(double z) const
{
    return SphereRadius * z * k;
}

void TAzimuthal1Projection::UpdateDerivedFactors() const
{
    const double x = (90 - StandardParallel) * DegreesToRadians;
    // At parallel 90 the quotient would be 0 / 0, so its limit 1 is used. Parallel 0 gives k = 2 /
    // pi, about 0.637, and a rim radius of exactly R.
    k = x == 0 ? 1 : std::sin(x) / x;
}

double TAzimuthal1Projection::GetPolarDistance(double rho) const
{
    return rho / (SphereRadius * k);
}
