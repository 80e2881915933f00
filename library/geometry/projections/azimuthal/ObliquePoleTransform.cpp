#include "library/geometry/projections/azimuthal/ObliquePoleTransform.h"

#include "library/geometry/projections/WorldProjection.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double ZeroTolerance = 1e-12;

} // namespace

TObliquePole::TObliquePole(double e2, double poleLat, double poleLon)
    : e2(e2), poleLon(poleLon), sinPole(std::sin(poleLat * DegreesToRadians)),
      cosPole(std::cos(poleLat * DegreesToRadians))
{
}

TPolarDirection TObliquePole::Direction(double lat, double lon) const
{
    const double phi = lat * DegreesToRadians;
    const double d = (lon - poleLon) * DegreesToRadians;
    const double sinPhi = std::sin(phi), cosPhi = std::cos(phi);
    const double sinD = std::sin(d), cosD = std::cos(d);
    const double c = sinPhi * sinPole + cosPhi * cosPole * cosD;
    const double h = sinPhi * cosPole - cosD * cosPhi * sinPole;
    const double east = cosPhi * sinD;
    double sinZ, cosZ, north = h, across = east;
    if (e2 == 0) {
        // On the sphere h and east are the components of sin z.
        sinZ = std::sqrt(h * h + east * east);
        cosZ = c;
    } else {
        const double m = e2 * (sinPhi - sinPole);
        // Rounding may carry the cosine a hair beyond 1 at the pole itself.
        cosZ = std::clamp(c + m * (sinPhi * c - sinPole), -1.0, 1.0);
        sinZ = std::sqrt(1 - cosZ * cosZ);
        north = h + m * (sinPhi * h - cosPole);
        across = (1 + m * sinPhi) * east;
    }
    const double length = std::sqrt(north * north + across * across);
    // At the pole, or where the direction is no number, the azimuth is 0.
    if (!(length > ZeroTolerance) || !std::isfinite(length))
        return {sinZ, cosZ, 0, 1};
    return {sinZ, cosZ, north / length, across / length};
}

double TPolarDirection::Distance() const
{
    return std::atan2(SinDistance, CosDistance);
}

TPolarPosition TObliquePole::Transform(double lat, double lon) const
{
    const TPolarDirection direction = Direction(lat, lon);
    return {direction.Distance(), std::atan2(direction.SinAzimuth, direction.CosAzimuth)};
}

void TObliquePole::InverseOnSphere(const TPolarPosition &position, double &lat, double &lon) const
{
    InverseOnSphere({std::sin(position.Distance), std::cos(position.Distance),
                     std::sin(position.Azimuth), std::cos(position.Azimuth)},
                    lat, lon);
}

void TObliquePole::InverseOnSphere(const TPolarDirection &direction, double &lat, double &lon) const
{
    // The azimuth from the north, clockwise, is pi/2 minus ours.
    const double sinNorth = direction.CosAzimuth, cosNorth = direction.SinAzimuth;
    const double sinZ = direction.SinDistance, cosZ = direction.CosDistance;
    const double sinPhi = std::clamp(sinPole * cosZ + cosPole * sinZ * cosNorth, -1.0, 1.0);
    // cos z - sin(pole) sin(phi) divided by cos(pole), which stays defined at the poles.
    const double d = std::atan2(sinNorth * sinZ, cosPole * cosZ - sinPole * sinZ * cosNorth);
    lat = std::asin(sinPhi) * RadiansToDegrees;
    double longitude = poleLon + d * RadiansToDegrees;
    if (longitude > 180)
        longitude -= 360;
    else if (longitude < -180)
        longitude += 360;
    lon = longitude;
}

TPolarPosition ObliquePoleTransform(double e2, double poleLat, double poleLon, double lat,
                                    double lon)
{
    return TObliquePole(e2, poleLat, poleLon).Transform(lat, lon);
}
