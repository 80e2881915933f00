/*
 * Maps the polar distance to R tan z and holds it at R from 45 degrees on, with the same limit in
 * both radius methods and the rim test.
 */
#include "library/geometry/projections/azimuthal/GnomonicAzimuthalProjection.h"

#include "library/geometry/projections/EllipsoidFunctions.h"

#include <algorithm>
#include <cmath>

ROAD_DEFINE_PROJECTION_CLASS(TGnomonicAzimuthalProjection)

TGnomonicAzimuthalProjection::TGnomonicAzimuthalProjection()
{
    // Makes the base work with zero eccentricity, which opens the closed inverse.
    UseSphere = true;
}

void TGnomonicAzimuthalProjection::GetInfo(TProjectionInfo &info)
{
    info = {QStringLiteral("Гномическая"),
            QStringLiteral("Гномическая проекция (перспективная азимутальная проекция с негативным "
                           "изображением). Дуги больших кругов (ортодромии) изображаются прямыми "
                           "линиями, в связи с чем она применяется при решении навигационнызх "
                           "задач."),
            1500};
}

double TGnomonicAzimuthalProjection::GetPolarRadius(double z) const
{
    // Without the cap the tangent would grow without bound towards 90 degrees.
    return SphereRadius * std::tan(std::min(z, QuarterPi));
}

double TGnomonicAzimuthalProjection::GetPolarDistance(double rho) const
{
    // A rho of R gives back 45 degrees.
    return std::atan(rho / SphereRadius);
}

double TGnomonicAzimuthalProjection::GetPolarRadiusOf(const TPolarDirection &d) const
{
    // Beyond 45 degrees the circle of radius R.
    if (d.CosDistance <= d.SinDistance)
        return SphereRadius;
    // Here the cosine exceeds the sine, so the quotient stays below 1.
    return SphereRadius * d.SinDistance / d.CosDistance;
}

bool TGnomonicAzimuthalProjection::IsWithinRim(const TPolarDirection &d) const
{
    // Exactly 45 degrees counts as outside, in step with the <= in GetPolarRadiusOf.
    return d.CosDistance > d.SinDistance;
}
