#include "library/geometry/projections/polyconic/AuthalicPolyconicProjection.h"

#include "library/geometry/projections/EllipsoidFunctions.h"
#include "library/geometry/projections/InverseSolvers.h"
#include "library/geometry/projections/polyconic/ConeAngleEquation.h"
#include "library/geometry/projections/polyconic/PolyconicLatitude.h"

#include <algorithm>
#include <cmath>

namespace {

// Points go through Project in blocks of this many, each step over the whole block.
constexpr int BlockSize = 64;

// What the cone angle and the image need of one point's latitude and longitude.
struct TParallelTerms
{
    double phi, sinPhi, cosPhi;
    double o, p; // o of the equation and 1 - o = sin^2 phi / m, apart for the equator
    double c;    // reduced
};

TParallelTerms ParallelTerms(const TModelPoint &point, double e2, double centralMeridian)
{
    double lat = std::clamp(point.Y, -89.999, 89.999);
    if (std::abs(lat) < 0.0001)
        lat = lat >= 0 ? 0.0001 : -0.0001;
    const double phi = lat * DegreesToRadians;
    const double s = std::sin(phi), cosPhi = std::cos(phi), h = cosPhi * cosPhi;
    const double inverseM = 1 / (1 + e2 * h * h);
    const double c = s * s * s * (point.X - centralMeridian) * DegreesToRadians * inverseM;
    return {phi, s, cosPhi, h * (1 + e2 * h) * inverseM, s * s * inverseM,
            ReducedConeAngleTerm(c)};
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
    // Each step runs over a block of points before the next, so that the processor overlaps
    // the long chains of dependent operations of different points.
    TParallelTerms terms[BlockSize];
    double starts[BlockSize];
    TConeAngleStep steps[BlockSize];
    for (int first = 0; first < count; first += BlockSize) {
        const int size = std::min(BlockSize, count - first);
        for (int i = 0; i < size; ++i)
            terms[i] = ParallelTerms(src[first + i], e2, CentralMeridian);
        for (int i = 0; i < size; ++i)
            starts[i] = ConeAngleStart(terms[i].o, terms[i].p, terms[i].c);
        for (int i = 0; i < size; ++i)
            steps[i] = ConeAngleStep(terms[i].o, terms[i].p, terms[i].c, starts[i]);
        for (int i = 0; i < size; ++i) {
            const TParallelTerms &t = terms[i];
            const TConeAngle e = ConeAngleAfterStep(steps[i], t.c);
            // k = N cos phi / sin phi; the clamp keeps sin phi from 0.
            const double k = a * t.cosPhi / (t.sinPhi * std::sqrt(1 - e2 * t.sinPhi * t.sinPhi));
            const double x = k * e.Sin;
            const double y = MeridianArcLengthSinCos(t.phi, t.sinPhi, t.cosPhi, a, b) + k * e.LessCos;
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
