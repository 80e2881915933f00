/*
 * Gives the azimuthal base an equal-area radius and its inverse, both scaled by k, so a derived
 * class can rescale them by changing k alone.
 */
#include "library/geometry/projections/azimuthal/AuthalicAzimuthalProjection.h"

#include "library/geometry/projections/EllipsoidFunctions.h"

#include <algorithm>
#include <cmath>

ROAD_DEFINE_PROJECTION_CLASS(TAuthalicAzimuthalProjection)

TAuthalicAzimuthalProjection::TAuthalicAzimuthalProjection()
{
    UseSphere = true;
}

void TAuthalicAzimuthalProjection::GetInfo(TProjectionInfo &info)
{
    info = {QStringLiteral("Равновеликая"),
            QStringLiteral("Равновеликая азимутальная проекция шара Ламберта. Искажения "
                           "отсутствуют на полюсе."),
            1500};
}

double TAuthalicAzimuthalProjection::GetPolarRadius(double z) const
{
    return 2 * k * SphereRadius * std::sin(z / 2);
}

double TAuthalicAzimuthalProjection::GetPolarDistance(double rho) const
{
    // Outside the image the quotient can pass 1, where asin gives NaN; the cap yields pi, which
    // the base clamps to 90 degrees.
    return 2 * std::asin(std::min(rho / (2 * k * SphereRadius), 1.0));
}

double TAuthalicAzimuthalProjection::GetPolarRadiusOf(const TPolarDirection &d) const
{
    // The half-angle identity for sin(z / 2): a cosine of 0 gives sqrt(0.5).
    return 2 * k * SphereRadius * std::sqrt((1 - d.CosDistance) / 2);
}
