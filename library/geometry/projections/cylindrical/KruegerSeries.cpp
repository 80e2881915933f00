#include "library/geometry/projections/cylindrical/KruegerSeries.h"

#include "library/geometry/projections/SineSeries.h"
#include "library/geometry/projections/SmallAngles.h"
#include "library/geometry/projections/WorldProjection.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double MaxLambda = std::numbers::pi / 3;

// The reverse of the three-term series of the conformal latitude itself (not of the exact
// conformal latitude), by Lagrange's reversion to n^7: row k holds the coefficients of n^1 ...
// n^7 in the term of sin 2(k + 1)chi. On the Earth's ellipsoids its remainder is below 1e-18
// radians, so that no Newton step has to follow. The terms to n^3 are Krüger's.
constexpr double LatitudeSeries[7][7] = {
    {2, -2.0 / 3, -2, 34.0 / 45, 188.0 / 45, 874.0 / 225, -5624.0 / 225},
    {0, 7.0 / 3, -8.0 / 5, -292.0 / 45, -104.0 / 45, 2126.0 / 45, 33568.0 / 2025},
    {0, 0, 56.0 / 15, -34.0 / 15, -463.0 / 15, -989.0 / 45, 26297.0 / 75},
    {0, 0, 0, 394.0 / 45, 16.0 / 15, -111424.0 / 675, -131648.0 / 2025},
    {0, 0, 0, 0, 275.0 / 9, 2323.0 / 135, -65735.0 / 81},
    {0, 0, 0, 0, 0, 27818.0 / 225, 3584.0 / 75},
    {0, 0, 0, 0, 0, 0, 998326.0 / 2025},
};

// sin and cos of 2, 4 and 6 xi', sinh and cosh of 2, 4 and 6 eta'.
struct Multiples
{
    double s2, c2, s4, c4, s6, c6;
    double sh2, ch2, sh4, ch4, sh6, ch6;
};

Multiples MultiplesOf(double sin2xi, double cos2xi, double sinh2eta, double cosh2eta)
{
    Multiples m;
    m.s2 = sin2xi;
    m.c2 = cos2xi;
    m.s4 = 2 * m.s2 * m.c2;
    m.c4 = m.c2 * m.c2 - m.s2 * m.s2;
    m.s6 = m.s4 * m.c2 + m.c4 * m.s2;
    m.c6 = m.c4 * m.c2 - m.s4 * m.s2;
    m.sh2 = sinh2eta;
    m.ch2 = cosh2eta;
    m.sh4 = 2 * m.sh2 * m.ch2;
    m.ch4 = m.ch2 * m.ch2 + m.sh2 * m.sh2;
    m.sh6 = m.sh4 * m.ch2 + m.ch4 * m.sh2;
    m.ch6 = m.ch4 * m.ch2 + m.sh4 * m.sh2;
    return m;
}

// The multiples at (xi', eta') = (xi - shiftXi, eta - shiftEta) from those at (xi, eta).
Multiples ShiftedMultiples(const Multiples &at, double xiP, double etaP, double shiftXi,
                           double shiftEta)
{
    const double u = 2 * shiftXi, w = 2 * shiftEta;
    if (!(std::abs(u) < 0.05 && std::abs(w) < 0.05)) {
        const double e = std::exp(2 * etaP);
        return MultiplesOf(std::sin(2 * xiP), std::cos(2 * xiP), (e - 1 / e) / 2, (e + 1 / e) / 2);
    }
    // sin, cos of 2 xi' = 2 xi - u and sinh, cosh of 2 eta' = 2 eta - w.
    const double su = SmallSine(u), cu = SmallCosine(u);
    const double shw = SmallSine(w, -1), chw = SmallCosine(w, -1);
    return MultiplesOf(at.s2 * cu - at.c2 * su, at.c2 * cu + at.s2 * su,
                       at.sh2 * chw - at.ch2 * shw, at.ch2 * chw - at.sh2 * shw);
}

} // namespace

TKruegerSeries::TKruegerSeries(double a, double b) : n((a - b) / (a + b))
{
    const double n2 = n * n, n3 = n2 * n;
    ar = a * (1 + n2 / 4 + n2 * n2 / 64) / (1 + n);
    inverseAr = 1 / ar;
    b1 = -(2 * n - 2.0 / 3 * n2 - 4.0 / 3 * n3);
    b2 = 5.0 / 3 * n2 - 16.0 / 15 * n3;
    b3 = -26.0 / 15 * n3;
    for (size_t k = 0; k < d.size(); ++k) {
        double sum = 0;
        for (int j = 6; j >= 0; --j)
            sum = sum * n + LatitudeSeries[k][j];
        d[k] = sum * n;
    }
    a1 = n / 2 - 2.0 / 3 * n2 + 5.0 / 16 * n3;
    a2 = 13.0 / 48 * n2 - 3.0 / 5 * n3;
    a3 = 61.0 / 240 * n3;
    r1 = n / 2 - 2.0 / 3 * n2 + 37.0 / 96 * n3;
    r2 = 1.0 / 48 * n2 + 1.0 / 15 * n3;
    r3 = 17.0 / 480 * n3;
}

double TKruegerSeries::ConformalLatitude(double phi, double s, double c) const
{
    const double s2 = 2 * s * c, c2 = c * c - s * s;
    const double s4 = 2 * s2 * c2, c4 = c2 * c2 - s2 * s2;
    return phi + b1 * s2 + b2 * s4 + b3 * (s4 * c2 + c4 * s2);
}

