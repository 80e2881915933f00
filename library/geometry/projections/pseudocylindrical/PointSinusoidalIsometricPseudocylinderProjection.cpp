/*
 * Spaces parallels evenly by latitude and gives each its true length on the sphere, which keeps
 * areas. Project and UnprojectClosedForm need no iteration and share SphereRadius and the offsets;
 * both call CheckSphere before they read the radius.
 */
#include "library/geometry/projections/pseudocylindrical/PointSinusoidalIsometricPseudocylinderProjection.h"

#include <algorithm>
#include <cmath>

ROAD_DEFINE_PROJECTION_CLASS(TPointSinusoidalIsometricPseudocylinderProjection)

TPointSinusoidalIsometricPseudocylinderProjection::
    TPointSinusoidalIsometricPseudocylinderProjection()
{
    UseSphere = true;
}

void TPointSinusoidalIsometricPseudocylinderProjection::GetInfo(TProjectionInfo &info)
{
    info = {
        QStringLiteral("С полюсами в виде точек"),
        QStringLiteral(
            "Равновеликая синусоидальная псевдоцилиндрическая проекция Сансона с полюсами в виде "
            "точек. Проекция Сансона применялась в атласах для мелкомасштабных карт мира. Долгое "
            "время считалась одной из наилучших проекций, предназначенных для этих карт."),
        1498};
}

void TPointSinusoidalIsometricPseudocylinderProjection::Project(int count, const TModelPoint *src,
                                                                TModelPoint *dst) const
{
    CheckSphere();
    const double r = SphereRadius;
    ProjectEachPoint(count, src, dst, [&](const TModelPoint &p) {
        const double lam = p.X * DegreesToRadians;
        const double phi = p.Y * DegreesToRadians;
        // The cosine shrinks parallels towards the poles: at latitude 60 and longitude 90, X is r
        // * 1.571 * 0.5 = 0.785 r and Y is 1.047 r, before the offsets.
        return TModelPoint{r * lam * std::cos(phi) + OffsetX, r * phi + OffsetY};
    });
}

bool TPointSinusoidalIsometricPseudocylinderProjection::UnprojectClosedForm(int count,
                                                                            const TModelPoint *src,
                                                                            TModelPoint *dst) const
{
    CheckSphere();
    const double r = SphereRadius;
    ProjectEachPoint(count, src, dst, [&](const TModelPoint &p) {
        const double x = p.X - OffsetX;
        const double y = p.Y - OffsetY;
        // Ordinates past a pole are held at the pole, so cos(phi) below does not turn negative and
        // flip the sign of the longitude.
        const double phi = std::clamp(y / r, -HalfPi, HalfPi);
        return TModelPoint{InverseLongitude(x / (r * std::cos(phi))), phi * RadiansToDegrees};
    });
    return true;
}
