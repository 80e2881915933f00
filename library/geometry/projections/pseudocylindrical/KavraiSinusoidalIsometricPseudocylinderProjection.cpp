/*
 * Projects through an auxiliary angle psi with sin(psi) = sqrt(3) / 2 sin(phi): the height is
 * proportional to psi and X to its cosine. Areas are kept because cos(psi) dpsi = sqrt(3) / 2
 * cos(phi) dphi, and 2/3 b^2 times sqrt(3) / 2 is exactly r^2. The angle has a closed form both
 * ways, so no iteration is needed. The factors 2/3, b and HalfRootThree depend on one another and
 * cannot be changed singly.
 */
#include "library/geometry/projections/pseudocylindrical/KavraiSinusoidalIsometricPseudocylinderProjection.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

const double HalfRootThree = std::sqrt(3.0) / 2;
// psi at the poles: arcsin(sqrt 3 / 2).
const double MaxPsi = std::numbers::pi / 3;

} // namespace

ROAD_DEFINE_PROJECTION_CLASS(TKavraiSinusoidalIsometricPseudocylinderProjection)

TKavraiSinusoidalIsometricPseudocylinderProjection::
    TKavraiSinusoidalIsometricPseudocylinderProjection()
{
    UseSphere = true;
}

void TKavraiSinusoidalIsometricPseudocylinderProjection::GetInfo(TProjectionInfo &info)
{
    info = {QStringLiteral("Каврайского"),
            QStringLiteral("Равновеликая синусоидальная псевдоцилиндрическая проекция Каврайского. "
                           "Также как и предыдущая проекция имеет полюса в виде полярной линии, "
                           "при этом кривизна меридианов меняется медленнее."),
            1496};
}

void TKavraiSinusoidalIsometricPseudocylinderProjection::Project(int count, const TModelPoint *src,
                                                                 TModelPoint *dst) const
{
    CheckSphere();
    const double r = SphereRadius;
    const double b = std::sqrt(std::sqrt(3.0)) * r;
    ProjectEachPoint(count, src, dst, [&](const TModelPoint &p) {
        const double lam = p.X * DegreesToRadians;
        const double phi = p.Y * DegreesToRadians;
        // The sine stays within 0.866 in size, so the arcsine is always defined. Latitude 30 gives
        // arcsin(0.433), a psi of about 25.7 degrees; a pole gives 60 degrees, whose cosine 1/2
        // makes the pole line half the equator.
        const double psi = std::asin(HalfRootThree * std::sin(phi));
        return TModelPoint{2.0 / 3 * b * lam * std::cos(psi) + OffsetX, b * psi + OffsetY};
    });
}

bool TKavraiSinusoidalIsometricPseudocylinderProjection::UnprojectClosedForm(int count,
                                                                             const TModelPoint *src,
                                                                             TModelPoint *dst) const
{
    CheckSphere();
    const double r = SphereRadius;
    const double b = std::sqrt(std::sqrt(3.0)) * r;
    ProjectEachPoint(count, src, dst, [&](const TModelPoint &p) {
        const double x = p.X - OffsetX;
        const double y = p.Y - OffsetY;
        // Heights beyond the pole lines are taken to the poles. This also keeps cos(psi) at about
        // 1/2 or more, so the longitude division below cannot meet a zero.
        const double psi = std::clamp(y / b, -MaxPsi, MaxPsi);
        // At a pole the quotient may round to just above 1, where the arcsine would give no
        // number.
        const double sine = std::clamp(std::sin(psi) / HalfRootThree, -1.0, 1.0);
        return TModelPoint{InverseLongitude(x / (2.0 / 3 * b * std::cos(psi))),
                           std::asin(sine) * RadiansToDegrees};
    });
    return true;
}
