/*
 * Projects meridians at their true length, with the ordinate equal to the meridian arc from the
 * equator and the abscissa proportional to longitude. Project evaluates the arc directly;
 * UnprojectClosedForm finds the latitude by solving the same arc for the ordinate. Equal semi-axes
 * select a simpler spherical case, and both methods must make that choice alike.
 */
#include "library/geometry/projections/cylindrical/EquidistantCylinderProjection.h"

#include "library/geometry/projections/EllipsoidFunctions.h"
#include "library/geometry/projections/InverseSolvers.h"

#include <cmath>

ROAD_DEFINE_PROJECTION_CLASS(TEquidistantCylinderProjection)

TEquidistantCylinderProjection::TEquidistantCylinderProjection()
{
    HasStandardParallel = true;
}

void TEquidistantCylinderProjection::GetInfo(TProjectionInfo &info)
{
    info = {QStringLiteral("Равнопромежуточная по меридианам"),
            QStringLiteral("Равнопромежуточная по меридианам цилиндрическая проекция."), 1491};
}

void TEquidistantCylinderProjection::Project(int count, const TModelPoint *src,
                                             TModelPoint *dst) const
{
    CheckEllipsoid();
    const double a = EllipsoidA, b = EllipsoidB;
    // With equal axes the arc is simply a phi, and the standard parallel is not used: a degree has
    // the same length on both axes, about 111195 m for a = 6371000.
    if (a == b) {
        ProjectEachPoint(count, src, dst, [&](const TModelPoint &p) {
            return TModelPoint{a * p.X * DegreesToRadians + OffsetX,
                               a * p.Y * DegreesToRadians + OffsetY};
        });
        return;
    }
    const double r0 = ParallelRadius(StandardParallel, a, b);
    ProjectEachPoint(count, src, dst, [&](const TModelPoint &p) {
        return TModelPoint{r0 * p.X * DegreesToRadians + OffsetX,
                           MeridianArcLengthRadians(p.Y * DegreesToRadians, a, b) + OffsetY};
    });
}

bool TEquidistantCylinderProjection::UnprojectClosedForm(int count, const TModelPoint *src,
                                                         TModelPoint *dst) const
{
    CheckEllipsoid();
    const double a = EllipsoidA, b = EllipsoidB;
    // Repeats the choice of radius made in Project; using the parallel's radius on a sphere would
    // return wrong longitudes.
    const double r0 = a == b ? a : ParallelRadius(StandardParallel, a, b);
    const double e2 = EccentricitySquared(a, b);
    const auto arc = [&](double phi) {
        return a == b ? a * phi : MeridianArcLengthRadians(phi, a, b);
    };
    // The derivative of the arc by latitude, which the solver takes as the slope. With e2 = 0 it
    // reduces to a, matching the spherical arc above.
    const auto meridianRadius = [&](double phi) {
        const double s = std::sin(phi);
        return a * (1 - e2) / std::pow(1 - e2 * s * s, 1.5);
    };
    ProjectEachPoint(count, src, dst, [&](const TModelPoint &p) {
        const double y = p.Y - OffsetY;
        // The arc rises steadily between the poles, so an ordinate within its range has one
        // latitude. The starting value y / a is already exact on a sphere and close on a slightly
        // flattened ellipsoid.
        const double phi = SolveIncreasing(arc, meridianRadius, y, -HalfPi, HalfPi, y / a);
        return TModelPoint{InverseLongitude((p.X - OffsetX) / r0), phi * RadiansToDegrees};
    });
    return true;
}
