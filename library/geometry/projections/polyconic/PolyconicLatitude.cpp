/*
 * Finds the latitude whose parallel passes through a given plane point, by Newton steps on the
 * equation of that parallel's circle. The constructor works out the ellipsoid constants and the
 * starting scale once; Solve reads them without changing them, so one object can serve a whole
 * loop of points. Callers must test the returned flag, as the result is filled in only on success.
 */
#include "library/geometry/projections/polyconic/PolyconicLatitude.h"

#include "library/geometry/projections/EllipsoidFunctions.h"
#include "library/geometry/projections/WorldProjection.h"
#include "library/geometry/projections/polyconic/QuarterTurnSine.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int MaxNewtonSteps = 30;
constexpr double LatitudeTolerance = 1e-12; // radians
constexpr double LatitudeLimit = 89.999 * DegreesToRadians;

} // namespace

TPolyconicLatitude::TPolyconicLatitude(double a, double b)
    : a(a), e2(EccentricitySquared(a, b)), meridianNumerator(a * (1 - e2)), arc(a, b)
{
    // The mean length of a radian of the meridian: y over it starts the steps.
    const double third = (a - b) / (a + b);
    arcPerRadian = a / (1 + third) * (1 + third * third / 4);
}

bool TPolyconicLatitude::Solve(double x, double y, Result &result) const
{
    double phi = std::clamp(y / arcPerRadian, -LatitudeLimit, LatitudeLimit);
    bool settled = false;
    for (int step = 0; step < MaxNewtonSteps && !settled; ++step) {
        // |phi| < pi/2: the quarter-turn polynomials serve, cheaper than the library's sine.
        const TQuarterTurnSine angle = SineAndLessCosine(phi);
        const double sinPhi = angle.Sin, cosPhi = 1 - angle.LessCos;
        const double tanPhi = sinPhi / cosPhi;
        const double w2 = 1 - e2 * sinPhi * sinPhi;
        const double w = std::sqrt(w2);
        const double n = a / w;
        const double meridianRadius = meridianNumerator / (w2 * w);
        const double d = y - arc.Length(phi, sinPhi, cosPhi);
        const double s = x * x + d * d;
        const double f = s * tanPhi - 2 * d * n;
        // The slope of f by the product rule: per radian of φ, d falls by meridianRadius and n
        // grows by n e2 sinPhi cosPhi / w2.
        const double derivative = s / (cosPhi * cosPhi) - 2 * d * meridianRadius * tanPhi +
                                  2 * meridianRadius * n - 2 * d * n * e2 * sinPhi * cosPhi / w2;
        const double delta = f / derivative;
        if (!std::isfinite(delta))
            return false;
        phi = std::clamp(phi - delta, -LatitudeLimit, LatitudeLimit);
        // The test uses the step before clamping, so a φ held at the limit while the steps still
        // push outwards does not count as settled.
        settled = std::abs(delta) < LatitudeTolerance;
    }
    if (!settled)
        return false;
    // φ has moved since the last sine was taken, so the result is computed anew from the final φ.
    const TQuarterTurnSine angle = SineAndLessCosine(phi);
    const double sinPhi = angle.Sin, cosPhi = 1 - angle.LessCos;
    result = {phi, sinPhi, cosPhi, a / std::sqrt(1 - e2 * sinPhi * sinPhi),
              y - arc.Length(phi, sinPhi, cosPhi)};
    return true;
}
