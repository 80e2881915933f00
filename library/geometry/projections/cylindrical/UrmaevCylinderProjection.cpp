/*
 * Stretches latitude by an even polynomial factor, so that parallels spread apart towards the
 * poles, with longitudes true on the equator. Project evaluates the polynomial directly, while
 * UnprojectClosedForm hands Ordinate and its derivative to a numeric solver over the pole-to-pole
 * interval. A change to one of those two functions needs the matching change in the other.
 */
#include "library/geometry/projections/cylindrical/UrmaevCylinderProjection.h"

#include "library/geometry/projections/InverseSolvers.h"

#include <cmath>

namespace {

// They make OrdinateSlope 1.5 at 60 degrees and 2.0 at 80: for c = 6 it is 1 + 0.4196 + 0.0804.
constexpr double C2 = 47.0 / 12096;
constexpr double C4 = 1.0 / 80640;

// Y / R of the latitude phi (radians), with c the latitude in tens of degrees.
double Ordinate(double phi)
{
    const double c = phi * RadiansToDegrees / 10;
    return phi * (1 + C2 * c * c + C4 * c * c * c * c);
}

// The factors 3 and 5 arise because phi multiplies the even powers of c. The slope is at least 1,
// so Ordinate increases and no two latitudes share an ordinate.
double OrdinateSlope(double phi)
{
    const double c = phi * RadiansToDegrees / 10;
    return 1 + 3 * C2 * c * c + 5 * C4 * c * c * c * c;
}

} // namespace

ROAD_DEFINE_PROJECTION_CLASS(TUrmaevCylinderProjection)

TUrmaevCylinderProjection::TUrmaevCylinderProjection()
{
    UseSphere = true;
}

void TUrmaevCylinderProjection::GetInfo(TProjectionInfo &info)
{
    info = {QStringLiteral("Прямая Урмаева"),
            QStringLiteral(
                "Произвольная прямая цилиндрическая проекция Н.А.Урмаева. На параллелях с широтами "
                "0°, 60° и 80° имеет частные масштабы длин соответственно 1.0, 1.5 и 2.0."),
            1492};
}

void TUrmaevCylinderProjection::Project(int count, const TModelPoint *src, TModelPoint *dst) const
{
    CheckSphere();
    const double r = SphereRadius;
    ProjectEachPoint(count, src, dst, [&](const TModelPoint &p) {
        return TModelPoint{r * p.X * DegreesToRadians + OffsetX,
                           r * Ordinate(p.Y * DegreesToRadians) + OffsetY};
    });
}

bool TUrmaevCylinderProjection::UnprojectClosedForm(int count, const TModelPoint *src,
                                                    TModelPoint *dst) const
{
    CheckSphere();
    const double r = SphereRadius;
    ProjectEachPoint(count, src, dst, [&](const TModelPoint &p) {
        const double y = (p.Y - OffsetY) / r;
        const double phi = SolveIncreasing(Ordinate, OrdinateSlope, y, -HalfPi, HalfPi, y);
        return TModelPoint{InverseLongitude((p.X - OffsetX) / r), phi * RadiansToDegrees};
    });
    return true;
}
