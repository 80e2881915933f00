#include "library/geometry/projections/pseudocylindrical/KavraiEllipticPseudocylinderProjection.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// sqrt((pi^2 - 3 phi^2) / 3).
double Ellipse(double phi)
{
    return std::sqrt((std::numbers::pi * std::numbers::pi - 3 * phi * phi) / 3);
}

} // namespace

ROAD_DEFINE_PROJECTION_CLASS(TKavraiEllipticPseudocylinderProjection)

TKavraiEllipticPseudocylinderProjection::TKavraiEllipticPseudocylinderProjection()
{
    UseSphere = true;
    HasStandardParallel = true;
}

void TKavraiEllipticPseudocylinderProjection::GetInfo(TProjectionInfo &info)
{
    info = {QStringLiteral("Каврайского"),
            QStringLiteral("Произвольная эллиптическая псевдоцилиндрическая проекция Каврайского."),
            1496};
}

void TKavraiEllipticPseudocylinderProjection::Project(int count, const TModelPoint *src, TModelPoint *dst) const
{
    CheckSphere();
    const double r = SphereRadius;
    const double phi0 = StandardParallel * DegreesToRadians;
    const double c0 = std::cos(phi0);
    const double c = r * c0;
    const double ellipse0 = Ellipse(phi0);
    ProjectEachPoint(count, src, dst, [&](const TModelPoint &p) {
        const double lam = p.X * DegreesToRadians;
        const double phi = p.Y * DegreesToRadians;
        return TModelPoint{c * c0 * lam * Ellipse(phi) / ellipse0 + OffsetX, c * phi + OffsetY};
    });
}

bool TKavraiEllipticPseudocylinderProjection::UnprojectClosedForm(int count, const TModelPoint *src, TModelPoint *dst) const
{
    CheckSphere();
    const double r = SphereRadius;
    const double phi0 = StandardParallel * DegreesToRadians;
    const double c0 = std::cos(phi0);
    const double c = r * c0;
    const double ellipse0 = Ellipse(phi0);
    ProjectEachPoint(count, src, dst, [&](const TModelPoint &p) {
        const double x = p.X - OffsetX;
        const double y = p.Y - OffsetY;
        const double phi = std::clamp(y / c, -HalfPi, HalfPi);
        return TModelPoint{InverseLongitude(x * ellipse0 / (c * c0 * Ellipse(phi))),
                           phi * RadiansToDegrees};
    });
    return true;
}
