#pragma once

// The sine and cosine of angles within a quarter turn of 0 by polynomials, for loops over
// points where the library's sine and cosine, built for any angle, cost the most.

// sin x and 1 - cos x, the latter without the cancellation of small angles.
struct TQuarterTurnSine
{
    double Sin;
    double LessCos;
};

// The polynomial with these coefficients (lowest degree first) at t, t2 = t^2, t4 = t^4, by
// Estrin's scheme: pairs, then pairs of pairs, which shortens the chain of dependent steps.
inline double EstrinPolynomial8(const double (&a)[9], double t, double t2, double t4)
{
    return ((a[0] + a[1] * t) + (a[2] + a[3] * t) * t2) +
           ((a[4] + a[5] * t) + (a[6] + a[7] * t) * t2) * t4 + a[8] * (t4 * t4);
}

// For |x| <= pi/2, from Chebyshev fits of sin(x)/x and (1 - cos x)/x^2 in x^2, both within
// 4e-16 relative with rounding: cheaper than the library's general sine and cosine, and exact
// in relative terms for small x.
inline TQuarterTurnSine SineAndLessCosine(double x)
{
    static constexpr double sinRatio[9] = {
        1.0, -0.16666666666666666, 0.008333333333333186, -0.00019841269841208638,
        2.7557319211223257e-06, -2.505210688997513e-08, 1.6058940847832492e-10,
        -7.643025738964345e-13, 2.7215660921125597e-15};
    static constexpr double lessCosRatio[9] = {
        0.5, -0.04166666666666634, 0.0013888888888860694, -2.4801587292441663e-05,
        2.755731776674132e-07, -2.08766308298722e-09, 1.1464688686901012e-11,
        -4.6276610380051693e-14, 0};
    const double t = x * x, t2 = t * t, t4 = t2 * t2;
    return {x * EstrinPolynomial8(sinRatio, t, t2, t4),
            t * EstrinPolynomial8(lessCosRatio, t, t2, t4)};
}
