#include "library/geometry/projections/cylindrical/ConformalCylinderProjection.h"

#include "library/geometry/projections/EllipsoidFunctions.h"
#include "library/geometry/projections/SineSeries.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr int MaxLatitudeSteps = 10;

// r0 ln U(phi) on the ellipsoid, else r0 ln tan(pi/4 + phi/2), else -10 r0.
double MercatorNorthing(double phi, double r0, double e)
{
    const double spherical = std::log(std::tan(QuarterPi + phi / 2));
    double y = e != 0 ? r0 * (spherical - e * std::atanh(e * std::sin(phi))) : NAN;
    if (!std::isfinite(y))
        y = r0 * spherical;
    if (!std::isfinite(y))
        y = -10 * r0;
    return y;
}

// The latitude whose isometric latitude is psi, by Newton steps on tan phi from the
// spherical value: tan of the conformal latitude is tau sqrt(1 + sigma^2) - sigma
// sqrt(1 + tau^2) with sigma = sinh(e atanh(e sin phi)) and tau = tan phi.
double LatitudeOfIsometric(double psi, double e)
{
    const double e2 = e * e;
    const double wanted = std::sinh(psi);
    double tau = wanted / (1 - e2);
    for (int step = 0; step < MaxLatitudeSteps && e != 0 && std::isfinite(tau); ++step) {
        const double root = std::sqrt(1 + tau * tau);
        const double sigma = std::sinh(e * std::atanh(e * tau / root));
        const double conformal = std::sqrt(1 + sigma * sigma) * tau - sigma * root;
        const double delta = (wanted - conformal) * (1 + (1 - e2) * tau * tau) /
                             ((1 - e2) * root * std::sqrt(1 + conformal * conformal));
        tau += delta;
        // The steps converge quadratically: after one below 1e-8 what is left is of the
        // order of its square.
        if (!(std::abs(delta) >= 1e-8 * std::max(1.0, std::abs(tau))))
            break;
    }
    return e != 0 ? std::atan(tau) : std::atan(wanted);
}

// The latitude of an isometric latitude psi. On figures as round as the Earth's: the series of
// the latitude in the conformal latitude chi = gd psi in the third flattening n, to n^6, whose
// remainder, of order n^7, is below 1e-17 radians up to n = 0.002 (the Earth's n is 0.0017).
// Flatter figures take the Newton steps.
class TIsometricLatitudeInverse
{
public:
    TIsometricLatitudeInverse(double a, double b) : e(Eccentricity(a, b))
    {
        const double n = (a - b) / (a + b);
        bySeries = n <= 0.002;
        double power = 1;
        for (size_t k = 0; k < series.size(); ++k) {
            power *= n;
            double sum = 0;
            for (int j = int(SeriesTerms[k].size()) - 1; j >= 0; --j)
                sum = sum * n + SeriesTerms[k][j];
            series[k] = sum * power;
        }
    }

    double Latitude(double psi) const
    {
        if (!bySeries)
            return LatitudeOfIsometric(psi, e);
        // sin chi = tanh psi and cos chi = 1 / cosh psi from q = e^-|psi|, which cannot overflow.
        const double q = std::exp(-std::abs(psi)), q2 = q * q;
        const double sine = std::copysign((1 - q2) / (1 + q2), psi), cosine = 2 * q / (1 + q2);
        return AddSineSeries(std::atan(sine / cosine), series, sine, cosine);
    }

private:
    // Row k: the coefficients of n^0 ... n^5 in the term of n^(k + 1) sin 2(k + 1)chi.
    static constexpr std::array<std::array<double, 6>, 6> SeriesTerms{{
        {2, -2.0 / 3, -2, 116.0 / 45, 26.0 / 45, -2854.0 / 675},
        {7.0 / 3, -8.0 / 5, -227.0 / 45, 2704.0 / 315, 2323.0 / 945, 0},
        {56.0 / 15, -136.0 / 35, -1262.0 / 105, 73814.0 / 2835, 0, 0},
        {4279.0 / 630, -332.0 / 35, -399572.0 / 14175, 0, 0, 0},
        {4174.0 / 315, -144838.0 / 6237, 0, 0, 0, 0},
        {601676.0 / 22275, 0, 0, 0, 0, 0},
    }};

    double e;
    bool bySeries;
    std::array<double, 6> series;
};

} // namespace

ROAD_DEFINE_PROJECTION_CLASS(TConformalCylinderProjection)

TConformalCylinderProjection::TConformalCylinderProjection()
{
    HasStandardParallel = true;
}

void TConformalCylinderProjection::GetInfo(TProjectionInfo &info)
{
    info = {QStringLiteral("Равноугольная"),
            QStringLiteral(
                "Равноугольная цилиндрическая проекция. Проекция известна также как проекция "
                "Меркатора. Широко применяется для составления морских и аэронавигационных карт."),
            1492};
}

void TConformalCylinderProjection::Project(int count, const TModelPoint *src,
                                           TModelPoint *dst) const
{
    CheckEllipsoid();
    const double r0 = ParallelRadius(StandardParallel, EllipsoidA, EllipsoidB);
    const double e = Eccentricity(EllipsoidA, EllipsoidB);
    const double limit = 10 * r0;
    ProjectEachPoint(count, src, dst, [&](const TModelPoint &p) {
        const double y = MercatorNorthing(p.Y * DegreesToRadians, r0, e);
        return TModelPoint{r0 * p.X * DegreesToRadians + OffsetX,
                           std::clamp(y, -limit, limit) + OffsetY};
    });
}

bool TConformalCylinderProjection::UnprojectClosedForm(int count, const TModelPoint *src,
                                                       TModelPoint *dst) const
{
    CheckEllipsoid();
    const double r0 = ParallelRadius(StandardParallel, EllipsoidA, EllipsoidB);
    const TIsometricLatitudeInverse isometric(EllipsoidA, EllipsoidB);
    ProjectEachPoint(count, src, dst, [&](const TModelPoint &p) {
        return TModelPoint{InverseLongitude((p.X - OffsetX) / r0),
                           isometric.Latitude((p.Y - OffsetY) / r0) * RadiansToDegrees};
    });
    return true;
}
