#pragma once

#include <array>
#include <cmath>
#include <numbers>

// An auxiliary angle h(phi) of a pseudocylinder, odd in the latitude and smooth up to the
// poles, tabulated once with its slope dh/dphi at Nodes + 1 latitudes from 0 to pi/2: cubic
// Hermite interpolation between the nodes starts one Newton step within about 1e-11 of the
// root, so that the step leaves rounding only.
class TAuxiliaryAngleTable
{
public:
    // solve(phi) gives h at a node, slope(phi, h) its slope there.
    template <class Solve, class Slope> TAuxiliaryAngleTable(Solve solve, Slope slope)
    {
        for (int i = 0; i <= Nodes; ++i) {
            const double phi = i * NodeStep;
            angle[i] = solve(phi);
            this->slope[i] = slope(phi, angle[i]);
        }
    }

    // The estimate of h for |phi| < pi/2; a latitude without a number takes the last cell and
    // gives no number.
    double Estimate(double phi) const
    {
        const double x = std::abs(phi) / NodeStep;
        const int i = x < Nodes - 1 ? int(x) : Nodes - 1;
        const double t = x - i, t2 = t * t, t3 = t2 * t;
        const double h = (2 * t3 - 3 * t2 + 1) * angle[i] +
                         (t3 - 2 * t2 + t) * NodeStep * slope[i] +
                         (3 * t2 - 2 * t3) * angle[i + 1] + (t3 - t2) * NodeStep * slope[i + 1];
        return std::copysign(h, phi);
    }

private:
    static constexpr int Nodes = 512;
    static constexpr double NodeStep = std::numbers::pi / 2 / Nodes;
    std::array<double, Nodes + 1> angle, slope;
};
