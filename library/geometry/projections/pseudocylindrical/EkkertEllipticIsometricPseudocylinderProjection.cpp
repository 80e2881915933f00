#include "library/geometry/projections/pseudocylindrical/EkkertEllipticIsometricPseudocylinderProjection.h"

#include "library/geometry/projections/pseudocylindrical/AuxiliaryAngle.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double FourPlusPi = 4 + std::numbers::pi;

// The Newton iteration for h of 2h + sin 2h + 4 sin h = (4 + pi) sin phi from the series
// estimate; exactly pi/2 at the poles.
auto AuxiliaryAngle(double phi)
{
    const double sinPhi = std::sin(phi);
    const double target = FourPlusPi * sinPhi;
    const auto terms = [target](double h) {
        // sin 2h = 2 sin h cos h; 2 + 4 cos h + 2 cos 2h = 4 cos h (1 + cos h).
        const double sine = std::sin(h), cosine = std::cos(h);
        return TNewtonTerms{2 * h + 2 * sine * cosine + 4 * sine - target,
                            4 * cosine * (1 + cosine), sine, cosine};
    };
    using Iteration = TNewtonIteration<decltype(terms)>;
    if (std::abs(phi) >= HalfPi)
        return Iteration::Solved({std::copysign(HalfPi, phi), std::copysign(1.0, phi), 0}, terms);
    return Iteration(AuxiliarySeries(std::numbers::pi * sinPhi) / 3, terms);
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
    ProjectEachPointInPairs(
        count, src, dst,
        [](const TModelPoint &p) { return AuxiliaryAngle(p.Y * DegreesToRadians); },
        [&](const TModelPoint &p, const TAuxiliaryAngle &h) {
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
        const double h = std::asin(std::clamp(y / b, -1.0, 1.0));
        const double sine =
            std::clamp((2 * h + std::sin(2 * h) + 4 * std::sin(h)) / FourPlusPi, -1.0, 1.0);
        return TModelPoint{InverseLongitude(std::numbers::pi * x / (b * (1 + std::cos(h)))),
                           std::asin(sine) * RadiansToDegrees};
    });
    return true;
}
