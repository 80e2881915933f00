/*
 * Computes Y from psi = arcsin(K2 sin phi) and X from K1 and the cosine of latitude. Both
 * directions share Ordinate: Project evaluates it, and UnprojectClosedForm searches it for the
 * latitude, then divides X by the width there. Project replaces unusable results point by point,
 * while the inverse refuses the whole batch when the parameters do not suit it.
 */
#include "library/geometry/projections/pseudocylindrical/UrmaevPseudocylinderProjection.h"

#include "library/geometry/projections/InverseSolvers.h"

#include <algorithm>
#include <cmath>

namespace {

// Y / R of psi = arcsin(K2 sin phi).
double Ordinate(double psi, double k1, double k2)
{
    // psi = 0 is set apart because 1 / psi^2 would be infinite; the factor psi makes the numerator
    // 0 there.
    const double f = psi == 0 ? 1 : 1 - 1 / (psi * psi);
    return psi * (1 + f * psi * psi / 3) / (k1 * k2);
}

} // namespace

ROAD_DEFINE_PROJECTION_CLASS(TUrmaevPseudocylinderProjection)

TUrmaevPseudocylinderProjection::TUrmaevPseudocylinderProjection()
{
    UseSphere = true;
    HasK = true;
    K1 = 0.9;
    K2 = 0.8;
}

void TUrmaevPseudocylinderProjection::GetInfo(TProjectionInfo &info)
{
    info = {QStringLiteral("Урмаева (параметрическая)"),
            QStringLiteral(
                "Произвольная псевдоцилиндрическая проекция Н.А.Урмаева с заданными значениями "
                "постоянных параметров. Управляющие параметры должны быть ненулевыми"),
            1494};
}

void TUrmaevPseudocylinderProjection::Project(int count, const TModelPoint *src,
                                              TModelPoint *dst) const
{
    CheckSphere();
    const double r = SphereRadius;
    ProjectEachPoint(count, src, dst, [&](const TModelPoint &p) {
        const double lam = p.X * DegreesToRadians;
        const double phi = p.Y * DegreesToRadians;
        const double sine = K2 * std::sin(phi);
        const TModelPoint plane{K1 * r * lam * std::cos(phi),
                                r * Ordinate(std::asin(sine), K1, K2)};
        if (std::abs(sine) > 1 || !std::isfinite(plane.X) || !std::isfinite(plane.Y))
            return TModelPoint{OffsetX, OffsetY};
        return TModelPoint{plane.X + OffsetX, plane.Y + OffsetY};
    });
}

bool TUrmaevPseudocylinderProjection::UnprojectClosedForm(int count, const TModelPoint *src,
                                                          TModelPoint *dst) const
{
    CheckSphere();
    const double r = SphereRadius;
    // K2 up to 1 keeps the arcsine defined at all latitudes, and positive parameters make Y rise
    // from pole to pole, as the solver needs.
    if (!(K1 > 0 && K2 > 0 && K2 <= 1))
        return false;
    const auto ordinate = [&](double phi) {
        return Ordinate(std::asin(K2 * std::sin(phi)), K1, K2);
    };
    const auto slope = [&](double phi) {
        // A central difference over 1e-7 radians either side stands in for the derivative. Past a
        // pole the sine falls again, so the arcsine stays defined there.
        return (ordinate(phi + 1e-7) - ordinate(phi - 1e-7)) / 2e-7;
    };
    ProjectEachPoint(count, src, dst, [&](const TModelPoint &p) {
        const double x = p.X - OffsetX;
        const double y = p.Y - OffsetY;
        const double phi = SolveIncreasing(ordinate, slope, y / r, -HalfPi, HalfPi, 0);
        return TModelPoint{InverseLongitude(x / (K1 * r * std::cos(phi))), phi * RadiansToDegrees};
    });
    return true;
}
