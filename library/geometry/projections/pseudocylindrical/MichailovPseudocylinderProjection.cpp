#include "library/geometry/projections/pseudocylindrical/MichailovPseudocylinderProjection.h"

#include "library/geometry/projections/InverseSolvers.h"

#include <cmath>
#include <numbers>

namespace {

double ControlParameter(double k, double standIn)
{
    // The negated test also catches NaN, which a plain k <= 0 would let through.
    if (!(k > 0))
        return standIn;
    return k <= 0.001 ? 0.001 : k;
}

} // namespace

ROAD_DEFINE_PROJECTION_CLASS(TMichailovPseudocylinderProjection)

TMichailovPseudocylinderProjection::TMichailovPseudocylinderProjection()
{
    UseSphere = true;
    HasStandardParallel = true;
    HasK = true;
    K1 = 1;
    K2 = 2;
}

void TMichailovPseudocylinderProjection::GetInfo(TProjectionInfo &info)
{
    info = {QStringLiteral("Михайлова"),
            QStringLiteral(
                "Произвольная псевдоцилиндрическая проекция А.И.Михайлова с заданными значениями "
                "постоянных параметров. Управляющие коэффициенты K[1] и K[2] должны быть больше "
                "нуля. Иначе считается, что они заданы как K[1]=1, K[2]=2."),
            1496};
}

void TMichailovPseudocylinderProjection::Project(int count, const TModelPoint *src,
                                                 TModelPoint *dst) const
{
    CheckSphere();
    const double r = SphereRadius;
    const double k1 = ControlParameter(K1, 1);
    const double k2 = ControlParameter(K2, 2);
    const double c = r * std::cos(StandardParallel * DegreesToRadians);
    ProjectEachPoint(count, src, dst, [&](const TModelPoint &p) {
        const double lam = p.X * DegreesToRadians;
        const double phi = p.Y * DegreesToRadians;
        // The second term has the sign of the latitude, so the hemispheres differ slightly: with
        // K1 = 1 and K2 = 2, f is about 1.0094 at the north pole and 0.9906 at the south.
        const double f = k1 + 0.003 * k2 * phi;
        const double g = 2 * f * phi / (k2 * std::numbers::pi);
        // g exceeds 1 near the poles when K1 is larger than K2, and the absolute value keeps the
        // root real.
        return TModelPoint{c * lam * std::sqrt(std::abs(1 - g * g)) + OffsetX,
                           2 * c * f * phi + OffsetY};
    });
}

bool TMichailovPseudocylinderProjection::UnprojectClosedForm(int count, const TModelPoint *src,
                                                             TModelPoint *dst) const
{
    CheckSphere();
    const double r = SphereRadius;
    const double k1 = ControlParameter(K1, 1);
    const double k2 = ControlParameter(K2, 2);
    const double c = r * std::cos(StandardParallel * DegreesToRadians);
    // Y / 2c = (K1 + 0.003 K2 phi) phi rises over the whole latitude range only when its slope
    // is positive at the south pole.
    const auto ordinate = [&](double phi) { return (k1 + 0.003 * k2 * phi) * phi; };
    const auto slope = [&](double phi) { return k1 + 0.006 * k2 * phi; };
    // The slope grows with phi, so the south pole has the least: 1 - 0.006 * 2 * pi/2, about
    // 0.981, for the defaults. On refusal dst is left untouched.
    if (!(slope(-HalfPi) > 0 && c > 0))
        return false;
    ProjectEachPoint(count, src, dst, [&](const TModelPoint &p) {
        const double x = p.X - OffsetX;
        const double y = p.Y - OffsetY;
        const double phi = SolveIncreasing(ordinate, slope, y / (2 * c), -HalfPi, HalfPi, 0);
        const double g = 2 * ordinate(phi) / (k2 * std::numbers::pi);
        return TModelPoint{InverseLongitude(x / (c * std::sqrt(std::abs(1 - g * g)))),
                           phi * RadiansToDegrees};
    });
    return true;
}
