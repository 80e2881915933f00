#pragma once

// The authalic function of one ellipsoid, A = b^2 s (1 + 2/3 e^2 s^2 + 3/5 e^4 s^4 +
// 4/7 e^6 s^6) with s = sin phi, and its inverse, with the coefficients computed once for loops
// over points.
class TAuthalicSeries
{
public:
    TAuthalicSeries(double a, double b);

    double Value(double sinPhi) const;
    // The latitude (radians) whose value is the given one; +-pi/2 beyond the poles' values.
    double Latitude(double value) const;

private:
    // The polynomial P(s) = A / b^2 and its slope.
    double Polynomial(double s) const;
    double Slope(double s) const;

    double e2, b2, inverseB2;
    // P(1), and the coefficients of the reverse series s(P) to P^7.
    double atPole, r3, r5, r7;
};
