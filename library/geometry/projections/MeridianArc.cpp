#include "library/geometry/projections/MeridianArc.h"

#include "library/geometry/projections/SmallAngles.h"

#include <cmath>

TMeridianArc::TMeridianArc(double a, double b)
{
    const double n = (a - b) / (a + b);
    const double n2 = n * n, n3 = n2 * n, n4 = n2 * n2;
    const double scale = a / (1 + n);
    k0 = scale * (1 + n2 / 4 + n4 / 64);
    k2 = -scale * (1.5 * n - 3.0 / 16 * n3);
    k4 = scale * (15.0 / 16 * n2 - 15.0 / 64 * n4);
    k6 = -scale * (35.0 / 48 * n3);
}

double TMeridianArc::Length(double phi) const
{
    return LengthFromDouble(phi, std::sin(2 * phi), std::cos(2 * phi));
}

TMeridianArcInverse::TMeridianArcInverse(double a, double b) : forward(a, b)
{
    // The inverse of Helmert's series up to terms of n^5.
    const double n = (a - b) / (a + b);
    const double n2 = n * n, n3 = n2 * n, n4 = n2 * n2;
    inverseK0 = (1 + n) / (a * (1 + n2 / 4 + n4 / 64));
    f2 = 1.5 * n - 27.0 / 32 * n3;
    f4 = 21.0 / 16 * n2 - 55.0 / 32 * n4;
    f6 = 151.0 / 96 * n3;
    f8 = 1097.0 / 512 * n4;
    const double ratio = b / a;
    e2 = 1 - ratio * ratio;
    inverseMeridianRadius = 1 / (a * (1 - e2));
}

double TMeridianArcInverse::Latitude(double arc) const
{
    const auto [mu, s2, c2, turn] = FootpointOf(arc);
    const double phi = mu + turn;
    // On the Earth's ellipsoids the turn is below 0.003 radians: the sine and cosine of 2 phi
    // come from those of 2 mu turned by it, without another trigonometric call.
    double sin2Phi, cos2Phi;
    if (std::abs(turn) < 0.025) {
        const double st = SmallSine(2 * turn), ct = SmallCosine(2 * turn);
        sin2Phi = s2 * ct + c2 * st;
        cos2Phi = c2 * ct - s2 * st;
    } else {
        sin2Phi = std::sin(2 * phi);
        cos2Phi = std::cos(2 * phi);
    }
    const double w = 1 - e2 * (1 - cos2Phi) / 2;
    return phi - (forward.LengthFromDouble(phi, sin2Phi, cos2Phi) - arc) * w * std::sqrt(w) *
                     inverseMeridianRadius;
}
