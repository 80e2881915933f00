#include "library/geometry/projections/cylindrical/ComboPerspectiveCylinderProjection.h"

#include "library/core/streams/PropertyHelpers.h"
#include "library/geometry/numeric/FloatChecks.h"
#include "library/geometry/projections/InverseSolvers.h"
#include "library/geometry/projections/ProjectionDefaults.h"

#include <cmath>

namespace {

// Y of sin phi and cos phi with b = R cos phi0; divide stands for the division to use.
template <class Divide>
double Ordinate(double s, double c, double b, double k1, double k2, double front, double rear,
                Divide divide)
{
    return divide(k1 * b * s * divide(b + rear, b * c + front) +
                      k2 * b * s * divide(rear - b, front - b * c),
                  k1 + k2);
}

double PlainDivide(double a, double b)
{
    return a / b;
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
        const double y = Ordinate(std::sin(phi), std::cos(phi), b, K1, K2, C, D, CheckedDivide);
        return TModelPoint{b * p.X * DegreesToRadians + OffsetX, y + OffsetY};
    });
}

bool TComboPerspectiveCylinderProjection::UnprojectClosedForm(int count, const TModelPoint *src,
                                                              TModelPoint *dst) const
{
    CheckSphere();
    const double b = SphereRadius * std::cos(StandardParallel * DegreesToRadians);
    const auto ordinate = [&](double phi) {
        return Ordinate(std::sin(phi), std::cos(phi), b, K1, K2, C, D, PlainDivide);
    };
    const auto slope = [&](double phi) {
        return (ordinate(phi + 1e-7) - ordinate(phi - 1e-7)) / 2e-7;
    };
    if (!(ordinate(HalfPi) > ordinate(-HalfPi)))
        return false;
    ProjectEachPoint(count, src, dst, [&](const TModelPoint &p) {
        const double phi = SolveIncreasing(ordinate, slope, p.Y - OffsetY, -HalfPi, HalfPi, 0);
        return TModelPoint{InverseLongitude((p.X - OffsetX) / b), phi * RadiansToDegrees};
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
