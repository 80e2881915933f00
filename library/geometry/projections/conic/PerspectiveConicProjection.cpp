#include "library/geometry/projections/conic/PerspectiveConicProjection.h"

#include "library/geometry/projections/EllipsoidFunctions.h"

#include <cmath>
#include "library/core/streams/PropertyHelpers.h"
#include "library/core/streams/PropertyStream.h"

namespace {

// The latitude of a signed radius of the cone tangent at the latitude with sine sin0 and
// cosine cos0, onto which the sphere of radius n0 is seen from the distance d; no number where
// no latitude within the poles has that radius.
std::function<double(double)> PerspectiveConeLatitude(double n0, double d, double sin0,
                                                      double cos0)
{
    // In the meridian plane (x from the axis, z along it) the sphere of radius n0 is seen from
    // (-d, 0), and the point at the signed radius rho on the tangent line x cos0 + z sin0 = n0
    // is (rho sin0, n0 / sin0 - rho cos0). Its latitude is that of the far meeting of the ray
    // from the projection point with the circle: every latitude within the poles lies on
    // the side of the circle turned away from that point. A radius that meets no such
    // latitude, or the part of the cone beyond its parallel to the rays, gives no number.
    const double focusOutside = d * d - n0 * n0;
    return [=](double rho) {
        const double dx = rho * sin0 + d, dz = n0 / sin0 - rho * cos0;
        const double squared = dx * dx + dz * dz;
        const double reach = std::sqrt((dx * n0) * (dx * n0) - dz * dz * focusOutside);
        const double along = (d * dx + reach) / squared;
        const double x = along * dx - d, z = along * dz;
        if (!(x >= 0 && z * sin0 + cos0 * (d + x) > 0))
            return double(NAN);
        return std::atan2(z, x) * RadiansToDegrees;
    };
}

} // namespace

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
    return {alpha, PolarRadius, [=](double lat) { return sign * radius(lat); },
            PerspectiveConeLatitude(n0, d, sin0, cos0)};
}

void TPerspectiveConicProjection::SaveToPropertyStream(TPropertyStream &stream) const
{
    TConicProjection::SaveToPropertyStream(stream);
    WritePropertyFloat(stream, QStringLiteral("Distance"), Distance, 10000000);
}

void TPerspectiveConicProjection::LoadFromPropertyStream(TPropertyStream &stream)
{
    TConicProjection::LoadFromPropertyStream(stream);
    Distance = stream.ReadFloat(QStringLiteral("Distance"), 10000000);
}
