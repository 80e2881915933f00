#include "library/geometry/projections/pseudocylindrical/EkkertEllipticIsometricPseudocylinderProjection.h"

#include "library/geometry/projections/pseudocylindrical/AuxiliaryAngle.h"
#include "library/geometry/projections/pseudocylindrical/AuxiliaryAngleTable.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double FourPlusPi = 4 + std::numbers::pi;

// The Newton iteration for h of 2h + sin 2h + 4 sin h = (4 + pi) sin phi from the series
// estimate; exactly pi/2 at the poles.
TAuxiliaryAngle SolvedAuxiliaryAngle(double phi)
{
    const double sinPhi = std::sin(phi);
    const double target = FourPlusPi * sinPhi;
    const auto terms = [target](double h) {
        // sin 2h = 2 sin h cos h; 2 + 4 cos h + 2 cos 2h = 4 cos h (1 + cos h).
        const double sine = std::sin(h), cosine = std::cos(h);
        return TNewtonTerms{2 * h + 2 * sine * cosine + 4 * sine - target,
                            4 * cosine * (1 + cosine), sine, cosine};
    };
    if (std::abs(phi) >= HalfPi)
        return {std::copysign(HalfPi, phi), std::copysign(1.0, phi), 0};
    return NewtonAuxiliaryAngle(AuxiliarySeries(std::numbers::pi * sinPhi) / 3, terms);
}

// h is smooth up to the pole, where 2 (pi/2 - h)^2 = (4 + pi) (pi/2 - phi)^2 / 2 gives the
// slope sqrt((4 + pi) / 4).
double InterpolatedAuxiliaryAngle(double phi)
{
    static const TAuxiliaryAngleTable table(
        [](double phi) { return SolvedAuxiliaryAngle(phi).Angle; },
        [](double phi, double h) {
            if (phi >= HalfPi)
                return std::sqrt(FourPlusPi / 4);
            const double cosine = std::cos(h);
            return FourPlusPi * std::cos(phi) / (4 * cosine * (1 + cosine));
        });
    return table.Estimate(phi);
}

// h from the table's estimate and one Newton step, which leaves rounding only. A step beyond
// 1e-9 comes from the rounding of the equation itself where its slope vanishes next to the
// poles, and the estimate is kept there.
TAuxiliaryAngle AuxiliaryAngle(double phi)
{
    if (std::abs(phi) >= HalfPi)
        return {std::copysign(HalfPi, phi), std::copysign(1.0, phi), 0};
    const double h = InterpolatedAuxiliaryAngle(phi);
    const double sine = std::sin(h), cosine = std::cos(h);
    const double step = (2 * h + 2 * sine * cosine + 4 * sine - FourPlusPi * std::sin(phi)) /
                        (4 * cosine * (1 + cosine));
    if (!(std::abs(step) < 1e-9))
        return {h, sine, cosine};
    return {h - step, sine - cosine * step, cosine + sine * step};
}

} // namespace

ROAD_DEFINE_PROJECTION_CLASS(TEkkertEllipticIsometricPseudocylinderProjection)

TEkkertEllipticIsometricPseudocylinderProjection::TEkkertEllipticIsometricPseudocylinderProjection()
{
    UseSphere = true;
}

void TEkkertEllipticIsometricPseudocylinderProjection::GetInfo(TProjectionInfo &info)
{
    info = {
        QStringLiteral("Эккерта (IV)"),
        QStringLiteral("Равновеликая эллиптическая псевдоцилиндрическая проекция Эккерта (IV)."),
        1496};
}

void TEkkertEllipticIsometricPseudocylinderProjection::Project(int count, const TModelPoint *src,
                                                               TModelPoint *dst) const
{
    CheckSphere();
    const double r = SphereRadius;
    const double b = 2 * r * std::sqrt(std::numbers::pi / FourPlusPi);
    const double width = b / std::numbers::pi;
    ProjectEachPoint(count, src, dst, [&](const TModelPoint &p) {
        const TAuxiliaryAngle h = AuxiliaryAngle(p.Y * DegreesToRadians);
        return TModelPoint{width * p.X * DegreesToRadians * (1 + h.Cosine) + OffsetX,
                           b * h.Sine + OffsetY};
    });
}

bool TEkkertEllipticIsometricPseudocylinderProjection::UnprojectClosedForm(int count,
                                                                           const TModelPoint *src,
                                                                           TModelPoint *dst) const
{
    CheckSphere();
    const double r = SphereRadius;
    const double b = 2 * r * std::sqrt(std::numbers::pi / FourPlusPi);
    ProjectEachPoint(count, src, dst, [&](const TModelPoint &p) {
        const double x = p.X - OffsetX;
        const double y = p.Y - OffsetY;
        // sin h is y / b itself, and with its cosine gives sin 2h without further calls.
        const double sinH = std::clamp(y / b, -1.0, 1.0);
        const double cosH = std::sqrt((1 - sinH) * (1 + sinH));
        const double h = std::asin(sinH);
        const double sine =
            std::clamp((2 * h + 2 * sinH * cosH + 4 * sinH) / FourPlusPi, -1.0, 1.0);
        return TModelPoint{InverseLongitude(std::numbers::pi * x / (b * (1 + cosH))),
                           std::asin(sine) * RadiansToDegrees};
    });
    return true;
}