double TKruegerSeries::Latitude(double chi, double s, double c) const
{
    return AddSineSeries(chi, d, s, c);
}

TModelPoint TKruegerSeries::Forward(double lambda, double phi) const
{
    lambda = std::clamp(lambda, -MaxLambda, MaxLambda);
    phi = std::clamp(phi, -HalfPi, HalfPi);
    const double chi = ConformalLatitude(phi, std::sin(phi), std::cos(phi));
    const double sinChi = std::sin(chi), cosChi = std::cos(chi);
    const double sinLambda = std::sin(lambda), cosLambda = std::cos(lambda);
    // xi' = arctan(tan chi / cos lambda), with its sine and cosine.
    const double across = cosChi * cosLambda;
    const double xi = std::atan2(sinChi, across);
    const double d2 = sinChi * sinChi + across * across;
    const double v = sinLambda * cosChi;
    const double eta = 0.5 * std::log((1 + v) / (1 - v));
    const Multiples m =
        MultiplesOf(2 * sinChi * across / d2, (across * across - sinChi * sinChi) / d2,
                    2 * v / (1 - v * v), (1 + v * v) / (1 - v * v));
    return {ar * (eta + a1 * m.c2 * m.sh2 + a2 * m.c4 * m.sh4 + a3 * m.c6 * m.sh6),
            ar * (xi + a1 * m.s2 * m.ch2 + a2 * m.s4 * m.ch4 + a3 * m.s6 * m.ch6)};
}

TModelPoint TKruegerSeries::Inverse(double x, double y) const
{
    const double xi = y * inverseAr, eta = x * inverseAr;
    const double sinXi0 = std::sin(xi), cosXi0 = std::cos(xi);
    const double exp0 = std::exp(eta), inverseExp0 = 1 / exp0;
    const double exp2 = exp0 * exp0, inverseExp2 = inverseExp0 * inverseExp0;
    const Multiples at = MultiplesOf(2 * sinXi0 * cosXi0, cosXi0 * cosXi0 - sinXi0 * sinXi0,
                                     (exp2 - inverseExp2) / 2, (exp2 + inverseExp2) / 2);
    // zeta from the reverse series ...
    const double shiftXi = r1 * at.s2 * at.ch2 + r2 * at.s4 * at.ch4 + r3 * at.s6 * at.ch6;
    const double shiftEta = r1 * at.c2 * at.sh2 + r2 * at.c4 * at.sh4 + r3 * at.c6 * at.sh6;
    double xiP = xi - shiftXi;
    double etaP = eta - shiftEta;
    // ... then one Newton step on F(zeta) = xi + i eta.
    const Multiples m = ShiftedMultiples(at, xiP, etaP, shiftXi, shiftEta);
    const double restReal = xi - (xiP + a1 * m.s2 * m.ch2 + a2 * m.s4 * m.ch4 + a3 * m.s6 * m.ch6);
    const double restImag =
        eta - (etaP + a1 * m.c2 * m.sh2 + a2 * m.c4 * m.sh4 + a3 * m.c6 * m.sh6);
    const double p = 1 + 2 * a1 * m.c2 * m.ch2 + 4 * a2 * m.c4 * m.ch4 + 6 * a3 * m.c6 * m.ch6;
    const double q = -(2 * a1 * m.s2 * m.sh2 + 4 * a2 * m.s4 * m.sh4 + 6 * a3 * m.s6 * m.sh6);
    const double inverseNorm = 1 / (p * p + q * q);
    xiP += (restReal * p + restImag * q) * inverseNorm;
    etaP += (restImag * p - restReal * q) * inverseNorm;

    // The spherical transverse Mercator's inverse, with sin xi', cos xi', e^eta' and e^-eta'
    // turned from those at (xi, eta) by the small difference.
    const double turnXi = xiP - xi, turnEta = etaP - eta;
    double sinXi, cosXi, e, inverseE;
    if (std::abs(turnXi) < 0.05 && std::abs(turnEta) < 0.05) {
        const double st = SmallSine(turnXi), ct = SmallCosine(turnXi);
        sinXi = sinXi0 * ct + cosXi0 * st;
        cosXi = cosXi0 * ct - sinXi0 * st;
        const double sht = SmallSine(turnEta, -1), cht = SmallCosine(turnEta, -1);
        e = exp0 * (cht + sht);
        inverseE = inverseExp0 * (cht - sht);
    } else {
        sinXi = std::sin(xiP);
        cosXi = std::cos(xiP);
        e = std::exp(etaP);
        inverseE = 1 / e;
    }
    const double sinhEta = (e - inverseE) / 2;
    const double across = std::sqrt(sinhEta * sinhEta + cosXi * cosXi);
    // Both denominators are not negative (|xi'| <= pi/2); a zero one gives the infinite
    // tangent of a right angle, and the pole's 0/0 the central meridian.
    const double chi = std::atan(sinXi / across);
    const double lambda = cosXi == 0 && sinhEta == 0 ? 0 : std::atan(sinhEta / cosXi);

    // sin chi and cos chi divide by sqrt(sin^2 xi' + sinh^2 eta' + cos^2 xi') = cosh eta'.
    const double inverseRadius = 2 / (e + inverseE);
    const double phi = Latitude(chi, sinXi * inverseRadius, across * inverseRadius);
    return {std::clamp(lambda, -MaxLambda, MaxLambda), std::clamp(phi, -HalfPi, HalfPi)};
}
