/*
 * Maps longitude linearly and latitude through its sine, so that areas keep their proportions on a
 * sphere. Project and UnprojectClosedForm derive the same c0 and r0 from the standard parallel and
 * the ellipsoid, and one undoes the other only while these and the offsets stay unchanged between
 * the calls.
 */
#include "library/geometry/projections/cylindrical/AuthalicCylinderProjection.h"

#include "library/geometry/projections/EllipsoidFunctions.h"

#include <algorithm>
#include <cmath>

namespace {

// cos phi0, checked: the ordinate divides by it.
double StandardParallelCosine(double standardParallel)
{
    const double c = std::cos(standardParallel * DegreesToRadians);
    // In doubles the cosine of 90 degrees comes out near 6e-17 instead of 0, so the test needs a
    // tolerance.
    if (std::abs(c) < 1e-12)
        throw EProjectionError(QStringLiteral("Неверное значение стандартной параллели"));
    return c;
}

} // namespace

ROAD_DEFINE_PROJECTION_CLASS(TAuthalicCylinderProjection)

TAuthalicCylinderProjection::TAuthalicCylinderProjection()
{
    HasStandardParallel = true;
}

void TAuthalicCylinderProjection::GetInfo(TProjectionInfo &info)
{
    info = {QStringLiteral("Равновеликая"),
            QStringLiteral("Равновеликая цилиндрическая проекция. Используется при создании "
                           "мелкомасштабных обзорных карт."),
            1493};
}

void TAuthalicCylinderProjection::Project(int count, const TModelPoint *src, TModelPoint *dst) const
{
    CheckEllipsoid();
    const double c0 = StandardParallelCosine(StandardParallel);
    const double r0 = ParallelRadius(StandardParallel, EllipsoidA, EllipsoidB);
    // The factors r0 c0 and r0 / c0 multiply to r0 squared, so c0 trades width for height without
    // changing area. At 60 degrees c0 is 0.5: the abscissa factor is half of r0 and the ordinate
    // factor twice r0.
    ProjectEachPoint(count, src, dst, [&](const TModelPoint &p) {
        return TModelPoint{r0 * c0 * p.X * DegreesToRadians + OffsetX,
                           r0 / c0 * std::sin(p.Y * DegreesToRadians) + OffsetY};
    });
}

bool TAuthalicCylinderProjection::UnprojectClosedForm(int count, const TModelPoint *src,
                                                      TModelPoint *dst) const
{
    CheckEllipsoid();
    const double c0 = StandardParallelCosine(StandardParallel);
    const double r0 = ParallelRadius(StandardParallel, EllipsoidA, EllipsoidB);
    ProjectEachPoint(count, src, dst, [&](const TModelPoint &p) {
        // The poles lie at r0 / c0 either side of OffsetY. An ordinate beyond them, even by
        // rounding, would make asin return NaN; the clamp puts it on the pole.
        const double sine = std::clamp((p.Y - OffsetY) * c0 / r0, -1.0, 1.0);
        return TModelPoint{InverseLongitude((p.X - OffsetX) / (r0 * c0)),
                           std::asin(sine) * RadiansToDegrees};
    });
    return true;
}
