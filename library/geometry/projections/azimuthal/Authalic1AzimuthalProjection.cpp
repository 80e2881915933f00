/*
 * Scales the inherited equal-area radius by a k taken from the standard parallel, which the base
 * recomputes at the start of each projection and closed inverse.
 */
#include "library/geometry/projections/azimuthal/Authalic1AzimuthalProjection.h"

#include "library/geometry/projections/EllipsoidFunctions.h"

#include <algorithm>
#include <cmath>

ROAD_DEFINE_PROJECTION_CLASS(TAuthalic1AzimuthalProjection)

TAuthalic1AzimuthalProjection::TAuthalic1AzimuthalProjection()
{
    HasStandardParallel = true;
}

void TAuthalic1AzimuthalProjection::GetInfo(TProjectionInfo &info)
{
    info = {QStringLiteral("Без искажений на параллели"),
            QStringLiteral("Равновеликая азимутальная проекция шара Ламберта, в которой "
                           "отсутствуют искажения на заданной стандартной параллели."),
            1500};
}

void TAuthalic1AzimuthalProjection::UpdateDerivedFactors() const
{
    // Parallel 90 gives 1 and parallel 30 gives cos 30 = 0.866. Near -90 the cosine vanishes, and
    // the floor keeps GetPolarDistance from dividing by zero.
    k = std::max(std::cos((90 - StandardParallel) / 2 * DegreesToRadians), 1e-5);
}
