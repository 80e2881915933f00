#include "library/geometry/projections/cylindrical/ComboPerspectiveCylinderProjection.h"

#include "library/core/streams/PropertyHelpers.h"
#include "library/geometry/numeric/FloatChecks.h"
#include "library/geometry/projections/InverseSolvers.h"
#include "library/geometry/projections/ProjectionDefaults.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

constexpr int LatitudeTableCells = 1024;
constexpr int MinPointsForTable = 2048;

// One image's share: factor (numerator / denominator). A projection point on the cylinder
// (numerator 0) gives a flat image, whose share is 0 also at the equator, where the
// denominator vanishes with it.
double ImageShare(double factor, double numerator, double denominator)
{
    return numerator == 0 ? 0 : factor * CheckedDivide(numerator, denominator);
}

// Y of sin phi and cos phi with b = R cos phi0, the weighted mean of the negative image from
// the front point and the positive one from the rear point, and its slope dY/dphi.
struct TComboOrdinate
{
    double b, k1, k2, front, rear;

    double Value(double s, double c) const
    {
        return CheckedDivide(ImageShare(k1 * b * s, b + rear, b * c + front) +
                                 ImageShare(k2 * b * s, rear - b, front - b * c),
                             k1 + k2);
    }

    double Slope(double s, double c) const
    {
        const double negative = b * c + front, positive = front - b * c;
        return CheckedDivide(ImageShare(k1 * b * (b + front * c), b + rear, negative * negative) +
                                 ImageShare(k2 * b * (front * c - b), rear - b, positive * positive),
                             k1 + k2);
    }

    double Value(double phi) const { return Value(std::sin(phi), std::cos(phi)); }
    double Slope(double phi) const { return Slope(std::sin(phi), std::cos(phi)); }
};

// The latitude of an ordinate between 0 and the pole's, for many points: the latitude at equal
// steps of the ordinate with its slope dphi/dY, a cubic Hermite estimate between two nodes
// (its error of the order of the step's fourth power) and one Newton step. The step takes the
// ordinate over the common denominator Q = C^2 - b^2 cos^2 phi of the two images,
// Y = sin phi N / Q, whose slope is P / Q^2, so that it needs one division.
class TLatitudeTable
{
public:
    // Raises what the ordinate raises.
    TLatitudeTable(const TComboOrdinate &Ordinate, double AtPole)
        : b(Ordinate.b), front(Ordinate.front), step(AtPole / LatitudeTableCells),
          inverseStep(LatitudeTableCells / AtPole), latitudes(LatitudeTableCells + 1),
          slopes(LatitudeTableCells + 1)
    {
        const double weights = Ordinate.k1 + Ordinate.k2;
        negativeWeight = Ordinate.k1 * b * (b + Ordinate.rear) / weights;
        positiveWeight = Ordinate.k2 * b * (Ordinate.rear - b) / weights;
        const auto value = [&](double phi) { return Ordinate.Value(phi); };
        const auto slope = [&](double phi) { return Ordinate.Slope(phi); };
        latitudes.back() = HalfPi;
        for (int i = 1; i < LatitudeTableCells; ++i) {
            const double previous = latitudes[i - 1];
            latitudes[i] = SolveIncreasingBetween(value, slope, step * i, previous, HalfPi,
                                                  step * (i - 1), AtPole,
                                                  previous + step / Ordinate.Slope(previous));
        }
        for (int i = 0; i <= LatitudeTableCells; ++i)
            slopes[i] = step / Ordinate.Slope(latitudes[i]);
    }

    // NaN when the step leaves the cell.
    double Latitude(double y) const
    {
        const double scaled = y * inverseStep;
        const int cell = std::min(int(scaled), LatitudeTableCells - 1);
        const double t = scaled - cell, t2 = t * t, t3 = t2 * t;
        const double p0 = latitudes[cell], p1 = latitudes[cell + 1];
        double phi = (2 * t3 - 3 * t2 + 1) * p0 + (t3 - 2 * t2 + t) * slopes[cell] +
                     (3 * t2 - 2 * t3) * p1 + (t3 - t2) * slopes[cell + 1];
        const double s = std::sin(phi), c = std::cos(phi);
        const double bc = b * c, negative = front + bc, positive = front - bc;
        const double q = negative * positive;
        const double n = negativeWeight * positive + positiveWeight * negative;
        const double p = negativeWeight * (b + front * c) * positive * positive +
                         positiveWeight * (front * c - b) * negative * negative;
        phi -= (s * n - y * q) * q / p;
        return phi >= p0 && phi <= p1 ? phi : NAN;
    }

private:
    double b, front, negativeWeight = 0, positiveWeight = 0;
    double step, inverseStep;
    std::vector<double> latitudes;
    // dphi/dY at the nodes times the step.
    std::vector<double> slopes;
};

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
        const double y = TComboOrdinate{b, K1, K2, C, D}.Value(std::sin(phi), std::cos(phi));
        return TModelPoint{b * p.X * DegreesToRadians + OffsetX, y + OffsetY};
    });
}

// The ordinate is odd in phi and 0 at the equator: the latitude of |Y| is solved between the
// equator and the pole, where it must rise, and takes the sign of Y; many points read it from a
// table. The solver never evaluates the equator itself. A point whose ordinate cannot be formed
// is left to the numeric inverse.
bool TComboPerspectiveCylinderProjection::UnprojectClosedForm(int count, const TModelPoint *src,
                                                              TModelPoint *dst) const
{
    CheckSphere();
    const double b = SphereRadius * std::cos(StandardParallel * DegreesToRadians);
    const TComboOrdinate ordinate{b, K1, K2, C, D};
    const auto value = [&](double phi) { return ordinate.Value(phi); };
    const auto slope = [&](double phi) { return ordinate.Slope(phi); };
    const double atPole = ordinate.Value(HalfPi);
    if (!(atPole > 0))
        return false;
    std::optional<TLatitudeTable> table;
    if (count >= MinPointsForTable) {
        try {
            table.emplace(ordinate, atPole);
        } catch (const Exception &) {
        }
    }
    const double inverseB = 1 / b;
    ProjectEachPoint(count, src, dst, [&](const TModelPoint &p) {
        const double y = p.Y - OffsetY, level = std::abs(y);
        try {
            double phi = !(level < atPole) ? HalfPi : table ? table->Latitude(level) : NAN;
            if (!(phi >= 0))
                phi = SolveIncreasingBetween(value, slope, level, 0.0, HalfPi, 0.0, atPole, 0.0);
            return TModelPoint{InverseLongitude((p.X - OffsetX) * inverseB),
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
