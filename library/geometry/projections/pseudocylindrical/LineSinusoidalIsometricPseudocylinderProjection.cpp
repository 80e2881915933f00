/*
 * Maps between degrees on a sphere and plane coordinates, drawing each pole as a line half the
 * length of the equator. Project gets theta for each latitude from AuxiliaryAngle, which refines a
 * table filled by SolvedAuxiliaryAngle, and scales longitude by (1 + cos theta) / 2.
 * UnprojectClosedForm needs no iteration, because sin phi follows directly from theta. Both
 * directions must use the same b and offsets.
 */
#include "library/geometry/projections/pseudocylindrical/LineSinusoidalIsometricPseudocylinderProjection.h"

#include "library/geometry/projections/pseudocylindrical/AuxiliaryAngle.h"
#include "library/geometry/projections/pseudocylindrical/AuxiliaryAngleTable.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double OnePlusHalfPi = 1 + HalfPi;

// The Newton iteration for theta of theta + sin theta = (1 + pi/2) sin phi from the series
// estimate.
double SolvedAuxiliaryAngle(double phi)
{
    const double c = OnePlusHalfPi * std::sin(phi);
    return NewtonAuxiliaryAngle(AuxiliarySeries(c), [c](double t) {
               const double sine = std::sin(t), cosine = std::cos(t);
               return TNewtonTerms{t + sine - c, 1 + cosine, sine, cosine};
           })
        .Angle;
}

// theta from the table's estimate and one Newton step; the slope 1 + cos theta is at least 1.
TAuxiliaryAngle AuxiliaryAngle(double phi)
{
    // The static table is built on the first call and shared by later ones. Its second function is
    // d theta / d phi, found by differentiating theta + sin theta = (1 + pi/2) sin phi.
    static const TAuxiliaryAngleTable table(SolvedAuxiliaryAngle, [](double phi, double theta) {
        return OnePlusHalfPi * std::cos(phi) / (1 + std::cos(theta));
    });
    // At or past a pole the cosine is exactly 0, so X takes the factor (1 + 0) / 2 = 0.5.
    if (std::abs(phi) >= HalfPi)
        return {std::copysign(HalfPi, phi), std::copysign(1.0, phi), 0};
    const double theta = table.Estimate(phi);
    const double sine = std::sin(theta), cosine = std::cos(theta);
    const double step = (theta + sine - OnePlusHalfPi * std::sin(phi)) / (1 + cosine);
    // Sine and cosine follow theta to theta - step by a first-order expansion, which spares two
    // trigonometric calls but holds only while the step is small.
    return {theta - step, sine - cosine * step, cosine + sine * step};
}

} // namespace

ROAD_DEFINE_PROJECTION_CLASS(TLineSinusoidalIsometricPseudocylinderProjection)

TLineSinusoidalIsometricPseudocylinderProjection::TLineSinusoidalIsometricPseudocylinderProjection()
{
    UseSphere = true;
}

void TLineSinusoidalIsometricPseudocylinderProjection::GetInfo(TProjectionInfo &info)
{
    info = {QStringLiteral("С полярной линией"),
            QStringLiteral(
                "Равновеликая синусоидальная псевдоцилиндрическая проекция с полярной линией. "
                "Широко использовалась в довоенных изданиях советских географических атласов"),
            1499};
}

void TLineSinusoidalIsometricPseudocylinderProjection::Project(int count, const TModelPoint *src,
                                                               TModelPoint *dst) const
{
    CheckSphere();
    const double r = SphereRadius;
    const double b = 2 * r / std::sqrt(2 + std::numbers::pi);
    ProjectEachPoint(count, src, dst, [&](const TModelPoint &p) {
        const TAuxiliaryAngle theta = AuxiliaryAngle(p.Y * DegreesToRadians);
        // cos^2(theta / 2) = (1 + cos theta) / 2.
        return TModelPoint{b * p.X * DegreesToRadians * (1 + theta.Cosine) / 2 + OffsetX,
                           b * theta.Angle + OffsetY};
    });
}

bool TLineSinusoidalIsometricPseudocylinderProjection::UnprojectClosedForm(int count,
                                                                           const TModelPoint *src,
                                                                           TModelPoint *dst) const
{
    CheckSphere();
    const double r = SphereRadius;
    const double b = 2 * r / std::sqrt(2 + std::numbers::pi);
    ProjectEachPoint(count, src, dst, [&](const TModelPoint &p) {
        const double x = p.X - OffsetX;
        const double y = p.Y - OffsetY;
        const double theta = std::clamp(y / b, -HalfPi, HalfPi);
        // The clamp stops rounding from pushing the quotient past 1, where arcsine gives no
        // number.
        const double sine = std::clamp((theta + std::sin(theta)) / (1 + HalfPi), -1.0, 1.0);
        // Theta lies within pi/2 of zero, so half squared is about 0.5 or more and cannot bring
        // the divisor below to zero.
        const double half = std::cos(theta / 2);
        return TModelPoint{InverseLongitude(x / (b * half * half)),
                           std::asin(sine) * RadiansToDegrees};
    });
    return true;
}
