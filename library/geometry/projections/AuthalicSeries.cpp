#include "library/geometry/projections/AuthalicSeries.h"

#include "library/geometry/projections/InverseTrigonometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

TAuthalicSeries::TAuthalicSeries(double a, double b)
{
    const double ratio = b / a;
    e2 = 1 - ratio * ratio;
    b2 = b * b;
    inverseB2 = 1 / b2;
    atPole = Polynomial(1);
    // P(s) = s + c3 s^3 + c5 s^5 + c7 s^7 reversed: its remainder, of order e^8, is below 1e-8.
    const double c3 = 2.0 / 3 * e2, c5 = 3.0 / 5 * e2 * e2, c7 = 4.0 / 7 * e2 * e2 * e2;
    r3 = -c3;
    r5 = 3 * c3 * c3 - c5;
    r7 = 8 * c3 * c5 - 12 * c3 * c3 * c3 - c7;
}

double TAuthalicSeries::Polynomial(double s) const
{
    const double s2 = s * s;
    return s * (1 + s2 * e2 * (2.0 / 3 + s2 * e2 * (3.0 / 5 + s2 * e2 * 4.0 / 7)));
}

double TAuthalicSeries::Slope(double s) const
{
    const double s2 = s * s;
    return 1 + s2 * e2 * (2 + s2 * e2 * (3 + s2 * e2 * 4));
}

double TAuthalicSeries::Value(double sinPhi) const
{
    return b2 * Polynomial(sinPhi);
}

double TAuthalicSeries::Latitude(double value) const
{
    // The inverse works on s = sin phi, where A is an odd polynomial with a slope of at least 1,
    // convex where s is positive: from the reverse series Newton steps reach the root, for
    // the Earth's ellipsoids in two, and only one arcsine is taken.
    const double p = value * inverseB2;
    if (std::abs(p) >= atPole)
        return std::copysign(std::numbers::pi / 2, p);
    const double p2 = p * p;
    double s = std::clamp(p * (1 + p2 * (r3 + p2 * (r5 + p2 * r7))), -1.0, 1.0);
    for (int step = 0; step < 20; ++step) {
        const double delta = (Polynomial(s) - p) / Slope(s);
        s = std::clamp(s - delta, -1.0, 1.0);
        if (!(std::abs(delta) > 1e-16))
            break;
    }
    return ArcSine(s);
}
