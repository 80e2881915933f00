#include "library/geometry/projections/pseudoazimuthal/GinzburgPseudoazimuthalProjection.h"

#include "library/geometry/projections/azimuthal/ObliquePoleTransform.h"

#include <algorithm>
#include <cmath>

ROAD_DEFINE_PROJECTION_CLASS(TGinzburgPseudoazimuthalProjection)

TGinzburgPseudoazimuthalProjection::TGinzburgPseudoazimuthalProjection()
{
    OutlineMode = GridSampling;
    UseSphere = true;
    HasPole = true;
}

void TGinzburgPseudoazimuthalProjection::GetInfo(TProjectionInfo &info)
{
    info = {QStringLiteral("Гинзбурга"), QStringLiteral("Псевдоазимутальная проекция Гинзбурга."),
            1500};
}

void TGinzburgPseudoazimuthalProjection::Project(int count, const TModelPoint *src,
                                                 TModelPoint *dst) const
{
    CheckSphere();
    const TObliquePole pole(0, PoleLatitude, PoleLongitude);
    const double q = Convex ? 2 : 3, scale = q * SphereRadius;
    ProjectEachPoint(count, src, dst, [&](const TModelPoint &p) {
        const TPolarDirection direction = pole.Direction(p.Y, p.X);
        // 2 R sin(z/2) of the convex variant needs no angle.
        const double rho = Convex ? scale * std::sqrt((1 - direction.CosDistance) / 2)
                                  : scale * std::sin(direction.Distance() / q);
        return TModelPoint{rho * direction.SinAzimuth + OffsetX,
                           rho * direction.CosAzimuth + OffsetY};
    });
}

bool TGinzburgPseudoazimuthalProjection::UnprojectClosedForm(int count, const TModelPoint *src,
                                                             TModelPoint *dst) const
{
    CheckSphere();
    const TObliquePole pole(0, PoleLatitude, PoleLongitude);
    const double q = Convex ? 2 : 3, scale = q * SphereRadius;
    ProjectEachPoint(count, src, dst, [&](const TModelPoint &p) {
        const double dx = p.X - OffsetX, dy = p.Y - OffsetY;
        const double rho = std::sqrt(dx * dx + dy * dy);
        const double z = q * std::asin(std::min(rho / scale, 1.0));
        TModelPoint result;
        pole.InverseOnSphere(TPolarDirection{std::sin(z), std::cos(z), rho > 0 ? dx / rho : 0,
                                             rho > 0 ? dy / rho : 1},
                             result.Y, result.X);
        return result;
    });
    return true;
}
