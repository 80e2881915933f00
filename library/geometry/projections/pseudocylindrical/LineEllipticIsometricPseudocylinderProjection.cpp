/*
 * Projects onto meridians that are arcs of ellipses, placed by an angle theta that is one third of
 * the auxiliary series at pi sin(phi). The series value is used as it is, with no Newton steps
 * after it. The inverse therefore inverts the series itself, not the equation behind it, and so
 * undoes Project. It takes theta from Y, solves for the series argument c, and gets the latitude
 * from c / pi.
 */
#include "library/geometry/projections/pseudocylindrical/LineEllipticIsometricPseudocylinderProjection.h"

#include "library/geometry/projections/InverseSolvers.h"
#include "library/geometry/projections/pseudocylindrical/AuxiliaryAngle.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Makes the equator reach 2a at a longitude of pi, twice the half-axis a of the height.
constexpr double TwoOverPi = 2 / std::numbers::pi;
// sin theta at the poles.
const double MaxSine = std::sin(AuxiliarySeries(std::numbers::pi) / 3);

} // namespace

ROAD_DEFINE_PROJECTION_CLASS(TLineEllipticIsometricPseudocylinderProjection)

TLineEllipticIsometricPseudocylinderProjection::TLineEllipticIsometricPseudocylinderProjection()
{
    UseSphere = true;
}

void TLineEllipticIsometricPseudocylinderProjection::GetInfo(TProjectionInfo &info)
{
    info = {QStringLiteral("С полярной линией"),
            QStringLiteral(
                "Равновеликая эллиптическая псевдоцилиндрическая проекция с полярной линией."),
            1496};
}

void TLineEllipticIsometricPseudocylinderProjection::Project(int count, const TModelPoint *src,
                                                             TModelPoint *dst) const
{
    CheckSphere();
    const double r = SphereRadius;
    const double a = std::numbers::sqrt2 * r;
    ProjectEachPoint(count, src, dst, [&](const TModelPoint &p) {
        const double lam = p.X * DegreesToRadians;
        const double phi = p.Y * DegreesToRadians;
        // Latitude 30 gives the argument 1.571, a series value of 1.073 and theta of about 0.358.
        // At a pole theta is about 1.330, short of pi/2, and its cosine 0.238 is the length of the
        // pole line relative to the equator.
        const double theta = AuxiliarySeries(std::numbers::pi * std::sin(phi)) / 3;
        return TModelPoint{a * TwoOverPi * lam * std::cos(theta) + OffsetX,
                           a * std::sin(theta) + OffsetY};
    });
}

bool TLineEllipticIsometricPseudocylinderProjection::UnprojectClosedForm(int count,
                                                                         const TModelPoint *src,
                                                                         TModelPoint *dst) const
{
    CheckSphere();
    const double r = SphereRadius;
    const double a = std::numbers::sqrt2 * r;
    ProjectEachPoint(count, src, dst, [&](const TModelPoint &p) {
        const double x = p.X - OffsetX;
        const double y = p.Y - OffsetY;
        // The limit is the pole's own sine, about 0.971, not 1. At sine 1 the target 3 theta would
        // be 4.712, above the 3.991 the series reaches at pi, and the bracket would hold no root.
        const double theta = std::asin(std::clamp(y / a, -MaxSine, MaxSine));
        // The slope of the series is at least 0.5, so the root is unique. The start 2 theta stays
        // inside the bracket, at most about 2.661 in size.
        const double c = SolveIncreasing(AuxiliarySeries, AuxiliarySeriesSlope, 3 * theta,
                                         -std::numbers::pi, std::numbers::pi, 2 * theta);
        return TModelPoint{InverseLongitude(x / (a * TwoOverPi * std::cos(theta))),
                           std::asin(std::clamp(c / std::numbers::pi, -1.0, 1.0)) *
                               RadiansToDegrees};
    });
    return true;
}
