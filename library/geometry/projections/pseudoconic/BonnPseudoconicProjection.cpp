/*
 * Projects the ellipsoid onto concentric arcs, with the radius of a parallel found by taking its
 * meridian arc from the radius of the equator. Dividing true length along the parallel by that
 * radius gives the angle at the apex, and the inverse undoes these two steps in the opposite
 * order. Both directions derive the equator's radius from the standard parallel on every call, so
 * the parameters must be the same for a round trip. The polar radius only places the apex along Y
 * and takes no part in the radii.
 */
#include "library/geometry/projections/pseudoconic/BonnPseudoconicProjection.h"

#include "library/geometry/projections/EllipsoidFunctions.h"
#include "library/geometry/projections/InverseTrigonometry.h"
#include "library/geometry/projections/MeridianArc.h"
#include "library/geometry/projections/conic/ConicProjection.h"

#include <algorithm>
#include <cmath>

ROAD_DEFINE_PROJECTION_CLASS(TBonnPseudoconicProjection)

TBonnPseudoconicProjection::TBonnPseudoconicProjection()
{
    OutlineMode = GridSampling;
    HasStandardParallel = true;
    HasCentralMeridian = true;
    HasPolarRadius = true;
}

void TBonnPseudoconicProjection::GetInfo(TProjectionInfo &info)
{
    info = {QStringLiteral("Бонна"),
            QStringLiteral("Равновеликая псевдоконическая проекция Бонна."), 1500};
}

void TBonnPseudoconicProjection::Project(int count, const TModelPoint *src, TModelPoint *dst) const
{
    CheckEllipsoid();
    const double a = EllipsoidA, e2 = EccentricitySquared(EllipsoidA, EllipsoidB);
    const TMeridianArc arc(EllipsoidA, EllipsoidB);
    const double c = EquatorRadius();
    const double apexY = PolarRadius + OffsetY;
    ProjectEachPoint(count, src, dst, [&](const TModelPoint &p) {
        // One sine and cosine of the latitude serve the arc and the parallel's radius.
        const double phi = p.Y * DegreesToRadians;
        const double sinPhi = std::sin(phi), cosPhi = std::cos(phi);
        // On the standard parallel rho is N cot φ0, so the angle t below becomes dlam sin φ0: 60
        // degrees of longitude at φ0 = 30° turn into 30 degrees at the apex.
        const double rho = c - arc.Length(phi, sinPhi, cosPhi);
        const double dlam = (p.X - CentralMeridian) * DegreesToRadians;
        // The parallel's radius a cos phi / sqrt(1 - e^2 sin^2 phi), turned into the angle at
        // the apex with one division.
        const double t = rho == 0 ? 0
                                  : a * cosPhi * dlam /
                                        (rho * std::sqrt(1 - e2 * sinPhi * sinPhi));
        return TModelPoint{rho * std::sin(t) + OffsetX, apexY - rho * std::cos(t)};
    });
}

bool TBonnPseudoconicProjection::UnprojectClosedForm(int count, const TModelPoint *src,
                                                     TModelPoint *dst) const
{
    CheckEllipsoid();
    const double a = EllipsoidA, b = EllipsoidB;
    const TMeridianArcInverse arc(a, b);
    const double c = EquatorRadius();
    const double apexY = PolarRadius + OffsetY;
    // A southern standard parallel makes c and the radii negative, which puts the arcs on the
    // other side of the apex. Reversing dx and dy gives the angle as for a positive radius, and
    // rho then takes the sign back for the arc and the longitude.
    const double sign = c < 0 ? -1 : 1;
    ProjectEachPoint(count, src, dst, [&](const TModelPoint &p) {
        const double dx = sign * (p.X - OffsetX), dy = sign * (apexY - p.Y);
        const double rho = sign * std::sqrt(dx * dx + dy * dy);
        const double lat = std::clamp(arc.Latitude(c - rho) * RadiansToDegrees, -90.0, 90.0);
        const double r = ParallelRadius(lat, a, b);
        // The parallel shrinks to a point at a pole, where the longitude is lost; the central
        // meridian is returned instead of dividing by zero.
        const double dlam = r > 0 ? PlaneAngle(dx, dy) * rho / r : 0;
        return TModelPoint{InverseLongitude(dlam, CentralMeridian), lat};
    });
    return true;
}

double TBonnPseudoconicProjection::EquatorRadius() const
{
    const double a = EllipsoidA, b = EllipsoidB;
    if (std::abs(StandardParallel) < 1e-12)
        return a * b;
    // On a sphere with φ0 = 45° this is cot 45° + π / 4 = 1.785 radii.
    const double c = PrimeVerticalRadius(StandardParallel, a, b) /
                         std::tan(StandardParallel * DegreesToRadians) +
                     MeridianArcLength(StandardParallel, a, b);
    return std::isfinite(c) ? c : a * b;
}
