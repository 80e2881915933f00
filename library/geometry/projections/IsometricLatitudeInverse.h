#pragma once

#include <array>

// The latitude of an isometric latitude psi (both in radians). On figures as round as the
// Earth's: the series of the latitude in the conformal latitude chi = gd psi in the third
// flattening n, to n^6, whose remainder, of order n^7, is below 1e-17 radians up to n = 0.002
// (the Earth's n is 0.0017). Flatter figures take Newton steps.
class TIsometricLatitudeInverse
{
public:
    TIsometricLatitudeInverse(double a, double b);

    double Latitude(double psi) const;

private:
    double e;
    bool bySeries;
    std::array<double, 6> series;
};
