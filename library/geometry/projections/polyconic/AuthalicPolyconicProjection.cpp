#include "library/geometry/projections/polyconic/AuthalicPolyconicProjection.h"

#include "library/geometry/projections/EllipsoidFunctions.h"
#include "library/geometry/projections/InverseSolvers.h"
#include "library/geometry/projections/polyconic/PolyconicLatitude.h"

#include <algorithm>
#include <cmath>

#include "library/geometry/numeric/FloatChecks.h"
#include "platform/base/MathErrors.h"

namespace {

constexpr double ZeroTolerance = 1e-12;

struct ConeAngle
{
    double sin, cos;
};

// The sine and cosine of E where E - o sin E = c, at most 10 Halley steps; those of
// the last step's E serve the projection as they are.
ConeAngle SolveConeAngle(double o, double c)
{
    // E - o sin E exceeds both (1 - o) E and, for small E, o E³ / 6: the smaller of the two
    // roots they give starts close above the root.
    // The cube root is taken only where the cubic term outweighs the linear one.
    const double linear = std::abs(c) / (1 - o);
    const double start =
        linear * linear * o < 6 * (1 - o) ? linear : std::cbrt(6 * std::abs(c) / o);
    double e = std::copysign(std::min(linear, start), c);
    if (!(std::abs(e) < 2 * std::abs(c) + 1))
        e = c;
    double sinE = std::sin(e), cosE = std::cos(e);
    for (int step = 0; step < 10; ++step) {
        const double derivative = 1 - o * cosE;
        if (std::abs(derivative) < ZeroTolerance)
            break;
        // Halley's step: the curvature o sin E of the equation is at hand.
        const double f = e - o * sinE - c;
        const double delta = f / (derivative - f * o * sinE / (2 * derivative));
        if (!std::isfinite(delta) || std::abs(delta) < ZeroTolerance)
            break;
        e -= delta;
        sinE = std::sin(e);
        cosE = std::cos(e);
    }
    return {sinE, cosE};
}

} // namespace

ROAD_DEFINE_PROJECTION_CLASS(TAuthalicPolyconicProjection)

TAuthalicPolyconicProjection::TAuthalicPolyconicProjection()
{
    OutlineMode = GridSampling;
    HasCentralMeridian = true;
}

void TAuthalicPolyconicProjection::GetInfo(TProjectionInfo &info)
{
    info = {QStringLiteral("Равновеликая"), QStringLiteral("Равновеликая поликоническая проекция."),
            1500};
}

void TAuthalicPolyconicProjection::Project(int count, const TModelPoint *src,
                                           TModelPoint *dst) const
{
    CheckEllipsoid();
    const double a = EllipsoidA, b = EllipsoidB;
    const double e2 = EccentricitySquared(a, b);
    ProjectEachPoint(count, src, dst, [&](const TModelPoint &p) {
        try {
            double lat = std::clamp(p.Y, -89.999, 89.999);
            if (std::abs(lat) < 0.0001)
                lat = lat >= 0 ? 0.0001 : -0.0001;
            const double phi = lat * DegreesToRadians;
            const double s = std::sin(phi), cosPhi = std::cos(phi), h = cosPhi * cosPhi;
            const double m = 1 + e2 * h * h;
            const double o = h * (1 + e2 * h) / m;
            const double c = s * s * s * (p.X - CentralMeridian) * DegreesToRadians / m;
            const ConeAngle e = SolveConeAngle(o, c);
            const double n = a / std::sqrt(1 - e2 * s * s);
            const double k = s == 0 ? n : n * cosPhi / s;
            return TModelPoint{
                CheckedResult(k * e.sin) + OffsetX,
                CheckedResult(MeridianArcLengthSinCos(phi, s, cosPhi, a, b) + k * (1 - e.cos)) +
                    OffsetY};
        } catch (const EMathError &) {
            // The point cannot be placed: it goes to the origin, without the offsets.
            return TModelPoint{0, 0};
        }
    });
}

bool TAuthalicPolyconicProjection::UnprojectClosedForm(int count, const TModelPoint *src,
                                                       TModelPoint *dst) const
{
    CheckEllipsoid();
    const double e2 = EccentricitySquared(EllipsoidA, EllipsoidB);
    const TPolyconicLatitude latitude(EllipsoidA, EllipsoidB);
    // The forward projection moves latitudes within 0.0001 degrees of the equator onto that
    // limit, where the cones degenerate.
    const double equatorLimit = 0.0001 * DegreesToRadians;
    ProjectEachPoint(count, src, dst, [&](const TModelPoint &p) {
        const double x = p.X - OffsetX, y = p.Y - OffsetY;
        TPolyconicLatitude::Result r;
        if (!latitude.Solve(x, y, r) || !(std::abs(r.phi) > equatorLimit))
            return UnprojectNumerically(p);
        const double k = r.n * r.cosPhi / r.sinPhi;
        const double angle = std::atan2(x / k, 1 - r.arcRest / k);
        const double h = r.cosPhi * r.cosPhi, m = 1 + e2 * h * h;
        const double o = h * (1 + e2 * h) / m;
        const double s = r.sinPhi;
        const double lambda = (angle - o * std::sin(angle)) * m / (s * s * s);
        if (!(std::abs(lambda) <= 180 * DegreesToRadians))
            return UnprojectNumerically(p);
        return TModelPoint{InverseLongitude(lambda, CentralMeridian), r.phi * RadiansToDegrees};
    });
    return true;
}
