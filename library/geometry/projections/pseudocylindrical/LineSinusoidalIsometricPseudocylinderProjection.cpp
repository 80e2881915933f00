#include "library/geometry/projections/pseudocylindrical/LineSinusoidalIsometricPseudocylinderProjection.h"

#include "library/geometry/projections/pseudocylindrical/AuxiliaryAngle.h"

#include <algorithm>
#include <cmath>
#include <numbers>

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
    ProjectEachPointInPairs(
        count, src, dst,
        [](const TModelPoint &p) {
            const double c = (1 + HalfPi) * std::sin(p.Y * DegreesToRadians);
            return TNewtonIteration(AuxiliarySeries(c), [c](double t) {
                const double sine = std::sin(t), cosine = std::cos(t);
                return TNewtonTerms{t + sine - c, 1 + cosine, sine, cosine};
            });
        },
        [&](const TModelPoint &p, const TAuxiliaryAngle &theta) {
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
        const double sine = std::clamp((theta + std::sin(theta)) / (1 + HalfPi), -1.0, 1.0);
        const double half = std::cos(theta / 2);
        return TModelPoint{InverseLongitude(x / (b * half * half)),
                           std::asin(sine) * RadiansToDegrees};
    });
    return true;
}
