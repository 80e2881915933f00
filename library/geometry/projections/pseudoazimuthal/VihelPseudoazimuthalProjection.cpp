/*
 * Maps the sphere about the north pole, which falls on the offsets, with meridians that bend as
 * they leave it. The forward path turns one vector per latitude by the longitude; the inverse
 * reads the latitude from the vector's length and the longitude from its direction. Both work in
 * units of the sphere's radius and apply the offsets outside that scale.
 */
#include "library/geometry/projections/pseudoazimuthal/VihelPseudoazimuthalProjection.h"

#include "library/geometry/projections/EllipsoidFunctions.h"

#include <algorithm>
#include <cmath>
#include <numbers>

ROAD_DEFINE_PROJECTION_CLASS(TVihelPseudoazimuthalProjection)

TVihelPseudoazimuthalProjection::TVihelPseudoazimuthalProjection()
{
    OutlineMode = GridSampling;
    UseSphere = true;
}

void TVihelPseudoazimuthalProjection::GetInfo(TProjectionInfo &info)
{
    info = {QStringLiteral("Вихеля"), QStringLiteral("Псевдоазимутальная проекция Вихеля."), 1500};
}

void TVihelPseudoazimuthalProjection::Project(int count, const TModelPoint *src,
                                              TModelPoint *dst) const
{
    CheckSphere();
    const double r = SphereRadius;
    ProjectEachPoint(count, src, dst, [&](const TModelPoint &p) {
        const double phi = p.Y * DegreesToRadians, lam = p.X * DegreesToRadians;
        const double cosPhi = std::cos(phi), rest = 1 - std::sin(phi);
        const double cosLam = std::cos(lam), sinLam = std::sin(lam);
        // On the equator at longitude 0 both cosPhi and rest are 1, so the point is (-R, -R) from
        // the offsets, at the distance √2 R.
        return TModelPoint{r * (-cosPhi * cosLam - sinLam * rest) + OffsetX,
                           r * (sinLam * cosPhi - cosLam * rest) + OffsetY};
    });
}

// The image is the vector (cos φ, 1 - sin φ) turned by the longitude and reversed: its length ρ
// (in radii) gives sin φ = 1 - ρ²/2 and cos φ = ρ √(1 - ρ²/4), and the turn between the two
// directions the longitude.
bool TVihelPseudoazimuthalProjection::UnprojectClosedForm(int count, const TModelPoint *src,
                                                         TModelPoint *dst) const
{
    CheckSphere();
    const double r = SphereRadius;
    constexpr double FullTurn = 2 * std::numbers::pi;
    ProjectEachPoint(count, src, dst, [&](const TModelPoint &p) {
        const double x = (p.X - OffsetX) / r, y = (p.Y - OffsetY) / r;
        // The south pole lies at ρ = 2, so the cap treats points beyond it as that pole and keeps
        // the root below from a negative argument.
        const double rho2 = std::min(x * x + y * y, 4.0);
        const double rest = rho2 / 2, cosPhi = std::sqrt(rho2 * (1 - rho2 / 4));
        // The difference of two atan2 values can reach a full turn either way; remainder folds it
        // into ±π. For (-R, -R) both angles are 45 degrees, which gives back longitude 0.
        const double lam = std::remainder(std::atan2(rest, cosPhi) - std::atan2(-y, -x), FullTurn);
        return TModelPoint{InverseLongitude(lam),
                           std::atan2(1 - rest, cosPhi) * RadiansToDegrees};
    });
    return true;
}
