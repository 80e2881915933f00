/*
 * Draws the parallels of the sphere as arcs about the north pole, which falls on the offsets, with
 * the central meridian running straight down from it. The forward path turns the distance from the
 * pole into a radius and the length along the parallel into an angle; the inverse takes the
 * distance first, since the latitude it gives is needed to turn the angle back into a longitude.
 */
#include "library/geometry/projections/pseudoconic/HeartPseudoconicProjection.h"

#include "library/geometry/projections/EllipsoidFunctions.h"
#include "library/geometry/projections/InverseTrigonometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

ROAD_DEFINE_PROJECTION_CLASS(THeartPseudoconicProjection)

THeartPseudoconicProjection::THeartPseudoconicProjection()
{
    OutlineMode = GridSampling;
    UseSphere = true;
    HasCentralMeridian = true;
}

void THeartPseudoconicProjection::GetInfo(TProjectionInfo &info)
{
    info = {QStringLiteral("Штаба-Вернера"),
            QStringLiteral("Псевдоконическая проекция Штаба-Вернера (серцевидная). Отсутствуют "
                           "искажения на среднем меридиане и северном полюсе. При удалении от них "
                           "искажения сильно возрастают, достигая наибольших значений на "
                           "параллели, близкой к южному полярному кругу."),
            1500};
}

void THeartPseudoconicProjection::Project(int count, const TModelPoint *src, TModelPoint *dst) const
{
    CheckSphere();
    const double r = SphereRadius;
    ProjectEachPoint(count, src, dst, [&](const TModelPoint &p) {
        const double phi = p.Y * DegreesToRadians;
        const double c = HalfPi - phi;
        // At the north pole the quotient would be infinite or NaN and spoil the image even though
        // rho is 0. On the equator c is π / 2, so 90 degrees of longitude give t = 1 radian.
        const double t =
            c == 0 ? 0 : std::cos(phi) * (p.X - CentralMeridian) * DegreesToRadians / c;
        const double rho = r * c;
        return TModelPoint{rho * std::sin(t) + OffsetX, -rho * std::cos(t) + OffsetY};
    });
}

bool THeartPseudoconicProjection::UnprojectClosedForm(int count, const TModelPoint *src,
                                                      TModelPoint *dst) const
{
    CheckSphere();
    const double r = SphereRadius;
    ProjectEachPoint(count, src, dst, [&](const TModelPoint &p) {
        const double dx = p.X - OffsetX, dy = p.Y - OffsetY;
        // The south pole is π radii from the centre; the cap keeps the latitude of a point farther
        // out from falling below -90 degrees.
        const double c = std::min(std::hypot(dx, dy) / r, std::numbers::pi);
        const double phi = HalfPi - c;
        const double cosPhi = std::cos(phi);
        // The reverse of the forward quotient: on the equator an angle of 1 radian times π / 2
        // gives 90 degrees again. Where the cosine is not positive the central meridian is taken.
        const double dlam = cosPhi > 0 ? PlaneAngle(dx, -dy) * c / cosPhi : 0;
        return TModelPoint{InverseLongitude(dlam, CentralMeridian), phi * RadiansToDegrees};
    });
    return true;
}
