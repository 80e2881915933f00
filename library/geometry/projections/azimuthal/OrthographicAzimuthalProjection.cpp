/*
 * Projects the sphere by parallel rays, so the plane radius is the sine of the polar distance
 * times the sphere's radius. Distances z and 180 degrees - z share one radius; both inverses
 * therefore answer for the near hemisphere only.
 */
#include "library/geometry/projections/azimuthal/OrthographicAzimuthalProjection.h"

#include "library/geometry/projections/EllipsoidFunctions.h"

#include <algorithm>
#include <cmath>

ROAD_DEFINE_PROJECTION_CLASS(TOrthographicAzimuthalProjection)

TOrthographicAzimuthalProjection::TOrthographicAzimuthalProjection()
{
    UseSphere = true;
}

void TOrthographicAzimuthalProjection::GetInfo(TProjectionInfo &info)
{
    info = {QStringLiteral("Ортографическая"),
            QStringLiteral("Ортографическая проекция (перспективная азимутальная проекция с "
                           "негативным изображением). Расстояния между альмункантаратами "
                           "(параллелями) при удалении от центральной точки быстро уменьшаются. "
                           "Косая и поперечная ортографическая проекция хорошо передает эффект "
                           "сферичности. Также используется при создании карт небесных тел."),
            1500};
}

double TOrthographicAzimuthalProjection::GetPolarRadius(double z) const
{
    return SphereRadius * std::sin(z);
}

double TOrthographicAzimuthalProjection::GetPolarDistance(double rho) const
{
    // A point outside the disc, or rounding on its edge, makes the ratio exceed 1; the cap puts it
    // on the rim at 90 degrees instead of yielding NaN.
    return std::asin(std::min(rho / SphereRadius, 1.0));
}

double TOrthographicAzimuthalProjection::GetPolarRadiusOf(const TPolarDirection &d) const
{
    return SphereRadius * d.SinDistance;
}

bool TOrthographicAzimuthalProjection::GetPolarDistanceSinCos(double rho, double &sinZ,
                                                            double &cosZ) const
{
    // Without this test an infinite rho would be capped onto the rim and a NaN would pass through;
    // both are refused with the outputs untouched.
    if (!std::isfinite(rho))
        return false;
    sinZ = std::min(rho / SphereRadius, 1.0);
    // The positive root selects the near hemisphere: rho = 0.6 R gives sine 0.6 and cosine 0.8.
    cosZ = std::sqrt(1 - sinZ * sinZ);
    return true;
}
