#include "library/geometry/projections/polyconic/AuthalicPolyconicProjection.h"

#include "library/geometry/projections/EllipsoidFunctions.h"
#include "library/geometry/projections/InverseSolvers.h"
#include "library/geometry/projections/polyconic/ConeAngleEquation.h"
#include "library/geometry/projections/MeridianArc.h"
#include "library/geometry/projections/polyconic/PolyconicLatitude.h"

#include <algorithm>
#include <cmath>

namespace {

// Points go through Project in blocks of this many, each step over the whole block; 32
// measured fastest (the block's terms stay in the nearest cache).
constexpr int BlockSize = 32;

// What the cone angle and the image need of one point's latitude and longitude.
struct TParallelTerms
{
    double phi, sinPhi, cosPhi;
    double o, p;           // o of the equation and 1 - o = sin^2 phi / m, apart for the equator
    double c;              // of the equation, moved into -pi..pi
    double inverseOnePlusO;
    double k;              // N cos phi / sin phi, the radius of the parallel's circle
};

TParallelTerms ParallelTerms(const TModelPoint &point, double a, double e2, double centralMeridian)
{
    double lat = std::clamp(point.Y, -89.999, 89.999);
    if (std::abs(lat) < 0.0001)
        lat = lat >= 0 ? 0.0001 : -0.0001;
    const double phi = lat * DegreesToRadians;
    // |phi| < pi/2: within the range of the cone angle's own sine and cosine.
    const TQuarterTurnSine angle = SineAndLessCosine(phi);
    const double s = angle.Sin, cosPhi = 1 - angle.LessCos, h = cosPhi * cosPhi;
    const double m = 1 + e2 * h * h, g = h * (1 + e2 * h);
    // 1 / m, 1 / (1 + o) = m / (m + g) and 1 / (sin phi sqrt(1 - e2 sin^2 phi)) from one
    // division in place of three. The clamp keeps sin phi from 0.
    const double sinRoot = s * std::sqrt(1 - e2 * s * s);
    const double inverse = 1 / (m * (m + g) * sinRoot);
    const double inverseM = inverse * (m + g) * sinRoot;
    const double c = s * s * s * (point.X - centralMeridian) * DegreesToRadians * inverseM;
    return {phi,
            s,
            cosPhi,
            g * inverseM,
            s * s * inverseM,
            ReducedConeAngleTerm(c),
            m * m * sinRoot * inverse,
            a * cosPhi * m * (m + g) * inverse};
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
    const TMeridianArc arc(a, b);
    // Each step runs over a block of points before the next, so that the processor overlaps
    // the long chains of dependent operations of different points.
    TParallelTerms terms[BlockSize];
    double starts[BlockSize];
    TConeAngleStep steps[BlockSize];
    for (int first = 0; first < count; first += BlockSize) {
        const int size = std::min(BlockSize, count - first);
        for (int i = 0; i < size; ++i)
            terms[i] = ParallelTerms(src[first + i], a, e2, CentralMeridian);
        for (int i = 0; i < size; ++i) {
            const TParallelTerms &t = terms[i];
            starts[i] = ConeAngleStart(t.o, t.p, t.c, t.inverseOnePlusO);
        }
        for (int i = 0; i < size; ++i)
            steps[i] = ConeAngleStep(terms[i].o, terms[i].p, terms[i].c, starts[i]);
        for (int i = 0; i < size; ++i) {
            const TParallelTerms &t = terms[i];
            const TConeAngle e = ConeAngleAfterStep(steps[i], t.c);
            const double x = t.k * e.Sin;
            const double y = arc.Length(t.phi, t.sinPhi, t.cosPhi) + t.k * e.LessCos;
            // A point that cannot be placed goes to the origin, without the offsets.
            dst[first + i] = std::isfinite(x) && std::isfinite(y)
                                 ? TModelPoint{x + OffsetX, y + OffsetY}
                                 : TModelPoint{0, 0};
        }
    }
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
