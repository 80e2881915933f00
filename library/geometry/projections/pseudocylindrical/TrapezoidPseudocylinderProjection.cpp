/*
 * Projects the ellipsoid with straight parallels and straight meridians that converge.
 * ComputeConstants derives O, Q, K and M from two parallels and two meridians; Project applies
 * them, and UnprojectClosedForm undoes them by solving for the latitude of an arc length. The
 * constants are computed anew for each batch and not stored, so a changed parameter takes effect
 * on the next call. The stream methods keep the two meridians beside the inherited state.
 */
#include "library/geometry/projections/pseudocylindrical/TrapezoidPseudocylinderProjection.h"

#include "library/core/streams/PropertyHelpers.h"
#include "library/geometry/projections/EllipsoidFunctions.h"
#include "library/geometry/projections/InverseSolvers.h"
#include "library/geometry/projections/ProjectionDefaults.h"

#include <cmath>

namespace {

// A mean within 0.001 of zero moves to +0.001 when positive, else to -0.001.
double AwayFromZero(double value)
{
    if (std::abs(value) < 0.001)
        return value > 0 ? 0.001 : -0.001;
    return value;
}

} // namespace

ROAD_DEFINE_PROJECTION_CLASS(TTrapezoidPseudocylinderProjection)

TTrapezoidPseudocylinderProjection::TTrapezoidPseudocylinderProjection()
    : Meridian1(ProjectionParamDefaults().Meridian1), Meridian2(ProjectionParamDefaults().Meridian2)
{
    HasParallels = true;
}

void TTrapezoidPseudocylinderProjection::GetInfo(TProjectionInfo &info)
{
    info = {QStringLiteral("Трапецивидная"),
            QStringLiteral("Трапецивидная псевдоцилиндрическая проекция Мюфлинга. В ней "
                           "расстояния между параллелями пропорциональны длинам дуг меридианов, "
                           "которые изображатся пучком прямых. Сохраняются длины вдоль "
                           "стандартных параллелей и меридианов. Применялась в России с 1848 г. "
                           "по 1928 г."),
            1496};
}

// Parallels that give no number (the meridians too far apart for the parallels' radii) keep
// the plain meridian-arc form O = 1, Q = 0, K = 1.
TTrapezoidPseudocylinderProjection::Constants
TTrapezoidPseudocylinderProjection::ComputeConstants() const
{
    const double a = EllipsoidA, b = EllipsoidB;
    // Parallels placed evenly about the equator would have equal radii and make K zero; the shift
    // keeps them apart. A mean of exactly 0 becomes -0.001 degrees.
    const double centre = AwayFromZero((SouthParallel + NorthParallel) / 2);
    const double half = (NorthParallel - SouthParallel) / 2;
    Constants k;
    // M is set before the early returns, so the plain form keeps the central meridian too;
    // meridians -45 and 45 give -0.001.
    k.M = AwayFromZero((Meridian1 + Meridian2) / 2);
    const double s1 = MeridianArcLength(centre - half, a, b);
    const double s2 = MeridianArcLength(centre + half, a, b);
    if (SameDoubleValue(s1, s2))
        return k;
    const double r1 = ParallelRadius(centre - half, a, b);
    const double r2 = ParallelRadius(centre + half, a, b);
    // w is the sideways run of an outer meridian between the two parallels, divided by the arc
    // between them. With O = sqrt(1 - w^2) the slanted line has length (s2 - s1) * sqrt(w^2 + O^2)
    // = s2 - s1, its true length.
    const double w = (r1 - r2) * ((Meridian2 - Meridian1) / 2 * DegreesToRadians) / (s2 - s1);
    Constants found = k;
    found.O = std::sqrt(1 - w * w);
    found.K = (r1 - r2) / ((s2 - s1) * found.O);
    // This Q makes K (Q - O s) equal r1 at s1 and, by the choice of K, r2 at s2, so both parallels
    // are true to length. K = 0 is set apart because r1 / K would divide by zero.
    found.Q = found.K == 0 ? found.O * s1 : r1 / found.K + found.O * s1;
    if (!std::isfinite(found.O) || !std::isfinite(found.K) || !std::isfinite(found.Q))
        return k;
    return found;
}

void TTrapezoidPseudocylinderProjection::Project(int count, const TModelPoint *src,
                                                 TModelPoint *dst) const
{
    CheckEllipsoid();
    const Constants k = ComputeConstants();
    const double a = EllipsoidA, b = EllipsoidB;
    ProjectEachPoint(count, src, dst, [&](const TModelPoint &p) {
        const double s = MeridianArcLengthRadians(p.Y * DegreesToRadians, a, b);
        return TModelPoint{k.K * (k.Q - k.O * s) * (p.X - k.M) * DegreesToRadians + OffsetX,
                           k.O * s + OffsetY};
    });
}

bool TTrapezoidPseudocylinderProjection::UnprojectClosedForm(int count, const TModelPoint *src,
                                                             TModelPoint *dst) const
{
    CheckEllipsoid();
    const Constants k = ComputeConstants();
    if (!(k.O > 0))
        return false;
    const double a = EllipsoidA, b = EllipsoidB;
    const double e2 = EccentricitySquared(a, b);
    const auto arc = [&](double phi) { return MeridianArcLengthRadians(phi, a, b); };
    // The meridian's radius of curvature is the derivative of the arc by latitude, so it serves as
    // the slope.
    const auto meridianRadius = [&](double phi) {
        const double s = std::sin(phi);
        return a * (1 - e2) / std::pow(1 - e2 * s * s, 1.5);
    };
    ProjectEachPoint(count, src, dst, [&](const TModelPoint &p) {
        const double s = (p.Y - OffsetY) / k.O;
        // s / a would be the latitude on a sphere of radius a, close to the root when the
        // ellipsoid is only slightly flattened.
        const double phi = SolveIncreasing(arc, meridianRadius, s, -HalfPi, HalfPi, s / a);
        const double width = k.K * (k.Q - k.O * arc(phi));
        // Where the meridians meet, the width is 0 and any longitude fits, so 0 replaces a
        // division by zero.
        const double lambda = width == 0 ? 0 : (p.X - OffsetX) / width;
        return TModelPoint{InverseLongitude(lambda, k.M), phi * RadiansToDegrees};
    });
    return true;
}

void TTrapezoidPseudocylinderProjection::SaveToPropertyStream(TPropertyStream &stream) const
{
    TWorldProjection::SaveToPropertyStream(stream);
    WritePropertyFloat(stream, QStringLiteral("Meridian1"), Meridian1, -45);
    WritePropertyFloat(stream, QStringLiteral("Meridian2"), Meridian2, 45);
}

void TTrapezoidPseudocylinderProjection::LoadFromPropertyStream(TPropertyStream &stream)
{
    TWorldProjection::LoadFromPropertyStream(stream);
    // A missing key yields -45 or 45 here, not the ProjectionParamDefaults values that the
    // constructor uses.
    Meridian1 = stream.ReadFloat(QStringLiteral("Meridian1"), -45);
    Meridian2 = stream.ReadFloat(QStringLiteral("Meridian2"), 45);
}
