#include "library/geometry/projections/IsometricLatitudeInverse.h"

#include "library/geometry/projections/EllipsoidFunctions.h"
#include "library/geometry/projections/SineSeries.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int MaxLatitudeSteps = 10;

// Row k: the coefficients of n^0 ... n^5 in the term of n^(k + 1) sin 2(k + 1)chi.
constexpr std::array<std::array<double, 6>, 6> SeriesTerms{{
    {2, -2.0 / 3, -2, 116.0 / 45, 26.0 / 45, -2854.0 / 675},
    {7.0 / 3, -8.0 / 5, -227.0 / 45, 2704.0 / 315, 2323.0 / 945, 0},
    {56.0 / 15, -136.0 / 35, -1262.0 / 105, 73814.0 / 2835, 0, 0},
    {4279.0 / 630, -332.0 / 35, -399572.0 / 14175, 0, 0, 0},
    {4174.0 / 315, -144838.0 / 6237, 0, 0, 0, 0},
    {601676.0 / 22275, 0, 0, 0, 0, 0},
}};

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

} // namespace

TIsometricLatitudeInverse::TIsometricLatitudeInverse(double a, double b) : e(Eccentricity(a, b))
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

double TIsometricLatitudeInverse::Latitude(double psi) const
{
    if (!bySeries)
        return LatitudeOfIsometric(psi, e);
    // sin chi = tanh psi and cos chi = 1 / cosh psi from q = e^-|psi|, which cannot overflow.
    const double q = std::exp(-std::abs(psi)), q2 = q * q;
    const double sine = std::copysign((1 - q2) / (1 + q2), psi), cosine = 2 * q / (1 + q2);
    return AddSineSeries(std::atan(sine / cosine), series, sine, cosine);
}
