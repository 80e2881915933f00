/*
 * Runs latitude through psi = arcsin(0.8 sin phi), then takes Y as a cubic in psi and X as
 * longitude times cos phi. UnprojectClosedForm solves the cubic for psi, not for latitude, so that
 * OrdinateSlope can give the exact slope, and only then recovers phi.
 */
#include "library/geometry/projections/pseudocylindrical/UrmaevSinusoidalPseudocylinderProjection.h"

#include "library/geometry/projections/InverseSolvers.h"

#include <algorithm>
#include <cmath>

namespace {

// At the equator Y grows by 1.42469 * 0.8 = 1.13975 R per radian, and 1.13975 * 0.877383 is about
// 1, so areas there keep their size. Changing one of these constants alone breaks that.
constexpr double Cx = 0.877383;
// psi at the poles: arcsin 0.8.
const double MaxPsi = std::asin(0.8);

double Ordinate(double psi)
{
    return 1.42469 * psi * (1 + 0.138175 * psi * psi);
}

// The derivative of Ordinate, to be changed together with it. It is at least 1.42469, so Ordinate
// rises throughout and meets a given Y once.
double OrdinateSlope(double psi)
{
    return 1.42469 * (1 + 3 * 0.138175 * psi * psi);
}

} // namespace

ROAD_DEFINE_PROJECTION_CLASS(TUrmaevSinusoidalPseudocylinderProjection)

TUrmaevSinusoidalPseudocylinderProjection::TUrmaevSinusoidalPseudocylinderProjection()
{
    UseSphere = true;
}

void TUrmaevSinusoidalPseudocylinderProjection::GetInfo(TProjectionInfo &info)
{
    info = {QStringLiteral("Урмаева (синусоидальная)"),
            QStringLiteral("Произвольная синусоидальная псевдоцилиндрическая проекция Н.А.Урмаева "
                           "с небольшими искажениями площадей. Предназначена для карт океанов."),
            1494};
}

void TUrmaevSinusoidalPseudocylinderProjection::Project(int count, const TModelPoint *src,
                                                        TModelPoint *dst) const
{
    CheckSphere();
    const double r = SphereRadius;
    ProjectEachPoint(count, src, dst, [&](const TModelPoint &p) {
        const double lam = p.X * DegreesToRadians;
        const double phi = p.Y * DegreesToRadians;
        const double psi = std::asin(0.8 * std::sin(phi));
        return TModelPoint{Cx * r * lam * std::cos(phi) + OffsetX, r * Ordinate(psi) + OffsetY};
    });
}

bool TUrmaevSinusoidalPseudocylinderProjection::UnprojectClosedForm(int count,
                                                                    const TModelPoint *src,
                                                                    TModelPoint *dst) const
{
    CheckSphere();
    const double r = SphereRadius;
    ProjectEachPoint(count, src, dst, [&](const TModelPoint &p) {
        const double x = p.X - OffsetX;
        const double y = p.Y - OffsetY;
        const double psi = SolveIncreasing(Ordinate, OrdinateSlope, y / r, -MaxPsi, MaxPsi, y / r);
        // Rounding can bring sin(psi) / 0.8 just above 1 at the poles, where arcsine would give
        // NaN.
        const double phi = std::asin(std::clamp(std::sin(psi) / 0.8, -1.0, 1.0));
        return TModelPoint{InverseLongitude(x / (Cx * r * std::cos(phi))), phi * RadiansToDegrees};
    });
    return true;
}
