#include "library/geometry/projections/polyconic/AuthalicPolyconicProjection.h"

#include "library/geometry/projections/EllipsoidFunctions.h"
#include "library/geometry/projections/InverseSolvers.h"

#include <algorithm>
#include <cmath>

#include "library/geometry/numeric/FloatChecks.h"
#include "platform/base/MathErrors.h"

namespace {

constexpr double ZeroTolerance = 1e-12;

// E - o sin E = c from E = c, at most 10 Newton steps.
double SolveConeAngle(double o, double c)
{
    double e = c;
    for (int step = 0; step < 10; ++step) {
        const double derivative = 1 - o * std::cos(e);
        if (std::abs(derivative) < ZeroTolerance)
            break;
        const double delta = (e - o * std::sin(e) - c) / derivative;
        if (!std::isfinite(delta) || std::abs(delta) < ZeroTolerance)
            break;
        e -= delta;
    }
    return e;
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
            const double s = std::sin(phi), h = std::cos(phi) * std::cos(phi);
            const double m = 1 + e2 * h * h;
            const double o = h * (1 + e2 * h) / m;
            const double c = s * s * s * (p.X - CentralMeridian) * DegreesToRadians / m;
            const double e = SolveConeAngle(o, c);
            const double n = PrimeVerticalRadius(lat, a, b);
            const double k = s == 0 ? n : n * std::cos(phi) / s;
            return TModelPoint{
                CheckedResult(k * std::sin(e)) + OffsetX,
                CheckedResult(MeridianArcLengthRadians(phi, a, b) + k * (1 - std::cos(e))) +
                    OffsetY};
        } catch (const EMathError &) {
            // The point cannot be placed: it goes to the origin, without the offsets.
            return TModelPoint{0, 0};
        }
    });
}
