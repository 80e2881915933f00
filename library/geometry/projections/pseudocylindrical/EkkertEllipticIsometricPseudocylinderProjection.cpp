#include "library/geometry/projections/pseudocylindrical/EkkertEllipticIsometricPseudocylinderProjection.h"

#include "library/geometry/projections/pseudocylindrical/AuxiliaryAngle.h"

#include <algorithm>
#include <array>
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

// h and its slope dh/dphi at latitudes 0, pi/2 / Nodes, ..., pi/2, solved once. h(phi) is
// smooth up to the pole, where 2 (pi/2 - h)^2 = (4 + pi) (pi/2 - phi)^2 / 2 gives the slope
// sqrt((4 + pi) / 4); cubic interpolation between the nodes is within 1e-11 of the root.
constexpr int Nodes = 512;
constexpr double NodeStep = HalfPi / Nodes;

struct TAuxiliaryTable
{
    std::array<double, Nodes + 1> Angle, Slope;
};

TAuxiliaryTable MakeAuxiliaryTable()
{
    TAuxiliaryTable table;
    for (int i = 0; i < Nodes; ++i) {
        const double phi = i * NodeStep;
        const TAuxiliaryAngle h = SolvedAuxiliaryAngle(phi);
        table.Angle[i] = h.Angle;
        table.Slope[i] = FourPlusPi * std::cos(phi) / (4 * h.Cosine * (1 + h.Cosine));
    }
    table.Angle[Nodes] = HalfPi;
    table.Slope[Nodes] = std::sqrt(FourPlusPi / 4);
    return table;
}

// The table's estimate of h for |phi| < pi/2, by cubic Hermite interpolation.
double InterpolatedAuxiliaryAngle(double phi)
{
    static const TAuxiliaryTable table = MakeAuxiliaryTable();
    const double x = std::abs(phi) / NodeStep;
    // A latitude without a number takes the last cell and gives no number.
    const int i = x < Nodes - 1 ? int(x) : Nodes - 1;
    const double t = x - i, t2 = t * t, t3 = t2 * t;
    const double h = (2 * t3 - 3 * t2 + 1) * table.Angle[i] +
                     (t3 - 2 * t2 + t) * NodeStep * table.Slope[i] +
                     (3 * t2 - 2 * t3) * table.Angle[i + 1] +
                     (t3 - t2) * NodeStep * table.Slope[i + 1];
    return std::copysign(h, phi);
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
