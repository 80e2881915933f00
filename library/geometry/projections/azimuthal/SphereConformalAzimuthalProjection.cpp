/*
 * Converts between polar distance and plane radius on the sphere through the tangent of the half
 * angle, without the ellipsoid's axes. A distance of 90 degrees lands at 2 R and returns as 2
 * atan(1).
 */
#include "library/geometry/projections/azimuthal/SphereConformalAzimuthalProjection.h"

#include "library/geometry/projections/EllipsoidFunctions.h"

#include <cmath>

ROAD_DEFINE_PROJECTION_CLASS(TSphereConformalAzimuthalProjection)

TSphereConformalAzimuthalProjection::TSphereConformalAzimuthalProjection()
{
    UseSphere = true;
}

void TSphereConformalAzimuthalProjection::GetInfo(TProjectionInfo &info)
{
    info = {QStringLiteral("Проекция шара"),
            QStringLiteral("Равноугольная азимутальная проекция шара. Является единственной "
                           "проекцией, в которой окружности любого конечного радиуса на шаре "
                           "изображаются на плоскости также окружностями, но подобными, т.е. в "
                           "этой проекции нет искажений форм."),
            1500};
}

double TSphereConformalAzimuthalProjection::GetPolarRadius(double z) const
{
    // Grows without bound as z nears 180 degrees, so the far pole has no finite image.
    return 2 * SphereRadius * std::tan(z / 2);
}

double TSphereConformalAzimuthalProjection::GetPolarDistance(double rho) const
{
    return 2 * std::atan(rho / (2 * SphereRadius));
}

double TSphereConformalAzimuthalProjection::GetPolarRadiusOf(const TPolarDirection &d) const
{
    // Uses tan(z / 2) = sin z / (1 + cos z), which needs no angle; it has to stay equal to
    // GetPolarRadius.
    return 2 * SphereRadius * d.SinDistance / (1 + d.CosDistance);
}
