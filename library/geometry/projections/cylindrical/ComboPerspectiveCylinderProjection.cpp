#include "library/geometry/projections/cylindrical/ComboPerspectiveCylinderProjection.h"

#include "library/core/streams/PropertyHelpers.h"
#include "library/geometry/numeric/FloatChecks.h"
#include "library/geometry/projections/InverseSolvers.h"
#include "library/geometry/projections/ProjectionDefaults.h"

#include <cmath>

namespace {

// One image's share of the ordinate: factor (numerator / denominator). A projection point on
// the cylinder (numerator 0) gives a flat image, whose share is 0 also at the equator, where
// the denominator vanishes with it.
double ImageShare(double factor, double numerator, double denominator)
{
    return numerator == 0 ? 0 : factor * CheckedDivide(numerator, denominator);
}

// Y of sin phi and cos phi with b = R cos phi0: the weighted mean of the negative image from
// the front point and the positive one from the rear point.
double Ordinate(double s, double c, double b, double k1, double k2, double front, double rear)
{
    return CheckedDivide(ImageShare(k1 * b * s, b + rear, b * c + front) +
                             ImageShare(k2 * b * s, rear - b, front - b * c),
                         k1 + k2);
}

} // namespace

ROAD_DEFINE_PROJECTION_CLASS(TComboPerspectiveCylinderProjection)

TComboPerspectiveCylinderProjection::TComboPerspectiveCylinderProjection()
{
    UseSphere = true;
    HasStandardParallel = true;
    const TProjectionParamDefaults &defaults = ProjectionParamDefaults();
    K1 = defaults.K1;
    K2 = defaults.K2;
    C = defaults.FrontPoint;
    D = defaults.RearPoint;
}

void TComboPerspectiveCylinderProjection::GetInfo(TProjectionInfo &info)
{
    info = {QStringLiteral("Комбинированная"),
            QStringLiteral("Комбинированная перспективно-цилиндрическая проекция с негативным и "
                           "позитивным изображениями."),
            1493};
}

void TComboPerspectiveCylinderProjection::Project(int count, const TModelPoint *src,
                                                  TModelPoint *dst) const
{
    CheckSphere();
    const double b = SphereRadius * std::cos(StandardParallel * DegreesToRadians);
    ProjectEachPoint(count, src, dst, [&](const TModelPoint &p) {
        const double phi = p.Y * DegreesToRadians;
        const double y = Ordinate(std::sin(phi), std::cos(phi), b, K1, K2, C, D);
        return TModelPoint{b * p.X * DegreesToRadians + OffsetX, y + OffsetY};
    });
}

// The ordinate is odd in phi and 0 at the equator: the latitude of |Y| is solved between the
// equator and the pole, where it must rise, and takes the sign of Y. The solver never evaluates
// the equator itself. A point whose ordinate cannot be formed is left to the numeric inverse.
bool TComboPerspectiveCylinderProjection::UnprojectClosedForm(int count, const TModelPoint *src,
                                                              TModelPoint *dst) const
{
    CheckSphere();
    const double b = SphereRadius * std::cos(StandardParallel * DegreesToRadians);
    const auto ordinate = [&](double phi) {
        return Ordinate(std::sin(phi), std::cos(phi), b, K1, K2, C, D);
    };
    const auto slope = [&](double phi) {
        return (ordinate(phi + 1e-7) - ordinate(phi - 1e-7)) / 2e-7;
    };
    const double atPole = ordinate(HalfPi);
    if (!(atPole > 0))
        return false;
    ProjectEachPoint(count, src, dst, [&](const TModelPoint &p) {
        const double y = p.Y - OffsetY;
        try {
            const double phi =
                SolveIncreasingBetween(ordinate, slope, std::abs(y), 0.0, HalfPi, 0.0, atPole, 0.0);
            return TModelPoint{InverseLongitude((p.X - OffsetX) / b),
                               std::copysign(phi, y) * RadiansToDegrees};
        } catch (const Exception &) {
            return UnprojectNumerically(p);
        }
    });
    return true;
}

void TComboPerspectiveCylinderProjection::SaveToPropertyStream(TPropertyStream &stream) const
{
    TWorldProjection::SaveToPropertyStream(stream);
    WritePropertyFloat(stream, QStringLiteral("K1"), K1, 0);
    WritePropertyFloat(stream, QStringLiteral("K2"), K2, 0);
    WritePropertyFloat(stream, QStringLiteral("C"), C, 0);
    WritePropertyFloat(stream, QStringLiteral("D"), D, 0);
}

void TComboPerspectiveCylinderProjection::LoadFromPropertyStream(TPropertyStream &stream)
{
    TWorldProjection::LoadFromPropertyStream(stream);
    K1 = stream.ReadFloat(QStringLiteral("K1"), 0);
    K2 = stream.ReadFloat(QStringLiteral("K2"), 0);
    C = stream.ReadFloat(QStringLiteral("C"), 0);
    D = stream.ReadFloat(QStringLiteral("D"), 0);
}
