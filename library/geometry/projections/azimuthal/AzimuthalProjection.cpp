/*
 * Turns each point into a distance and azimuth about an oblique pole, converts the distance to a
 * plane radius, then applies the rotation and offsets; the closed inverse takes these steps
 * backwards. Derived classes shape the image by overriding the radius functions, the derived
 * factors or the rim. UpdateDerivedFactors must run before any radius function, since overrides
 * may read values it stores.
 */
#include "library/geometry/projections/azimuthal/AzimuthalProjection.h"

#include "library/geometry/projections/EllipsoidFunctions.h"
#include "library/geometry/projections/InverseSolvers.h"
#include "library/geometry/projections/ProjectionDefaults.h"
#include "library/geometry/projections/azimuthal/ObliquePoleTransform.h"

#include <algorithm>
#include <cmath>

ROAD_DEFINE_PROJECTION_CLASS(TAzimuthalProjection)

TAzimuthalProjection::TAzimuthalProjection()
{
    OutlineMode = GridSampling;
    Rotation = ProjectionParamDefaults().Rotation;
    HasRotation = true;
    HasPole = true;
}

void TAzimuthalProjection::GetInfo(TProjectionInfo &info)
{
    info = {QStringLiteral("Без искажений на полюсе"),
            QStringLiteral("Равнопромежуточная вдоль вертикалов (меридианов) азимутальная проекция "
                           "Постеля. Искажения всех видов отсутствуют в точке полюса."),
            1500};
}

// The result also decides the inverse: UnprojectClosedForm goes ahead only when it is 0.
double TAzimuthalProjection::CheckedEccentricitySquared() const
{
    // The axes of the sphere members are neither shown nor saved: they must not bend them.
    if (UseSphere) {
        CheckSphere();
        return 0;
    }
    CheckEllipsoid();
    return EccentricitySquared(EllipsoidA, EllipsoidB);
}

double TAzimuthalProjection::GetPolarRadius(double z) const
{
    return SphereRadius * z;
}

double TAzimuthalProjection::GetPolarRadiusOf(const TPolarDirection &direction) const
{
    return GetPolarRadius(direction.Distance());
}

double TAzimuthalProjection::GetPolarDistance(double rho) const
{
    return rho / SphereRadius;
}

void TAzimuthalProjection::Project(int count, const TModelPoint *src, TModelPoint *dst) const
{
    // The pole, the factors and the rotation are the same for all points, so they are prepared
    // once per call.
    const TObliquePole pole(CheckedEccentricitySquared(), PoleLatitude, PoleLongitude);
    UpdateDerivedFactors();
    const double sinRotation = std::sin(Rotation * DegreesToRadians);
    const double cosRotation = std::cos(Rotation * DegreesToRadians);
    ProjectEachPoint(count, src, dst, [&](const TModelPoint &p) {
        TPolarDirection direction = pole.Direction(p.Y, p.X);
        // The far hemisphere lies on the circle of 90 degrees.
        if (direction.CosDistance < 0) {
            // Both values are set to keep a matching sine and cosine. The azimuth stays, so a far
            // point lands on the rim in its own direction, and the inverse cannot tell it from
            // other far points on that azimuth.
            direction.SinDistance = 1;
            direction.CosDistance = 0;
        }
        double rho = GetPolarRadiusOf(direction);
        // A radius that cannot be computed puts the point at the centre.
        if (!std::isfinite(rho))
            rho = 0;
        // The azimuth turned by the rotation.
        const double sinT = direction.SinAzimuth * cosRotation + direction.CosAzimuth * sinRotation;
        // Angle-sum formulas: azimuth 0 turned by 90 degrees gives sinT = 1 and cosT = 0, a point
        // along +X.
        const double cosT = direction.CosAzimuth * cosRotation - direction.SinAzimuth * sinRotation;
        return TModelPoint{rho * sinT + OffsetX, rho * cosT + OffsetY};
    });
}

bool TAzimuthalProjection::UnprojectClosedForm(int count, const TModelPoint *src,
                                               TModelPoint *dst) const
{
    // InverseOnSphere fits only zero eccentricity; otherwise the method returns before dst is
    // touched.
    if (CheckedEccentricitySquared() != 0)
        return false;
    const TObliquePole pole(0, PoleLatitude, PoleLongitude);
    UpdateDerivedFactors();
    const double sinRotation = std::sin(Rotation * DegreesToRadians);
    const double cosRotation = std::cos(Rotation * DegreesToRadians);
    const auto radius = [this](double z) { return GetPolarRadius(z); };
    const auto slope = [this](double z) {
        // A central difference, so that a derived class need not supply a derivative for the
        // solver.
        return (GetPolarRadius(z + 1e-8) - GetPolarRadius(z - 1e-8)) / 2e-8;
    };
    // The ends of the solver's bracket depend on the derived factors, so they are taken after the
    // update.
    const double atCentre = radius(0), atRim = radius(HalfPi);
    ProjectEachPoint(count, src, dst, [&](const TModelPoint &p) {
        const double dx = p.X - OffsetX, dy = p.Y - OffsetY;
        // Zero exactly at the centre, where dx / rho would be 0 / 0; the direction is then set to
        // sinT = 0, cosT = 1.
        const double rho = std::sqrt(dx * dx + dy * dy);
        double sinZ, cosZ;
        // The direct sine and cosine are tried first, then the closed angle; only a non-finite
        // angle costs an iterative solve.
        if (!GetPolarDistanceSinCos(rho, sinZ, cosZ)) {
            double z = GetPolarDistance(rho);
            if (!std::isfinite(z))
                z = SolveIncreasingBetween(radius, slope, rho, 0.0, HalfPi, atCentre, atRim, 0.0);
            // A point outside the image is answered with one on the rim: for the base radius, rho
            // = 2 R gives z = 2, cut to pi / 2.
            z = std::clamp(z, 0.0, HalfPi);
            sinZ = std::sin(z);
            cosZ = std::cos(z);
        }
        // The direction of the point on the plane, turned back by the rotation.
        const double sinT = rho > 0 ? dx / rho : 0, cosT = rho > 0 ? dy / rho : 1;
        TModelPoint result;
        // Angle-difference formulas undo the turn made in Project: sinT = 1, cosT = 0 at a
        // rotation of 90 degrees gives azimuth 0 again.
        pole.InverseOnSphere({sinZ, cosZ, sinT * cosRotation - cosT * sinRotation,
                              cosT * cosRotation + sinT * sinRotation},
                             result.Y, result.X);
        return result;
    });
    return true;
}

bool TAzimuthalProjection::GetPolarDistanceSinCos(double, double &, double &) const
{
    return false;
}

bool TAzimuthalProjection::IsShown(const TModelPoint &Point) const
{
    const TObliquePole pole(CheckedEccentricitySquared(), PoleLatitude, PoleLongitude);
    // The derived factors are not refreshed here, so an override of IsWithinRim should judge by
    // the direction alone.
    return IsWithinRim(pole.Direction(Point.Y, Point.X));
}

bool TAzimuthalProjection::IsWithinRim(const TPolarDirection &direction) const
{
    // The cosine is enough, without finding the angle; the rim itself, at cosine 0, counts as
    // inside.
    return direction.CosDistance >= 0;
}
