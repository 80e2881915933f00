#pragma once

#include <array>
#include <cstddef>

// x + the sum of coefficients[k] sin 2(k + 1)x by Clenshaw's recurrence, which needs only
// sin x and cos x: the form of the series between the latitudes of an ellipsoid.
template <std::size_t Count>
double AddSineSeries(double x, const std::array<double, Count> &coefficients, double sinX, double cosX)
{
    const double twiceCos2 = 2 * (cosX - sinX) * (cosX + sinX);
    double next = 0, afterNext = 0;
    for (std::size_t k = Count; k-- > 0;) {
        const double current = coefficients[k] + twiceCos2 * next - afterNext;
        afterNext = next;
        next = current;
    }
    return x + next * 2 * sinX * cosX;
}
