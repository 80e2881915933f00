#pragma once

#include <cmath>

// Faster forms of the inverse trigonometric functions for the loops over points: the C
// library's arctangent takes about two thirds of the time of its atan2, and with a root and a
// division it still beats its arcsine for arguments spread over [-1, 1] (not for small ones,
// where the arcsine is a short polynomial). They agree with those to 2.5 units in the last
// place.

// atan2(y, x): the arctangent of y / x in the right half-plane, atan2 elsewhere.
inline double PlaneAngle(double y, double x)
{
    return x > 0 ? std::atan(y / x) : std::atan2(y, x);
}

// asin(z) for |z| <= 1 as the arctangent of z / sqrt(1 - z^2); (1 - z)(1 + z) keeps 1 - z^2
// exact to rounding next to the poles, where z / 0 gives the right angle.
inline double ArcSine(double z)
{
    return std::atan(z / std::sqrt((1 - z) * (1 + z)));
}
