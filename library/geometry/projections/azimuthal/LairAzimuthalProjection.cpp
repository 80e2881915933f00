/*
 * Maps a polar distance on the sphere to a plane radius and back, for a viewpoint outside the
 * sphere. The forward radius is written twice, from the angle and from ready sines and cosines;
 * both must stay the same formula, because the inverse solves that one equation.
 */
#include "library/geometry/projections/azimuthal/LairAzimuthalProjection.h"

#include "library/geometry/projections/EllipsoidFunctions.h"

#include <cmath>

ROAD_DEFINE_PROJECTION_CLASS(TLairAzimuthalProjection)

TLairAzimuthalProjection::TLairAzimuthalProjection()
{
    UseSphere = true;
}

void TLairAzimuthalProjection::GetInfo(TProjectionInfo &info)
{
    info = {QStringLiteral("Лаира"),
            QStringLiteral("Проекция Лаира (перспективная азимутальная проекция с негативным "
                           "изображением). В этой проекции не сохраняются площади, она не "
                           "равноугольна, но в ней очертания искажаются меньше, величины искажения "
                           "углов и площадей уравновешены. Используется для изображения северого и "
                           "южного полушарий."),
            1500};
}

double TLairAzimuthalProjection::GetPolarRadius(double z) const
{
    return SphereRadius * std::sin(z) / (std::cos(z) + 1 + std::sin(QuarterPi));
}

double TLairAzimuthalProjection::GetPolarDistance(double rho) const
{
    // R sin z - rho cos z = rho k with k = 1 + sin(pi/4).
    const double r = SphereRadius, k = 1 + std::sin(QuarterPi);
    const double length = std::sqrt(r * r + rho * rho);
    // Solves length * sin(z - atan(rho / R)) = rho k: rho = 0.586 R gives 30.4 + 59.6 = 90
    // degrees. The radius peaks near 0.723 R at about 126 degrees; the cap at 1 keeps the arcsine
    // defined beyond that, and its principal branch picks the nearer of the two distances sharing
    // a radius.
    return std::atan2(rho, r) + std::asin(std::min(rho * k / length, 1.0));
}

double TLairAzimuthalProjection::GetPolarRadiusOf(const TPolarDirection &d) const
{
    return SphereRadius * d.SinDistance / (d.CosDistance + 1 + std::sin(QuarterPi));
}
