/*
 * Describes the cone that touches the ellipsoid along the standard parallel and keeps lengths
 * along the meridians, leaving the mapping itself to the base class.
 */
#include "library/geometry/projections/conic/Equidistant1ConicProjection.h"

#include "library/geometry/projections/EllipsoidFunctions.h"

#include <cmath>

ROAD_DEFINE_PROJECTION_CLASS(TEquidistant1ConicProjection)

TEquidistant1ConicProjection::TEquidistant1ConicProjection()
{
    HasCentralMeridian = true;
    HasPolarRadius = true;
    HasStandardParallel = true;
}

void TEquidistant1ConicProjection::GetInfo(TProjectionInfo &info)
{
    info = {QStringLiteral("Эквидистантная на стандартной параллели"),
            QStringLiteral("Равнопромежуточная вдоль меридианов коническая проекция с наименьшим "
                           "масштабом, равным единице, сохраняющимся на главной параллели."),
            1500};
}

TCone TEquidistant1ConicProjection::MakeCone() const
{
    CheckEllipsoid();
    const double a = EllipsoidA, b = EllipsoidB;
    const double lat0 = ConeStandardLatitude(StandardParallel);
    // N cot(lat0) is the radius of the tangent cone at lat0; adding S(lat0) makes c - S(lat0)
    // return exactly that. Multiplied by sin(lat0) it gives N cos(lat0), the true parallel radius,
    // so Alpha must use the same adjusted lat0.
    double c = PrimeVerticalRadius(lat0, a, b) / std::tan(lat0 * DegreesToRadians) +
               MeridianArcLength(lat0, a, b);
    if (!std::isfinite(c))
        c = 0;
    return {std::sin(lat0 * DegreesToRadians), PolarRadius, EquidistantConeRadius(a, b, c),
            EquidistantConeLatitude(a, b, c)};
}
