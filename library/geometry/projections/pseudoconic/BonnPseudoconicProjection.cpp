#include "library/geometry/projections/pseudoconic/BonnPseudoconicProjection.h"

#include "library/geometry/projections/EllipsoidFunctions.h"
#include "library/geometry/projections/conic/ConicProjection.h"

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
            QStringLiteral("Равновеликая псевдоконическая проекция Бонна."), 1500};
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

bool TBonnPseudoconicProjection::UnprojectClosedForm(int count, const TModelPoint *src,
                                                     TModelPoint *dst) const
{
    CheckEllipsoid();
    const double a = EllipsoidA, b = EllipsoidB;
    const double c = EquatorRadius();
    const double apexY = PolarRadius + OffsetY;
    const double sign = c < 0 ? -1 : 1;
    ProjectEachPoint(count, src, dst, [&](const TModelPoint &p) {
        const double dx = sign * (p.X - OffsetX), dy = sign * (apexY - p.Y);
        const double rho = sign * std::sqrt(dx * dx + dy * dy);
        const double lat = std::clamp(MeridianArcLatitude(c - rho, a, b), -90.0, 90.0);
        const double r = ParallelRadius(lat, a, b);
        const double dlam = r > 0 ? std::atan2(dx, dy) * rho / r : 0;
        return TModelPoint{InverseLongitude(dlam, CentralMeridian), lat};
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
