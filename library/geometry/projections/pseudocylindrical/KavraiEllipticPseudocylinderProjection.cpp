/*
 * Projects with height proportional to latitude and with X scaled by the root of EllipseSquared,
 * taken relative to its value at the standard parallel. That ratio is 1 on the standard parallel,
 * and the pole line is half as long as the equator. The inverse reads the latitude straight from
 * Y, clamps it to the poles and divides X by the same ratio. The constants of the standard
 * parallel are computed once per call, before the points.
 */
#include "library/geometry/projections/pseudocylindrical/KavraiEllipticPseudocylinderProjection.h"

#include "library/geometry/numeric/FloatChecks.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// (pi^2 - 3 phi^2) / 3, whose square root shapes the meridians; negative beyond 104 degrees.
double EllipseSquared(double phi)
{
    // At the equator this is pi^2 / 3, about 3.290, and at a pole pi^2 / 12, about 0.822; the
    // roots are 1.814 and 0.907.
    return (std::numbers::pi * std::numbers::pi - 3 * phi * phi) / 3;
}

} // namespace

ROAD_DEFINE_PROJECTION_CLASS(TKavraiEllipticPseudocylinderProjection)

TKavraiEllipticPseudocylinderProjection::TKavraiEllipticPseudocylinderProjection()
{
    UseSphere = true;
    HasStandardParallel = true;
}

void TKavraiEllipticPseudocylinderProjection::GetInfo(TProjectionInfo &info)
{
    info = {QStringLiteral("Каврайского"),
            QStringLiteral("Произвольная эллиптическая псевдоцилиндрическая проекция Каврайского."),
            1496};
}

void TKavraiEllipticPseudocylinderProjection::Project(int count, const TModelPoint *src,
                                                      TModelPoint *dst) const
{
    CheckSphere();
    const double r = SphereRadius;
    const double phi0 = StandardParallel * DegreesToRadians;
    const double c0 = std::cos(phi0);
    const double c = r * c0;
    // A standard parallel beyond about 104 degrees makes the radicand negative, hence the checked
    // root here and the checked division below.
    const double ellipse0 = CheckedSqrt(EllipseSquared(phi0));
    ProjectEachPoint(count, src, dst, [&](const TModelPoint &p) {
        const double lam = p.X * DegreesToRadians;
        const double phi = p.Y * DegreesToRadians;
        const double ratio = CheckedDivide(CheckedSqrt(EllipseSquared(phi)), ellipse0);
        return TModelPoint{c * c0 * lam * ratio + OffsetX, c * phi + OffsetY};
    });
}

bool TKavraiEllipticPseudocylinderProjection::UnprojectClosedForm(int count, const TModelPoint *src,
                                                                  TModelPoint *dst) const
{
    CheckSphere();
    const double r = SphereRadius;
    const double phi0 = StandardParallel * DegreesToRadians;
    const double c0 = std::cos(phi0);
    const double c = r * c0;
    const double ellipse0 = std::sqrt(EllipseSquared(phi0));
    // The plain root of a negative radicand is not a number, and the negated comparison catches
    // that as well as zero. The inverse then reports false with dst unwritten.
    if (!(ellipse0 > 0))
        return false;
    ProjectEachPoint(count, src, dst, [&](const TModelPoint &p) {
        const double x = p.X - OffsetX;
        const double y = p.Y - OffsetY;
        // The clamp also keeps the radicand below at 0.822 or more, so the plain square root and
        // the division by it need no check.
        const double phi = std::clamp(y / c, -HalfPi, HalfPi);
        return TModelPoint{
            InverseLongitude(x * ellipse0 / (c * c0 * std::sqrt(EllipseSquared(phi)))),
            phi * RadiansToDegrees};
    });
    return true;
}
