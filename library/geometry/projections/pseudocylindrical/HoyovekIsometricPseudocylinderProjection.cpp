/*
 * Projects with a cubic height in latitude and divides X by the derivative of that height, K1 + K2
 * phi^2, which keeps areas equal. Both directions take their weights through ControlParameters, so
 * they agree on what a zero pair means. The inverse solves the cubic for the latitude and then
 * multiplies X by the same divisor; it declines weights for which the cubic is not strictly
 * increasing.
 */
#include "library/geometry/projections/pseudocylindrical/HoyovekIsometricPseudocylinderProjection.h"

#include "library/geometry/projections/InverseSolvers.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

// Two zero weights would put all points at height 0, so the pair is replaced by 1 and 1. A pair
// with a single zero is kept as it is.
std::pair<double, double> ControlParameters(double k1, double k2)
{
    if (k1 == 0 && k2 == 0)
        return {1, 1};
    return {k1, k2};
}

} // namespace

ROAD_DEFINE_PROJECTION_CLASS(THoyovekIsometricPseudocylinderProjection)

THoyovekIsometricPseudocylinderProjection::THoyovekIsometricPseudocylinderProjection()
{
    UseSphere = true;
    HasK = true;
    K1 = 1;
    K2 = 1;
}

void THoyovekIsometricPseudocylinderProjection::GetInfo(TProjectionInfo &info)
{
    info = {QStringLiteral("Хойовека"),
            QStringLiteral("Равновеликая псевдоцилиндрическая проекция В.Хойовека."), 1496};
}

void THoyovekIsometricPseudocylinderProjection::Project(int count, const TModelPoint *src,
                                                        TModelPoint *dst) const
{
    CheckSphere();
    const double r = SphereRadius;
    const std::pair<double, double> k = ControlParameters(K1, K2);
    ProjectEachPoint(count, src, dst, [&](const TModelPoint &p) {
        const double lam = p.X * DegreesToRadians;
        const double phi = p.Y * DegreesToRadians;
        // The height takes g / 3 and the divisor takes g, because the derivative of phi^3 / 3 is
        // phi^2. At a pole with weights 1 and 1, g is about 2.467, the divisor 3.467 and the
        // height 2.863 r.
        const double g = k.second * phi * phi;
        const double d = k.first + g;
        return TModelPoint{r * lam * std::cos(phi) / (d == 0 ? 1 : d) + OffsetX,
                           r * phi * (k.first + g / 3) + OffsetY};
    });
}

bool THoyovekIsometricPseudocylinderProjection::UnprojectClosedForm(int count,
                                                                    const TModelPoint *src,
                                                                    TModelPoint *dst) const
{
    CheckSphere();
    const double r = SphereRadius;
    const std::pair<double, double> k = ControlParameters(K1, K2);
    const auto ordinate = [&](double phi) { return phi * (k.first + k.second * phi * phi / 3); };
    const auto slope = [&](double phi) { return k.first + k.second * phi * phi; };
    // The slope is linear in phi^2, so being positive at the equator and at a pole makes it
    // positive in between. Weights 1 and -0.5 give about -0.234 at the pole and are declined
    // before dst is written.
    if (!(slope(0) > 0 && slope(HalfPi) > 0))
        return false;
    ProjectEachPoint(count, src, dst, [&](const TModelPoint &p) {
        const double x = p.X - OffsetX;
        const double y = p.Y - OffsetY;
        const double phi = SolveIncreasing(ordinate, slope, y / r, -HalfPi, HalfPi, y / r);
        const double d = slope(phi);
        return TModelPoint{InverseLongitude(x * (d == 0 ? 1 : d) / (r * std::cos(phi))),
                           phi * RadiansToDegrees};
    });
    return true;
}
