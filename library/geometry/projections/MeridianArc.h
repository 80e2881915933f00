#pragma once

// The meridian arc of one ellipsoid by Helmert's series, with the series' coefficients
// computed once, for loops over points. Angles in radians, lengths in metres.
class TMeridianArc
{
public:
    TMeridianArc(double a, double b);

    // The arc from the equator to phi, given the sine and cosine of 2 phi.
    double LengthFromDouble(double phi, double sin2Phi, double cos2Phi) const
    {
        // sin 4phi and sin 6phi from the sine and cosine of 2phi.
        const double sin4Phi = 2 * sin2Phi * cos2Phi, cos4Phi = 1 - 2 * sin2Phi * sin2Phi;
        const double sin6Phi = sin4Phi * cos2Phi + cos4Phi * sin2Phi;
        return k0 * phi + k2 * sin2Phi + k4 * sin4Phi + k6 * sin6Phi;
    }
    double Length(double phi, double sinPhi, double cosPhi) const
    {
        return LengthFromDouble(phi, 2 * sinPhi * cosPhi, (cosPhi - sinPhi) * (cosPhi + sinPhi));
    }
    double Length(double phi) const;
    // The arc per radian of the mean latitude: the rectifying radius.
    double RectifyingRadius() const { return k0; }

private:
    // k0 phi + k2 sin 2phi + k4 sin 4phi + k6 sin 6phi.
    double k0, k2, k4, k6;
};

// The latitude of a meridian arc: the footpoint series, then one Newton step on Helmert's
// series, which removes the footpoint series' remainder (below 1e-11 radians).
class TMeridianArcInverse
{
public:
    TMeridianArcInverse(double a, double b);

    double Latitude(double arc) const;

private:
    TMeridianArc forward;
    // mu = arc / k0, phi = mu + f2 sin 2mu + f4 sin 4mu + f6 sin 6mu + f8 sin 8mu.
    double inverseK0, f2, f4, f6, f8;
    // e^2 and 1 / (a (1 - e^2)), for the meridian radius of curvature in the Newton step.
    double e2, inverseMeridianRadius;
};
