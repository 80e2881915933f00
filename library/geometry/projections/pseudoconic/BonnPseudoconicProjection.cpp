#include "library/geometry/projections/pseudoconic/BonnPseudoconicProjection.h"

#include "library/geometry/projections/EllipsoidFunctions.h"
#include "library/geometry/projections/InverseSolvers.h"

#include <algorithm>
#include <cmath>

ROAD_DEFINE_PROJECTION_CLASS(TBonnPseudoconicProjection)

TBonnPseudoconicProjection::TBonnPseudoconicProjection()
{
    OutlineMode = GridSampling;
    HasStandardParallel = true;
    HasCentralMeridian = true;
    HasPolarRadius = true;
}

void TBonnPseudoconicProjection::GetInfo(TProjectionInfo &info)
{
    info = {QStringLiteral("Бонна"),
            QStringLiteral("Равновеликая псевдоконическая проекция Бонна."),
            1500};
}

void TBonnPseudoconicProjection::Project(int count, const TModelPoint *src, TModelPoint *dst) const
{
    CheckEllipsoid();
    const double a = EllipsoidA, b = EllipsoidB;
    const double c = EquatorRadius();
    const double apexY = PolarRadius + OffsetY;
    ProjectEachPoint(count, src, dst, [&](const TModelPoint &p) {
        const double phi = p.Y * DegreesToRadians;
        const double rho = c - MeridianArcLengthRadians(phi, a, b);
        const double dlam = (p.X - CentralMeridian) * DegreesToRadians;
        const double t = rho == 0 ? 0 : ParallelRadiusRadians(phi, a, b) * dlam / rho;
        return TModelPoint{rho * std::sin(t) + OffsetX, apexY - rho * std::cos(t)};
    });
}

bool TBonnPseudoconicProjection::UnprojectClosedForm(int count, const TModelPoint *src, TModelPoint *dst) const
{
    CheckEllipsoid();
    const double a = EllipsoidA, b = EllipsoidB;
    const double c = EquatorRadius();
    const double apexY = PolarRadius + OffsetY;
    const double sign = c < 0 ? -1 : 1;
    const double e2 = EccentricitySquared(a, b);
    const auto arc = [&](double phi) { return MeridianArcLengthRadians(phi, a, b); };
    const auto meridianRadius = [&](double phi) {
        const double s = std::sin(phi);
        return a * (1 - e2) / std::pow(1 - e2 * s * s, 1.5);
    };
    ProjectEachPoint(count, src, dst, [&](const TModelPoint &p) {
        const double dx = sign * (p.X - OffsetX), dy = sign * (apexY - p.Y);
        const double rho = sign * std::hypot(dx, dy);
        const double phi = SolveIncreasing(arc, meridianRadius, c - rho, -HalfPi, HalfPi, 0.0);
        const double r = ParallelRadiusRadians(phi, a, b);
        const double dlam = r > 0 ? std::atan2(dx, dy) * rho / r : 0;
        return TModelPoint{InverseLongitude(dlam, CentralMeridian), phi * RadiansToDegrees};
    });
    return true;
}

double TBonnPseudoconicProjection::EquatorRadius() const
{
    const double a = EllipsoidA, b = EllipsoidB;
    if (std::abs(StandardParallel) < 1e-12)
        return a * b;
    const double c = PrimeVerticalRadius(StandardParallel, a, b) /
                         std::tan(StandardParallel * DegreesToRadians) +
                     MeridianArcLength(StandardParallel, a, b);
    return std::isfinite(c) ? c : a * b;
}
