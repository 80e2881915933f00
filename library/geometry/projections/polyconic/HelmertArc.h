#pragma once

// Helmert's series of the meridian arc, as MeridianArcLengthSinCos sums it, with the
// coefficients computed once for a loop over points rather than with two divisions for each.
class THelmertArc
{
public:
    THelmertArc(double a, double b)
    {
        const double n = (a - b) / (a + b), n2 = n * n, n3 = n2 * n, n4 = n2 * n2;
        const double scale = a / (1 + n);
        k0 = scale * (1 + n2 / 4 + n4 / 64);
        k2 = -scale * (1.5 * n - 3.0 / 16 * n3);
        k4 = scale * (15.0 / 16 * n2 - 15.0 / 64 * n4);
        k6 = -scale * 35.0 / 48 * n3;
    }

    double Length(double phi, double sinPhi, double cosPhi) const
    {
        // sin 2phi, 4phi and 6phi from the sine and cosine of phi.
        const double s2 = 2 * sinPhi * cosPhi, c2 = (cosPhi - sinPhi) * (cosPhi + sinPhi);
        const double s4 = 2 * s2 * c2, c4 = 1 - 2 * s2 * s2;
        const double s6 = s4 * c2 + c4 * s2;
        return k0 * phi + k2 * s2 + k4 * s4 + k6 * s6;
    }

private:
    double k0, k2, k4, k6;
};
