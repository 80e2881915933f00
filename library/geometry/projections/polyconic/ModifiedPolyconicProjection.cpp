/*
 * Maps longitude and latitude to the plane by polynomials built from two parallels, and inverts
 * them by Newton steps. Both directions derive the same constants from the ellipsoid, the
 * parallels and the scale factor, then work on t, the longitude from the central meridian, and q,
 * a quarter of the latitude difference from the south parallel, both in radians. The formulas are
 * written out twice, so a change to the forward ones must be repeated in the inverse's residuals
 * and derivatives. Points the steps cannot resolve go to the numeric inverse.
 */
#include "library/geometry/projections/polyconic/ModifiedPolyconicProjection.h"

#include "library/geometry/projections/EllipsoidFunctions.h"

#include <cmath>

namespace {

constexpr int MaxNewtonSteps = 30;
// Applies to t and q alike; as latitude changes by 4 q, its last step is below 4e-13.
constexpr double StepTolerance = 1e-13; // radians

} // namespace

ROAD_DEFINE_PROJECTION_CLASS(TModifiedPolyconicProjection)

TModifiedPolyconicProjection::TModifiedPolyconicProjection()
{
    OutlineMode = GridSampling;
    // These flags also make the property page show the rows for the central meridian, both
    // parallels and the scale factor.
    HasCentralMeridian = true;
    HasParallels = true;
    HasScaleFactor = true;
}

void TModifiedPolyconicProjection::GetInfo(TProjectionInfo &info)
{
    info = {QStringLiteral("Видоизмененная простая"),
            QStringLiteral("Видоизмененная простая поликоническая проекция (поликоническая \"в "
                           "узком смысле\")."),
            1500};
}

void TModifiedPolyconicProjection::Project(int count, const TModelPoint *src,
                                           TModelPoint *dst) const
{
    CheckEllipsoid();
    const double a = EllipsoidA, b = EllipsoidB;
    // The floor keeps a zero or negative factor from collapsing or mirroring y. The inverse has to
    // use the same floor.
    const double k = ScaleFactor < 1e-10 ? 1e-10 : ScaleFactor;
    const double r1 = ParallelRadius(SouthParallel, a, b), r2 = ParallelRadius(NorthParallel, a, b);
    const double arc =
        MeridianArcLength(NorthParallel, a, b) - MeridianArcLength(SouthParallel, a, b);
    const double c = SouthParallel * DegreesToRadians, g = NorthParallel * DegreesToRadians;
    ProjectEachPoint(count, src, dst, [&](const TModelPoint &p) {
        const double t = (p.X - CentralMeridian) * DegreesToRadians;
        // The divisor 4 is undone in the inverse by c + 4 q and reappears there in the factor 8 of
        // a derivative.
        const double q = (p.Y - SouthParallel) * DegreesToRadians / 4;
        const double a3 = t * t * t / 6;
        const double cosPhi = std::cos(p.Y * DegreesToRadians);
        // Each term contains t, so the central meridian becomes the straight line x = OffsetX.
        // Where it meets the south parallel, t = q = 0 and the point lands exactly on the offsets.
        const double x =
            t * r1 - c * c * r1 * a3 + q * (t * (r2 - r1) - (r2 * g * g - r1 * c * c) * a3);
        // The scale factor stretches y alone; x does not depend on it.
        const double y = k * (c * r1 * t * t / 2 + q * (arc - 0.0006092 * cosPhi * cosPhi * arc +
                                                        t * t / 2 * (g * r2 - c * r1)));
        return TModelPoint{x + OffsetX, y + OffsetY};
    });
}

// X and Y are polynomials in t (the longitude from the central meridian) and q, with the
// cosine of the latitude in one term: two-dimensional Newton steps with their exact Jacobian,
// from t = X / r1 and q from Y alone, find the point. A point where the steps do not settle
// within the world is left to the numeric inverse.
bool TModifiedPolyconicProjection::UnprojectClosedForm(int count, const TModelPoint *src,
                                                       TModelPoint *dst) const
{
    CheckEllipsoid();
    const double a = EllipsoidA, b = EllipsoidB;
    const double k = ScaleFactor < 1e-10 ? 1e-10 : ScaleFactor;
    const double r1 = ParallelRadius(SouthParallel, a, b), r2 = ParallelRadius(NorthParallel, a, b);
    const double arc =
        MeridianArcLength(NorthParallel, a, b) - MeridianArcLength(SouthParallel, a, b);
    const double c = SouthParallel * DegreesToRadians, g = NorthParallel * DegreesToRadians;
    const double d = r2 * g * g - r1 * c * c, h = g * r2 - c * r1;
    const double shrink = 0.0006092 * arc;
    const double cosSouth = std::cos(c);
    // The factor of q in Y on the central meridian, with the cosine frozen at the south parallel.
    // It serves the starting value only.
    const double qScale = k * (arc - shrink * cosSouth * cosSouth);
    ProjectEachPoint(count, src, dst, [&](const TModelPoint &p) {
        const double x = p.X - OffsetX, y = p.Y - OffsetY;
        // Equal parallels make arc and qScale zero; the start is then not finite, and the check
        // inside the loop sends the point to the numeric inverse.
        double t = x / r1, q = y / qScale;
        bool settled = false;
        for (int step = 0; step < MaxNewtonSteps && !settled; ++step) {
            const double phi = c + 4 * q;
            const double cosPhi = std::cos(phi), sinPhi = std::sin(phi);
            const double t2 = t * t, a3 = t2 * t / 6;
            // The residuals are the forward formulas minus the target, so their root is the point
            // that Project maps there.
            const double fx =
                t * r1 - c * c * r1 * a3 + q * (t * (r2 - r1) - d * a3) - x;
            const double fy = k * (c * r1 * t2 / 2 + q * (arc - shrink * cosPhi * cosPhi +
                                                         t2 / 2 * h)) - y;
            const double xt = r1 - c * c * r1 * t2 / 2 + q * ((r2 - r1) - d * t2 / 2);
            const double xq = t * (r2 - r1) - d * a3;
            const double yt = k * (c * r1 * t + q * t * h);
            // The last term comes from the cosine: the derivative of cos^2(c + 4 q) by q is -8 sin
            // cos, and the minus before shrink turns it positive.
            const double yq = k * (arc - shrink * cosPhi * cosPhi + t2 / 2 * h +
                                   8 * q * shrink * sinPhi * cosPhi);
            const double det = xt * yq - xq * yt;
            // Cramer's rule for the 2 by 2 system. A zero determinant gives an infinity or no
            // number, caught next.
            const double dt = (fx * yq - fy * xq) / det, dq = (fy * xt - fx * yt) / det;
            if (!std::isfinite(dt) || !std::isfinite(dq))
                break;
            t -= dt;
            q -= dq;
            settled = std::abs(dt) < StepTolerance && std::abs(dq) < StepTolerance;
        }
        const double lon = CentralMeridian + t * RadiansToDegrees;
        const double lat = SouthParallel + 4 * q * RadiansToDegrees;
        // The longitude is not wrapped: with the central meridian at 170 and t at 20 degrees, 190
        // fails the test. The negated comparisons also reject values that are not numbers.
        if (!settled || !(std::abs(lon) <= 180) || !(std::abs(lat) <= 90))
            return UnprojectNumerically(p);
        return TModelPoint{lon, lat};
    });
    return true;
}
