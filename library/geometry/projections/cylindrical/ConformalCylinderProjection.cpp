#include "library/geometry/projections/cylindrical/ConformalCylinderProjection.h"

#include "library/geometry/projections/EllipsoidFunctions.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int MaxLatitudeSteps = 10;

// r0 ln U(phi) on the ellipsoid, else r0 ln tan(pi/4 + phi/2), else -10 r0.
double MercatorNorthing(double phi, double r0, double e)
{
    const double spherical = std::log(std::tan(QuarterPi + phi / 2));
    double y = e != 0 ? r0 * (spherical - e * std::atanh(e * std::sin(phi))) : NAN;
    if (!std::isfinite(y))
        y = r0 * spherical;
    if (!std::isfinite(y))
        y = -10 * r0;
    return y;
}

// The latitude whose isometric latitude is psi, by Newton steps on tan phi from the
// spherical value: tan of the conformal latitude is tau sqrt(1 + sigma^2) - sigma
// sqrt(1 + tau^2) with sigma = sinh(e atanh(e sin phi)) and tau = tan phi.
double LatitudeOfIsometric(double psi, double e)
{
    const double e2 = e * e;
    const double wanted = std::sinh(psi);
    double tau = wanted / (1 - e2);
    for (int step = 0; step < MaxLatitudeSteps && e != 0 && std::isfinite(tau); ++step) {
        const double root = std::sqrt(1 + tau * tau);
        const double sigma = std::sinh(e * std::atanh(e * tau / root));
        const double conformal = std::sqrt(1 + sigma * sigma) * tau - sigma * root;
        const double delta = (wanted - conformal) * (1 + (1 - e2) * tau * tau) /
                             ((1 - e2) * root * std::sqrt(1 + conformal * conformal));
        tau += delta;
        // The steps converge quadratically: after one below 1e-8 what is left is of the
        // order of its square.
        if (!(std::abs(delta) >= 1e-8 * std::max(1.0, std::abs(tau))))
            break;
    }
    return e != 0 ? std::atan(tau) : std::atan(wanted);
}

} // namespace

ROAD_DEFINE_PROJECTION_CLASS(TConformalCylinderProjection)

TConformalCylinderProjection::TConformalCylinderProjection()
{
    HasStandardParallel = true;
}

void TConformalCylinderProjection::GetInfo(TProjectionInfo &info)
{
    info = {QStringLiteral("Равноугольная"),
            QStringLiteral(
                "Равноугольная цилиндрическая проекция. Проекция известна также как проекция "
                "Меркатора. Широко применяется для составления морских и аэронавигационных карт."),
            1492};
}

void TConformalCylinderProjection::Project(int count, const TModelPoint *src,
                                           TModelPoint *dst) const
{
    CheckEllipsoid();
    const double r0 = ParallelRadius(StandardParallel, EllipsoidA, EllipsoidB);
    const double e = Eccentricity(EllipsoidA, EllipsoidB);
    const double limit = 10 * r0;
    ProjectEachPoint(count, src, dst, [&](const TModelPoint &p) {
        const double y = MercatorNorthing(p.Y * DegreesToRadians, r0, e);
        return TModelPoint{r0 * p.X * DegreesToRadians + OffsetX,
                           std::clamp(y, -limit, limit) + OffsetY};
    });
}

bool TConformalCylinderProjection::UnprojectClosedForm(int count, const TModelPoint *src,
                                                       TModelPoint *dst) const
{
    CheckEllipsoid();
    const double r0 = ParallelRadius(StandardParallel, EllipsoidA, EllipsoidB);
    const double e = Eccentricity(EllipsoidA, EllipsoidB);
    ProjectEachPoint(count, src, dst, [&](const TModelPoint &p) {
        return TModelPoint{InverseLongitude((p.X - OffsetX) / r0),
                           LatitudeOfIsometric((p.Y - OffsetY) / r0, e) * RadiansToDegrees};
    });
    return true;
}
