/*
 * Projects by a height that blends three functions of latitude, with X divided by the derivative
 * of that height. The area factor is then r cos(phi) / d times r d, which is r^2 cos(phi) whatever
 * the weights, so Height and Width must change together. The inverse recovers the latitude from Y
 * first, because the scale of X depends on it, and then undoes the division.
 */
#include "library/geometry/projections/pseudocylindrical/ComboIsometricPseudocylinderProjection.h"

#include "library/geometry/projections/InverseSolvers.h"

#include <algorithm>
#include <cmath>

namespace {

// Y / R, and its derivative by phi, which is also the divisor of X.
double Height(double phi, double k1, double k2)
{
    return 2 * k1 * std::sin(phi / 2) + k2 * phi + (1 - k1 - k2) * std::sin(phi);
}

double Width(double phi, double k1, double k2)
{
    return k1 * std::cos(phi / 2) + k2 + (1 - k1 - k2) * std::cos(phi);
}

} // namespace

ROAD_DEFINE_PROJECTION_CLASS(TComboIsometricPseudocylinderProjection)

TComboIsometricPseudocylinderProjection::TComboIsometricPseudocylinderProjection()
{
    UseSphere = true;
    HasK = true;
    K1 = 0.5;
    K2 = 0.4;
}

void TComboIsometricPseudocylinderProjection::GetInfo(TProjectionInfo &info)
{
    info = {QStringLiteral("Комбинированная"),
            QStringLiteral(
                "Комбинированная равновеликая псевдоцилиндрическая проекция. Обычно управляющие "
                "параметры больше нуля и их сумма не превышает единицы. Имеет ряд преимуществ по "
                "сравнению с другими равновеликими псевдоцилиндрическими проекциями."),
            1496};
}

void TComboIsometricPseudocylinderProjection::Project(int count, const TModelPoint *src,
                                                      TModelPoint *dst) const
{
    CheckSphere();
    const double r = SphereRadius;
    ProjectEachPoint(count, src, dst, [&](const TModelPoint &p) {
        const double lam = p.X * DegreesToRadians;
        const double phi = p.Y * DegreesToRadians;
        // With both weights 0 this is cos(phi) itself, which cancels the cosine in X. A zero
        // divisor is replaced by 1 here and in the inverse alike.
        const double d = Width(phi, K1, K2);
        return TModelPoint{r * lam * std::cos(phi) / (d == 0 ? 1 : d) + OffsetX,
                           r * Height(phi, K1, K2) + OffsetY};
    });
}

bool TComboIsometricPseudocylinderProjection::UnprojectClosedForm(int count, const TModelPoint *src,
                                                                  TModelPoint *dst) const
{
    CheckSphere();
    const double r = SphereRadius;
    const auto height = [&](double phi) { return Height(phi, K1, K2); };
    const auto width = [&](double phi) { return Width(phi, K1, K2); };
    const double south = height(-HalfPi), north = height(HalfPi);
    // Weights that do not put the north pole above the south one give no inverse, and dst is left
    // unwritten. The negated test also rejects a height that is not a number.
    if (!(north > south))
        return false;
    // Without the half-latitude term the blend of the sinusoidal (K2 = 1) and of Lambert's
    // cylinder (K2 = 0) has its closed form.
    const auto latitude = [&](double h) {
        if (K1 == 0 && K2 == 0)
            return std::asin(std::clamp(h, -1.0, 1.0));
        // The height is the latitude itself here, so only the clamp to the poles remains.
        if (K1 == 0 && K2 == 1)
            return std::clamp(h, -HalfPi, HalfPi);
        // The pole heights are computed once above and passed in for all points. The last
        // argument, h, is close to the root at low latitudes, where the slope of the height is
        // near 1.
        return SolveIncreasingBetween(height, width, h, -HalfPi, HalfPi, south, north, h);
    };
    ProjectEachPoint(count, src, dst, [&](const TModelPoint &p) {
        const double x = p.X - OffsetX;
        const double y = p.Y - OffsetY;
        const double phi = latitude(y / r);
        const double c = std::cos(phi);
        // With K1 = 0 the divisor needs only the cosine already at hand, which saves evaluating
        // Width.
        const double d = K1 == 0 ? K2 + (1 - K2) * c : width(phi);
        return TModelPoint{InverseLongitude(x * (d == 0 ? 1 : d) / (r * c)),
                           phi * RadiansToDegrees};
    });
    return true;
}
