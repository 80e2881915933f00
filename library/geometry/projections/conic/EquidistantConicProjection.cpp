/*
 * Describes a meridian-equidistant cone set directly by two coefficients instead of by parallels.
 */
#include "library/geometry/projections/conic/EquidistantConicProjection.h"

#include "library/geometry/projections/EllipsoidFunctions.h"

#include <cmath>

ROAD_DEFINE_PROJECTION_CLASS(TEquidistantConicProjection)

TEquidistantConicProjection::TEquidistantConicProjection()
{
    HasCentralMeridian = true;
    HasPolarRadius = true;
    HasK = true;
    // With 0 the north pole has radius S(90) - S(90) = 0 and falls on the apex; another value
    // turns the pole into an arc of radius K1.
    K1 = 0;
    // 0.5 gives a cone constant of 0.005, so 360 degrees of longitude fan out over only 1.8
    // degrees on the plane.
    K2 = 0.5;
}

void TEquidistantConicProjection::GetInfo(TProjectionInfo &info)
{
    info = {QStringLiteral("Равнопромежуточная вдоль меридианов"),
            QStringLiteral("Равнопромежуточная вдоль меридианов коническая проекция. Первый "
                           "управляющий параметр K[1] выражает изменение радиуса экватора в "
                           "проекции. Второй параметр K[2] должен быть 0<K[2]<100."),
            1500};
}

TCone TEquidistantConicProjection::MakeCone() const
{
    CheckEllipsoid();
    // Both functions need the same constant, or the inverse would no longer undo the forward
    // mapping.
    return {K2 / 100, PolarRadius,
            EquidistantConeRadius(EllipsoidA, EllipsoidB,
                                  MeridianArcLength(90, EllipsoidA, EllipsoidB) + K1),
            EquidistantConeLatitude(EllipsoidA, EllipsoidB,
                                    MeridianArcLength(90, EllipsoidA, EllipsoidB) + K1)};
}
