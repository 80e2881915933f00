/*
 * Projects by separate polynomials in longitude and latitude: Y depends on latitude alone, and X
 * is a longitude polynomial scaled by a factor that shrinks towards the poles. The inverse
 * therefore solves Y for the latitude, divides X by the factor found there, and solves the rest
 * for the longitude. Each slope function must stay the exact derivative of its polynomial, since
 * the two are handed to the solver as a pair.
 */
#include "library/geometry/projections/pseudocylindrical/GinzburgPseudocylinderProjection.h"

#include "library/geometry/projections/InverseSolvers.h"

#include <cmath>
#include <numbers>

namespace {

constexpr double Cp = 0.16233766233766233767;
constexpr double Cl = 0.000952517026241844073;

double Abscissa(double lam)
{
    const double l2 = lam * lam;
    return 0.87 * lam - Cl * l2 * l2 * lam;
}

// Falls from 0.87 at the central meridian to about 0.406 at lam = pi, so Abscissa increases over
// the whole range searched by the inverse. It would reach 0 only near 3.68 radians.
double AbscissaSlope(double lam)
{
    const double l2 = lam * lam;
    return 0.87 - 5 * Cl * l2 * l2;
}

double Ordinate(double phi)
{
    return phi * (1 + phi * phi / 12);
}

// Never below 1, so a height matches a single latitude.
double OrdinateSlope(double phi)
{
    return 1 + phi * phi / 4;
}

} // namespace

ROAD_DEFINE_PROJECTION_CLASS(TGinzburgPseudocylinderProjection)

TGinzburgPseudocylinderProjection::TGinzburgPseudocylinderProjection()
{
    UseSphere = true;
}

void TGinzburgPseudocylinderProjection::GetInfo(TProjectionInfo &info)
{
    info = {QStringLiteral("ЦНИИГАиК (Гинзбурга)"),
            QStringLiteral("Произвольная псевдоцилиндрическая проекция ЦНИИГАиК (Гинзбурга)."),
            1496};
}

void TGinzburgPseudocylinderProjection::Project(int count, const TModelPoint *src,
                                                TModelPoint *dst) const
{
    CheckSphere();
    const double r = SphereRadius;
    ProjectEachPoint(count, src, dst, [&](const TModelPoint &p) {
        const double lam = p.X * DegreesToRadians;
        const double phi = p.Y * DegreesToRadians;
        return TModelPoint{r * (1 - Cp * phi * phi) * Abscissa(lam) + OffsetX,
                           r * Ordinate(phi) + OffsetY};
    });
}

bool TGinzburgPseudocylinderProjection::UnprojectClosedForm(int count, const TModelPoint *src,
                                                            TModelPoint *dst) const
{
    CheckSphere();
    const double r = SphereRadius;
    ProjectEachPoint(count, src, dst, [&](const TModelPoint &p) {
        const double x = p.X - OffsetX;
        const double y = p.Y - OffsetY;
        const double phi = SolveIncreasing(Ordinate, OrdinateSlope, y / r, -HalfPi, HalfPi, y / r);
        // Between the poles the factor stays at or above about 0.599, so this does not divide by
        // zero.
        const double u = x / (r * (1 - Cp * phi * phi));
        // The starting value u / 0.87 drops the fifth-power term, which is negligible near the
        // central meridian.
        const double lam = SolveIncreasing(Abscissa, AbscissaSlope, u, -std::numbers::pi,
                                           std::numbers::pi, u / 0.87);
        return TModelPoint{InverseLongitude(lam), phi * RadiansToDegrees};
    });
    return true;
}
