#include "library/geometry/projections/conic/PerspectiveConicProjection.h"

#include "library/geometry/projections/EllipsoidFunctions.h"

#include <cmath>

ROAD_DEFINE_PROJECTION_CLASS(TPerspectiveConicProjection)

TPerspectiveConicProjection::TPerspectiveConicProjection()
{
    HasCentralMeridian = true;
    HasStandardParallel = true;
}

void TPerspectiveConicProjection::GetInfo(TProjectionInfo &info)
{
    info = {QStringLiteral("Перспективная"),
            QStringLiteral("Перспективная коническая проекция с негативным изображением на "
                           "касательном конусе. Расстояние до точки проектирования должно быть "
                           "больше большой полуоси референц-эллипсоида."),
            1500};
}

TCone TPerspectiveConicProjection::MakeCone() const
{
    CheckEllipsoid();
    const double lat0 = ConeStandardLatitude(StandardParallel);
    const double phi0 = lat0 * DegreesToRadians;
    const double n0 = PrimeVerticalRadius(lat0, EllipsoidA, EllipsoidB), d = Distance;
    const double sin0 = std::sin(phi0), cos0 = std::cos(phi0), cot0 = cos0 / sin0;
    const auto radius = [=](double lat) {
        const double phi = lat * DegreesToRadians;
        const double s = std::sin(phi), far = d + n0 * std::cos(phi);
        const double u = d * s * cos0 - cot0 * far, v = d * s * sin0 - far;
        const double rho = n0 * std::sqrt(u * u + v * v) / (n0 * s * sin0 + cos0 * far);
        return std::isfinite(rho) ? rho : n0;
    };
    double alpha = n0 * cos0 / radius(lat0);
    if (!std::isfinite(alpha))
        alpha = 0;
    // South of the equator the cone opens upwards.
    const double sign = lat0 >= 0 ? 1 : -1;
    return {alpha, PolarRadius, [=](double lat) { return sign * radius(lat); }};
}
