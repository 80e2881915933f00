/*
 * Draws the sphere as an ellipse twice as wide as it is high. Project works in two stages:
 * DoubleAuxiliaryAngle prepares a Newton iteration for g from the latitude, and the second
 * function turns the solved g into X and Y through theta = g / 2. UnprojectClosedForm runs the
 * same relation backwards, where sin phi comes straight from theta without iteration.
 */
#include "library/geometry/projections/pseudocylindrical/PointEllipticIsometricPseudocylinderProjection.h"

#include "library/geometry/projections/pseudocylindrical/AuxiliaryAngle.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double TwoOverPi = 2 / std::numbers::pi;

// The Newton iteration for g = 2 theta of g + sin g = pi sin phi from the series estimate;
// exactly pi at the poles.
auto DoubleAuxiliaryAngle(double phi)
{
    const double target = std::numbers::pi * std::sin(phi);
    const auto terms = [target](double g) {
        const double sine = std::sin(g), cosine = std::cos(g);
        // The first term is the residual and the second its derivative by g.
        return TNewtonTerms{g + sine - target, cosine + 1, sine, cosine};
    };
    using Iteration = TNewtonIteration<decltype(terms)>;
    // At the poles the slope cos g + 1 falls to 0 and a Newton step would divide by it, so the
    // known answer is handed over as already solved.
    if (std::abs(phi) >= HalfPi)
        return Iteration::Solved({std::copysign(std::numbers::pi, phi), 0, -1}, terms);
    return Iteration(2.0 / 3 * AuxiliarySeries(target), terms);
}

} // namespace

ROAD_DEFINE_PROJECTION_CLASS(TPointEllipticIsometricPseudocylinderProjection)

TPointEllipticIsometricPseudocylinderProjection::TPointEllipticIsometricPseudocylinderProjection()
{
    UseSphere = true;
}

void TPointEllipticIsometricPseudocylinderProjection::GetInfo(TProjectionInfo &info)
{
    info = {
        QStringLiteral("С полюсами в виде точек"),
        QStringLiteral(
            "Равновеликая эллиптическая псевдоцилиндрическая проекция с полюсами в виде точек."),
        1496};
}

void TPointEllipticIsometricPseudocylinderProjection::Project(int count, const TModelPoint *src,
                                                              TModelPoint *dst) const
{
    CheckSphere();
    const double r = SphereRadius;
    const double a = std::numbers::sqrt2 * r;
    ProjectEachPointInPairs(
        count, src, dst,
        [](const TModelPoint &p) { return DoubleAuxiliaryAngle(p.Y * DegreesToRadians); },
        [&](const TModelPoint &p, const TAuxiliaryAngle &g) {
            const double theta = g.Angle / 2;
            // At 30 degrees north g is about 0.832 and theta 0.416, so before the offsets Y is
            // about 0.571 r and a radian of longitude spans 0.824 r.
            return TModelPoint{a * TwoOverPi * p.X * DegreesToRadians * std::cos(theta) + OffsetX,
                               a * std::sin(theta) + OffsetY};
        });
}

bool TPointEllipticIsometricPseudocylinderProjection::UnprojectClosedForm(int count,
                                                                          const TModelPoint *src,
                                                                          TModelPoint *dst) const
{
    CheckSphere();
    const double r = SphereRadius;
    const double a = std::numbers::sqrt2 * r;
    ProjectEachPoint(count, src, dst, [&](const TModelPoint &p) {
        const double x = p.X - OffsetX;
        const double y = p.Y - OffsetY;
        // The clamp takes ordinates beyond the top or bottom of the ellipse to the pole, since
        // arcsine has no value there.
        const double theta = std::asin(std::clamp(y / a, -1.0, 1.0));
        const double sine =
            std::clamp((2 * theta + std::sin(2 * theta)) / std::numbers::pi, -1.0, 1.0);
        return TModelPoint{InverseLongitude(x / (a * TwoOverPi * std::cos(theta))),
                           std::asin(sine) * RadiansToDegrees};
    });
    return true;
}
