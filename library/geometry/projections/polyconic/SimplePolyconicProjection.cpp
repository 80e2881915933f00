#include "library/geometry/projections/polyconic/SimplePolyconicProjection.h"

#include "library/geometry/projections/EllipsoidFunctions.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int MaxNewtonSteps = 30;
constexpr double LatitudeTolerance = 1e-12; // radians
constexpr double LatitudeLimit = 89.999 * DegreesToRadians;

} // namespace

ROAD_DEFINE_PROJECTION_CLASS(TSimplePolyconicProjection)

TSimplePolyconicProjection::TSimplePolyconicProjection()
{
    OutlineMode = GridSampling;
    HasCentralMeridian = true;
}

void TSimplePolyconicProjection::GetInfo(TProjectionInfo &info)
{
    info = {QStringLiteral("Простая"),
            QStringLiteral("Простая поликоническая проекция (поликоническая \"в узком смысле\"), "
                           "сохраняющая длины вдоль среднего меридиана."),
            1500};
}

void TSimplePolyconicProjection::Project(int count, const TModelPoint *src, TModelPoint *dst) const
{
    CheckEllipsoid();
    const double a = EllipsoidA, b = EllipsoidB;
    const double e2 = EccentricitySquared(a, b);
    ProjectEachPoint(count, src, dst, [&](const TModelPoint &p) {
        double lat = std::clamp(p.Y, -89.999, 89.999);
        // The equator is the limit of the cones; a latitude just off it stands in for it.
        if (std::abs(lat) < 0.00001)
            lat = lat >= 0 ? 0.00001 : -0.00001;
        const double phi = lat * DegreesToRadians;
        const double sinPhi = std::sin(phi), cosPhi = std::cos(phi);
        const double e = sinPhi * (p.X - CentralMeridian) * DegreesToRadians;
        const double rho = a / std::sqrt(1 - e2 * sinPhi * sinPhi) * cosPhi / sinPhi;
        return TModelPoint{rho * std::sin(e) + OffsetX,
                           MeridianArcLengthSinCos(phi, sinPhi, cosPhi, a, b) +
                               rho * (1 - std::cos(e)) + OffsetY};
    });
}

// The point (x, y) lies on the circle of its parallel: x² + (y - M)² = 2 (y - M) N cot φ, with M
// the meridian arc and N the prime vertical radius of φ. Newton steps on
// F(φ) = (x² + (y - M)²) tan φ - 2 (y - M) N from the rectifying latitude of y find φ; the
// angle on the circle then gives the longitude. A point where the steps do not settle is left
// to the numeric inverse.
bool TSimplePolyconicProjection::UnprojectClosedForm(int count, const TModelPoint *src,
                                                     TModelPoint *dst) const
{
    CheckEllipsoid();
    const double a = EllipsoidA, b = EllipsoidB;
    const double e2 = EccentricitySquared(a, b);
    const double meridianNumerator = a * (1 - e2);
    // The mean length of a radian of the meridian: y over it starts the steps.
    const double third = (a - b) / (a + b);
    const double arcPerRadian = a / (1 + third) * (1 + third * third / 4);
    ProjectEachPoint(count, src, dst, [&](const TModelPoint &p) {
        const double x = p.X - OffsetX, y = p.Y - OffsetY;
        double phi = std::clamp(y / arcPerRadian, -LatitudeLimit, LatitudeLimit);
        bool settled = false;
        for (int step = 0; step < MaxNewtonSteps; ++step) {
            const double sinPhi = std::sin(phi), cosPhi = std::cos(phi);
            const double tanPhi = sinPhi / cosPhi;
            const double w2 = 1 - e2 * sinPhi * sinPhi;
            const double w = std::sqrt(w2);
            const double n = a / w;
            const double meridianRadius = meridianNumerator / (w2 * w);
            const double d = y - MeridianArcLengthSinCos(phi, sinPhi, cosPhi, a, b);
            const double s = x * x + d * d;
            const double f = s * tanPhi - 2 * d * n;
            const double derivative = s / (cosPhi * cosPhi) - 2 * d * meridianRadius * tanPhi +
                                      2 * meridianRadius * n -
                                      2 * d * n * e2 * sinPhi * cosPhi / w2;
            const double delta = f / derivative;
            if (!std::isfinite(delta))
                break;
            phi = std::clamp(phi - delta, -LatitudeLimit, LatitudeLimit);
            if (std::abs(delta) < LatitudeTolerance) {
                settled = true;
                break;
            }
        }
        if (!settled)
            return UnprojectNumerically(p);
        const double sinPhi = std::sin(phi), cosPhi = std::cos(phi);
        const double tanPhi = sinPhi / cosPhi;
        const double n = a / std::sqrt(1 - e2 * sinPhi * sinPhi);
        const double d = y - MeridianArcLengthSinCos(phi, sinPhi, cosPhi, a, b);
        // sin E = x tan φ / N, cos E = 1 - (y - M) tan φ / N; on the equator E / sin φ is x / N.
        const double t = tanPhi / n;
        const double lambda =
            std::abs(sinPhi) < 1e-12 ? x / n : std::atan2(x * t, 1 - d * t) / sinPhi;
        return TModelPoint{InverseLongitude(lambda, CentralMeridian), phi * RadiansToDegrees};
    });
    return true;
}
