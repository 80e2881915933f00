#include "library/geometry/projections/pseudoazimuthal/VihelPseudoazimuthalProjection.h"

#include "library/geometry/projections/EllipsoidFunctions.h"

#include <cmath>

ROAD_DEFINE_PROJECTION_CLASS(TVihelPseudoazimuthalProjection)

TVihelPseudoazimuthalProjection::TVihelPseudoazimuthalProjection()
{
    OutlineMode = GridSampling;
    UseSphere = true;
}

void TVihelPseudoazimuthalProjection::GetInfo(TProjectionInfo &info)
{
    info = {QStringLiteral("Вихеля"), QStringLiteral("Псевдоазимутальная проекция Вихеля."), 1500};
}

void TVihelPseudoazimuthalProjection::Project(int count, const TModelPoint *src,
                                              TModelPoint *dst) const
{
    CheckSphere();
    const double r = SphereRadius;
    ProjectEachPoint(count, src, dst, [&](const TModelPoint &p) {
        const double phi = p.Y * DegreesToRadians, lam = p.X * DegreesToRadians;
        const double cosPhi = std::cos(phi), rest = 1 - std::sin(phi);
        const double cosLam = std::cos(lam), sinLam = std::sin(lam);
        return TModelPoint{r * (-cosPhi * cosLam - sinLam * rest) + OffsetX,
                           r * (sinLam * cosPhi - cosLam * rest) + OffsetY};
    });
}
