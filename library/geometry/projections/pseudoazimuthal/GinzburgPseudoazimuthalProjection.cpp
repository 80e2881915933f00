/*
 * Maps the sphere about a chosen pole, with a radius that depends on the angular distance z from
 * the pole and a direction given by the azimuth. The forward path works from the components of the
 * direction in the near hemisphere and turns to the azimuth beyond it; the inverse recovers z from
 * the radius and hands the direction back to the oblique pole. Both take q and scale from the same
 * flag and radius, so these must not change between a projection and its inverse.
 */
#include "library/geometry/projections/pseudoazimuthal/GinzburgPseudoazimuthalProjection.h"

#include "library/geometry/projections/azimuthal/ObliquePoleTransform.h"
#include "library/geometry/projections/pseudoazimuthal/ThirdAngleSine.h"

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
    const double poleLat = PoleLatitude * DegreesToRadians;
    const double sinPole = std::sin(poleLat), cosPole = std::cos(poleLat);
    ProjectEachPoint(count, src, dst, [&](const TModelPoint &p) {
        // On the sphere the northward and eastward components of the point's direction from
        // the pole have the length sin z, so rho sin a = rho / sin z times the northward one.
        const double phi = p.Y * DegreesToRadians, d = (p.X - PoleLongitude) * DegreesToRadians;
        const double sinPhi = std::sin(phi), cosPhi = std::cos(phi);
        const double sinD = std::sin(d), cosD = std::cos(d);
        const double cosZ = sinPhi * sinPole + cosPhi * cosPole * cosD;
        // The branches meet at 90 degrees, where the radius is 2 R sin 45° = 1.414 R for the
        // convex variant and 3 R sin 30° = 1.5 R otherwise. No azimuth is needed here: at the pole
        // both components vanish while the ratio stays finite, so the point falls on the offsets.
        if (cosZ >= 0) {
            // rho / sin z: 2 R sin(z/2) / sin z = R / cos(z/2) for the convex variant.
            const double radiusPerSine = Convex ? scale / std::sqrt(2 * (1 + cosZ))
                                                : scale * ThirdAngleSineRatio(cosZ);
            const double north = sinPhi * cosPole - cosD * cosPhi * sinPole;
            return TModelPoint{radiusPerSine * north + OffsetX,
                               radiusPerSine * cosPhi * sinD + OffsetY};
        }
        // Beyond 90 degrees the ratio grows towards the antipode, where the direction is lost.
        const TPolarDirection direction = pole.Direction(p.Y, p.X);
        // sqrt((1 - cos z) / 2) is sin(z / 2), so the convex variant needs no angle. At the
        // antipode rho is 2 R, or 3 R sin 60° = 2.598 R for the other variant.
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
        // The cap keeps asin within its domain for a point farther out than scale. With the convex
        // variant rho = R gives z = 2 asin(0.5) = 60 degrees.
        const double z = q * std::asin(std::min(rho / scale, 1.0));
        TModelPoint result;
        // At the centre the azimuth is undefined and dx / rho would be 0 / 0, so a fixed unit
        // direction takes its place.
        pole.InverseOnSphere(TPolarDirection{std::sin(z), std::cos(z), rho > 0 ? dx / rho : 0,
                                             rho > 0 ? dy / rho : 1},
                             result.Y, result.X);
        return result;
    });
    return true;
}
