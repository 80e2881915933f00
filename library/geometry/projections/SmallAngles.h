#pragma once

// sin x and cos x of a small x (below 0.05) by their Taylor series to the ninth power; with
// sign -1 they give sinh x and cosh x. They turn a known sine and cosine by a small angle
// without another call of the trigonometric functions.
inline double SmallSine(double x, double sign = 1)
{
    const double x2 = sign * x * x;
    return x * (1 - x2 * (1.0 / 6) *
                        (1 - x2 * (1.0 / 20) * (1 - x2 * (1.0 / 42) * (1 - x2 * (1.0 / 72)))));
}

inline double SmallCosine(double x, double sign = 1)
{
    const double x2 = sign * x * x;
    return 1 - x2 * 0.5 *
                   (1 - x2 * (1.0 / 12) *
                            (1 - x2 * (1.0 / 30) * (1 - x2 * (1.0 / 56) * (1 - x2 * (1.0 / 90)))));
}
