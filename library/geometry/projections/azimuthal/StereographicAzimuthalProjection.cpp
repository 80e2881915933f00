/*
 * Gives the stereographic radius on the sphere and its inverse, by the same formulas as
 * TSphereConformalAzimuthalProjection.
 */
#include "library/geometry/projections/azimuthal/StereographicAzimuthalProjection.h"

#include "library/geometry/projections/EllipsoidFunctions.h"

#include <cmath>

ROAD_DEFINE_PROJECTION_CLASS(TStereographicAzimuthalProjection)

TStereographicAzimuthalProjection::TStereographicAzimuthalProjection()
{
    UseSphere = true;
}

void TStereographicAzimuthalProjection::GetInfo(TProjectionInfo &info)
{
    info = {QStringLiteral("Стереографическая"),
            QStringLiteral("Стереографическая проекция (перспективная азимутальная проекция с "
                           "негативным изображением). Проекция равноугольная, в ней отсутствуют "
                           "искажения форм - любая окружность конечных размеров на сфере "
                           "изображается в проекции также окружностью. Проекция используется для "
                           "графического решения задач сферической астрономии."),
            1500};
}

double TStereographicAzimuthalProjection::GetPolarRadius(double z) const
{
    return 2 * SphereRadius * std::tan(z / 2);
}

double TStereographicAzimuthalProjection::GetPolarDistance(double rho) const
{
    // The arctangent cannot pass 90 degrees, so the distance cannot pass 180 and no cap is needed,
    // unlike in the orthographic inverse.
    return 2 * std::atan(rho / (2 * SphereRadius));
}

double TStereographicAzimuthalProjection::GetPolarRadiusOf(const TPolarDirection &d) const
{
    // The half-angle identity replaces the tangent: z = 60 degrees gives 2 R * 0.866 / 1.5 = 1.155
    // R, the same as 2 R tan(30 degrees) in GetPolarRadius.
    return 2 * SphereRadius * d.SinDistance / (1 + d.CosDistance);
}
