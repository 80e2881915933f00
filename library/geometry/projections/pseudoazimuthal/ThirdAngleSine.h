#pragma once

// sin(z/3) / sin z from cos z for z within 90 degrees, without the angle z: the radius of
// Ginzburg's projection over the sine of the polar distance, which the components of that sine
// then scale. A polynomial of degree 19 in u = 2 cos z - 1 (a Chebyshev fit of the function,
// which is analytic in cos z up to the antipode) keeps the relative error below 4e-16.

#include <array>
#include <cstddef>

inline double ThirdAngleSineRatio(double cosZ)
{
    // Highest degree first.
    static constexpr std::array<double, 20> Coefficients = {
        -9.556712061992653e-11, 2.9395981750183696e-10, -4.275712946096843e-10,
        1.3230092872495789e-09, -5.1172959588240315e-09, 1.586984131583597e-08,
        -4.813788143325279e-08, 1.5009839039069226e-07, -4.703836800254707e-07,
        1.477018061859149e-06, -4.658794689393462e-06, 1.4778495014687098e-05,
        -4.720980041503762e-05, 0.00015217817039247776, -0.0004964860183247014,
        0.0016474325582045907, -0.005607486705939322, 0.019919789205093776,
        -0.07717696785196902, 0.3949308436346984,
    };
    // Four interleaved Horner chains in u^4, one for each degree modulo 4: a quarter of the
    // chain of dependent steps that one chain over all the coefficients would make.
    const double u = 2 * cosZ - 1, u2 = u * u, u4 = u2 * u2;
    double p3 = 0, p2 = 0, p1 = 0, p0 = 0;
    for (std::size_t i = 0; i < Coefficients.size(); i += 4) {
        p3 = p3 * u4 + Coefficients[i];
        p2 = p2 * u4 + Coefficients[i + 1];
        p1 = p1 * u4 + Coefficients[i + 2];
        p0 = p0 * u4 + Coefficients[i + 3];
    }
    return (p3 * u + p2) * u2 + (p1 * u + p0);
}
